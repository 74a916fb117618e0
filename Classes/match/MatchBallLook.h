// How the ball looks beyond its own picture: the shadow under it, the trail behind it, and the
// nine frames it rolls through when it is hit hard.
#pragma once

#include <vector>

namespace eng {
class MotionStreak;
class Node;
class Sprite;
class SpriteFrame;
struct Vec2;
}  // namespace eng

class MatchBallLook {
 public:
  MatchBallLook() = default;
  /// Lets the rolling frames go.
  ~MatchBallLook();
  MatchBallLook(const MatchBallLook&) = delete;
  MatchBallLook& operator=(const MatchBallLook&) = delete;

  /// Builds the shadow and the trail on `layer` (z 0) where `ball` is.
  void create(eng::Node* layer, const eng::Sprite* ball);
  /// Cuts the nine rolling frames (40 x 40 each) from their picture, retained.
  void cutFrames();
  /// Puts the shadow and the trail where the ball is (every frame).
  void follow(const eng::Vec2& position);
  /// The ball jumped to `position` (a restart): the trail starts afresh there instead of
  /// crossing the pitch.
  void restartTrailAt(const eng::Vec2& position);
  /// Runs the rolling frames on `ball` for ever, `frameDelay` seconds each (none before cutFrames).
  void roll(eng::Sprite* ball, float frameDelay) const;
  /// Lets the retained frames go.
  void releaseFrames();
  eng::Sprite* shadow() const { return mBallShadow; }
  eng::MotionStreak* streak() const { return mBallStreak; }
  const std::vector<eng::SpriteFrame*>& frames() const { return mBallFrames; }

 private:
  eng::Sprite* mBallShadow = nullptr;
  eng::MotionStreak* mBallStreak = nullptr;
  std::vector<eng::SpriteFrame*> mBallFrames;  ///< retained
};
