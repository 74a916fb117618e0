// The common match screen: what every match does, in the order a match meets it.
//
// Index of this file
//   controls                   touch and keys follow the match's state
//   building the pitch         the layer; its pieces and bodies by MatchPitchBuilder
//   start sequence and banners the clock and the turn clock, the kick-off, the banners' forwards
//   aiming and shooting        choosing a disc, the drag, the launch, the turn passed
//   keys and pads              the forwards to MatchKeyControls (and its MatchKeyAim)
//   the aim preview            when the dotted path of the aim is worked out (MatchAimPreview)
//   per-frame step             the world steps, the pictures follow the bodies, the move's facts
//   referee                    the forwards to MatchReferee, the touches, the score
//   the twins' shared steps    contact rules, the end of a move, the back key, the end
//   sound worker               the forwards to MatchSoundWorker
//   the match record           launches into MatchRecorder, the end stored by MatchEndStore
//   leaving                    the teardown of the layer and of the screen
//
// Rooms of their own: MatchSoundWorker (the sound thread), MatchBanners, MatchRecorder (seed,
// record, hash), MatchFacts (touches, areas, travel), MatchEndStore (the career's row and the
// record at the end), MatchScoreBoard, MatchMarkers, MatchAimAids, MatchKeyControls and
// MatchKeyAim (keys and pads), MatchAimPreview, MatchTurnClock, MatchBallLook, MatchShapes,
// MatchPitchBuilder (the pieces and bodies), MatchReferee (the ball's checks, goals, strays),
// and MatchPhysics and MatchPitch for the world's rules and the pitch's numbers.
#include "match/BasePlayScreen.h"

#include <cmath>
#include <utility>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MotionStreak.h"
#include "engine/Random.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/GameOptions.h"
#include "framework/Util.h"
#include "match/MatchEndStore.h"
#include "resources/Res.h"
#include "stats/DialogMatchStats.h"

