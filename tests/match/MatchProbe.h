// The tests' window onto a match screen's state: the positions, flags and pictures a test sets
// up or looks at, under the screen's own field names (`probe(match).mTurn = 1`). Made fresh
// for each use; it holds no state of its own.
#pragma once

#include <box2d/box2d.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "match/BasePlayScreen.h"

class MatchProbe {
 public:
  explicit MatchProbe(BasePlayScreen* match)
      : mState(match->mState),
        mTurn(match->mTurn),
        mLastGoal(match->mLastGoal),
        mWorld(match->mWorld),
        mPlayerBodies(match->mPlayerBodies),
        mBallBody(match->mBallBody),
        mAvatar1(match->mAvatar1),
        mAvatar2(match->mAvatar2),
        mName1(match->mName1),
        mName2(match->mName2),
        mPositions1(match->mPositions1),
        mPositions2(match->mPositions2),
        mIsBallInGoal(match->mIsBallInGoal),
        mIsReady(match->mIsReady),
        mIsKickOff(match->mIsKickOff),
        mIsDangerPlayed(match->mIsDangerPlayed),
        mScore1(match->mScore1),
        mScore2(match->mScore2),
        mSelectedIndex(match->mSelectedIndex),
        mBallDamping(match->mBallDamping),
        mPlayerDamping(match->mPlayerDamping),
        mCountMove(match->mCountMove),
        mStartPos(match->mStartPos),
        mTouchPos(match->mTouchPos),
        mPlayers(match->mPlayers),
        mSelectedPlayer(match->mSelectedPlayer),
        mGoalLeft(match->mGoalLeft),
        mGoalRight(match->mGoalRight),
        mBall(match->mBall),
        mEffectReady(match->mBanners.sprite(MatchBanners::kReady)),
        mEffectGoal(match->mBanners.sprite(MatchBanners::kGoal)),
        mEffectEndMatch(match->mBanners.sprite(MatchBanners::kEndMatch)),
        mEffectFoul(match->mBanners.sprite(MatchBanners::kFoul)),
        mLabelScore1(match->mScoreBoard.scoreLabel(1)),
        mLabelScore2(match->mScoreBoard.scoreLabel(2)),
        mPowerDot(match->mAimAids.powerDot()),
        mArrow(match->mAimAids.arrow()),
        mBallShadow(match->mBallLook.shadow()),
        mBallFrames(match->mBallLook.frames()) {
    for (int i = 0; i < MatchPitch::kDiscCount; ++i) mSelectMarkers[i] = match->mMarkers.marker(i);
  }

  /// Makes `match` the current match screen (BasePlayScreen::getIntance), as a mode's create does.
  static void makeCurrent(BasePlayScreen* match) { BasePlayScreen::intance = match; }
  /// Puts `sound` in the sound worker's request slot without waking the worker, as a request
  /// that came while it was busy would wait there.
  static void putRequestUnwoken(BasePlayScreen* match, GameSound sound) {
    MatchSoundWorker& worker = match->mSoundWorker;
    std::lock_guard<std::mutex> lock(worker.mutexWaitPlaySound);
    worker.mSoundRequest = sound;
  }

  int& mState;
  int& mTurn;
  int& mLastGoal;
  b2World*& mWorld;
  b2Body* (&mPlayerBodies)[MatchPitch::kDiscCount];
  b2Body*& mBallBody;
  std::string& mAvatar1;
  std::string& mAvatar2;
  std::string& mName1;
  std::string& mName2;
  std::vector<eng::Vec2>& mPositions1;
  std::vector<eng::Vec2>& mPositions2;
  bool& mIsBallInGoal;
  std::atomic<bool>& mIsReady;
  bool& mIsKickOff;
  bool& mIsDangerPlayed;
  int& mScore1;
  int& mScore2;
  int& mSelectedIndex;
  int& mBallDamping;
  int& mPlayerDamping;
  int& mCountMove;
  eng::Vec2& mStartPos;
  eng::Vec2& mTouchPos;
  eng::Sprite* (&mPlayers)[MatchPitch::kDiscCount];
  eng::Sprite*& mSelectedPlayer;
  eng::Sprite*& mGoalLeft;
  eng::Sprite*& mGoalRight;
  eng::Sprite*& mBall;
  // The pictures of the banners, the board, the aim, the ball's look and the markers, as they
  // are when the probe is made.
  eng::Sprite* const mEffectReady;
  eng::Sprite* const mEffectGoal;
  eng::Sprite* const mEffectEndMatch;
  eng::Sprite* const mEffectFoul;
  eng::Label* const mLabelScore1;
  eng::Label* const mLabelScore2;
  eng::DrawNode* const mPowerDot;
  eng::NineSliceSprite* const mArrow;
  eng::Sprite* const mBallShadow;
  const std::vector<eng::SpriteFrame*>& mBallFrames;
  eng::Sprite* mSelectMarkers[MatchPitch::kDiscCount] = {};
};

/// `probe(match).mTurn = 1;`
inline MatchProbe probe(BasePlayScreen* match) { return MatchProbe(match); }
