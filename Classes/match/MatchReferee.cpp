// The referee's rules of a match (see MatchReferee.h).
#include "match/MatchReferee.h"

#include <cstdlib>
#include <vector>

#include "engine/Sprite.h"
#include "framework/BaseLayer.h"
#include "match/BasePlayScreen.h"

namespace {

constexpr float kPtm = MatchPhysics::kPtm;  // canvas units per metre
// Speeds in m/s.
constexpr float kSlowBall = 1.5f;
// Below this a ball is at rest: the solver leaves a ball lying against a resting disc a few
// micrometres per second after every step, which is no movement for the slow-ball rules.
constexpr float kRestingSpeed = 0.01f;
constexpr float kEdgeNudge = 3.0f / 32.0f;  // m: a ball stuck on a side board is nudged off it

const eng::Vec2 kKickOffSpot(MatchPitch::kKickOffX, MatchPitch::kKickOffY);

bool isSlow(float speed) { return speed > kRestingSpeed && speed < kSlowBall; }

}  // namespace

float MatchReferee::speedOf(const b2Body* body) { return body ? body->GetLinearVelocity().Length() : 0.0f; }

void MatchReferee::checkPositionOfBall() {
  const float s = speedOf(mMatch.mBallBody);
  const float x = mMatch.mBall->getPositionX();
  const float y = mMatch.mBall->getPositionY();
  if (!mMatch.mIsBallInGoal) {
    if (isSlow(s) && MatchPitch::kSlowBallFrontLeft.holds(x, y)) {
      mMatch.mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      playRuleSoundOncePerMove(kRuleSlowBeforeLeft, mMatch.mTurn == 0 ? SOUND_THREAT : SOUND_OWN_AREA);
      return;
    }
    if (isSlow(s) && MatchPitch::kSlowBallFrontRight.holds(x, y)) {
      mMatch.mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      playRuleSoundOncePerMove(kRuleSlowBeforeRight, mMatch.mTurn == 1 ? SOUND_NEAR_MISS : SOUND_OWN_AREA);
      return;
    }
  }
  // The ball is measured by its body, in canvas units: its picture is squeezed on wide or
  // tall windows and changes size with the rolling frames, neither of which moves the ball.
  const float r = mMatch.mBallRadius;
  if (x - 2 * r < mMatch.mGoalLeft->getPositionX() - mMatch.mGoalLeft->getContentSize().width ||
      x + 2 * r > mMatch.mGoalRight->getPositionX() + mMatch.mGoalRight->getContentSize().width) {
    resetStateForBall();
  }
  if (mMatch.mIsBallInGoal) {
    mMatch.mCountMove = 1;
    return;
  }
  if (x < MatchPitch::kGoalLineLeft - r) {
    mMatch.mIsBallInGoal = true;
    scoreGoalForSide(2);
  } else if (x > MatchPitch::kGoalLineRight + r) {
    mMatch.mIsBallInGoal = true;
    scoreGoalForSide(1);
  } else if (mMatch.mCountMove % 6 == 0 && isSlow(s)) {
    mMatch.mBallBody->SetLinearVelocity(b2Vec2(0, 0));
    playRuleSoundOncePerMove(kRuleCrowd, SOUND_CROWD);
  }
}

void MatchReferee::playRuleSoundOncePerMove(unsigned rule, GameSound sound) {
  // A ball held against a disc meets the same rule at every step; starting the commentary
  // again each time would cut it off after a step.
  if (mRuleSounds & rule) return;
  mRuleSounds |= rule;
  mMatch.playSound(sound);
}

void MatchReferee::scoreGoalForSide(int side) {
  const float x = mMatch.mBall->getPositionX();
  const float y = mMatch.mBall->getPositionY();
  if (mMatch.mIsKickOff) {
    // mMatch.mTurn already names the side that did not make the move.
    mMatch.mRecorder.addFoul(mMatch.matchFrame(), mMatch.mTurn == 0 ? 2 : 1, x, y);
    mMatch.playSound(SOUND_FOUL);
    mMatch.onCreateEffectFoul();
    return;
  }
  mMatch.mRecorder.addGoal(mMatch.matchFrame(), side, x, y);
  mMatch.onCreateEffectGoal();
  mMatch.mInstantReplay.offer(mMatch.getLayer());
  if (side == 2) {
    mMatch.playSound(SOUND_BOO);
    mMatch.mLastGoal = 0;
    mMatch.mScore2 += 1;
    mMatch.mScoreBoard.showGoals(2, mMatch.mScore2, true);
  } else {
    mMatch.playSound(SOUND_GOAL);
    mMatch.mLastGoal = 1;
    mMatch.mScore1 += 1;
    mMatch.mScoreBoard.showGoals(1, mMatch.mScore1, true);
  }
}