namespace {

constexpr int kTagBall = MatchPhysics::kTagBall;
constexpr int kTagDisc = MatchPhysics::kTagDisc;

constexpr float kDangerSpeed = 3.0f;  // m/s

// The launch speed grows with the drag up to the cap and stays there: both formulas meet at kDragCap.
static_assert(BasePlayScreen::kDragCap * BasePlayScreen::kForceScale == BasePlayScreen::kLaunchSpeedCap,
              "the launch speed must reach its cap exactly at the capped drag length");
// The keys' full power is the drag where the speed caps.
static_assert(MatchKeyAim::kFullDrag == BasePlayScreen::kDragCap, "full power must be the capped drag");

// The stadium bodies are created without a sprite, so callers must expect null here.
eng::Sprite* spriteOf(b2Body* body) {
  return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

}  // namespace

BasePlayScreen* BasePlayScreen::intance = nullptr;

BasePlayScreen::BasePlayScreen() {
  // The goal banner's end takes the instant replay's offer with it.
  mBanners.setOnHidden([this](int banner) {
    if (banner == MatchBanners::kGoal) mInstantReplay.withdraw();
  });
}

BasePlayScreen::~BasePlayScreen() {
  stopSoundWorker();
  if (mSequenceMove) mSequenceMove->release();
  delete mWorld;
  if (intance == this) intance = nullptr;
}

BasePlayScreen* BasePlayScreen::getIntance() { return intance; }

bool BasePlayScreen::isDialogOpen() { return !app::Application::getInstance()->mDialogs.empty(); }

// --- controls --------------------------------------------------------------------------------

void BasePlayScreen::enableControl() {
  // Touch input opens in state 1 only, while the layer's own controls come back in any state.
  if (mState == 1 && !mTornDown) enableInput();
  if (getLayer()) getLayer()->enableControl();
}

void BasePlayScreen::disableControl() {
  // A dialog taking the input mid-aim drops the aiming touch without a cancel: the aim goes
  // with it, or the circle and the arrow would stay up under the dialog and after it. So does
  // an aim of keys or a pad, whose keys are not heard again until the controls come back.
  if (mAimTouchId >= 0 || mKeys.aim().isActive()) dropAim();
  BaseScreen::disableControl();
}

// --- building the pitch ----------------------------------------------------------------------

BaseLayer* BasePlayScreen::onCreateLayer() {
  BaseLayer* layer = BaseLayer::create();
  if (!layer) return nullptr;
  // The layer is built once per match; should it ever be rebuilt, the old world goes first.
  delete mWorld;
  mBallBody = nullptr;
  for (b2Body*& body : mPlayerBodies) body = nullptr;
  mTornDown = false;
  mClock.setTimerNode(layer);
  const GameOptions options = GameOptions::load();
  mSafeSides = options.safeSides;
  mPreviewOn = options.aimPreview && allowsAimPreview();
  mRecorder.begin(mAvatar1, mAvatar2, mPositions1, mPositions2);
  mWorld = new b2World(b2Vec2(0.0f, 0.0f));
  mWorld->SetContactListener(this);
  loadShapes();  // done by each mode's create already; a match is never made without them

  onCreateStadium(layer);
  initBackground(layer);
  initPlayer(layer);
  initBallAndEffect(layer);
  onCreateSequenceMove();
  eng::Sprite* pieces[InstantReplay::kPieces] = {};
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) pieces[i] = mPlayers[i];
  pieces[MatchPitch::kDiscCount] = mBall;
  mInstantReplay.setPieces(pieces, mBallLook.shadow());
  onCreateEffectForPlayer(layer);
  onCreateEffectForGame(layer);
  eng::Sprite* rings[MatchPitch::kDiscCount] = {};
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) rings[i] = mMarkers.marker(i);
  mInstantReplay.setRings(rings);
  mInstantReplay.setHiddenWhilePlaying([this]() {
    return std::vector<eng::Node*>{mBanners.sprite(MatchBanners::kGoal), mBallLook.streak(),
                                   app::Application::getInstance()->getChildByTag(ApplicationManager::kDimCoverTag)};
  });

  addStaticBodies();

  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(50, 670);
  Util::reScaleSprite(back);
  eng::Menu* menu = eng::Menu::create({back});
  menu->setPosition(0, 0);
  layer->addChild(menu);

  // The menu music stops here; the next menu screen starts it again.
  eng::Audio::stopAll();
  app::Application::getInstance()->mMenuMusicState = -1;
  return layer;
}

void BasePlayScreen::addStaticBodies() { mBuilder.addStaticBodies(); }

void BasePlayScreen::rebuildWorld(const bool keepDisc[MatchPitch::kDiscCount]) { mBuilder.rebuildWorld(keepDisc); }

void BasePlayScreen::onCreateStadium(BaseLayer* layer) { mBuilder.createStadium(layer); }

void BasePlayScreen::initBackground(BaseLayer* layer) { mBuilder.createBackground(layer); }

void BasePlayScreen::initPlayer(BaseLayer* layer) { mBuilder.createDiscs(layer); }

void BasePlayScreen::initBallAndEffect(BaseLayer* layer) { mBuilder.createBall(layer); }

void BasePlayScreen::onCreateEffectForPlayer(BaseLayer* layer) { mMarkers.create(layer, mPlayers); }

void BasePlayScreen::onCreateEffectForGame(BaseLayer* layer) {
  mBanners.create(layer);
  mAimAids.create(layer);
  mAimPreview.create(layer);
  mBallLook.cutFrames();
  layer->schedule([this](float dt) { mKeys.onFrame(dt); }, 0.0f, "match.keyAim");
}

b2Body* BasePlayScreen::loadFixtureForBody(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type,
                                           const std::string& shapeName) {
  return mBuilder.bodyFor(sprite, position, type, shapeName);
}

b2Body* BasePlayScreen::loadFixtureForBodyOfPlayer(eng::Sprite* sprite, int index, const eng::Vec2& position,
                                                   b2BodyType type, const std::string& shapeName) {
  return mBuilder.discBodyFor(sprite, index, position, type, shapeName);
}

