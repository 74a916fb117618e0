// The common match screen: what every match does, in the order a match meets it.
//
// Index of this file
//   controls                   touch and keys follow the match's state
//   building the pitch         the layer, the world, the bodies and their pictures
//   start sequence and banners the ready banner, the kick-off, the banners' forwards
//   aiming and shooting        choosing a disc, the drag, the launch
//   keys and pads              the aim of MatchKeyAim, mapped from keys and pad buttons
//   the aim preview            the dotted path of the aim, on a replica (MatchAimPreview)
//   per-frame step             the world steps and the pictures follow the bodies
//   referee                    the ball checks, goals, restarts, strays put back
//   the twins' shared steps    contact rules, the end of a move, the back key, the end
//   sound worker               the forwards to MatchSoundWorker
//   the match record           launches and the end into MatchRecorder
//   leaving                    the teardown of the layer and of the screen
//
// Rooms of their own: MatchSoundWorker (the sound thread), MatchBanners, MatchRecorder (seed,
// record, hash), MatchScoreBoard, MatchMarkers, MatchAimAids, MatchKeyAim, MatchAimPreview,
// MatchBallLook, MatchShapes, and MatchPhysics and MatchPitch for the world's rules and the
// pitch's numbers.
#include "match/BasePlayScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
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
#include "match/SidePictures.h"
#include "resources/Res.h"
#include "stats/CareerStore.h"
#include "stats/DialogMatchStats.h"

