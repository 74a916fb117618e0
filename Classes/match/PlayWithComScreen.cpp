// The quick match against the computer.
//
// Index of this file
//   the match flow                   the mode's twins of the common match steps
//   the computer's turn              the search, the aim shown for 1 s and the launch
//   the live pitch as a trial world  the search's trials on the match's own world
#include "match/PlayWithComScreen.h"

#include <cstdlib>
#include <new>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/BaseLayer.h"
#include "resources/ResDefault.h"

namespace {

constexpr float kThinkDelay = 1.0f;  // s from the end of side 1's move to the computer's search
constexpr float kAimShown = 1.0f;    // s the computer's aim is shown before it shoots
// At 32 canvas units per metre this is 64 units a second to the left.
const b2Vec2 kNudge(-2.0f, 0.0f);    // m/s: the move when nothing better was found
// This is 5 canvas units a second; it is only shown, while the disc is launched with kNudge.
const b2Vec2 kTinyMark(0.15625f, 0.0f);  // m/s: the barely visible aim shown then

}  // namespace

// The screen is handed to the autorelease pool before the shapes are loaded, so returning null
// after a failed load leaks nothing.
PlayWithComScreen* PlayWithComScreen::create(const std::vector<eng::Vec2>& positions1,
                                             const std::vector<eng::Vec2>& positions2, const std::string& avatar1,
                                             const std::string& avatar2, Level level) {
  auto* screen = new (std::nothrow) PlayWithComScreen(level);
  if (!screen) return nullptr;
  screen->mPositions1 = positions1;
  screen->mPositions2 = positions2;
  screen->mAvatar1 = avatar1;
  screen->mAvatar2 = avatar2;
  screen->autorelease();
  if (!screen->loadShapes()) return nullptr;
  return screen;
}

PlayWithComScreen::PlayWithComScreen(Level level) : mLevel(level), mSearch(&mShapes.cache()) {
  BasePlayScreen::intance = this;
  mRecorder.record().kind = "computer";
  mRecorder.record().level1 = MatchRecord::kPerson;
  mRecorder.record().level2 = static_cast<int>(level);
}

PlayWithComScreen::~PlayWithComScreen() = default;

// --- the match flow --------------------------------------------------------------------------

void PlayWithComScreen::onUpdate(float dt) {
  if (!canStepWorld()) return;
  // Kept for the search, whose trials take the length of the latest frame as their time step.
  mDeltaTime = dt;
  // While the computer thinks or shows its aim the world stands still and the sprites keep their
  // places, but the markers are still updated.
  if (!mIsSimulating) stepWorldAndSprites(dt);
  followMarkersAndStopSlowDiscs();
}

BaseLayer* PlayWithComScreen::onCreateLayer() {
  nameSidesFromAvatars();
  mRecorder.record().level2 = static_cast<int>(mLevel);  // the competitions choose the level after they are made
  return BasePlayScreen::onCreateLayer();
}

void PlayWithComScreen::onLayerCreated() {
  BasePlayScreen::onLayerCreated();
  mIsReady = true;
}

void PlayWithComScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  handleBackKey(key, Text::PlayAgain, kMatchKind);
}

bool PlayWithComScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  // A second finger while one is aiming is not a new aim.
  if (!beginAimTouch(touch)) return false;
  // The old selection goes first, because a touch outside side 1's turn selects nothing and must
  // not leave an earlier disc chosen.
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  handlePlayWithCom(touch->getLocation());
  return true;
}

void PlayWithComScreen::handlePlayWithCom(const eng::Vec2& point) {
  if (mTurn == 0) handleSelectPlayer(0, MatchPitch::kDiscsPerSide, point);
}

void PlayWithComScreen::onCreateSequenceMove() { makeSequenceMove(); }

void PlayWithComScreen::doMove(b2Body* body, b2Vec2 force) { launchDisc(body, force); }

// The second argument is false during trial steps, so the rules can tell a trial's contacts from
// those of a real move.
void PlayWithComScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, !mIsSimulating, true); }

void PlayWithComScreen::handleAfterDoMove() {
  if (endOfMoveSteps(goalTarget())) return;
  forgetPositionsAtRestart();
  if (mTurn == 0) {
    enableControl();
    return;
  }
  startComputersTurn();
}