// --- start sequence and banners --------------------------------------------------------------

void BasePlayScreen::onLayerCreated() {
  // The manager may report the arrival more than once; a match starts only once.
  if (mStarted || mTornDown || !getLayer()) return;
  mStarted = true;
  // On the headless clock a frame takes microseconds: the worker is served once at the end of
  // each frame, as it keeps up with the frames in real time, so what is heard never depends on
  // how busy the machine is.
  mSoundWorker.start(eng::Director::getInstance()->isHeadless());
  eng::Director::getInstance()->addFrameEndHook(this, [this]() {
    mInstantReplay.onFrame(static_cast<float>(eng::Director::getInstance()->getAnimationInterval()));
    refreshAimPreview();
    serveSoundWorker();  // nothing waits for it in the window
  });
  startClock();
  onCreateEffectBeforeStartGame();
  runAfter(kReadyTime, [this]() { onStartGame(); });
}

void BasePlayScreen::startClock() {
  // Every frame hands its time to the clock, which turns it into whole ticks: the timers and
  // the world steps follow the ticks, never the frames.
  mClock.setOnStep([this](float seconds) { onUpdate(seconds); });
  mTurnClock.setOn(mTurnClockFromOptions && !mRecorder.isReplaying() && GameOptions::load().turnClock);
  if (mTurnClock.isOn()) mClock.setOwnBeforeTick([this](long tick) { runTurnClock(tick); });
  mClock.start();
  getLayer()->schedule([this](float seconds) {
    mClock.addFrameTime(seconds);
    showTurnClock();
  }, 0.0f, "match clock");
}

void BasePlayScreen::runTurnClock(long tick) {
  const bool open = mState == 1 && !mMoveRolling && !mTornDown && isPersonsTurn();
  if (!mTurnClock.ranOut(open, tick)) return;
  eng::log("turn clock: side %d ran out of time at frame %ld", mTurn + 1, tick);
  passTurn();
}

void BasePlayScreen::showTurnClock() {
  if (mTurnClock.isOn()) mTurnClock.showAround(getLayer(), mPlayers, mTurn == 0, mClock.ticks());
}

void BasePlayScreen::onCreateEffectBeforeStartGame() {
  playSound(SOUND_MUSIC);
  mBanners.show(MatchBanners::kReady, kReadyTime, &mClock);
}

void BasePlayScreen::onStopEffect() { mBanners.hideAll(); }

void BasePlayScreen::onStartGame() {
  // Has to come before enableControl(), which opens touch input in state 1 only. It also lets
  // canStepWorld() succeed, so the physics starts here.
  mState = 1;
  playSound(SOUND_WHISTLE);
  setEffectForPlayer();
  // A dialog opened during the ready banner keeps the controls; its close gives them back.
  if (!isDialogOpen()) enableControl();
  playSound(SOUND_START);
}

void BasePlayScreen::onCreateEffectGoal() { mBanners.show(MatchBanners::kGoal, 1.5f, &mClock); }
void BasePlayScreen::onCreateEffectFoul() { mBanners.show(MatchBanners::kFoul, 1.5f, &mClock); }
void BasePlayScreen::onCreateEffectEndMatch() { mBanners.show(MatchBanners::kEndMatch, 2.0f, &mClock); }

// --- aiming and shooting ---------------------------------------------------------------------

bool BasePlayScreen::isInsideDisc(const eng::Vec2& point, const eng::Vec2& centre, const eng::Size& size,
                                  bool bordersCount) {
  // Tests the picture's rectangle, not a circle. For a disc 80 wide at x = 300 the sides are 260
  // and 340, and x = 340 itself counts only with bordersCount.
  const float hw = size.width / 2;
  const float hh = size.height / 2;
  if (bordersCount) {
    return point.x >= centre.x - hw && point.x <= centre.x + hw && point.y >= centre.y - hh &&
           point.y <= centre.y + hh;
  }
  return point.x > centre.x - hw && point.x < centre.x + hw && point.y > centre.y - hh && point.y < centre.y + hh;
}