namespace {

constexpr int kTagGoalLeft = MatchPhysics::kTagGoalLeft;
constexpr int kTagGoalRight = MatchPhysics::kTagGoalRight;
constexpr int kTagBall = MatchPhysics::kTagBall;
constexpr int kTagDisc = MatchPhysics::kTagDisc;

// Speeds in m/s.
constexpr float kSlowBall = 1.5f;
// Below this a ball is at rest: the solver leaves a ball lying against a resting disc a few
// micrometres per second after every step, which is no movement for the slow-ball rules.
constexpr float kRestingSpeed = 0.01f;
constexpr float kDangerSpeed = 3.0f;
constexpr float kEdgeNudge = 3.0f / 32.0f;  // m: a ball stuck on a side board is nudged off it

// The launch speed grows with the drag up to the cap and stays there: both formulas meet at kDragCap.
static_assert(BasePlayScreen::kDragCap * BasePlayScreen::kForceScale == BasePlayScreen::kLaunchSpeedCap,
              "the launch speed must reach its cap exactly at the capped drag length");
// The keys' full power is the drag where the speed caps.
static_assert(MatchKeyAim::kFullDrag == BasePlayScreen::kDragCap, "full power must be the capped drag");

const eng::Vec2 kKickOffSpot(MatchPitch::kKickOffX, MatchPitch::kKickOffY);

eng::Sprite* spriteOf(b2Body* body) {
  return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

float speedOf(const b2Body* body) { return body ? body->GetLinearVelocity().Length() : 0.0f; }

bool isSlow(float speed) { return speed > kRestingSpeed && speed < kSlowBall; }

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

// --- controls ------------------------------------------------------------------------------

void BasePlayScreen::enableControl() {
  if (mState == 1 && !mTornDown) enableInput();
  if (getLayer()) getLayer()->enableControl();
}

void BasePlayScreen::disableControl() {
  // A dialog taking the input mid-aim drops the aiming touch without a cancel: the aim goes
  // with it, or the circle and the arrow would stay up under the dialog and after it. So does
  // an aim of keys or a pad, whose keys are not heard again until the controls come back.
  if (mAimTouchId >= 0 || mKeyAim.isActive()) dropAim();
  BaseScreen::disableControl();
}

// --- building the pitch --------------------------------------------------------------------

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

void BasePlayScreen::addStaticBodies() {
  // The stadium's two bodies stand where the ball kicks off, at the centre of the pitch.
  loadFixtureForBodyOfPlayer(nullptr, 0, kKickOffSpot, b2_staticBody, "stadium");
  loadFixtureForBodyOfPlayer(nullptr, 0, kKickOffSpot, b2_staticBody, "stadium2");
  loadFixtureForBody(mGoalLeft, eng::Vec2(kGoalLineLeft, MatchPitch::kGoalY), b2_staticBody, "goal_l");
  loadFixtureForBody(mGoalRight, eng::Vec2(kGoalLineRight, MatchPitch::kGoalY), b2_staticBody, "goal_r");
}

void BasePlayScreen::rebuildWorld(const bool keepDisc[MatchPitch::kDiscCount]) {
  if (!mBall) return;
  delete mWorld;
  mWorld = new b2World(b2Vec2(0.0f, 0.0f));
  mWorld->SetContactListener(this);
  mBallBody = nullptr;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    mPlayerBodies[i] = nullptr;
    if (mPlayers[i] && keepDisc[i]) {
      loadFixtureForBodyOfPlayer(mPlayers[i], i, mPlayers[i]->getPosition(), b2_dynamicBody, "player");
    }
  }
  loadFixtureForBody(mBall, mBall->getPosition(), b2_dynamicBody, "ball");
  addStaticBodies();
}

void BasePlayScreen::onCreateStadium(BaseLayer* layer) {
  mRecorder.record().pitch = static_cast<int>(lrand48() % Stadium::Count);
  auto* pitch = eng::Sprite::create(Res::getImgStadium(mRecorder.record().pitch));
  pitch->setPosition(600, 360);
  layer->addChild(pitch, 0);
}

void BasePlayScreen::initBackground(BaseLayer* layer) {
  mScoreBoard.create(layer, mAvatar1, mName1, mAvatar2, mName2);
  mGoalLeft = eng::Sprite::create(Res::getImg(Img::GoalL));
  mGoalLeft->setAnchorPoint(eng::Vec2(1, 0.5f));
  mGoalLeft->setPosition(kGoalLineLeft, MatchPitch::kGoalY);
  layer->addChild(mGoalLeft, 200, kTagGoalLeft);
  mGoalRight = eng::Sprite::create(Res::getImg(Img::GoalR));
  mGoalRight->setAnchorPoint(eng::Vec2(0, 0.5f));
  mGoalRight->setPosition(kGoalLineRight, MatchPitch::kGoalRightPictureY);
  layer->addChild(mGoalRight, 200, kTagGoalRight);
}

void BasePlayScreen::initPlayer(BaseLayer* layer) {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    const bool side1 = MatchPitch::isSide1Disc(i);
    auto* disc = eng::Sprite::create(SidePictures::disc(side1 ? 1 : 2, mSafeSides));
    mPlayers[i] = disc;
    const std::vector<eng::Vec2>& line = side1 ? mPositions1 : mPositions2;
    const size_t slot = static_cast<size_t>(MatchPitch::slotOfDisc(i));
    if (slot < line.size()) {
      disc->setPosition(line[slot]);
    } else {
      eng::log("match: line-up of side %d has no point %d", side1 ? 1 : 2, static_cast<int>(slot));
      disc->setPosition(side1 ? 300 : 900, 100 + 100 * static_cast<float>(slot));
    }
    auto* avatar = eng::Sprite::create(side1 ? mAvatar1 : mAvatar2);
    // No correction of its own: the disc it sits on carries the one for the canvas stretch,
    // and a second would squeeze the round badge into an ellipse.
    avatar->setScale(SidePictures::badgeScale(mSafeSides));
    avatar->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2 + 7);
    disc->addChild(avatar);
    mPlayerAvatars[i] = avatar;
    disc->setTag(kTagDisc);
    Util::reScaleSprite(disc);
    layer->addChild(disc, 12);
    loadFixtureForBodyOfPlayer(disc, i, disc->getPosition(), b2_dynamicBody, "player");
  }
}

void BasePlayScreen::initBallAndEffect(BaseLayer* layer) {
  mBall = eng::Sprite::create(Res::getImg(Img::Ball));
  mBall->setPosition(kKickOffSpot);
  layer->addChild(mBall, 12, kTagBall);
  loadFixtureForBody(mBall, mBall->getPosition(), b2_dynamicBody, "ball");
  mBallLook.create(layer, mBall);
  Util::reScaleSprite(mBall);
}

void BasePlayScreen::onCreateEffectForPlayer(BaseLayer* layer) { mMarkers.create(layer, mPlayers); }

