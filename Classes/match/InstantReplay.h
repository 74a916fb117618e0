// The instant replay of a goal: the match keeps where its discs, their rings and the ball were at
// every world step of the current move; during the goal banner a small button (or the R key)
// plays the move again from its launch at normal speed under a "REPLAY" plate, skippable with a
// tap, R or the back key. The pieces glide back to the launch before it and home after it, the
// plate slides in and out and the banner fades, so nothing cuts. The game's clock stands still
// meanwhile (no action, timer or world step runs), and the pictures go back to where the bodies
// are, so the match goes on exactly where it was.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "match/MatchPitch.h"

namespace eng {
class KeyListener;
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
  /// The glide from the live picture to the launch, and from where the replay stopped back (s).
  static constexpr float kEnterSeconds = 0.45f, kLeaveSeconds = 0.35f;

  InstantReplay() = default;
  ~InstantReplay();
  InstantReplay(const InstantReplay&) = delete;
  InstantReplay& operator=(const InstantReplay&) = delete;

  /// The pictures the replay moves: discs 0..9, the ball (index 10), and the ball's shadow.
  void setPieces(eng::Sprite* const pieces[kPieces], eng::Sprite* shadow);
  /// The rings under the discs: shown during the replay as they were in the move, each on its
  /// disc (null rings are left alone).
  void setRings(eng::Sprite* const rings[MatchPitch::kDiscCount]);
  /// Asked at each start: the pictures that fade out while the replay plays (the goal banner,
  /// its dim cover, the ball's trail) and back after; null entries are skipped.
  void setHiddenWhilePlaying(std::function<std::vector<eng::Node*>()> nodes) { mHiddenNow = std::move(nodes); }
  /// A new move starts: the steps kept so far go, and any offer is withdrawn.
  void clear();
  /// After a world step of `dt` seconds: keeps where every piece is now.
  void addStep(float dt);
  /// Shows the button on `layer` (until withdraw or the next move) if there is a move to show.
  void offer(eng::Node* layer);
  /// Takes the button away (a replay under way goes on to its end).
  void withdraw();
  bool isOffered() const { return mButton != nullptr; }
  /// From the start until the pictures are home again: the clock stands still all that time,
  /// and the replay has the touches and the back key.
  bool isPlaying() const { return mPhase != Phase::Off; }
  /// Starts the replay (the button's tap or R): the game's clock stops. False if not offered.
  bool start();
  /// Each frame while playing (the frame's end): the glides, the next frame's pieces, and the
  /// replay's end after the glide home.
  void onFrame(float frameSeconds);
  /// A tap, R or the back key during the replay: the pieces glide home now; once gliding home,
  /// the replay ends at once.
  void skip();
  /// Ends the replay at once: the pieces go back, the clock runs again.
  void stop();

 private:
  enum class Phase { Off, Entering, Playing, Leaving };
  struct Step {
    eng::Vec2 position[kPieces];
    float rotation[kPieces];
    uint16_t rings;  ///< bit i: ring i shown
    float dt;
  };
  Step shownNow() const;
  /// The pieces `eased` (0..1) of the way from `from` to `to`; a ring in only one of the two
  /// fades with the glide.
  void showBetween(const Step& from, const Step& to, float eased);
  void show(const Step& step) { showBetween(step, step, 1.0f); }
  /// The faded pictures at `shown` (0 gone .. 1 as they were) and the plate `in` (0..1) of its way in.
  void fadeAside(float shown);
  void placeMark(float in);
  void beginPlaying();
  void beginLeaving();
  void playSteps(float frameSeconds);
  void removeButton();
  void removeMark();

  eng::Sprite* mPieces[kPieces] = {};
  eng::Sprite* mShadow = nullptr;
  eng::Sprite* mRings[MatchPitch::kDiscCount] = {};
  std::vector<Step> mSteps;
  eng::Node* mLayer = nullptr;        ///< retained while offered or playing
  eng::Node* mButton = nullptr;       ///< retained while offered
  eng::Node* mMark = nullptr;         ///< the plate, retained while playing
  eng::TouchListener* mTouches = nullptr;
  eng::KeyListener* mKeys = nullptr;
  std::function<std::vector<eng::Node*>()> mHiddenNow;
  std::vector<eng::Node*> mHidden;    ///< retained while playing
  std::vector<bool> mWasVisible;
  std::vector<unsigned char> mWasOpacity;
  unsigned char mRingOpacity[MatchPitch::kDiscCount] = {};
  Step mNow{};                        ///< where the pieces were when the replay started
  Step mFrom{};                       ///< where the glide home starts
  Phase mPhase = Phase::Off;
  size_t mNext = 0;
  float mPhaseClock = 0.0f;           ///< s into the current glide
  float mClock = 0.0f;                ///< s of the replay shown so far
  float mShownUntil = 0.0f;           ///< s of the move up to the step shown
  float mAside = 1.0f, mMarkIn = 0.0f;          ///< how far the banner shows, the plate is in
  float mAsideFrom = 0.0f, mMarkFrom = 0.0f;    ///< the same where the glide home started
};