bool BasePlayScreen::beginAimTouch(eng::Touch* touch) {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  if (mAimTouchId >= 0 && mAimTouchId != touch->getId() && dispatcher->isTouchActive(mAimTouchId)) {
    return false;
  }
  // A finger takes over from an aim of keys or a pad.
  if (mKeys.aim().isActive()) {
    mKeys.aim().drop();
    mAimAids.hide();
    wantPreview(false);
  }
  mAimTouchId = touch->getId();
  return true;
}

// Searches first up to but not including last, and takes the first disc hit. A miss leaves the
// selection as it was, so callers cannot read a miss from mSelectedPlayer alone.
void BasePlayScreen::handleSelectPlayer(int first, int last, const eng::Vec2& point) {
  if (!mPlayers[0]) return;
  // Every disc has disc 0's picture, so its size serves for all.
  const eng::Size size = mPlayers[0]->getContentSize();
  for (int i = first; i < last; ++i) {
    if (!mPlayers[i] || !isInsideDisc(point, mPlayers[i]->getPosition(), size, false)) continue;
    // The point from which handleForce() measures the drag.
    mStartPos = mPlayers[i]->getPosition();
    mSelectedPlayer = mPlayers[i];
    mSelectedIndex = i;
    setVisibleEffectOfPlayer(first, last, false, i);
    return;
  }
}

b2Vec2 BasePlayScreen::handleForce(const eng::Vec2& point) {
  mTouchPos = point;
  // The vector runs from the finger back to the disc, as with a slingshot: a disc at x = 300 and a
  // finger at x = 240 give dx = 60, a launch to the right.
  const float dx = mStartPos.x - point.x;
  const float dy = mStartPos.y - point.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  // Past the cap only the direction still matters. The static_assert above keeps the speed from
  // jumping where the two branches meet.
  if (length > kDragCap) {
    return MatchPhysics::fullSpeedAlong(dx, dy, length);
  }
  return b2Vec2(dx * kForceScale, dy * kForceScale);
}

void BasePlayScreen::simmulateTrajectory(eng::Sprite* sprite, b2Vec2 force) { mAimAids.show(sprite, force, kForceScale); }

void BasePlayScreen::setEffectForPlayer() { mMarkers.showSide(mTurn); }

void BasePlayScreen::setVisibleEffectOfPlayer(int first, int last, bool, int keep) {
  mMarkers.hideExcept(first, last, keep);
}

void BasePlayScreen::beginMoveRules() {
  mReferee.beginMove();
  mFacts.beginMove();
  mMoveRolling = true;
}

void BasePlayScreen::finishMove() {
  mMoveRolling = false;
  handleAfterDoMove();
}

void BasePlayScreen::passTurn() {
  mRecorder.addPass(matchFrame());
  mAimTouchId = -1;
  mAimAids.hide();
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  mTurn = mTurn == 0 ? 1 : 0;
  setEffectForPlayer();
  onTurnPassed();
}

void BasePlayScreen::handleTurnOfPlayer() { mTurn = mTurn == 0 ? 1 : 0; }

void BasePlayScreen::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId || !mSelectedPlayer) return;
  aimAt(touch->getLocation());
}

void BasePlayScreen::aimAt(const eng::Vec2& point) {
  if (!mSelectedPlayer) return;
  if (!isInsideDisc(point, mSelectedPlayer->getPosition(), mSelectedPlayer->getContentSize(), true)) {
    const b2Vec2 force = handleForce(point);
    simmulateTrajectory(mSelectedPlayer, force);
    wantPreview(true, force);
  } else {
    mAimAids.hideCircle();
    wantPreview(false);
  }
}

void BasePlayScreen::onTouchEnded(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId) return;
  mAimTouchId = -1;
  releaseAimAt(touch->getLocation());
}