void MatchReferee::handleFrameOfBall() {
  const float s = speedOf(mMatch.mBallBody);
  if (s > 3.0f && s < 5.0f) {
    mMatch.mBallBody->SetAngularVelocity(10.0f);
    mMatch.mBall->stopAllActions();
  } else if (s > 0.5f && s < kSlowBall) {
    mMatch.mBallBody->SetLinearVelocity(b2Vec2(0, 0));
    checkPosOfBallTopOrBot();
  } else if (s <= 0.5f) {
    mMatch.mBallBody->SetAngularVelocity(0.0f);
    mMatch.mBall->stopAllActions();
  }
}

void MatchReferee::checkPosOfBallTopOrBot() {
  const float y = mMatch.mBall->getPositionY();
  b2Vec2 p = mMatch.mBallBody->GetPosition();
  if (y >= MatchPitch::kTopBoardY) {
    mMatch.mBallBody->SetTransform(b2Vec2(p.x, p.y - kEdgeNudge), 0.0f);
  } else if (y <= MatchPitch::kBottomBoardY) {
    mMatch.mBallBody->SetTransform(b2Vec2(p.x, p.y + kEdgeNudge), 0.0f);
  }
}

void MatchReferee::resetStateForBall() {
  mMatch.mBallBody->SetLinearVelocity(b2Vec2(0, 0));
  MatchPhysics::prepareBall(mMatch.mBallBody);
  mMatch.mBall->stopAllActions();
}

void MatchReferee::resetStateForPlayer(b2Body* body, b2Vec2 position) {
  if (!body) return;
  body->SetTransform(position, 0.0f);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0.0f);
  body->SetAngularDamping(0.0f);
  body->SetLinearDamping(MatchPhysics::kDiscDamping);
}

void MatchReferee::resetPosForPlayerAndBall() {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    const std::vector<eng::Vec2>& line = MatchPitch::isSide1Disc(i) ? mMatch.mPositions1 : mMatch.mPositions2;
    const size_t slot = static_cast<size_t>(MatchPitch::slotOfDisc(i));
    if (slot >= line.size()) continue;
    resetStateForPlayer(mMatch.mPlayerBodies[i], b2Vec2(line[slot].x / kPtm, line[slot].y / kPtm));
  }
  mMatch.mBallBody->SetTransform(b2Vec2(kKickOffSpot.x / kPtm, kKickOffSpot.y / kPtm), 0.0f);
  resetStateForBall();
  mMatch.mPlayerDamping = 1;
  mMatch.mBallDamping = 1;
  mMatch.mBallLook.restartTrailAt(kKickOffSpot);
}

void MatchReferee::checkPositionOfPlayer() {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mMatch.mPlayers[i] || !mMatch.mPlayerBodies[i]) continue;
    const float x = mMatch.mPlayers[i]->getPositionX();
    if (x < MatchPitch::kGoalLineLeft) {
      putDiscBack(i, MatchPitch::kPutBackLeftX);
    } else if (x > MatchPitch::kGoalLineRight) {
      putDiscBack(i, MatchPitch::kPutBackRightX);
    }
  }
}

void MatchReferee::putDiscBack(int disc, float x) {
  // One draw of the C library's numbers for each disc put back, taken or not: the numbers the
  // computer draws afterwards stay those of the seed, and a free drawn spot is kept as it is.
  const long y = lrand48() % MatchPitch::kPutBackHeights + MatchPitch::kPutBackLowY;
  b2Body* body = mMatch.mPlayerBodies[disc];
  const b2Vec2 spot = mMatch.spotsAround(body).forDisc(x, y, mMatch.radiusOf(body));
  body->SetTransform(b2Vec2(spot.x / kPtm, spot.y / kPtm), 0.0f);
}

void MatchReferee::putBallBackOnPitch() {
  const b2Vec2 at = kPtm * mMatch.mBallBody->GetPosition();
  if (MatchPitch::insideBoards(at.x, at.y)) return;
  // Squeezed out through a board, the ball is where no shot can reach it and the match could
  // never end: it goes back just inside that board, clear of the discs, and rests there.
  const b2Vec2 spot = mMatch.spotsAround(mMatch.mBallBody).forBall(at, mMatch.mBallRadius);
  mMatch.mBallBody->SetTransform(b2Vec2(spot.x / kPtm, spot.y / kPtm), 0.0f);
  mMatch.mBallBody->SetAngularVelocity(0.0f);
  resetStateForBall();
  mMatch.mBallLook.restartTrailAt(eng::Vec2(spot.x, spot.y));
}

void MatchReferee::handleTurnBallInGoal() {
  if (mMatch.mLastGoal == 0) {
    mMatch.mTurn = 0;
    mMatch.mLastGoal = 2;
  } else if (mMatch.mLastGoal == 1) {
    mMatch.mTurn = 1;
    mMatch.mLastGoal = 2;
  }
  if (mMatch.mIsBallInGoal && mMatch.mIsKickOff) mMatch.handleTurnOfPlayer();
}

void MatchReferee::handleBallInGoal() {
  mMatch.mIsKickOff = true;
  mMatch.mIsBallInGoal = false;
  resetPosForPlayerAndBall();
  mMatch.playSound(SOUND_WHISTLE);
}