void BasePlayScreen::onCreateEffectForGame(BaseLayer* layer) {
  mBanners.create(layer);
  mAimAids.create(layer);
  mAimPreview.create(layer);
  mBallLook.cutFrames();
  layer->schedule([this](float dt) { onAimFrame(dt); }, 0.0f, "match.keyAim");
}

b2Body* BasePlayScreen::loadFixtureForBody(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type,
                                           const std::string& shapeName) {
  b2Body* body =
      MatchPhysics::createBody(*mWorld, type, b2Vec2(position.x, position.y), reinterpret_cast<uintptr_t>(sprite));
  if (sprite != nullptr && sprite == mBall) {
    mBallBody = body;
    MatchPhysics::prepareBall(body);
    mShapes.cache().addFixturesToBody(body, shapeName);
    const float metres = MatchPhysics::outerRadius(body);
    mBallRadius = metres >= 0.0f ? metres * kPtm : sprite->getContentSize().width / 2;
    b2Vec2 anchor = mShapes.cache().anchorPointForShape(shapeName);
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mShapes.cache().addFixturesToBody(body, shapeName);
  }
  return body;
}

b2Body* BasePlayScreen::loadFixtureForBodyOfPlayer(eng::Sprite* sprite, int index, const eng::Vec2& position,
                                                   b2BodyType type, const std::string& shapeName) {
  b2Body* body =
      MatchPhysics::createBody(*mWorld, type, b2Vec2(position.x, position.y), reinterpret_cast<uintptr_t>(sprite));
  if (sprite != nullptr && index >= 0 && index < MatchPitch::kDiscCount) {
    mPlayerBodies[index] = body;
    MatchPhysics::prepareDisc(body);
    mShapes.cache().addFixturesToBody(body, shapeName);
    b2Vec2 anchor = mShapes.cache().anchorPointForShape(shapeName);
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mShapes.cache().addFixturesToBody(body, shapeName);
  }
  return body;
}

// --- start sequence and banners ------------------------------------------------------------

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
  if (!mTurnClock.isOn()) return;
  std::vector<eng::Vec2> discs;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayers[i] && MatchPitch::isSide1Disc(i) == (mTurn == 0)) discs.push_back(mPlayers[i]->getPosition());
  }
  mTurnClock.show(getLayer(), discs, mClock.ticks());
}

void BasePlayScreen::onCreateEffectBeforeStartGame() {
  playSound(SOUND_MUSIC);
  mBanners.show(MatchBanners::kReady, kReadyTime, &mClock);
}

void BasePlayScreen::onStopEffect() { mBanners.hideAll(); }