bool BasePlayScreen::releaseAimAt(const eng::Vec2& point) {
  mAimAids.hide();
  wantPreview(false);
  if (!mSelectedPlayer || mSelectedIndex < 0 ||
      isInsideDisc(point, mSelectedPlayer->getPosition(), mSelectedPlayer->getContentSize(), false)) {
    setEffectForPlayer();
    return false;
  }
  setVisibleEffectOfPlayer(0, MatchPitch::kDiscCount, false, kNoDisc);
  b2Vec2 force = handleForce(point);
  doMove(mPlayerBodies[mSelectedIndex], force);
  return true;
}

void BasePlayScreen::onTouchCancelled(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId) return;
  dropAim();
}

void BasePlayScreen::dropAim() {
  mAimTouchId = -1;
  mKeys.aim().drop();
  mAimAids.hide();
  wantPreview(false);
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  setEffectForPlayer();
}

void BasePlayScreen::launchDisc(b2Body* body, b2Vec2 force) {
  if (!body || !getLayer()) return;
  disableControl();
  beginMoveRules();
  mCountMove += 1;
  recordLaunch(body, force);
  body->SetLinearVelocity(force);
  handleTurnOfPlayer();
  if (mSequenceMove) mClock.run(mSequenceMove);
}

// --- keys and pads (MatchKeyControls) --------------------------------------------------------

void BasePlayScreen::onKeyPressed(eng::KeyCode key, eng::Event* event) { mKeys.onKeyPressed(key, event); }
void BasePlayScreen::releaseAimKey(eng::KeyCode key) { mKeys.releaseKey(key); }
void BasePlayScreen::onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event) {
  mKeys.onPadButtonPressed(pad, button, event);
}
void BasePlayScreen::onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event) {
  mKeys.onPadButtonReleased(pad, button, event);
}
void BasePlayScreen::onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event) {
  mKeys.onPadAxisMoved(pad, axis, value, event);
}
void BasePlayScreen::onPadConnection(int pad, bool connected) { mKeys.onPadConnection(pad, connected); }

// --- the aim preview (MatchAimPreview) -------------------------------------------------------

void BasePlayScreen::wantPreview(bool wanted, b2Vec2 force) { mAimPreview.want(wanted, force); }

void BasePlayScreen::refreshAimPreview() {
  if (!mPreviewOn || !mAimPreview.isWanted() || mState != 1 || !mWorld || !mBallBody || mSelectedIndex < 0 ||
      mSelectedIndex >= MatchPitch::kDiscCount) {
    if (mAimPreview.isShown()) mAimPreview.hide();
    return;
  }
  // The move's own length: after it the match goes on to the other side's turn.
  const float step = MatchClock::kStepTime;
  const int steps = static_cast<int>(std::ceil(kMoveTime / step));
  const float radius = MatchPhysics::outerRadius(mPlayerBodies[0]) * kPtm;
  mAimPreview.refresh(mShapes.cache(), *mWorld, mPlayerBodies, mBallBody, mSelectedIndex, step, steps,
                      radius > 0.0f ? radius : mPlayers[0]->getContentSize().width / 2);
}

// --- per-frame step --------------------------------------------------------------------------

bool BasePlayScreen::canStepWorld() const { return mState == 1 && mWorld && !mTornDown && mBallBody && mBall; }

void BasePlayScreen::stepWorldAndSprites(float dt) {
  if (!canStepWorld() || dt <= 0.0f) return;
  const b2Vec2 ballBefore = mBallBody->GetPosition();
  MatchPhysics::step(*mWorld, dt, [this](const b2World& world) { mRecorder.addStep(world); });

  for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
    eng::Sprite* sprite = spriteOf(body);
    if (!sprite) continue;
    sprite->setPosition(body->GetPosition().x * kPtm, body->GetPosition().y * kPtm);
    sprite->setRotation(-(body->GetAngle() * kRadToDeg));
  }
  mBallLook.follow(mBall->getPosition());
  mInstantReplay.addStep(dt);
  checkPositionOfBall();
  mFacts.ballStepped(matchFrame(), ballBefore, mBallBody->GetPosition(), mBall->getPositionX(), mBall->getPositionY());
  handleFrameOfBall();
  if (mBallBody->GetLinearVelocity().Length() == 0.0f) {
    mBallBody->SetTransform(mBallBody->GetPosition(), 0.0f);
  }
}

