// The referee of a match: the ball's checks after every world step (the slow-ball rules in
// front of the goals, a goal or a foul, the board nudge, the rolling ball), the restart after
// a goal, and the strays put back at a move's end. A part of the match screen: it rules on
// the screen's own world and pieces, and its calls of the C library's numbers stay in the
// match's order.
#pragma once

#include <box2d/box2d.h>

#include "match/GameSound.h"

class BasePlayScreen;

class MatchReferee {
 public:
  explicit MatchReferee(BasePlayScreen& match) : mMatch(match) {}

  /// A body's speed in m/s (0 for none).
  static float speedOf(const b2Body* body);

  /// A new move: each slow-ball rule may sound again.
  void beginMove() { mRuleSounds = 0; }

  // The operations of the same names on BasePlayScreen.
  void checkPositionOfBall();
  void handleFrameOfBall();
  void checkPosOfBallTopOrBot();
  void resetStateForBall();
  /// `position` in metres.
  static void resetStateForPlayer(b2Body* body, b2Vec2 position);
  void resetPosForPlayerAndBall();
  void checkPositionOfPlayer();
  void putDiscBack(int disc, float x);
  void putBallBackOnPitch();
  void handleTurnBallInGoal();
  void handleBallInGoal();

 private:
  // The slow-ball rules whose sound was requested in the current move (bits).
  static constexpr unsigned kRuleSlowBeforeLeft = 1;
  static constexpr unsigned kRuleSlowBeforeRight = 2;
  static constexpr unsigned kRuleCrowd = 4;

  void scoreGoalForSide(int side);
  /// Requests `sound` for slow-ball `rule` unless that rule has sounded in this move.
  void playRuleSoundOncePerMove(unsigned rule, GameSound sound);

  BasePlayScreen& mMatch;
  unsigned mRuleSounds = 0;
};