void BasePlayScreen::onStartGame() {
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

// --- aiming and shooting -------------------------------------------------------------------

bool BasePlayScreen::isInsideDisc(const eng::Vec2& point, const eng::Vec2& centre, const eng::Size& size,
                                  bool bordersCount) {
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
  if (mKeyAim.isActive()) {
    mKeyAim.drop();
    mAimAids.hide();
    wantPreview(false);
  }
  mAimTouchId = touch->getId();
  return true;
}

void BasePlayScreen::handleSelectPlayer(int first, int last, const eng::Vec2& point) {
  if (!mPlayers[0]) return;
  // Every disc has disc 0's picture, so its size serves for all.
  const eng::Size size = mPlayers[0]->getContentSize();
  for (int i = first; i < last; ++i) {
    if (!mPlayers[i] || !isInsideDisc(point, mPlayers[i]->getPosition(), size, false)) continue;
    mStartPos = mPlayers[i]->getPosition();
    mSelectedPlayer = mPlayers[i];
    mSelectedIndex = i;
    setVisibleEffectOfPlayer(first, last, false, i);
    return;
  }
}

b2Vec2 BasePlayScreen::handleForce(const eng::Vec2& point) {
  mTouchPos = point;
  const float dx = mStartPos.x - point.x;
  const float dy = mStartPos.y - point.y;
  const float length = std::sqrt(dx * dx + dy * dy);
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
  mRuleSoundsThisMove = 0;
  mAreasThisMove = 0;
  mBallTravel = 0.0f;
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
  mKeyAim.drop();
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

// --- keys and pads ---------------------------------------------------------------------------

namespace {

using Control = MatchKeyAim::Control;

bool controlOfKey(eng::KeyCode key, Control* control) {
  switch (key) {
    case eng::KeyCode::Tab: *control = Control::NextDisc; return true;
    case eng::KeyCode::BackTab: *control = Control::PreviousDisc; return true;
    case eng::KeyCode::Left: *control = Control::TurnLeft; return true;
    case eng::KeyCode::Right: *control = Control::TurnRight; return true;
    case eng::KeyCode::Up: *control = Control::FineLeft; return true;
    case eng::KeyCode::Down: *control = Control::FineRight; return true;
    case eng::KeyCode::Space: *control = Control::Power; return true;
    default: return false;
  }
}

bool controlOfButton(eng::PadButton button, Control* control) {
  switch (button) {
    case eng::PadButton::RightShoulder: *control = Control::NextDisc; return true;
    case eng::PadButton::LeftShoulder: *control = Control::PreviousDisc; return true;
    case eng::PadButton::DpadLeft: *control = Control::TurnLeft; return true;
    case eng::PadButton::DpadRight: *control = Control::TurnRight; return true;
    case eng::PadButton::DpadUp: *control = Control::FineLeft; return true;
    case eng::PadButton::DpadDown: *control = Control::FineRight; return true;
    case eng::PadButton::A: *control = Control::Power; return true;
    default: return false;
  }
}

constexpr float kTriggerPressed = 0.5f;
constexpr float kTriggerLetGo = 0.3f;
constexpr float kPointerDrag = 70.0f;  // canvas units: the arrow's length before the power fills

}  // namespace

void BasePlayScreen::onKeyPressed(eng::KeyCode key, eng::Event* event) {
  if (mState != 1) return;
  Control control;
  if (controlOfKey(key, &control)) {
    mKeyAim.press(control, MatchKeyAim::kKeyboard);
    event->stopPropagation();
  } else if (key == eng::KeyCode::Enter) {
    event->stopPropagation();  // not a press of the back button by the focus
  }
}

void BasePlayScreen::releaseAimKey(eng::KeyCode key) {
  Control control;
  if (controlOfKey(key, &control)) mKeyAim.release(control, MatchKeyAim::kKeyboard);
}

void BasePlayScreen::onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event) {
  if (mState != 1) return;
  Control control;
  if (controlOfButton(button, &control)) {
    mKeyAim.press(control, pad);
    event->stopPropagation();
  } else if (button == eng::PadButton::Start) {
    event->stopPropagation();
  }
}

void BasePlayScreen::onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event) {
  Control control;
  if (controlOfButton(button, &control)) {
    mKeyAim.release(control, pad);
    event->stopPropagation();
  } else if (button == eng::PadButton::Start) {
    event->stopPropagation();
    onKeyReleased(eng::KeyCode::Back, event);
  }
}

void BasePlayScreen::onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event) {
  if (pad <= 0 || pad >= kPadSlots) return;
  if (axis == eng::PadAxis::TriggerRight) {
    onTrigger(pad, value);
  } else if (axis == eng::PadAxis::LeftX || axis == eng::PadAxis::LeftY) {
    (axis == eng::PadAxis::LeftX ? mStickX : mStickY)[pad] = value;
    if (mState == 1) mKeyAim.stick(pad, mStickX[pad], mStickY[pad]);
  } else {
    return;
  }
  event->stopPropagation();
}

void BasePlayScreen::onTrigger(int pad, float value) {
  if (!mTriggerHeld[pad] && value > kTriggerPressed) {
    mTriggerHeld[pad] = true;
    if (mState == 1) mKeyAim.press(Control::Power, pad);
  } else if (mTriggerHeld[pad] && value < kTriggerLetGo) {
    mTriggerHeld[pad] = false;
    mKeyAim.release(Control::Power, pad);
  }
}

void BasePlayScreen::onPadConnection(int pad, bool connected) {
  if (connected || pad <= 0) return;
  if (mKeyAim.isActive() && mKeyAim.device() == pad) dropAim();
  // Its side is free for another pad.
  for (int& owner : mPadOfSide) {
    if (owner == pad) owner = 0;
  }
  if (pad < kPadSlots) {
    mTriggerHeld[pad] = false;
    mStickX[pad] = mStickY[pad] = 0.0f;
  }
}