void BasePlayScreen::followMarkersAndStopSlowDiscs() {
  if (mState != 1 || mTornDown || !mWorld) return;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mPlayers[i] || !mPlayerBodies[i]) continue;
    mMarkers.follow(i, mPlayers[i]->getPosition());
    MatchPhysics::stopIfSlow(mPlayerBodies[i]);
  }
}

// --- referee ---------------------------------------------------------------------------------

void BasePlayScreen::checkPositionOfBall() { mReferee.checkPositionOfBall(); }
void BasePlayScreen::noteTouch(const b2Body* ball, const b2Body* other) {
  if (ball != mBallBody) return;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayerBodies[i] == other) mFacts.touched(matchFrame(), i);
  }
}

void BasePlayScreen::handleFrameOfBall() { mReferee.handleFrameOfBall(); }
void BasePlayScreen::checkPosOfBallTopOrBot() { mReferee.checkPosOfBallTopOrBot(); }
void BasePlayScreen::resetStateForBall() { mReferee.resetStateForBall(); }
void BasePlayScreen::resetStateForPlayer(b2Body* body, b2Vec2 position) {
  MatchReferee::resetStateForPlayer(body, position);
}
void BasePlayScreen::resetPosForPlayerAndBall() { mReferee.resetPosForPlayerAndBall(); }
void BasePlayScreen::checkPositionOfPlayer() { mReferee.checkPositionOfPlayer(); }
void BasePlayScreen::putDiscBack(int disc, float x) { mReferee.putDiscBack(disc, x); }
void BasePlayScreen::putBallBackOnPitch() { mReferee.putBallBackOnPitch(); }
PutBackSpot BasePlayScreen::spotsAround(const b2Body* moved) const {
  return PutBackSpot::around(mPlayerBodies, mBallBody, moved);
}

float BasePlayScreen::radiusOf(const b2Body* body) const { return PutBackSpot::radiusOf(body); }

void BasePlayScreen::handleTurnBallInGoal() { mReferee.handleTurnBallInGoal(); }
void BasePlayScreen::handleBallInGoal() { mReferee.handleBallInGoal(); }
void BasePlayScreen::onCreateEffectForBall(float frameDelay) { mBallLook.roll(mBall, frameDelay); }

void BasePlayScreen::setScore(int goals1, int goals2) {
  mScore1 = goals1;
  mScore2 = goals2;
  mScoreBoard.showGoals(1, goals1, false);
  mScoreBoard.showGoals(2, goals2, false);
}

void BasePlayScreen::playedAs(const MatchRecord& record) {
  MatchRecord& mine = mRecorder.record();
  mine.launches = record.launches;
  mine.facts = record.facts;
  mine.withFacts = record.withFacts;
  setScore(record.score1, record.score2);
}

void BasePlayScreen::resetGame() {
  resetPosForPlayerAndBall();
  mIsBallInGoal = false;
  mSelectedPlayer = nullptr;
  mSelectedIndex = -1;
  mScore1 = mScore2 = 0;
  mScoreBoard.showGoals(1, 0, false);
  mScoreBoard.showGoals(2, 0, false);
  mState = 1;
  mTurn = 0;
  mLastGoal = 2;
  enableControl();
}

// --- the twins' shared steps -----------------------------------------------------------------

