/*
 * Runs a one-sided practice whose shots can be undone. doMove pushes a snapshot of the pitch onto
 * mShots before it launches a disc; btUndoClick pops the newest one and btResetClick builds a
 * fresh one from the line-up, and both then go through stopMove, restore and readyForShot in that
 * order. The same restore call also takes side 2's bodies off the pitch when the layer is created.
 * Key and pad listeners live beside the button menu and must be removed before the layer goes.
 */
#include "match/PracticeScreen.h"

#include <limits>
#include <new>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/KeyListener.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/PadListener.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr float kPtm = MatchPhysics::kPtm;
constexpr float kRadToDeg = BasePlayScreen::kRadToDeg;
// The two buttons, either side of the score board.
const eng::Vec2 kUndoAt(175, 670);
const eng::Vec2 kResetAt(1025, 670);
/// Goals never end a practice.
constexpr int kNoGoalTarget = std::numeric_limits<int>::max();

/// The right of the score board, where an opponent's name would be.
std::string practiceWord() {
  const std::string code = eng::Director::getInstance()->getCurrentLanguageCode();
  return Res::languageArgument(code) != 0 ? "Practice" : "Luyện tập";
}

// A missing body yields the default state: at the origin, motionless, undamped and awake.
PracticeScreen::BodyState stateOf(const b2Body* body) {
  PracticeScreen::BodyState s;
  if (!body) return s;
  s.position = body->GetPosition();
  s.angle = body->GetAngle();
  s.velocity = body->GetLinearVelocity();
  s.spin = body->GetAngularVelocity();
  s.linearDamping = body->GetLinearDamping();
  s.angularDamping = body->GetAngularDamping();
  s.awake = body->IsAwake();
  return s;
}

void applyState(b2Body* body, const PracticeScreen::BodyState& s) {
  if (!body) return;
  body->SetTransform(s.position, s.angle);
  body->SetLinearVelocity(s.velocity);
  body->SetAngularVelocity(s.spin);
  body->SetLinearDamping(s.linearDamping);
  body->SetAngularDamping(s.angularDamping);
  // Sleep is set last. Box2D wakes a body that is given a non-zero velocity, and putting a body to
  // sleep clears its velocities, so an earlier call could be undone by the setters above.
  body->SetAwake(s.awake);
}

void placeSprite(eng::Sprite* sprite, const PracticeScreen::BodyState& s) {
  if (!sprite) return;
  sprite->setPosition(s.position.x * kPtm, s.position.y * kPtm);
  // Negated because the sprite's rotation runs the opposite way to the body's angle, and scaled
  // from radians to degrees.
  sprite->setRotation(-(s.angle * kRadToDeg));
}

/// A body at rest where a line-up puts it, as a new pitch makes it.
PracticeScreen::BodyState atRest(const eng::Vec2& canvas, float linearDamping, float angularDamping) {
  // Angle, velocity and spin keep their zero defaults, and the body starts awake.
  PracticeScreen::BodyState s;
  s.position = b2Vec2(canvas.x / kPtm, canvas.y / kPtm);
  s.linearDamping = linearDamping;
  s.angularDamping = angularDamping;
  return s;
}

}  // namespace

PracticeScreen* PracticeScreen::create(const std::vector<eng::Vec2>& lineUp, const std::string& avatar) {
  auto* screen = new (std::nothrow) PracticeScreen();
  if (!screen) return nullptr;
  screen->mPositions1 = lineUp;
  // Side 2 has no discs on the pitch; its line-up, the mirror of side 1's, is never used.
  for (const eng::Vec2& p : lineUp) screen->mPositions2.push_back(eng::Vec2(MatchPitch::kWidth - p.x, p.y));
  screen->mAvatar1 = avatar;
  // Both sides get the same avatar, since there is no opponent to supply one.
  screen->mAvatar2 = avatar;
  // No kind: the practice's record is never saved.
  screen->autorelease();
  if (!screen->loadShapes()) return nullptr;
  BasePlayScreen::intance = screen;
  return screen;
}

// The listeners' callbacks hold this screen's pointer, so they must not outlive it. A second call
// after onDestroyLayer does nothing, as the pointers are null by then.
PracticeScreen::~PracticeScreen() { stopListening(); }

// --- the pitch -------------------------------------------------------------------------------

void PracticeScreen::onUpdate(float dt) {
  if (!canStepWorld()) return;
  stepWorldAndSprites(dt);
  followMarkersAndStopSlowDiscs();
}