void BasePlayScreen::onAimFrame(float dt) { mKeyAim.update(dt); }

bool BasePlayScreen::aimableDiscs(int device, int* first, int* last) const {
  if (mState != 1 || mTornDown || !getTouchListener()) return false;
  // A finger already aiming keeps the aim.
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  if (mAimTouchId >= 0 && dispatcher->isTouchActive(mAimTouchId)) return false;
  const int side = mTurn == 0 ? 0 : 1;
  if (!personPlaysSide(side)) return false;
  if (device != MatchKeyAim::kKeyboard) {
    if (mPadOfSide[side] != 0 && mPadOfSide[side] != device) return false;
    if (mPadOfSide[1 - side] == device) return false;
  }
  *first = side == 0 ? 0 : MatchPitch::kDiscsPerSide;
  *last = side == 0 ? MatchPitch::kDiscsPerSide : MatchPitch::kDiscCount;
  return true;
}

eng::Vec2 BasePlayScreen::discCentre(int disc) const {
  return disc >= 0 && disc < MatchPitch::kDiscCount && mPlayers[disc] ? mPlayers[disc]->getPosition() : eng::Vec2();
}

eng::Vec2 BasePlayScreen::ballCentre() const { return mBall ? mBall->getPosition() : kKickOffSpot; }

void BasePlayScreen::aimDiscChosen(int disc) {
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mPlayers[disc]) return;
  // What a finger's touch on the disc does.
  mStartPos = mPlayers[disc]->getPosition();
  mSelectedPlayer = mPlayers[disc];
  mSelectedIndex = disc;
  const int first = MatchPitch::isSide1Disc(disc) ? 0 : MatchPitch::kDiscsPerSide;
  setVisibleEffectOfPlayer(first, first + MatchPitch::kDiscsPerSide, false, disc);
}

void BasePlayScreen::aimShown(int disc, const eng::Vec2& dragPoint, float power, bool charging) {
  if (disc != mSelectedIndex) aimDiscChosen(disc);
  if (!mSelectedPlayer) return;
  // A drag from the disc's centre as it is now (a disc still sliding moves its start).
  mStartPos = mSelectedPlayer->getPosition();
  const float angle = mKeyAim.angle();
  const eng::Size size = mSelectedPlayer->getContentSize();
  // Below this power the drag's end is still on the disc: no shot, as for a finger let go on it.
  const float edge = (size.width / 2) / std::max(std::fabs(std::cos(angle)), std::fabs(std::sin(angle)));
  mAimAids.showRing(mSelectedPlayer, power, edge / kDragCap);
  const b2Vec2 fullSpeed(kLaunchSpeedCap * std::cos(angle), kLaunchSpeedCap * std::sin(angle));
  if (charging && !isInsideDisc(dragPoint, mStartPos, size, true)) {
    aimAt(dragPoint);
    return;
  }
  // Before the power fills, the arrow points the way and the preview shows a full-power shot.
  mAimAids.hideCircle();
  mAimAids.showPointer(mSelectedPlayer, angle, kPointerDrag);
  wantPreview(true, fullSpeed);
}

bool BasePlayScreen::aimReleased(int disc, const eng::Vec2& dragPoint) {
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mPlayers[disc]) return false;
  if (disc != mSelectedIndex) aimDiscChosen(disc);
  mStartPos = mPlayers[disc]->getPosition();
  if (isInsideDisc(dragPoint, mStartPos, mPlayers[disc]->getContentSize(), false)) return false;
  const int side = mTurn == 0 ? 0 : 1;
  const int device = mKeyAim.device();
  // The aim ends here: the launch switches the controls off, which must not give the side's
  // markers back during the move.
  mKeyAim.drop();
  if (!releaseAimAt(dragPoint)) return false;
  if (device != MatchKeyAim::kKeyboard) mPadOfSide[side] = device;
  return true;
}

// --- the aim preview ---------------------------------------------------------------------------

void BasePlayScreen::wantPreview(bool wanted, b2Vec2 force) {
  mPreviewWanted = wanted;
  mPreviewForce = force;
  if (!wanted) {
    mAimPreview.hide();
    mPreviewPath = MatchAimPreview::Path();
  }
}

