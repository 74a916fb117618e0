// The instant replay of a goal: the match keeps where its discs and ball were at every world
// step of the current move; during the goal banner a small button (or the R key) plays the move
// again from its launch at normal speed under a "REPLAY" mark, skippable with a tap. The game's
// clock stands still meanwhile (no action, timer or world step runs), and the pictures go back
// to where the bodies are, so the match goes on exactly where it was.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "match/MatchPitch.h"

namespace eng {
class DrawNode;
class KeyListener;
class Label;
class Node;
class Sprite;
class TouchListener;
}  // namespace eng

class InstantReplay {
 public:
  static constexpr int kPieces = MatchPitch::kDiscCount + 1;  // discs 0..9, then the ball
  static constexpr size_t kMaxSteps = 1800;  // world steps kept of one move (a minute at 30 a second)
  /// Where the button stands (canvas), mirroring the back button; its radius.
  static constexpr float kButtonX = 1150.0f, kButtonY = 670.0f, kButtonRadius = 34.0f;

  InstantReplay() = default;
  ~InstantReplay();
  InstantReplay(const InstantReplay&) = delete;
  InstantReplay& operator=(const InstantReplay&) = delete;

  /// The pictures the replay moves: discs 0..9, the ball (index 10), and the ball's shadow.
  void setPieces(eng::Sprite* const pieces[kPieces], eng::Sprite* shadow);
  /// Pictures that step aside while the replay plays (the goal banner) and come back after.
  void setHiddenWhilePlaying(const std::vector<eng::Node*>& nodes) { mHidden = nodes; }
  /// A new move starts: the steps kept so far go, and any offer is withdrawn.
  void clear();
  /// After a world step of `dt` seconds: keeps where every piece is now.
  void addStep(float dt);
  /// Shows the button on `layer` (until withdraw or the next move) if there is a move to show.
  void offer(eng::Node* layer);
  /// Takes the button away (a replay under way goes on to its end).
  void withdraw();
  bool isOffered() const { return mButton != nullptr; }
  bool isPlaying() const { return mPlaying; }
  /// Starts the replay (the button's tap or R): the game's clock stops. False if not offered.
  bool start();
  /// Each frame while playing (the frame's end): shows the next frame's pieces, and ends the
  /// replay after its last step.
  void onFrame(float frameSeconds);
  /// Ends the replay at once: the pieces go back, the clock runs again.
  void stop();

 private:
  struct Step {
    eng::Vec2 position[kPieces];
    float rotation[kPieces];
    float dt;
  };
  void show(const Step& step);
  void removeButton();

  eng::Sprite* mPieces[kPieces] = {};
  eng::Sprite* mShadow = nullptr;
  std::vector<Step> mSteps;
  eng::Node* mLayer = nullptr;        ///< retained while offered or playing
  eng::Node* mButton = nullptr;       ///< retained while offered
  eng::Label* mMark = nullptr;        ///< retained while playing
  eng::TouchListener* mTouches = nullptr;
  eng::KeyListener* mKeys = nullptr;
  std::vector<eng::Node*> mHidden;
  std::vector<bool> mWasVisible;
  Step mNow{};                        ///< where the pieces were when the replay started
  bool mPlaying = false;
  size_t mNext = 0;
  float mClock = 0.0f;                ///< s of the replay shown so far
  float mShownUntil = 0.0f;           ///< s of the move up to the step shown
};