void BasePlayScreen::applyContactRules(b2Contact* contact, bool withEffects, bool dangerAtLeastForA) {
  b2Body* bodies[2] = {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()};
  for (int k = 0; k < 2; ++k) {
    eng::Sprite* sprite = spriteOf(bodies[k]);
    if (!sprite) continue;
    const bool isA = k == 0;
    if (sprite->getTag() == kTagBall) {
      const float s = MatchReferee::speedOf(mBallBody);
      if (withEffects) {
        noteTouch(bodies[k], bodies[1 - k]);
        playSound(SOUND_TOUCH);
        mBall->stopAllActions();
        if (s > kDangerSpeed) onCreateEffectForBall(0.02f);
        const float x = mBall->getPositionX();
        const float y = mBall->getPositionY();
        const bool fast = (isA && dangerAtLeastForA) ? s >= kDangerSpeed : s > kDangerSpeed;
        const bool inFront = MatchPitch::kDangerFrontLeft.holds(x, y) || MatchPitch::kDangerFrontRight.holds(x, y);
        if (fast && inFront && !mIsDangerPlayed && !mIsBallInGoal) {
          playSound(SOUND_DANGER);
          mIsDangerPlayed = true;
        }
      }
      mBallDamping = MatchPhysics::ballDampingAfterContact(mBallDamping, isA);
      mBallBody->SetLinearDamping(static_cast<float>(mBallDamping));
    } else if (sprite->getTag() == kTagDisc) {
      mPlayerDamping = MatchPhysics::discDampingAfterContact(mPlayerDamping, isA);
      bodies[k]->SetLinearDamping(static_cast<float>(mPlayerDamping));
    }
  }
}

bool BasePlayScreen::endOfMoveSteps(int goalTarget) {
  mFacts.endMove(matchFrame());
  mBallDamping = 1;
  mPlayerDamping = 1;
  handleTurnBallInGoal();
  if (mIsKickOff) {
    if (mIsBallInGoal) {
      handleBallInGoal();
      enableControl();
    } else {
      mIsKickOff = false;
    }
  } else if (mIsBallInGoal) {
    if (mScore1 >= goalTarget || mScore2 >= goalTarget) {
      endRecord();
      onFinishGame();
      return true;
    }
    handleBallInGoal();
  }
  if (!mIsBallInGoal && !mIsKickOff) {
    checkPositionOfPlayer();
    putBallBackOnPitch();
  }
  setEffectForPlayer();
  return false;
}

void BasePlayScreen::handleBackKey(eng::KeyCode key, int textIndex, int kind) {
  handleBackKey(key, Res::getString(textIndex), kind);
}

void BasePlayScreen::handleBackKey(eng::KeyCode key, const std::string& question, int kind) {
  releaseAimKey(key);
  // During an instant replay the back key is the replay's: it ends it.
  if (!mIsReady || key != eng::KeyCode::Back || isDialogOpen() || mInstantReplay.isPlaying()) return;
  showDialogPauseGame(question, kind);
}

void BasePlayScreen::handleBackButton(int textIndex, int kind) { handleBackButton(Res::getString(textIndex), kind); }

void BasePlayScreen::handleBackButton(const std::string& question, int kind) {
  if (!mIsReady) return;
  const int id = Util::playTouchSound();
  if (id > 0) mClickIds.push_back(id);
  if (!isDialogOpen()) showDialogPauseGame(question, kind);
}

void BasePlayScreen::finishQuickMatch(std::function<void()> showDialog) {
  mState = 2;
  playSound(SOUND_WHISTLE);
  onCreateEffectEndMatch();
  runAfter(2.0f, [show = std::move(showDialog)]() {
    if (show) show();
  });
}

void BasePlayScreen::makeSequenceMove() {
  if (mSequenceMove) mSequenceMove->release();
  mSequenceMove = eng::Sequence::create(
      {eng::DelayTime::create(kMoveTime), eng::CallFunc::create([this]() { finishMove(); })});
  mSequenceMove->retain();
}

void BasePlayScreen::runAfter(float seconds, std::function<void()> then) {
  mClock.run(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(then))}));
}

void BasePlayScreen::nameSidesFromAvatars() {
  mName1 = Res::teamName(mAvatar1);
  mName2 = Res::teamName(mAvatar2);
}

// --- sound worker ----------------------------------------------------------------------------