namespace {

/// Everything of a body that a shot from here depends on, into the key.
void foldBody(BodyHash& key, const b2Body* body) {
  if (!body) return;
  for (float v : {body->GetPosition().x, body->GetPosition().y, body->GetAngle(), body->GetLinearVelocity().x,
                  body->GetLinearVelocity().y, body->GetAngularVelocity(), body->GetLinearDamping(),
                  body->GetAngularDamping(), body->IsAwake() ? 1.0f : 0.0f}) {
    key.addFloat(v);
  }
}

}  // namespace

void BasePlayScreen::refreshAimPreview() {
  if (!mPreviewOn || !mPreviewWanted || mState != 1 || !mWorld || !mBallBody || mSelectedIndex < 0 ||
      mSelectedIndex >= MatchPitch::kDiscCount) {
    if (mAimPreview.isShown()) mAimPreview.hide();
    return;
  }
  // Worked out again only when the aim or anything on the pitch has changed.
  BodyHash key;
  for (float v : {static_cast<float>(mSelectedIndex), mPreviewForce.x, mPreviewForce.y}) key.addFloat(v);
  for (b2Body* body : mPlayerBodies) foldBody(key, body);
  foldBody(key, mBallBody);
  if (key.value() == mPreviewKey && mAimPreview.isShown()) return;
  mPreviewKey = key.value();
  // The move's own length: after it the match goes on to the other side's turn.
  const float step = MatchClock::kStepTime;
  const int steps = static_cast<int>(std::ceil(kMoveTime / step));
  mPreviewPath = MatchAimPreview::firstContact(mShapes.cache(), *mWorld, mPlayerBodies, mBallBody, mSelectedIndex,
                                               mPreviewForce, step, steps);
  const float radius = MatchPhysics::outerRadius(mPlayerBodies[0]) * kPtm;
  mAimPreview.show(mPreviewPath, radius > 0.0f ? radius : mPlayers[0]->getContentSize().width / 2);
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
  noteBallFacts(ballBefore);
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

void BasePlayScreen::checkPositionOfBall() {
  const float s = speedOf(mBallBody);
  const float x = mBall->getPositionX();
  const float y = mBall->getPositionY();
  if (!mIsBallInGoal) {
    if (isSlow(s) && MatchPitch::kSlowBallFrontLeft.holds(x, y)) {
      mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      playRuleSoundOncePerMove(kRuleSlowBeforeLeft, mTurn == 0 ? SOUND_THREAT : SOUND_OWN_AREA);
      return;
    }
    if (isSlow(s) && MatchPitch::kSlowBallFrontRight.holds(x, y)) {
      mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      playRuleSoundOncePerMove(kRuleSlowBeforeRight, mTurn == 1 ? SOUND_NEAR_MISS : SOUND_OWN_AREA);
      return;
    }
  }
  // The ball is measured by its body, in canvas units: its picture is squeezed on wide or
  // tall windows and changes size with the rolling frames, neither of which moves the ball.
  const float r = mBallRadius;
  if (x - 2 * r < mGoalLeft->getPositionX() - mGoalLeft->getContentSize().width ||
      x + 2 * r > mGoalRight->getPositionX() + mGoalRight->getContentSize().width) {
    resetStateForBall();
  }
  if (mIsBallInGoal) {
    mCountMove = 1;
    return;
  }
  if (x < kGoalLineLeft - r) {
    mIsBallInGoal = true;
    scoreGoalForSide(2);
  } else if (x > kGoalLineRight + r) {
    mIsBallInGoal = true;
    scoreGoalForSide(1);
  } else if (mCountMove % 6 == 0 && isSlow(s)) {
    mBallBody->SetLinearVelocity(b2Vec2(0, 0));
    playRuleSoundOncePerMove(kRuleCrowd, SOUND_CROWD);
  }
}

void BasePlayScreen::playRuleSoundOncePerMove(unsigned rule, GameSound sound) {
  // A ball held against a disc meets the same rule at every step; starting the commentary
  // again each time would cut it off after a step.
  if (mRuleSoundsThisMove & rule) return;
  mRuleSoundsThisMove |= rule;
  playSound(sound);
}

void BasePlayScreen::scoreGoalForSide(int side) {
  const float x = mBall->getPositionX();
  const float y = mBall->getPositionY();
  if (mIsKickOff) {
    // mTurn already names the side that did not make the move.
    mRecorder.addFoul(matchFrame(), mTurn == 0 ? 2 : 1, x, y);
    playSound(SOUND_FOUL);
    onCreateEffectFoul();
    return;
  }
  mRecorder.addGoal(matchFrame(), side, x, y);
  onCreateEffectGoal();
  mInstantReplay.offer(getLayer());
  if (side == 2) {
    playSound(SOUND_BOO);
    mLastGoal = 0;
    mScore2 += 1;
    mScoreBoard.showGoals(2, mScore2, true);
  } else {
    playSound(SOUND_GOAL);
    mLastGoal = 1;
    mScore1 += 1;
    mScoreBoard.showGoals(1, mScore1, true);
  }
}

void BasePlayScreen::noteBallFacts(const b2Vec2& ballBefore) {
  mBallTravel += (mBallBody->GetPosition() - ballBefore).Length();
  const float x = mBall->getPositionX();
  const float y = mBall->getPositionY();
  const unsigned area = MatchPitch::kDangerFrontLeft.holds(x, y) ? 1u : MatchPitch::kDangerFrontRight.holds(x, y) ? 2u : 0u;
  if (area == 0 || (mAreasThisMove & area)) return;
  mAreasThisMove |= area;
  mRecorder.addArea(matchFrame(), static_cast<int>(area));
}

void BasePlayScreen::noteTouch(const b2Body* ball, const b2Body* other) {
  if (ball != mBallBody) return;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayerBodies[i] == other) mRecorder.addTouch(matchFrame(), i);
  }
}