void PlayWithComScreen::startComputersTurn() {
  // The computer plays: after its own kick-off foul the restart has just switched the
  // controls on, and side 1 must not touch anything while the computer kicks off again.
  disableControl();
  if (!getLayer()) return;
  runAfter(kThinkDelay, [this]() { simmulateBegin(); });
}

void PlayWithComScreen::onTurnPassed() {
  // Only side 1's turn runs out (the computer's always takes a couple of seconds).
  if (mTurn == 1) startComputersTurn();
}

void PlayWithComScreen::forgetPositionsAtRestart() {
  // A restart puts every body back on its line-up: no loop goes on through it.
  if (mIsKickOff) mHistory.clear();
}

void PlayWithComScreen::onFinishGame() {
  storeQuickMatchEnd();
  finishQuickMatch([this]() { showDialogEndGame(); });
}

void PlayWithComScreen::showDialogEndGame() { BaseScreen::showDialogEndGame(kMatchKind); }

MatchResultScreen::Side PlayWithComScreen::resultSide(int side) const {
  return side == 1 ? Side{mAvatar1, mName1, mScore1} : Side{mAvatar2, mName2, mScore2};
}

void PlayWithComScreen::continueAfterResult() { finish(); }

void PlayWithComScreen::btBackClick() { handleBackButton(Text::PlayAgain, kMatchKind); }

// --- the computer's turn ---------------------------------------------------------------------

void PlayWithComScreen::simmulateBegin() {
  if (!canStepWorld()) return;
  eng::log("Bat dau may tu danh");
  const int a = drawTurnCoin();
  setEffectForPlayer();
  // From here the sprites hold still and are the position every trial starts from.
  mIsSimulating = true;
  simmulateForLevel(a);
}

void PlayWithComScreen::simmulateForLevel(int a) {
  switch (mLevel) {
    case Easy:
      simmulateForComputerEasy();
      break;
    case Normal:
      simmulateForComputerNormal(a < 5);
      break;
    case Hard:
      simmulateForComputerHard();
      break;
    case Expert:
      simmulateForComputerExpert();
      break;
  }
}

// The order matters, here and for the other levels: old findings are cleared, the search fills in
// new ones, and endSimmulate schedules the aim and the launch that read them.
void PlayWithComScreen::simmulateForComputerEasy() {
  resetVaribleForSimmulate();
  runSearch(ComputerSearch::Rules::quickMatch(Easy, false));
  endSimmulate();
}

void PlayWithComScreen::simmulateForComputerNormal(bool skip) {
  resetVaribleForSimmulate();
  runSearch(ComputerSearch::Rules::quickMatch(Normal, skip));
  endSimmulate();
}

void PlayWithComScreen::simmulateForComputerHard() {
  resetVaribleForSimmulate();
  runSearch(ComputerSearch::Rules::quickMatch(Hard, false));
  endSimmulate();
}

void PlayWithComScreen::simmulateForComputerExpert() {
  resetVaribleForSimmulate();
  runSearch(ComputerSearch::Rules::quickMatch(Expert, false));
  endSimmulate();
}

void PlayWithComScreen::runSearch(const ComputerSearch::Rules& levelRules) {
  // A kick-off takes no trial's shot but the expert's (onCreateEffectForCom), so the search may
  // leave them out; kick-offs all start from the line-ups and never count as a repeated position.
  ComputerSearch::Rules rules = levelRules;
  rules.kickOff = mIsKickOff;
  const ComputerSearch::Pitch pitch = pitchFromSprites();
  if (!mIsKickOff) rules.avoid = mHistory.avoidOnVisit(2, pitch);
  const ComputerSearch::Result r = mSearch.search(rules, pitch, mDeltaTime, this);
  mIndexScore = r.indexScore;
  mIndexNear = r.indexNear;
  mIndexMiddle = r.indexMiddle;
  mIndexFar = r.indexFar;
  mIndexOwnGoal = r.indexOwnGoal;
  mForceScore = r.forceScore;
  mForceNear = r.forceNear;
  mForceMiddle = r.forceMiddle;
  mForceFar = r.forceFar;
  if (r.hasLast) {
    mTouchPos = eng::Vec2(r.last.from.x, r.last.from.y);
    mStartPos = eng::Vec2(r.last.aim.x, r.last.aim.y);
  }
}