void BasePlayScreen::playSound(GameSound sound) {
  // The pick is drawn all the same: the engine's numbers go on as in a match that is heard.
  const int pick = eng::Random::randomInt(0, 2);
  if (mQuiet && sound != SOUND_MUSIC) return;
  mSoundWorker.post(sound, pick);
}

void* BasePlayScreen::playSoundThread(void* screen) {
  static_cast<BasePlayScreen*>(screen)->mSoundWorker.run();
  return nullptr;
}

void BasePlayScreen::stopSoundWorker() {
  eng::Director::getInstance()->removeFrameEndHook(this);
  mSoundWorker.stop();
}

void BasePlayScreen::stopMatchSounds() {
  mSoundWorker.stopSounds();
  for (int id : mClickIds) eng::Audio::stop(id);
  mClickIds.clear();
}

// --- the match record ------------------------------------------------------------------------

void BasePlayScreen::recordLaunch(const b2Body* body, b2Vec2 velocity) {
  mInstantReplay.clear();
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayerBodies[i] != body) continue;
    const eng::Vec2 from = mPlayers[i] ? mPlayers[i]->getPosition() : eng::Vec2(body->GetPosition().x * kPtm, body->GetPosition().y * kPtm);
    mRecorder.addLaunch(matchFrame(), i, velocity.x, velocity.y, from.x, from.y);
    return;
  }
}

void BasePlayScreen::endRecord() { mRecorder.end(mScore1, mScore2); }

bool BasePlayScreen::storeMatchEnd(const std::function<bool(const eng::Store::Batch& career)>& commit) {
  return MatchEndStore::store(mRecorder, mScore1, mScore2, mStarted, playsSide2Here(), commit);
}

void BasePlayScreen::showMatchStats() { showDialog(DialogMatchStats::create(mRecorder.record(), mName1, mName2)); }

bool BasePlayScreen::storeQuickMatchEnd() { return storeMatchEnd(MatchEndStore::commitAlone); }

bool BasePlayScreen::replayLaunch(int disc, b2Vec2 velocity) {
  const bool sideToMove = mTurn == 0 ? MatchPitch::isSide1Disc(disc) : !MatchPitch::isSide1Disc(disc);
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mPlayerBodies[disc] || !takesLaunchesNow() || !sideToMove || mState != 1) {
    return false;
  }
  // What the release of a drag does once it has chosen the disc and measured the drag.
  mAimTouchId = -1;
  mAimAids.hide();
  mSelectedIndex = disc;
  mSelectedPlayer = mPlayers[disc];
  setVisibleEffectOfPlayer(0, MatchPitch::kDiscCount, false, kNoDisc);
  doMove(mPlayerBodies[disc], velocity);
  return true;
}

// --- leaving ---------------------------------------------------------------------------------

void BasePlayScreen::onDestroyLayer() {
  if (mTornDown) return;
  mTornDown = true;
  mInstantReplay.stop();
  mInstantReplay.clear();
  mBanners.dropCovers();
  mMarkers.stop();
  mTurnClock.detach();
  mClock.stop();
  if (getLayer()) getLayer()->stopAllActions();
  BaseScreen::onDestroyLayer();
  stopSoundWorker();
  stopMatchSounds();
  if (mStarted) mRecorder.leave(matchFrame(), mScore1, mScore2);
  mRecorder.save(mStarted);
}

void BasePlayScreen::onDestroy() {
  stopSoundWorker();
  mTornDown = true;
  // mMenuMusicState stays as it is: the pitch set it to -1, and only the end-of-match dialog
  // sets it back to 0 when it starts the menu music, which the teardown leaves playing.
  mBallLook.releaseFrames();
  mPositions1.clear();
  mPositions2.clear();
  if (mSequenceMove) mSequenceMove->release();
  mSequenceMove = nullptr;
  mMarkers.release();
  delete mWorld;
  mWorld = nullptr;
  mBallBody = nullptr;
  for (b2Body*& body : mPlayerBodies) body = nullptr;
  if (intance == this) intance = nullptr;
  BaseScreen::onDestroy();
}