void BasePlayScreen::handleFrameOfBall() {
  const float s = speedOf(mBallBody);
  if (s > 3.0f && s < 5.0f) {
    mBallBody->SetAngularVelocity(10.0f);
    mBall->stopAllActions();
  } else if (s > 0.5f && s < kSlowBall) {
    mBallBody->SetLinearVelocity(b2Vec2(0, 0));
    checkPosOfBallTopOrBot();
  } else if (s <= 0.5f) {
    mBallBody->SetAngularVelocity(0.0f);
    mBall->stopAllActions();
  }
}

void BasePlayScreen::checkPosOfBallTopOrBot() {
  const float y = mBall->getPositionY();
  b2Vec2 p = mBallBody->GetPosition();
  if (y >= MatchPitch::kTopBoardY) {
    mBallBody->SetTransform(b2Vec2(p.x, p.y - kEdgeNudge), 0.0f);
  } else if (y <= MatchPitch::kBottomBoardY) {
    mBallBody->SetTransform(b2Vec2(p.x, p.y + kEdgeNudge), 0.0f);
  }
}

void BasePlayScreen::resetStateForBall() {
  mBallBody->SetLinearVelocity(b2Vec2(0, 0));
  MatchPhysics::prepareBall(mBallBody);
  mBall->stopAllActions();
}

void BasePlayScreen::resetStateForPlayer(b2Body* body, b2Vec2 position) {
  if (!body) return;
  body->SetTransform(position, 0.0f);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0.0f);
  body->SetAngularDamping(0.0f);
  body->SetLinearDamping(MatchPhysics::kDiscDamping);
}

void BasePlayScreen::resetPosForPlayerAndBall() {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    const std::vector<eng::Vec2>& line = MatchPitch::isSide1Disc(i) ? mPositions1 : mPositions2;
    const size_t slot = static_cast<size_t>(MatchPitch::slotOfDisc(i));
    if (slot >= line.size()) continue;
    resetStateForPlayer(mPlayerBodies[i], b2Vec2(line[slot].x / kPtm, line[slot].y / kPtm));
  }
  mBallBody->SetTransform(b2Vec2(kKickOffSpot.x / kPtm, kKickOffSpot.y / kPtm), 0.0f);
  resetStateForBall();
  mPlayerDamping = 1;
  mBallDamping = 1;
  mBallLook.restartTrailAt(kKickOffSpot);
}

void BasePlayScreen::checkPositionOfPlayer() {
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    if (!mPlayers[i] || !mPlayerBodies[i]) continue;
    const float x = mPlayers[i]->getPositionX();
    if (x < kGoalLineLeft) {
      putDiscBack(i, MatchPitch::kPutBackLeftX);
    } else if (x > kGoalLineRight) {
      putDiscBack(i, MatchPitch::kPutBackRightX);
    }
  }
}