ComputerSearch::Pitch PlayWithComScreen::pitchFromSprites() const {
  ComputerSearch::Pitch pitch;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayers[i]) pitch.discs[i] = b2Vec2(mPlayers[i]->getPositionX(), mPlayers[i]->getPositionY());
  }
  if (mBall) {
    pitch.ball = b2Vec2(mBall->getPositionX(), mBall->getPositionY());
    pitch.ballWidth = mBall->getContentSize().width;
    pitch.ballHeight = mBall->getContentSize().height;
    pitch.ballRadius = mBallRadius;
  }
  if (mPlayers[0]) {
    pitch.discWidth = mPlayers[0]->getContentSize().width;
    pitch.discHeight = mPlayers[0]->getContentSize().height;
  }
  if (mGoalLeft) pitch.goalLeftX = mGoalLeft->getPositionX();
  if (mGoalRight) pitch.goalRightX = mGoalRight->getPositionX();
  return pitch;
}

b2Vec2 PlayWithComScreen::handleForceSimmulateEasy(const eng::Vec2& point) {
  // The easy aim depends on the pitch alone; point only decides where the shot starts from.
  const b2Vec2 aim = ComputerSearch::aimEasy(pitchFromSprites());
  mTouchPos = point;
  mStartPos = eng::Vec2(aim.x, aim.y);
  b2Vec2 velocity(0.0f, 0.0f);
  ComputerSearch::launchVelocity(b2Vec2(point.x, point.y), aim, &velocity);
  return velocity;
}

b2Vec2 PlayWithComScreen::handleForceSimmulateHard(const eng::Vec2& point, float offset) {
  const b2Vec2 from(point.x, point.y);
  const b2Vec2 aim = ComputerSearch::aimHard(pitchFromSprites(), from, offset);
  mTouchPos = point;
  mStartPos = eng::Vec2(aim.x, aim.y);
  // Zero is the value onCreateEffectForCom takes to mean that there is no shot, and replaces with
  // the nudge.
  b2Vec2 velocity(0.0f, 0.0f);
  ComputerSearch::launchVelocity(from, aim, &velocity);
  return velocity;
}

// Normal aims exactly as Hard does.
b2Vec2 PlayWithComScreen::handleForceSimmulateNormal(const eng::Vec2& point, float offset) {
  return handleForceSimmulateHard(point, offset);
}

void PlayWithComScreen::resetVaribleForSimmulate() {
  mForceScore = mForceNear = mForceMiddle = mForceFar = mForceKickOff = b2Vec2(0.0f, 0.0f);
  // Index 0 can mean "nothing found" because disc 0 belongs to side 1 and is never the computer's
  // choice.
  mIndexScore = mIndexNear = mIndexMiddle = mIndexFar = mIndexOwnGoal = 0;
  mBallDamping = 1;
  mPlayerDamping = 1;
}

void PlayWithComScreen::resetPosForBodyAfterSimmulate() {
  if (!mWorld || !mBallBody || !mBall) return;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mPlayers[i] || !mPlayerBodies[i]) continue;
    const eng::Vec2& p = mPlayers[i]->getPosition();
    resetStateForPlayer(mPlayerBodies[i], b2Vec2(p.x / kPtm, p.y / kPtm));
    // Awake with a fresh sleep timer, like the bodies of a new world.
    mPlayerBodies[i]->SetAwake(true);
  }
  const eng::Vec2& b = mBall->getPosition();
  mBallBody->SetTransform(b2Vec2(b.x / kPtm, b.y / kPtm), 0.0f);
  resetStateForBall();
  // A spin left by one trial would bend the next one's contacts.
  mBallBody->SetAngularVelocity(0.0f);
  mBallBody->SetAwake(true);
  mPlayerDamping = 1;
  mBallDamping = 1;
}

void PlayWithComScreen::endSimmulate() {
  resetPosForBodyAfterSimmulate();
  if (!getLayer()) return;
  mClock.run(eng::Sequence::create({eng::CallFunc::create([this]() { onCreateEffectForCom(); }),
                                    eng::DelayTime::create(kAimShown),
                                    eng::CallFunc::create([this]() { computerMove(); })}));
}

