// A demo match: the computer plays both sides to the end (side 1 at one level, side 2 at
// another), touches only reach the back button. Side 1 thinks with the same search as side 2,
// on the pitch seen in a mirror, so both sides play by the same rules.
#pragma once

#include <vector>

#include "match/PlayWithComScreen.h"

class DemoScreen : public PlayWithComScreen {
 public:
  /// Line-ups and avatars as for PlayWithComScreen; side 1 at `level1`, side 2 at `level2`.
  static DemoScreen* create(const std::vector<eng::Vec2>& positions1, const std::vector<eng::Vec2>& positions2,
                            const std::string& avatar1, const std::string& avatar2, Level level1, Level level2);

  /// Steps as the computer match does; when nobody is moving or thinking, the side to move
  /// starts thinking 1 s later.
  void onUpdate(float dt) override;
  /// No disc answers a touch: both sides are the computer's.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  /// Nor a key or a pad.
  bool personPlaysSide(int side) const override { return false; }
  void handleAfterDoMove() override;

  /// The pitch as side 1 sees it in the mirror: x turned about the centre line, the sides swapped.
  static ComputerSearch::Pitch mirrored(const ComputerSearch::Pitch& pitch);

  Level mLevel1 = Normal;
  int mMoves = 0;  ///< launches of both sides so far

 private:
  DemoScreen(Level level1, Level level2);
  void thinkForSide1();
  void aimAndShoot(int disc, b2Vec2 velocity);

  bool mTurnUnderway = false;  ///< a side is thinking or moving
};