BaseLayer* PracticeScreen::onCreateLayer() {
  mName1 = Res::teamName(mAvatar1);
  mName2 = practiceWord();
  BaseLayer* layer = BasePlayScreen::onCreateLayer();
  if (!layer) return nullptr;
  // Side 2 stays off the pitch: its discs are hidden and get no bodies.
  for (int i = MatchPitch::kDiscsPerSide; i < MatchPitch::kDiscCount; ++i) {
    if (mPlayers[i]) mPlayers[i]->setVisible(false);
  }
  // Restoring the pitch to its own present state looks idle, but it rebuilds the world keeping
  // only discs 0 to 4 and the ball. It has to follow the base call, which sets up what currentShot
  // reads.
  restore(currentShot());
  buildButtons(layer);
  return layer;
}

void PracticeScreen::buildButtons(BaseLayer* layer) {
  auto* undo = eng::MenuItemImage::create(kUndoPicture, kUndoPressedPicture, [this](eng::Node*) { btUndoClick(); });
  undo->setPosition(kUndoAt);
  auto* reset = eng::MenuItemImage::create(kResetPicture, kResetPressedPicture, [this](eng::Node*) { btResetClick(); });
  reset->setPosition(kResetAt);
  Util::reScaleSprite(undo);
  Util::reScaleSprite(reset);
  mButtons = eng::Menu::create({undo, reset});
  // With the menu at the origin, the positions of its two items are plain canvas points.
  mButtons->setPosition(0, 0);
  layer->addChild(mButtons);
}

void PracticeScreen::onLayerCreated() {
  BasePlayScreen::onLayerCreated();
  // Every shot counts as a shot in open play: no kick-off rule.
  mIsKickOff = false;
  mIsReady = true;
  listenForUndo();
}

void PracticeScreen::onDestroyLayer() {
  // The listeners are registered on mButtons, so they go first, while the layer still stands.
  // Nulling the pointer then makes the control methods skip the menu.
  stopListening();
  mButtons = nullptr;
  BasePlayScreen::onDestroyLayer();
}

void PracticeScreen::listenForUndo() {
  // Guards against registering twice, and against registering before there is a menu to attach to.
  if (mUndoKeys || !mButtons) return;
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  mUndoKeys = eng::KeyListener::create();
  // Our own reference keeps the pointer valid until stopListening has handed it back to the
  // dispatcher for removal.
  mUndoKeys->retain();
  mUndoKeys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
    if (isDialogOpen()) return;
    if (key == eng::KeyCode::U) btUndoClick();
    if (key == eng::KeyCode::Home) btResetClick();
  };
  dispatcher->addKeyListener(mUndoKeys, mButtons);
  mUndoPads = eng::PadListener::create();
  mUndoPads->retain();
  mUndoPads->onButtonReleased = [this](int, eng::PadButton button, eng::Event*) {
    if (isDialogOpen()) return;
    if (button == eng::PadButton::Y) btUndoClick();
    if (button == eng::PadButton::X) btResetClick();
  };
  dispatcher->addPadListener(mUndoPads, mButtons);
}

void PracticeScreen::stopListening() {
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  if (mUndoKeys) {
    dispatcher->removeKeyListener(mUndoKeys);
    mUndoKeys->release();
    mUndoKeys = nullptr;
  }
  if (mUndoPads) {
    dispatcher->removePadListener(mUndoPads);
    mUndoPads->release();
    mUndoPads = nullptr;
  }
}

void PracticeScreen::disableControl() {
  BasePlayScreen::disableControl();
  // Runs after the base call so that this setting is the one that stays. An open dialog is the
  // exception: the buttons must not answer behind it.
  if (mButtons && !isDialogOpen()) mButtons->setEnabled(true);
}

void PracticeScreen::enableControl() {
  BasePlayScreen::enableControl();
  if (mButtons) mButtons->setEnabled(true);
}

// --- shooting --------------------------------------------------------------------------------

bool PracticeScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  if (!beginAimTouch(touch)) return false;
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  if (mTurn == 0) handleSelectPlayer(0, MatchPitch::kDiscsPerSide, touch->getLocation());
  return true;
}

void PracticeScreen::onCreateSequenceMove() { makeSequenceMove(); }

void PracticeScreen::doMove(b2Body* body, b2Vec2 force) {
  // The snapshot must come before the launch, or Undo would bring back a disc already moving. At
  // the limit of 100, the 101st shot pushes out the first.
  mShots.push_back(currentShot());
  if (mShots.size() > kUndoDepth) mShots.erase(mShots.begin());
  launchDisc(body, force);
}

void PracticeScreen::BeginContact(b2Contact* contact) { applyContactRules(contact, true, false); }

void PracticeScreen::handleAfterDoMove() {
  // The result is ignored, unlike in a real match: with the goal target at the largest int,
  // practice goes on after each shot.
  endOfMoveSteps(kNoGoalTarget);
  readyForShot();
}