void BasePlayScreen::putDiscBack(int disc, float x) {
  // One draw of the C library's numbers for each disc put back, taken or not: the numbers the
  // computer draws afterwards stay those of the seed, and a free drawn spot is kept as it is.
  const long y = lrand48() % MatchPitch::kPutBackHeights + MatchPitch::kPutBackLowY;
  b2Body* body = mPlayerBodies[disc];
  const b2Vec2 spot = spotsAround(body).forDisc(x, y, radiusOf(body));
  body->SetTransform(b2Vec2(spot.x / kPtm, spot.y / kPtm), 0.0f);
}

void BasePlayScreen::putBallBackOnPitch() {
  const b2Vec2 at = kPtm * mBallBody->GetPosition();
  if (MatchPitch::insideBoards(at.x, at.y)) return;
  // Squeezed out through a board, the ball is where no shot can reach it and the match could
  // never end: it goes back just inside that board, clear of the discs, and rests there.
  const b2Vec2 spot = spotsAround(mBallBody).forBall(at, mBallRadius);
  mBallBody->SetTransform(b2Vec2(spot.x / kPtm, spot.y / kPtm), 0.0f);
  mBallBody->SetAngularVelocity(0.0f);
  resetStateForBall();
  mBallLook.restartTrailAt(eng::Vec2(spot.x, spot.y));
}

PutBackSpot BasePlayScreen::spotsAround(const b2Body* moved) const {
  std::vector<PutBackSpot::Circle> others;
  auto add = [&](const b2Body* body) {
    if (body && body != moved) others.push_back({kPtm * body->GetPosition(), radiusOf(body)});
  };
  for (const b2Body* disc : mPlayerBodies) add(disc);
  add(mBallBody);
  return PutBackSpot(std::move(others));
}

float BasePlayScreen::radiusOf(const b2Body* body) const {
  const float metres = MatchPhysics::outerRadius(body);
  return metres >= 0.0f ? metres * kPtm : 0.0f;
}

void BasePlayScreen::handleTurnBallInGoal() {
  if (mLastGoal == 0) {
    mTurn = 0;
    mLastGoal = 2;
  } else if (mLastGoal == 1) {
    mTurn = 1;
    mLastGoal = 2;
  }
  if (mIsBallInGoal && mIsKickOff) handleTurnOfPlayer();
}

void BasePlayScreen::handleBallInGoal() {
  mIsKickOff = true;
  mIsBallInGoal = false;
  resetPosForPlayerAndBall();
  playSound(SOUND_WHISTLE);
}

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
      const float s = speedOf(mBallBody);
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
  mRecorder.addTravel(matchFrame(), mBallTravel);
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
  if (!mRecorder.record().ended) mRecorder.end(mScore1, mScore2);
  eng::Store::Batch career;
  const MatchRecord& record = mRecorder.record();
  if (!mRecorder.isReplaying() && mStarted && CareerStore::keepsKind(record.kind)) {
    CareerStore::prepare();
    const CareerMatch row = CareerStore::matchOf(record, CareerStore::now());
    CareerStore::addRow(career, playsSide2Here() ? row.seenFromSide2() : row);
  }
  const bool stored = commit(career);
  // After the row: a record on disk always tells of a match whose end is stored.
  mRecorder.save(mStarted);
  return stored;
}

void BasePlayScreen::showMatchStats() { showDialog(DialogMatchStats::create(mRecorder.record(), mName1, mName2)); }

bool BasePlayScreen::storeQuickMatchEnd() {
  return storeMatchEnd(
      [](const eng::Store::Batch& career) { return career.empty() || eng::Store::getInstance()->commit(career); });
}

bool BasePlayScreen::replayLaunch(int disc, b2Vec2 velocity) {
  const bool sideToMove = mTurn == 0 ? MatchPitch::isSide1Disc(disc) : !MatchPitch::isSide1Disc(disc);
  if (disc < 0 || disc >= MatchPitch::kDiscCount || !mPlayerBodies[disc] || !getTouchListener() || !sideToMove || mState != 1) {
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