// Takes the first kind of shot found, in the order score, near, middle, far. With score 0, near 7
// and far 9 it gives disc 7. If all four are 0 it returns false and leaves both outputs alone. An
// own goal is not among the choices.
bool PlayWithComScreen::firstRecorded(int* index, b2Vec2* force) const {
  const int indices[] = {mIndexScore, mIndexNear, mIndexMiddle, mIndexFar};
  const b2Vec2 forces[] = {mForceScore, mForceNear, mForceMiddle, mForceFar};
  for (int k = 0; k < 4; ++k) {
    if (indices[k] <= 0) continue;
    *index = indices[k];
    *force = forces[k];
    return true;
  }
  return false;
}

void PlayWithComScreen::showComputerAim(int index, b2Vec2 force) {
  if (index < 0 || index >= MatchPitch::kDiscCount || !mPlayers[index]) return;
  simmulateTrajectory(mPlayers[index], force);
  setVisibleEffectOfPlayer(MatchPitch::kDiscsPerSide, MatchPitch::kDiscCount, false, index);
}

void PlayWithComScreen::onCreateEffectForCom() {
  int index = 0;
  b2Vec2 force(0.0f, 0.0f);
  if (mIsKickOff && searchesKickOff(mLevel) && firstRecorded(&index, &force)) {
    mIndexMiddle = index;
    mForceKickOff = force;
    showComputerAim(mIndexMiddle, mForceKickOff);
    return;
  }
  if (mIsKickOff) {
    // The kick-off ignores the trials: a full-speed shot from disc 6..9 near the ball.
    mIndexMiddle = static_cast<int>(lrand48() % 4) + 6;
    const float offset = static_cast<float>(lrand48() % 114);
    const eng::Vec2 from = mPlayers[mIndexMiddle]->getPosition();
    mForceKickOff = handleForceSimmulateHard(from, offset);
    if (mForceKickOff.x == 0.0f && mForceKickOff.y == 0.0f) mForceKickOff = kNudge;
    showComputerAim(mIndexMiddle, mForceKickOff);
    return;
  }
  if (firstRecorded(&index, &force)) {
    showComputerAim(index, force);
    return;
  }
  showComputerAim(randomSide2Disc(), kTinyMark);
}

// Must choose by the same tests as onCreateEffectForCom, so that a shot found by the search leaves
// from the disc whose aim was shown.
void PlayWithComScreen::computerMove() {
  if (mIsKickOff) {
    computerDoMove(mForceKickOff, mIndexMiddle);
    return;
  }
  int index = 0;
  b2Vec2 force(0.0f, 0.0f);
  if (firstRecorded(&index, &force)) {
    computerDoMove(force, index);
    return;
  }
  randomComputerMove();
}

int PlayWithComScreen::randomSide2Disc() {
  return static_cast<int>(lrand48() % MatchPitch::kDiscsPerSide) + MatchPitch::kDiscsPerSide;
}

void PlayWithComScreen::randomComputerMove() { computerDoMove(kNudge, randomSide2Disc()); }

void PlayWithComScreen::computerDoMove(b2Vec2 force, int index) {
  if (!getLayer() || index < 0 || index >= MatchPitch::kDiscCount || !mPlayerBodies[index]) return;
  handleTurnOfPlayer();
  beginMoveRules();
  mCountMove += 1;
  mAimAids.hide();
  recordLaunch(mPlayerBodies[index], force);
  mPlayerBodies[index]->SetLinearVelocity(force);
  mIsSimulating = false;
  // Its own wait, not mSequenceMove: that one may still be the action side 1's move ran.
  runAfter(kMoveTime, [this]() { finishMove(); });
}

// --- the live pitch as a trial world ---------------------------------------------------------

void PlayWithComScreen::resetTrialWorld() { resetPosForBodyAfterSimmulate(); }

void PlayWithComScreen::launchTrialDisc(int disc, b2Vec2 velocity) {
  if (disc >= 0 && disc < MatchPitch::kDiscCount && mPlayerBodies[disc]) mPlayerBodies[disc]->SetLinearVelocity(velocity);
}

void PlayWithComScreen::stepTrialWorld(float dt) {
  if (mWorld) MatchPhysics::step(*mWorld, dt);
}

// Given in canvas units, like the goal positions in the pitch, so the two can be compared; 0 if
// there is no ball.
float PlayWithComScreen::trialBallX() const { return mBallBody ? mBallBody->GetPosition().x * kPtm : 0.0f; }