void PracticeScreen::readyForShot() {
  mIsKickOff = false;
  // The turn is forced back to side 1 whatever the end-of-move steps made of it; onTouchBegan
  // selects discs only while it is 0.
  mTurn = 0;
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  setEffectForPlayer();
  if (!isDialogOpen()) enableControl();
}

void PracticeScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  releaseAimKey(key);
  if (key == eng::KeyCode::Back && mIsReady && !isDialogOpen() && !mInstantReplay.isPlaying()) btBackClick();
}

void PracticeScreen::btBackClick() {
  if (!mIsReady) return;
  // Cleared at once so that a second Back press during the exit returns at the check above.
  mIsReady = false;
  Util::playTouchSound();
  disableControl();
  finish();
}

// --- undo and reset --------------------------------------------------------------------------

PracticeScreen::Shot PracticeScreen::currentShot() const {
  Shot shot;
  for (int i = 0; i < MatchPitch::kDiscsPerSide; ++i) shot.discs[i] = stateOf(mPlayerBodies[i]);
  shot.ball = stateOf(mBallBody);
  shot.goals = mScore1;
  shot.ownGoals = mScore2;
  shot.countMove = mCountMove;
  shot.ballDamping = mBallDamping;
  shot.playerDamping = mPlayerDamping;
  shot.dangerPlayed = mIsDangerPlayed;
  return shot;
}

void PracticeScreen::stopMove() {
  // The timer goes first: if it fired later, the end of the abandoned move would be played out on
  // the restored pitch.
  mClock.cancel(mSequenceMove);
  mInstantReplay.stop();
  mInstantReplay.clear();
  onStopEffect();
  disableControl();  // an aim under way goes too
}

void PracticeScreen::restore(const Shot& shot) {
  // The pictures first: the new world's bodies are made where the pictures are.
  for (int i = 0; i < MatchPitch::kDiscsPerSide; ++i) placeSprite(mPlayers[i], shot.discs[i]);
  placeSprite(mBall, shot.ball);
  // The flags end up true for discs 0 to 4 and false for 5 to 9, which leaves side 2 without
  // bodies.
  bool keep[MatchPitch::kDiscCount] = {};
  for (int i = 0; i < MatchPitch::kDiscsPerSide; ++i) keep[i] = true;
  rebuildWorld(keep);
  // Then every body exactly as recorded, and the pictures on them again.
  for (int i = 0; i < MatchPitch::kDiscsPerSide; ++i) {
    // The rebuilt bodies take their places from sprite positions, which passed through canvas
    // units and may have been rounded. Writing the recorded values over them brings back the exact
    // state, including velocity, damping and sleep.
    applyState(mPlayerBodies[i], shot.discs[i]);
    placeSprite(mPlayers[i], stateOf(mPlayerBodies[i]));
  }
  applyState(mBallBody, shot.ball);
  placeSprite(mBall, stateOf(mBallBody));
  setScore(shot.goals, shot.ownGoals);
  mCountMove = shot.countMove;
  mBallDamping = shot.ballDamping;
  mPlayerDamping = shot.playerDamping;
  mIsDangerPlayed = shot.dangerPlayed;
  mIsBallInGoal = false;
  mLastGoal = 2;
  // The trail starts afresh at the ball's restored place, so it does not stretch across the jump.
  if (mBall) mBallLook.restartTrailAt(mBall->getPosition());
}

bool PracticeScreen::btUndoClick() {
  if (mShots.empty() || mState != 1 || mTornDown) return false;
  Util::playTouchSound();
  // Copied rather than referenced, because pop_back destroys the stored element before restore
  // uses it.
  const Shot shot = mShots.back();
  mShots.pop_back();
  stopMove();
  restore(shot);
  readyForShot();
  return true;
}

void PracticeScreen::btResetClick() {
  if (mState != 1 || mTornDown) return;
  Util::playTouchSound();
  stopMove();
  // Reset cannot itself be undone: the history is emptied and the line-up is not recorded.
  mShots.clear();
  // The defaults of Shot supply the rest of a new start: no goals, move count 1 and no danger
  // played.
  Shot lineUp;
  for (int i = 0; i < MatchPitch::kDiscsPerSide && static_cast<size_t>(i) < mPositions1.size(); ++i) {
    lineUp.discs[i] = atRest(mPositions1[static_cast<size_t>(i)], MatchPhysics::kDiscDamping, 0.0f);
  }
  lineUp.ball = atRest(eng::Vec2(MatchPitch::kKickOffX, MatchPitch::kKickOffY), MatchPhysics::kBallDamping,
                       MatchPhysics::kBallDamping);
  restore(lineUp);
  readyForShot();
}
