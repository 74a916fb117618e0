/*
 * Runs a turn-based match in which discs are flicked at a ball: it builds sprites tied to Box2D
 * bodies, turns a drag into a launch, steps the world and referees the result. onLayerCreated()
 * starts the sound worker and the ready banner; onStartGame() sets mState to 1, which opens play.
 * launchDisc() closes the input and starts the timed move sequence, and endOfMoveSteps() settles
 * goals, kick-offs and the finish. Requests made with playSound() go through one slot that a
 * worker thread empties. That thread is joined before the screen's data is freed.
 */
#include "match/BasePlayScreen.h"

#include <algorithm>
#include <chrono>

#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/Action.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/DrawNode.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MotionStreak.h"
#include "engine/MoveTo.h"
#include "engine/NineSliceSprite.h"
#include "engine/Random.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "resources/Res.h"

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
constexpr float kDiscStopSpeed = 1.0f;
constexpr float kEdgeNudge = 3.0f / 32.0f;  // m: a ball stuck on a side board is nudged off it

// The launch speed grows with the drag up to the cap and stays there: both formulas meet at kDragCap.
static_assert(BasePlayScreen::kDragCap * BasePlayScreen::kForceScale == BasePlayScreen::kLaunchSpeedCap,
              "the launch speed must reach its cap exactly at the capped drag length");

/// One axis of an area in front of a goal, with whether each end belongs to it: the rules' areas
/// mix closed and open ends, and a ball exactly on an edge must fall the way the rule says.
struct Span {
  float low, high;
  bool lowIn, highIn;
  static constexpr Span open(float from, float to) { return {from, to, false, false}; }
  static constexpr Span closedOpen(float from, float to) { return {from, to, true, false}; }
  static constexpr Span openClosed(float from, float to) { return {from, to, false, true}; }
  constexpr bool holds(float v) const { return (lowIn ? v >= low : v > low) && (highIn ? v <= high : v < high); }
};

/// A rectangle of the canvas, in canvas units.
struct Area {
  Span x, y;
  constexpr bool holds(float px, float py) const { return x.holds(px) && y.holds(py); }
};

// In front of each goal: where a slow ball is stopped (110 <= x < 250 or 950 < x < 1090, 170 < y < 460)
// and where a fast ball hit calls the danger sound (125 <= x < 220 or 980 < x <= 1075, 190 <= y < 445).
constexpr Area kSlowBallFrontLeft{Span::closedOpen(110, 250), Span::open(170, 460)};
constexpr Area kSlowBallFrontRight{Span::open(950, 1090), Span::open(170, 460)};
constexpr Area kDangerFrontLeft{Span::closedOpen(125, 220), Span::closedOpen(190, 445)};
constexpr Area kDangerFrontRight{Span::openClosed(980, 1075), Span::closedOpen(190, 445)};

const eng::Vec2 kBannerHome(600, 600);
const eng::Vec2 kBannerCentre(600, 320);
const eng::Vec2 kKickOffSpot(600, 320);

// The stadium bodies are created without a sprite, so callers must expect null here.
eng::Sprite* spriteOf(b2Body* body) {
  return body ? reinterpret_cast<eng::Sprite*>(body->GetUserData().pointer) : nullptr;
}

float speedOf(const b2Body* body) { return body ? body->GetLinearVelocity().Length() : 0.0f; }

/// The distance (canvas units) from the body's origin to the farthest point of its fixtures;
/// `fallback` for a body without any.
float outerRadius(const b2Body* body, float fallback) {
  float metres = 0.0f;
  bool any = false;
  for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      // The circle may sit off the body's origin: a centre 0.1 m away with a radius of 0.5 m
      // reaches 0.6 m.
      metres = std::max(metres, circle->m_p.Length() + circle->m_radius);
      any = true;
    } else if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      // The farthest point of a polygon is one of its corners, so the edges need no check.
      for (int i = 0; i < polygon->m_count; ++i) metres = std::max(metres, polygon->m_vertices[i].Length());
      any = true;
    }
  }
  return any ? metres * MatchPhysics::kPtm : fallback;
}

bool isSlow(float speed) { return speed > kRestingSpeed && speed < kSlowBall; }

}  // namespace

BasePlayScreen* BasePlayScreen::intance = nullptr;
std::mutex BasePlayScreen::mutexWaitPlaySound;
std::condition_variable BasePlayScreen::threadConditionSound;

BasePlayScreen::BasePlayScreen() : mShapeCache(kPtm) {}

// The worker reads members through its screen pointer, so it has to be joined before anything is
// released. onDestroy() nulls or clears what it releases, so running it first does not lead to a
// second release here.
BasePlayScreen::~BasePlayScreen() {
  stopSoundWorker();
  for (eng::SpriteFrame* frame : mBallFrames) frame->release();
  for (eng::Action*& action : mMarkerActions) {
    if (action) action->release();
    action = nullptr;
  }
  if (mSequenceMove) mSequenceMove->release();
  delete mWorld;
  // Cleared only while it still points here; a newer screen may have taken it over.
  if (intance == this) intance = nullptr;
}

BasePlayScreen* BasePlayScreen::getIntance() { return intance; }

bool BasePlayScreen::loadShapes() {
  static const char* const kBodies[] = {"stadium", "stadium2", "goal_l", "goal_r", "ball", "player"};
  if (mShapesUsable) return true;
  const std::string file = Res::getString(Text::ShapeFile);
  if (!mShapeCache.addShapesWithFile(eng::Files::fullPathForAsset(file))) return false;
  for (const char* body : kBodies) {
    if (!mShapeCache.hasShape(body)) {
      eng::log("shape file %s: no body '%s', which the match builds", file.c_str(), body);
      return false;
    }
  }
  // Set after every body name was found, so a failed load is tried again on the next call, while a
  // successful one returns early.
  mShapesUsable = true;
  return true;
}

std::string BasePlayScreen::unusableShapesNotice() {
  const std::string file = Res::getString(Text::ShapeFile);
  const bool english = Res::languageArgument(eng::Director::getInstance()->getCurrentLanguageCode()) != 0;
  return english ? "The match cannot start: the pitch file " + file + " cannot be used."
                 : "Không thể bắt đầu trận đấu: không dùng được tệp sân " + file + ".";
}

bool BasePlayScreen::isDialogOpen() { return !app::Application::getInstance()->mDialogs.empty(); }

// --- controls ------------------------------------------------------------------------------

void BasePlayScreen::enableControl() {
  // Touch input opens in state 1 only, while the layer's own controls come back in any state.
  if (mState == 1 && !mTornDown) enableInput();
  if (getLayer()) getLayer()->enableControl();
}

void BasePlayScreen::disableControl() {
  // A dialog taking the input mid-aim drops the aiming touch without a cancel: the aim goes
  // with it, or the circle and the arrow would stay up under the dialog and after it.
  if (mAimTouchId >= 0) dropAim();
  BaseScreen::disableControl();
}

// --- building the pitch --------------------------------------------------------------------

BaseLayer* BasePlayScreen::onCreateLayer() {
  BaseLayer* layer = BaseLayer::create();
  if (!layer) return nullptr;
  // The layer is built once per match; should it ever be rebuilt, the old world goes first.
  delete mWorld;
  // Deleting a b2World destroys its bodies, so the old pointers are dropped together with it.
  mBallBody = nullptr;
  for (b2Body*& body : mPlayerBodies) body = nullptr;
  mTornDown = false;
  // Seeds the random generators, so it has to run before onCreateStadium() draws the pitch.
  beginRecord();
  mWorld = new b2World(b2Vec2(0.0f, 0.0f));
  mWorld->SetContactListener(this);
  loadShapes();  // done by each mode's create already; a match is never made without them

  // The order of these steps matters twice. Later steps use sprites made by earlier ones, such as
  // the goals and the discs, and Box2D's results can depend on the order in which bodies are
  // created, so a reordering can change how a recorded match plays out.
  onCreateStadium(layer);
  initBackground(layer);
  initPlayer(layer);
  initBallAndEffect(layer);
  onCreateSequenceMove();
  eng::Sprite* pieces[InstantReplay::kPieces] = {};
  // The replay's pieces are numbered like the discs, 0 to 9, with the ball as piece 10.
  for (int i = 0; i < 10; ++i) pieces[i] = mPlayers[i];
  pieces[10] = mBall;
  mInstantReplay.setPieces(pieces, mBallShadow);
  onCreateEffectForPlayer(layer);
  onCreateEffectForGame(layer);
  mInstantReplay.setHiddenWhilePlaying({mEffectGoal});

  // With a null sprite the index is ignored and the body has no picture to move; both outlines
  // share one centre.
  loadFixtureForBodyOfPlayer(nullptr, 0, eng::Vec2(600, 320), b2_staticBody, "stadium");
  loadFixtureForBodyOfPlayer(nullptr, 0, eng::Vec2(600, 320), b2_staticBody, "stadium2");
  loadFixtureForBody(mGoalLeft, eng::Vec2(kGoalLineLeft, 330), b2_staticBody, "goal_l");
  loadFixtureForBody(mGoalRight, eng::Vec2(kGoalLineRight, 330), b2_staticBody, "goal_r");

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

void BasePlayScreen::onCreateStadium(BaseLayer* layer) {
  // The choice is stored in the record as well as used for the picture.
  mRecord.pitch = static_cast<int>(lrand48() % Stadium::Count);
  auto* pitch = eng::Sprite::create(Res::getImgStadium(mRecord.pitch));
  pitch->setPosition(600, 360);
  layer->addChild(pitch, 0);
}

void BasePlayScreen::initBackground(BaseLayer* layer) {
  auto* board = eng::Sprite::create(Res::getImg(Img::MenuScore));
  const float w = board->getContentSize().width;
  const float h = board->getContentSize().height;
  board->setPosition(600, 720 - h / 2 - 10);
  layer->addChild(board, 0);

  const float scoreY = h / 2 + 7;
  mLabelScore1 = eng::Label::createWithTTF("0", "fonts/UTM HelveBold.ttf", 38);
  mLabelScore1->setPosition(w / 2 - 20, scoreY);
  board->addChild(mLabelScore1);
  mLabelScore2 = eng::Label::createWithTTF("0", "fonts/UTM HelveBold.ttf", 38);
  mLabelScore2->setPosition(w / 2 + 20, scoreY);
  board->addChild(mLabelScore2);

  auto* avatar1 = eng::Sprite::create(mAvatar1);
  avatar1->setPosition(avatar1->getContentSize().width / 2, h / 2);
  avatar1->setScale(0.6f);
  board->addChild(avatar1);
  auto* avatar2 = eng::Sprite::create(mAvatar2);
  avatar2->setPosition(w - avatar2->getContentSize().width / 2, h / 2);
  avatar2->setScale(0.6f);
  board->addChild(avatar2);

  const float nameX = avatar1->getPositionX() + avatar1->getContentSize().width / 2 - 10;
  mLabelName1 = eng::Label::createWithTTF(mName1, "fonts/UTM HelveBold.ttf", 26);
  mLabelName1->setAnchorPoint(eng::Vec2(0, 0.5f));
  mLabelName1->setPosition(nameX, scoreY);
  board->addChild(mLabelName1);
  mLabelName2 = eng::Label::createWithTTF(mName2, "fonts/UTM HelveBold.ttf", 26);
  mLabelName2->setAnchorPoint(eng::Vec2(1, 0.5f));
  // Mirrors the first name about the board's middle: this label is anchored at its right end, so a
  // longer name grows inwards, as the first one does.
  mLabelName2->setPosition(w - nameX, scoreY);
  board->addChild(mLabelName2);
  auto* colon = eng::Label::createWithTTF(":", "fonts/UTM Helve.ttf", 38);
  colon->setPosition(w / 2, scoreY);
  board->addChild(colon);

  mGoalLeft = eng::Sprite::create(Res::getImg(Img::GoalL));
  // Anchored at its right edge, the net lies behind the goal line. checkPositionOfBall() relies on
  // this when it takes position minus width as the back of the net.
  mGoalLeft->setAnchorPoint(eng::Vec2(1, 0.5f));
  mGoalLeft->setPosition(kGoalLineLeft, 330);
  layer->addChild(mGoalLeft, 200, kTagGoalLeft);
  mGoalRight = eng::Sprite::create(Res::getImg(Img::GoalR));
  mGoalRight->setAnchorPoint(eng::Vec2(0, 0.5f));
  mGoalRight->setPosition(1200 - 130, 335);
  layer->addChild(mGoalRight, 200, kTagGoalRight);

  // Comes after setScale(0.6f), because the correction multiplies the scale the node already has.
  Util::reScaleSprite(avatar1);
  Util::reScaleSprite(avatar2);
}

void BasePlayScreen::initPlayer(BaseLayer* layer) {
  for (int i = 0; i < 10; ++i) {
    const bool side1 = i <= 4;
    auto* disc = eng::Sprite::create(Res::getImg(side1 ? Img::Player1 : Img::Player2));
    mPlayers[i] = disc;
    const std::vector<eng::Vec2>& line = side1 ? mPositions1 : mPositions2;
    // Discs 5 to 9 use the second line-up from its start: disc 7 takes slot 2.
    const size_t slot = static_cast<size_t>(side1 ? i : i - 5);
    if (slot < line.size()) {
      disc->setPosition(line[slot]);
    } else {
      eng::log("match: line-up of side %d has no point %d", side1 ? 1 : 2, static_cast<int>(slot));
      // A line-up that is too short still gets all five discs, in a column: slot 3 goes to y =
      // 400.
      disc->setPosition(side1 ? 300 : 900, 100 + 100 * static_cast<float>(slot));
    }
    auto* avatar = eng::Sprite::create(side1 ? mAvatar1 : mAvatar2);
    // No correction of its own: the disc it sits on carries the one for the canvas stretch,
    // and a second would squeeze the round badge into an ellipse.
    avatar->setScale(0.3f);
    avatar->setPosition(disc->getContentSize().width / 2, disc->getContentSize().height / 2 + 7);
    disc->addChild(avatar);
    mPlayerAvatars[i] = avatar;
    disc->setTag(kTagDisc);
    Util::reScaleSprite(disc);
    layer->addChild(disc, 12);
    // The body starts from the sprite's position, so this has to follow the placing above.
    loadFixtureForBodyOfPlayer(disc, i, disc->getPosition(), b2_dynamicBody, "player");
  }
}

void BasePlayScreen::initBallAndEffect(BaseLayer* layer) {
  mBall = eng::Sprite::create(Res::getImg(Img::Ball));
  mBall->setPosition(kKickOffSpot);
  layer->addChild(mBall, 12, kTagBall);
  // mBall must be assigned by now: loadFixtureForBody() recognises the ball by comparing the
  // sprite with it.
  loadFixtureForBody(mBall, mBall->getPosition(), b2_dynamicBody, "ball");

  mBallShadow = eng::Sprite::create(Res::getImg(Img::ShadowBall));
  mBallShadow->setPosition(mBall->getPosition());
  Util::reScaleSprite(mBallShadow);
  layer->addChild(mBallShadow, 0);

  mBallStreak = eng::MotionStreak::create(0.5f, 50, 20, eng::Color3B::white(), Res::getImg(Img::ShadowBallRun));
  mBallStreak->setPosition(mBall->getPosition());
  layer->addChild(mBallStreak, 0);
  Util::reScaleSprite(mBall);
}

void BasePlayScreen::onCreateEffectForPlayer(BaseLayer* layer) {
  for (int i = 0; i < 10; ++i) {
    auto* marker = eng::Sprite::create(Res::getImg(Img::SelectPlayer));
    marker->setVisible(false);
    marker->setPosition(mPlayers[i]->getPosition());
    layer->addChild(marker, 0);
    mSelectMarkers[i] = marker;
    // The array owns one reference per action; if the effects are built again, the earlier one is
    // given back first.
    if (mMarkerActions[i]) mMarkerActions[i]->release();
    mMarkerActions[i] = eng::RepeatForever::create(eng::RotateBy::create(8.0f, 360.0f));
    mMarkerActions[i]->retain();
    marker->runAction(mMarkerActions[i]);
  }
}

void BasePlayScreen::onCreateEffectForGame(BaseLayer* layer) {
  // The two arrays run in step: entry i of the pictures fills entry i of the banners.
  eng::Sprite** banners[] = {&mEffectReady, &mEffectGoal, &mEffectEndMatch, &mEffectFoul};
  const Img::Row pictures[] = {Img::GameplayReady, Img::GameplayGoal, Img::GameplayEndmatch, Img::GameplayFoul};
  for (int i = 0; i < 4; ++i) {
    eng::Sprite* banner = eng::Sprite::create(Res::getImg(pictures[i]));
    banner->setPosition(kBannerHome);
    banner->setScale(2.0f);
    banner->setVisible(false);
    layer->addChild(banner, 100);
    *banners[i] = banner;
  }

  mPowerDot = eng::DrawNode::create();
  mPowerDot->drawSolidCircle(eng::Vec2(0, 0), 50, eng::Color4F(0.8f, 0.8f, 0.8f, 0.5f));
  mPowerDot->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  mPowerDot->setVisible(false);
  layer->addChild(mPowerDot, 10);

  mArrow = eng::NineSliceSprite::create(Res::getImg(Img::Arrow), eng::Rect(0, 0, 5, 26));
  mArrow->setPosition(300, 100);
  mArrow->setAnchorPoint(eng::Vec2(0, 0.5f));
  mArrow->setVisible(false);
  layer->addChild(mArrow, 11);

  for (eng::SpriteFrame* frame : mBallFrames) frame->release();
  mBallFrames.clear();
  for (int i = 0; i < 9; ++i) {
    eng::SpriteFrame* frame =
        eng::SpriteFrame::create(Res::getImg(Img::FrameBall), eng::Rect(40.0f * static_cast<float>(i), 0, 40, 40));
    // A frame that cannot be made is left out, so the list may be short or empty;
    // onCreateEffectForBall() checks for an empty one.
    if (!frame) continue;
    frame->retain();
    mBallFrames.push_back(frame);
  }
}

// Creates a body at a canvas position, converted to metres by kPtm, and stores the sprite in its
// user data for spriteOf(). The ball is also prepared, measured and remembered; other bodies just
// receive their fixtures.
b2Body* BasePlayScreen::loadFixtureForBody(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type,
                                           const std::string& shapeName) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(position.x / kPtm, position.y / kPtm);
  def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
  b2Body* body = mWorld->CreateBody(&def);
  if (sprite != nullptr && sprite == mBall) {
    mBallBody = body;
    MatchPhysics::prepareBall(body);
    mShapeCache.addFixturesToBody(body, shapeName);
    // Has to follow the fixtures: a body without any would give half the picture's width instead.
    mBallRadius = outerRadius(body, sprite->getContentSize().width / 2);
    b2Vec2 anchor = mShapeCache.anchorPointForShape(shapeName);
    // Puts the sprite's anchor at the shape's anchor point, so that copying the body's position in
    // stepWorldAndSprites() lays the picture over the shape.
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mShapeCache.addFixturesToBody(body, shapeName);
  }
  return body;
}

// The variant for discs: a sprite with an index of 0 to 9 is remembered under that number, which
// the turn rules read as side 1 for 0 to 4 and side 2 for 5 to 9. Without a sprite it creates a
// plain body.
b2Body* BasePlayScreen::loadFixtureForBodyOfPlayer(eng::Sprite* sprite, int index, const eng::Vec2& position,
                                                   b2BodyType type, const std::string& shapeName) {
  b2BodyDef def;
  def.type = type;
  def.position.Set(position.x / kPtm, position.y / kPtm);
  def.userData.pointer = reinterpret_cast<uintptr_t>(sprite);
  b2Body* body = mWorld->CreateBody(&def);
  if (sprite != nullptr && index >= 0 && index < 10) {
    mPlayerBodies[index] = body;
    MatchPhysics::prepareDisc(body);
    mShapeCache.addFixturesToBody(body, shapeName);
    b2Vec2 anchor = mShapeCache.anchorPointForShape(shapeName);
    sprite->setAnchorPoint(eng::Vec2(anchor.x, anchor.y));
  } else {
    mShapeCache.addFixturesToBody(body, shapeName);
  }
  return body;
}

// --- start sequence and banners ------------------------------------------------------------

void BasePlayScreen::onLayerCreated() {
  // The manager may report the arrival more than once; a match starts only once.
  if (mStarted || mTornDown || !getLayer()) return;
  mStarted = true;
  {
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    // Has to be true before the thread starts, since playSoundThread() tests it first and would
    // end at once.
    mIsSoundRunning = true;
  }
  // On the headless clock a frame takes microseconds: the worker is served once at the end of
  // each frame, as it keeps up with the frames in real time, so what is heard never depends on
  // how busy the machine is.
  mServeAtFrameEnd = eng::Director::getInstance()->isHeadless();
  mSoundThread = std::thread(&BasePlayScreen::playSoundThread, this);
  // The hook captures this screen; stopSoundWorker() removes it, so that has to run before the
  // screen goes.
  eng::Director::getInstance()->addFrameEndHook(this, [this]() {
    eng::Director* director = eng::Director::getInstance();
    // Frames that pass while the director is not animating are left out, so a pause does not
    // advance the match's frame count.
    if (director->isAnimating()) ++mMatchFrames;
    mInstantReplay.onFrame(static_cast<float>(director->getAnimationInterval()));
    if (mServeAtFrameEnd) serveSoundWorker();
  });
  onCreateEffectBeforeStartGame();
  // The delay matches the 3 seconds given to the ready banner, so play opens as that banner comes
  // down.
  getLayer()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(3.0f), eng::CallFunc::create([this]() { onStartGame(); })}));
}

void BasePlayScreen::onCreateEffectBeforeStartGame() {
  playSound(SOUND_MUSIC);
  showBanner(kBannerReady, 3.0f);
}

void BasePlayScreen::onStopEffect() {
  for (int i = 0; i < kBannerCount; ++i) stopBanner(i);
}

eng::Sprite* BasePlayScreen::bannerAt(int index) const {
  const eng::Sprite* const banners[kBannerCount] = {mEffectReady, mEffectGoal, mEffectEndMatch, mEffectFoul};
  return const_cast<eng::Sprite*>(banners[index]);
}

void BasePlayScreen::stopBanner(int index) {
  if (eng::Sprite* banner = bannerAt(index)) {
    banner->stopAllActions();
    banner->setVisible(false);
    banner->setPosition(kBannerHome);
    banner->setScale(2.0f);
  }
  // The replay offered by scoreGoalForSide() lasts as long as the goal banner and is withdrawn
  // with it.
  if (index == kBannerGoal) mInstantReplay.withdraw();
  // Only the cover this banner put up comes down; a dialog's cover is the dialog's.
  if (!mBannerUp[index]) return;
  mBannerUp[index] = false;
  if (mCoversUp > 0) {
    --mCoversUp;
    app::Application::getInstance()->removeTrans();
  }
}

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

void BasePlayScreen::showBanner(int index, float seconds) {
  eng::Sprite* banner = bannerAt(index);
  if (!banner) return;
  // One cover per banner on screen: a banner shown again while up keeps the one it has.
  if (!mBannerUp[index]) {
    app::Application::getInstance()->addtrans();
    // mCoversUp equals the number of true entries in mBannerUp; onDestroyLayer() uses it to remove
    // the covers still up.
    ++mCoversUp;
    mBannerUp[index] = true;
  }
  banner->stopAllActions();
  banner->setPosition(kBannerHome);
  banner->setScale(2.0f);
  banner->setVisible(true);
  // ScaleBy multiplies, so the banner goes from 2.0 to 1.0. Without the reset above, a banner
  // shown twice would shrink to half of what was left.
  banner->runAction(eng::Spawn::create({eng::ScaleBy::create(0.5f, 0.5f), eng::MoveTo::create(0.5f, kBannerCentre)}));
  if (!getLayer()) return;
  // Each banner's end takes down that banner only, and only the showing it was set for: an
  // earlier banner's end must not cut "FULL TIME" (or a banner shown again) short.
  const int showing = ++mBannerShowings[index];
  // A banner shown for 1.5 s at time 0 and again at 1.0 has two pending ends. The first, at 1.5,
  // carries showing 1 while the counter says 2, so it does nothing; the second takes the banner
  // down at 2.5.
  getLayer()->runAction(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create([this, index, showing]() {
                                                 if (mBannerShowings[index] == showing) stopBanner(index);
                                               })}));
}

void BasePlayScreen::onCreateEffectGoal() { showBanner(kBannerGoal, 1.5f); }
void BasePlayScreen::onCreateEffectFoul() { showBanner(kBannerFoul, 1.5f); }
void BasePlayScreen::onCreateEffectEndMatch() { showBanner(kBannerEndMatch, 2.0f); }

// --- aiming and shooting -------------------------------------------------------------------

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
  // A second finger is refused while the first still aims. An id left over from a touch that is no
  // longer active does not block, and the new touch takes its place.
  if (mAimTouchId >= 0 && mAimTouchId != touch->getId() && dispatcher->isTouchActive(mAimTouchId)) {
    return false;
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

void BasePlayScreen::simmulateTrajectory(eng::Sprite* sprite, b2Vec2 force) {
  if (!sprite || !mPowerDot || !mArrow) return;
  const float length = force.Length() / kForceScale;  // the drag length again, at most kDragCap
  mPowerDot->setPosition(sprite->getPosition());
  mPowerDot->setVisible(true);
  mPowerDot->setScale(length / (sprite->getContentSize().width / 2));
  // With x passed first, the angle is measured clockwise from straight up; taking off 90 measures
  // it from the right, where the unrotated arrow points. A force (1, 0) gives 90 - 90 = 0, and (0,
  // 1) gives -90, which points up.
  const double angle = std::atan2(static_cast<double>(force.x), static_cast<double>(force.y));
  const float rotation = static_cast<float>(angle * 180.0 / kArrowPi - 90.0);
  mArrow->setPosition(sprite->getPosition());
  mArrow->setRotation(rotation);
  mArrow->setVisible(true);
  // The arrow is anchored at the middle of its left end, so it grows outwards from the disc's
  // centre.
  mArrow->setContentSize(eng::Size(length, kArrowThickness));
}

void BasePlayScreen::setEffectForPlayer() {
  for (int i = 0; i < 10; ++i) {
    if (!mSelectMarkers[i]) continue;
    const bool mine = mTurn == 0 ? i <= 4 : i >= 5;
    mSelectMarkers[i]->setVisible(mine);
  }
}

// Hides markers and shows none, whatever the unnamed flag says; the marker at index keep is left
// alone.
void BasePlayScreen::setVisibleEffectOfPlayer(int first, int last, bool, int keep) {
  for (int i = first; i < last && i < 10; ++i) {
    if (i != keep && mSelectMarkers[i]) mSelectMarkers[i]->setVisible(false);
  }
}

void BasePlayScreen::beginMoveRules() { mRuleSoundsThisMove = 0; }

void BasePlayScreen::handleTurnOfPlayer() { mTurn = mTurn == 0 ? 1 : 0; }

void BasePlayScreen::onTouchMoved(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId || !mSelectedPlayer) return;
  const eng::Vec2 point = touch->getLocation();
  if (!isInsideDisc(point, mSelectedPlayer->getPosition(), mSelectedPlayer->getContentSize(), true)) {
    simmulateTrajectory(mSelectedPlayer, handleForce(point));
  } else {
    mPowerDot->setVisible(false);
  }
}

void BasePlayScreen::onTouchEnded(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId) return;
  // Cleared before the launch: disableControl() in launchDisc() would otherwise see a live aim and
  // call dropAim(), which forgets the selection and lights the markers again.
  mAimTouchId = -1;
  if (mPowerDot) mPowerDot->setVisible(false);
  if (mArrow) mArrow->setVisible(false);
  const eng::Vec2 point = touch->getLocation();
  if (!mSelectedPlayer || mSelectedIndex < 0 ||
      isInsideDisc(point, mSelectedPlayer->getPosition(), mSelectedPlayer->getContentSize(), false)) {
    // Letting go over the disc calls the shot off: nothing is launched, no move is counted, and
    // the side's markers return.
    setEffectForPlayer();
    return;
  }
  setVisibleEffectOfPlayer(0, 10, false, kNoDisc);
  b2Vec2 force = handleForce(point);
  doMove(mPlayerBodies[mSelectedIndex], force);
}

void BasePlayScreen::onTouchCancelled(eng::Touch* touch, eng::Event*) {
  if (touch->getId() != mAimTouchId) return;
  dropAim();
}

void BasePlayScreen::dropAim() {
  mAimTouchId = -1;
  if (mPowerDot) mPowerDot->setVisible(false);
  if (mArrow) mArrow->setVisible(false);
  mSelectedIndex = -1;
  mSelectedPlayer = nullptr;
  setEffectForPlayer();
}

void BasePlayScreen::launchDisc(b2Body* body, b2Vec2 force) {
  if (!body || !getLayer()) return;
  disableControl();
  beginMoveRules();
  mCountMove += 1;
  // Recorded before the velocity is set, with the exact vector given to the body, so
  // replayLaunch() can repeat it.
  recordLaunch(body, force);
  body->SetLinearVelocity(force);
  // The turn changes at the launch, not when the ball stops. While the ball rolls, mTurn already
  // names the side that moves next, and the rules for sounds and goals count on that.
  handleTurnOfPlayer();
  if (mSequenceMove) getLayer()->runAction(mSequenceMove);
}

// --- per-frame step --------------------------------------------------------------------------

bool BasePlayScreen::canStepWorld() const { return mState == 1 && mWorld && !mTornDown && mBallBody && mBall; }

void BasePlayScreen::stepWorldAndSprites(float dt) {
  if (!canStepWorld() || dt <= 0.0f) return;
  // Splits a long frame into equal parts no longer than about kMaxPhysicsStep. The small
  // subtraction absorbs rounding: a ratio of 2.00003 gives 2 parts, not 3. A tiny dt can give 0
  // here, hence the guards that follow.
  const int pieces = static_cast<int>(std::ceil(dt / kMaxPhysicsStep - 1e-4f));
  const float piece = dt / static_cast<float>(pieces < 1 ? 1 : pieces);
  for (int i = 0; i < (pieces < 1 ? 1 : pieces); ++i) {
    mWorld->Step(piece, 10, 10);
    // The hashes are fed per part, not per frame, so a change to the splitting also changes what
    // endRecord() stores.
    mBodyHash.addStep(mWorld);
    BodyHash::run().addStep(mWorld);
  }

  for (b2Body* body = mWorld->GetBodyList(); body; body = body->GetNext()) {
    eng::Sprite* sprite = spriteOf(body);
    if (!sprite) continue;
    sprite->setPosition(body->GetPosition().x * kPtm, body->GetPosition().y * kPtm);
    // Box2D angles are radians counted anticlockwise, the engine's are degrees clockwise: 0.5
    // becomes about -28.6.
    sprite->setRotation(-(body->GetAngle() * kRadToDeg));
  }
  mBallShadow->setPosition(mBall->getPosition());
  mBallStreak->setPosition(mBall->getPosition());
  mInstantReplay.addStep(dt);
  // The referee reads the ball sprite's position, so the sprites have to be brought up to date
  // first.
  checkPositionOfBall();
  handleFrameOfBall();
  // The comparison with exactly zero can succeed because the slow-ball rules set the velocity to
  // zero themselves.
  if (mBallBody->GetLinearVelocity().Length() == 0.0f) {
    mBallBody->SetTransform(mBallBody->GetPosition(), 0.0f);
  }
}

void BasePlayScreen::followMarkersAndStopSlowDiscs() {
  if (mState != 1 || mTornDown || !mWorld) return;
  for (int i = 0; i < 10; ++i) {
    if (!mPlayers[i] || !mPlayerBodies[i]) continue;
    mSelectMarkers[i]->setPosition(mPlayers[i]->getPosition());
    // Below 1 m/s a disc is stopped outright instead of creeping on, and the damping that contacts
    // gave it goes back to the normal value.
    if (speedOf(mPlayerBodies[i]) < kDiscStopSpeed) {
      mPlayerBodies[i]->SetLinearDamping(MatchPhysics::kDiscDamping);
      mPlayerBodies[i]->SetLinearVelocity(b2Vec2(0, 0));
      // Discs have no angular damping: a disc that stops must stop turning too, or it spins
      // for ever and keeps knocking a ball lying against it.
      mPlayerBodies[i]->SetAngularVelocity(0.0f);
    }
  }
}

// --- referee ---------------------------------------------------------------------------------

void BasePlayScreen::checkPositionOfBall() {
  const float s = speedOf(mBallBody);
  const float x = mBall->getPositionX();
  const float y = mBall->getPositionY();
  if (!mIsBallInGoal) {
    if (isSlow(s) && kSlowBallFrontLeft.holds(x, y)) {
      mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      // mTurn has changed since the launch, so 0 means side 2 has just moved. Side 2 scores in the
      // left goal, so a ball resting there is its threat; otherwise side 1 brought it before its
      // own goal. The right side works the other way round.
      playRuleSoundOncePerMove(kRuleSlowBeforeLeft, mTurn == 0 ? SOUND_THREAT : SOUND_OWN_AREA);
      return;
    }
    if (isSlow(s) && kSlowBallFrontRight.holds(x, y)) {
      mBallBody->SetLinearVelocity(b2Vec2(0, 0));
      playRuleSoundOncePerMove(kRuleSlowBeforeRight, mTurn == 1 ? SOUND_NEAR_MISS : SOUND_OWN_AREA);
      return;
    }
  }
  // The ball is measured by its body, in canvas units: its picture is squeezed on wide or
  // tall windows and changes size with the rolling frames, neither of which moves the ball.
  const float r = mBallRadius;
  // Stops the ball near the back of the net. With a net 80 deep and r = 15, this happens once the
  // centre is more than 80 - 30 = 50 units behind the goal line.
  if (x - 2 * r < mGoalLeft->getPositionX() - mGoalLeft->getContentSize().width ||
      x + 2 * r > mGoalRight->getPositionX() + mGoalRight->getContentSize().width) {
    resetStateForBall();
  }
  // A goal is counted once: until the flag is cleared, the ball in the net leaves here. Setting
  // the move count to 1 restarts the cycle of six used below.
  if (mIsBallInGoal) {
    mCountMove = 1;
    return;
  }
  // The centre must be more than one radius past the line, so the whole ball has crossed it.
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
  // Each rule is one bit. beginMoveRules() clears them all at the next launch.
  mRuleSoundsThisMove |= rule;
  playSound(sound);
}

void BasePlayScreen::scoreGoalForSide(int side) {
  // A ball sent in during the kick-off move scores nothing. mIsBallInGoal is already set, so
  // endOfMoveSteps() arranges a new kick-off.
  if (mIsKickOff) {
    playSound(SOUND_FOUL);
    onCreateEffectFoul();
    return;
  }
  onCreateEffectGoal();
  mInstantReplay.offer(getLayer());
  if (side == 2) {
    playSound(SOUND_BOO);
    mLastGoal = 0;
    mScore2 += 1;
    mLabelScore2->setString(std::to_string(mScore2));
    pulseScore(mLabelScore2);
  } else {
    playSound(SOUND_GOAL);
    mLastGoal = 1;
    mScore1 += 1;
    mLabelScore1->setString(std::to_string(mScore1));
    pulseScore(mLabelScore1);
  }
}

void BasePlayScreen::pulseScore(eng::Label* label) {
  eng::ScaleBy* shrink = eng::ScaleBy::create(0.2f, 0.3f);
  eng::ScaleBy* grow = eng::ScaleBy::create(0.2f, 1.7f);
  // The label goes from 1 to 0.3, back to 1, up to 1.7 and back to 1 in 0.8 s; each reverse()
  // undoes the step before it, so the size does not drift.
  label->runAction(eng::Sequence::create({shrink, shrink->reverse(), grow, grow->reverse()}));
}

void BasePlayScreen::handleFrameOfBall() {
  const float s = speedOf(mBallBody);
  // At 4 m/s the ball is given a fixed spin and its picture animation stops; at 1 m/s it is
  // halted; at 0.5 or less its spin ends. Speeds from 1.5 to 3 and from 5 up are left alone.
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

// Called once the ball has been halted. The nudge points towards the middle of the pitch, so the
// ball does not stay against the board.
void BasePlayScreen::checkPosOfBallTopOrBot() {
  const float y = mBall->getPositionY();
  b2Vec2 p = mBallBody->GetPosition();
  if (y >= 585) {
    mBallBody->SetTransform(b2Vec2(p.x, p.y - kEdgeNudge), 0.0f);
  } else if (y <= 50) {
    mBallBody->SetTransform(b2Vec2(p.x, p.y + kEdgeNudge), 0.0f);
  }
}

void BasePlayScreen::resetStateForBall() {
  mBallBody->SetLinearVelocity(b2Vec2(0, 0));
  MatchPhysics::prepareBall(mBallBody);
  mBall->stopAllActions();
}

// The position is in metres, unlike the line-ups, which callers have to divide by kPtm.
void BasePlayScreen::resetStateForPlayer(b2Body* body, b2Vec2 position) {
  if (!body) return;
  body->SetTransform(position, 0.0f);
  body->SetLinearVelocity(b2Vec2(0, 0));
  body->SetAngularVelocity(0.0f);
  body->SetAngularDamping(0.0f);
  body->SetLinearDamping(MatchPhysics::kDiscDamping);
}

void BasePlayScreen::resetPosForPlayerAndBall() {
  for (int i = 0; i < 10; ++i) {
    const std::vector<eng::Vec2>& line = i <= 4 ? mPositions1 : mPositions2;
    const size_t slot = static_cast<size_t>(i <= 4 ? i : i - 5);
    // A disc without a point in its line-up stays where it is.
    if (slot >= line.size()) continue;
    resetStateForPlayer(mPlayerBodies[i], b2Vec2(line[slot].x / kPtm, line[slot].y / kPtm));
  }
  mBallBody->SetTransform(b2Vec2(kKickOffSpot.x / kPtm, kKickOffSpot.y / kPtm), 0.0f);
  resetStateForBall();
  // These running values feed the damping at the next contact and have to start again along with
  // the bodies.
  mPlayerDamping = 1;
  mBallDamping = 1;
  // The ball jumps to the spot: its trail starts afresh there instead of crossing the pitch.
  mBallStreak->setPosition(kKickOffSpot);
  mBallStreak->reset();
}

void BasePlayScreen::checkPositionOfPlayer() {
  for (int i = 0; i < 10; ++i) {
    if (!mPlayers[i] || !mPlayerBodies[i]) continue;
    const float x = mPlayers[i]->getPositionX();
    if (x < kGoalLineLeft) {
      const long r = lrand48();
      // x is given in metres, while y is drawn from 200 to 499 canvas units and converted. The
      // draw comes from the generator seeded in beginRecord(), so the same seed and launches put
      // the disc in the same place.
      mPlayerBodies[i]->SetTransform(b2Vec2(8.4375f, static_cast<float>(r % 300 + 200) / kPtm), 0.0f);
    } else if (x > kGoalLineRight) {
      const long r = lrand48();
      mPlayerBodies[i]->SetTransform(b2Vec2(28.125f, static_cast<float>(r % 300 + 200) / kPtm), 0.0f);
    }
  }
}

// The side that let the goal in moves next, whichever way the launch turned mTurn; 2 means that no
// goal is waiting. A goal during the kick-off does not set mLastGoal. There the turn is flipped
// back: side 1 kicks off, the launch passes the turn to side 2, and this returns it to side 1.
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

// Sets up a kick-off. With both flags in this state, the next endOfMoveSteps() ends the kick-off
// phase if the ball stayed out of the goals.
void BasePlayScreen::handleBallInGoal() {
  mIsKickOff = true;
  mIsBallInGoal = false;
  resetPosForPlayerAndBall();
  playSound(SOUND_WHISTLE);
}

// The animation repeats until stopped, so the caller stops the ball's actions first or they would
// pile up. Nine frames at 0.02 s make a cycle of 0.18 s.
void BasePlayScreen::onCreateEffectForBall(float frameDelay) {
  if (mBallFrames.empty()) return;
  eng::Animation* animation = eng::Animation::create(mBallFrames, frameDelay);
  mBall->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void BasePlayScreen::resetGame() {
  resetPosForPlayerAndBall();
  mIsBallInGoal = false;
  mSelectedPlayer = nullptr;
  mSelectedIndex = -1;
  mScore1 = mScore2 = 0;
  mLabelScore1->setString("0");
  mLabelScore2->setString("0");
  mState = 1;
  mTurn = 0;
  mLastGoal = 2;
  enableControl();
}

// --- the twins' shared steps -----------------------------------------------------------------

void BasePlayScreen::applyContactRules(b2Contact* contact, bool withEffects, bool dangerAtLeastForA) {
  // Written for contact callbacks, during which Box2D locks the world: velocity and damping may be
  // changed here, but bodies must not be moved, created or destroyed. Bodies without a sprite,
  // such as the stadium, are passed over.
  b2Body* bodies[2] = {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()};
  for (int k = 0; k < 2; ++k) {
    eng::Sprite* sprite = spriteOf(bodies[k]);
    if (!sprite) continue;
    const bool isA = k == 0;
    if (sprite->getTag() == kTagBall) {
      const float s = speedOf(mBallBody);
      if (withEffects) {
        playSound(SOUND_TOUCH);
        mBall->stopAllActions();
        if (s > kDangerSpeed) onCreateEffectForBall(0.02f);
        const float x = mBall->getPositionX();
        const float y = mBall->getPositionY();
        // Matters at exactly 3 m/s: that speed counts as fast only when the ball is body A and the
        // caller asked for it.
        const bool fast = (isA && dangerAtLeastForA) ? s >= kDangerSpeed : s > kDangerSpeed;
        const bool inFront = kDangerFrontLeft.holds(x, y) || kDangerFrontRight.holds(x, y);
        if (fast && inFront && !mIsDangerPlayed && !mIsBallInGoal) {
          playSound(SOUND_DANGER);
          mIsDangerPlayed = true;
        }
      }
      // The value carries over from contact to contact within a move, and endOfMoveSteps() sets it
      // back to 1.
      mBallDamping = MatchPhysics::ballDampingAfterContact(mBallDamping, isA);
      mBallBody->SetLinearDamping(static_cast<float>(mBallDamping));
    } else if (sprite->getTag() == kTagDisc) {
      // One running value serves all the discs: a contact moves it on and applies it to the disc
      // that was touched.
      mPlayerDamping = MatchPhysics::discDampingAfterContact(mPlayerDamping, isA);
      bodies[k]->SetLinearDamping(static_cast<float>(mPlayerDamping));
    }
  }
}

bool BasePlayScreen::endOfMoveSteps(int goalTarget) {
  mBallDamping = 1;
  mPlayerDamping = 1;
  // Has to run while both flags still describe the move that has just ended; the branches below
  // change them.
  handleTurnBallInGoal();
  if (mIsKickOff) {
    if (mIsBallInGoal) {
      handleBallInGoal();
      enableControl();
    } else {
      mIsKickOff = false;
    }
  } else if (mIsBallInGoal) {
    // With a target of 3, a score of 3 to 1 ends the match here. True is returned for this case
    // alone.
    if (mScore1 >= goalTarget || mScore2 >= goalTarget) {
      // Closes the record before onFinishGame(), while the score and the hash are those of the
      // last move.
      endRecord();
      onFinishGame();
      return true;
    }
    handleBallInGoal();
  }
  // Skipped after a new kick-off, since the discs have just been put back on their line-ups.
  if (!mIsBallInGoal && !mIsKickOff) checkPositionOfPlayer();
  setEffectForPlayer();
  return false;
}

void BasePlayScreen::handleBackKey(eng::KeyCode key, int textIndex, int kind) {
  if (!mIsReady || key != eng::KeyCode::Back || isDialogOpen()) return;
  showDialogPauseGame(Res::getString(textIndex), kind);
}

void BasePlayScreen::handleBackButton(int textIndex, int kind) {
  if (!mIsReady) return;
  const int id = Util::playTouchSound();
  // Kept so that stopMatchSounds() can also stop clicks. The click sounds even when an open dialog
  // prevents the pause dialog.
  if (id > 0) mClickIds.push_back(id);
  if (!isDialogOpen()) showDialogPauseGame(Res::getString(textIndex), kind);
}

void BasePlayScreen::finishQuickMatch(std::function<void()> showDialog) {
  // Leaving state 1 freezes the match: canStepWorld() fails and enableControl() no longer opens
  // touch input.
  mState = 2;
  playSound(SOUND_WHISTLE);
  onCreateEffectEndMatch();
  if (!getLayer()) return;
  // Waits as long as the end banner stays up. The action runs on the layer, so tearing the layer
  // down first cancels the dialog.
  getLayer()->runAction(eng::Sequence::create(
      {eng::DelayTime::create(2.0f), eng::CallFunc::create([show = std::move(showDialog)]() {
         if (show) show();
       })}));
}

void BasePlayScreen::makeSequenceMove() {
  if (mSequenceMove) mSequenceMove->release();
  mSequenceMove = eng::Sequence::create(
      {eng::DelayTime::create(kMoveTime), eng::CallFunc::create([this]() { handleAfterDoMove(); })});
  // The same sequence is run for move after move; without this reference it would be freed when
  // its first run ended.
  mSequenceMove->retain();
}

void BasePlayScreen::nameSidesFromAvatars() {
  mName1 = Res::teamName(mAvatar1);
  mName2 = Res::teamName(mAvatar2);
}

// --- sound worker ----------------------------------------------------------------------------

void BasePlayScreen::playSound(GameSound sound) {
  // Drawn on every call, even for sounds with a single recording, and on the caller's thread, so
  // the seeded generator does not depend on the worker's timing.
  const int r = eng::Random::randomInt(0, 2);
  if (mServeAtFrameEnd) {
    // There is one slot: a second request in the same frame replaces the first.
    mPendingSound = sound;
    mPendingPick = r;
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    mSoundRequest = sound;
    mSoundPick = r;
  }
  threadConditionSound.notify_all();
}

void BasePlayScreen::serveSoundWorker() {
  if (mPendingSound == SOUND_NONE) return;
  std::unique_lock<std::mutex> lock(mutexWaitPlaySound);
  // The worker has ended or has not started, so waiting for it would only run into the time limit.
  if (!mIsSoundRunning) return;
  mSoundRequest = mPendingSound;
  mSoundPick = mPendingPick;
  mPendingSound = SOUND_NONE;
  threadConditionSound.notify_all();
  // Both conditions are needed: the worker empties the slot before it plays, so an empty slot
  // alone does not mean that it has finished.
  const bool served = threadConditionSound.wait_for(lock, std::chrono::seconds(10), [this]() {
    return !mIsSoundRunning || (mSoundRequest == SOUND_NONE && !mSoundWorkerBusy);
  });
  if (!served) eng::log("match: the sound worker did not answer in 10 s");
}

void* BasePlayScreen::playSoundThread(void* screenArgument) {
  auto* screen = static_cast<BasePlayScreen*>(screenArgument);
  std::unique_lock<std::mutex> lock(mutexWaitPlaySound);
  // The first pass does not wait, so a request posted before the thread began is served at once;
  // an empty slot falls through to the default case.
  while (screen->mIsSoundRunning) {
    const int r = screen->mSoundPick;
    const GameSound request = screen->mSoundRequest;
    // The request is copied and the slot emptied under the lock, so a sound posted during playback
    // is kept for the next pass.
    screen->mSoundRequest = SOUND_NONE;
    screen->mSoundWorkerBusy = true;
    // The audio player has its own lock; playing outside ours lets the main thread post meanwhile.
    lock.unlock();
    screen->handleSoundRequest(request, r);
    lock.lock();
    screen->mSoundWorkerBusy = false;
    threadConditionSound.notify_all();
    // Several screens share the condition: wait for our own slot or our own end.
    threadConditionSound.wait(lock, [screen]() {
      return screen->mSoundRequest != SOUND_NONE || !screen->mIsSoundRunning;
    });
  }
  return nullptr;
}

void BasePlayScreen::onStopAllSoundId() {
  for (int id : mSoundIds) eng::Audio::stop(id);
}

// Runs on the worker thread and changes the sound id lists without a lock. The teardown therefore
// joins the worker before it reads them.
void BasePlayScreen::handleSoundRequest(GameSound request, int r) {
  auto plain = [this](Snd::Row row) {
    const int id = eng::Audio::play(Res::getSound(row), false, 1.0f);
    if (id <= 0) return;
    // One-shots that ended are forgotten, so the list stays short on a real device.
    if (mPlayedIds.size() > 64) {
      std::vector<int> playing;
      for (int old : mPlayedIds) {
        if (eng::Audio::isPlaying(old)) playing.push_back(old);
      }
      mPlayedIds.swap(playing);
    }
    mPlayedIds.push_back(id);
  };
  // For sounds that must not overlap: a new one stops the earlier ones of this kind, while those
  // started by plain() play on.
  auto cutting = [this](Snd::Row row) {
    onStopAllSoundId();
    mSoundIds.clear();
    const int id = eng::Audio::play(Res::getSound(row), false, 1.0f);
    if (id > 0) mSoundIds.push_back(id);
  };
  switch (request) {
    case SOUND_MUSIC: {
      // Stops the earlier loop first, as it would otherwise play on beneath the new one.
      if (mMusicId > 0) eng::Audio::stop(mMusicId);
      mMusicId = eng::Audio::play(Res::getSound(Snd::BgMusic), true, 1.0f);
      break;
    }
    case SOUND_WHISTLE: plain(Snd::Whistle); break;
    case SOUND_GOAL: cutting(Snd::Goal); break;
    case SOUND_DANGER: cutting(Snd::Danger); break;
    case SOUND_SHOT: plain(Snd::ShotBall); break;
    case SOUND_TOUCH: plain(Snd::Touch); break;
    case SOUND_START: plain(Snd::StartMatch); break;
    // r is 0, 1 or 2, picked in playSound(), and chooses among three recordings.
    case SOUND_CROWD: cutting(r == 0 ? Snd::NotSucces : r == 1 ? Snd::ShotMany : Snd::Mentality); break;
    case SOUND_BOO: plain(Snd::Boo); break;
    case SOUND_NEAR_MISS: cutting(r == 0 ? Snd::NotGoal : r == 1 ? Snd::ShotSleazy2 : Snd::ShotSleazy3); break;
    case SOUND_FOUL: plain(Snd::Foul); break;
    case SOUND_OWN_AREA: cutting(Snd::SwithFalse); break;
    case SOUND_THREAT: cutting(r == 0 ? Snd::Danger2 : r == 1 ? Snd::NotGoal : Snd::ShotSleazy3); break;
    default: break;
  }
}

void BasePlayScreen::stopSoundWorker() {
  // The hook goes first, so that the end of a frame cannot post to a worker that is shutting down.
  eng::Director::getInstance()->removeFrameEndHook(this);
  {
    std::lock_guard<std::mutex> lock(mutexWaitPlaySound);
    // Changed under the mutex; otherwise the worker could test the old value, miss the
    // notification and sleep on, and the join below would hang.
    mIsSoundRunning = false;
    mSoundRequest = SOUND_NONE;
  }
  mPendingSound = SOUND_NONE;
  threadConditionSound.notify_all();
  // After the first join the thread is no longer joinable, so the later calls from onDestroy() and
  // the destructor pass through.
  if (mSoundThread.joinable()) mSoundThread.join();
}

// Call it after stopSoundWorker(): the worker changes these lists and could start another sound in
// between.
void BasePlayScreen::stopMatchSounds() {
  // Only the match's own sounds: the end-of-match dialog may already have started the menu music.
  if (mMusicId > 0) eng::Audio::stop(mMusicId);
  mMusicId = -1;
  onStopAllSoundId();
  mSoundIds.clear();
  for (int id : mPlayedIds) eng::Audio::stop(id);
  mPlayedIds.clear();
  for (int id : mClickIds) eng::Audio::stop(id);
  mClickIds.clear();
}

// --- the match record ------------------------------------------------------------------------

void BasePlayScreen::setMatchSeed(uint32_t seed) {
  mRecord.seed = seed;
  // Has to be set before the layer is built; beginRecord() draws a seed of its own when this is
  // false.
  mHasMatchSeed = true;
}

void BasePlayScreen::beginRecord() {
  // Everything random in a match comes after this: the same seed and launches, the same match.
  if (!mHasMatchSeed) mRecord.seed = static_cast<uint32_t>(eng::Random::randomInt(0, 0x7fffffff));
  // The match draws from two generators, eng::Random for the sound picks and lrand48() for the
  // pitch and stray discs, so both get the seed.
  eng::Random::seed(mRecord.seed);
  srand48(static_cast<long>(mRecord.seed));
  mRecord.avatar1 = mAvatar1;
  mRecord.avatar2 = mAvatar2;
  // Copies, because onDestroy() empties the line-ups.
  mRecord.lineUp1 = mPositions1;
  mRecord.lineUp2 = mPositions2;
  mRecord.launches.clear();
  mRecord.ended = false;
  mBodyHash.reset();
}

void BasePlayScreen::recordLaunch(const b2Body* body, b2Vec2 velocity) {
  // The instant replay covers one move, so each launch starts it afresh.
  mInstantReplay.clear();
  for (int i = 0; i < 10; ++i) {
    if (mPlayerBodies[i] != body) continue;
    MatchRecord::Launch launch;
    launch.frame = matchFrame();
    launch.disc = i;
    launch.vx = velocity.x;
    launch.vy = velocity.y;
    mRecord.launches.push_back(launch);
    return;
  }
}

void BasePlayScreen::endRecord() {
  mRecord.ended = true;
  mRecord.score1 = mScore1;
  mRecord.score2 = mScore2;
  mRecord.hash = mBodyHash.value();
  mRecord.steps = mBodyHash.steps();
  saveRecord();
}

void BasePlayScreen::saveRecord() {
  // The saved path doubles as a "done" mark: endRecord() and onDestroyLayer() both come here, and
  // the second call does nothing. A match left early is saved at teardown with ended still false.
  if (mReplaying || !mSavedRecordPath.empty() || !mStarted || mRecord.kind.empty()) return;
  mSavedRecordPath = MatchRecord::save(mRecord, eng::Files::writableFolder() + "/replays");
  if (mSavedRecordPath.empty()) {
    eng::log("match record: cannot write into %s/replays", eng::Files::writableFolder().c_str());
    mSavedRecordPath = "-";  // tried once; a full disk is not asked again
    return;
  }
  eng::log("match record: %s", mSavedRecordPath.c_str());
}

bool BasePlayScreen::replayLaunch(int disc, b2Vec2 velocity) {
  const bool sideToMove = mTurn == 0 ? disc < MatchRecord::kSides : disc >= MatchRecord::kSides;
  // Refused without any change unless play is running, a touch listener exists and the disc
  // belongs to the side to move. The caller can therefore try the same launch again later.
  if (disc < 0 || disc >= 10 || !mPlayerBodies[disc] || !getTouchListener() || !sideToMove || mState != 1) {
    return false;
  }
  // What the release of a drag does once it has chosen the disc and measured the drag.
  mAimTouchId = -1;
  if (mPowerDot) mPowerDot->setVisible(false);
  if (mArrow) mArrow->setVisible(false);
  mSelectedIndex = disc;
  mSelectedPlayer = mPlayers[disc];
  setVisibleEffectOfPlayer(0, 10, false, kNoDisc);
  doMove(mPlayerBodies[disc], velocity);
  return true;
}

// --- leaving ---------------------------------------------------------------------------------

void BasePlayScreen::onDestroyLayer() {
  if (mTornDown) return;
  // Set first, so that nothing called during the teardown steps the world or opens the input
  // again.
  mTornDown = true;
  mInstantReplay.stop();
  mInstantReplay.clear();
  // The banners' own ends run on the layer and are cancelled below, so their covers have to come
  // down here.
  while (mCoversUp > 0) {
    --mCoversUp;
    app::Application::getInstance()->removeTrans();
  }
  for (bool& up : mBannerUp) up = false;
  for (eng::Sprite* marker : mSelectMarkers) {
    if (marker) marker->stopAllActions();
  }
  if (getLayer()) getLayer()->stopAllActions();
  BaseScreen::onDestroyLayer();
  // The order counts: first the worker ends, then the sounds it started are stopped.
  stopSoundWorker();
  stopMatchSounds();
  saveRecord();
}

void BasePlayScreen::onDestroy() {
  // Repeated here because the thread must be gone before the world and the lists are freed, even
  // if onDestroyLayer() did not run.
  stopSoundWorker();
  mTornDown = true;
  // mMenuMusicState stays as it is: the pitch set it to -1, and only the end-of-match dialog
  // sets it back to 0 when it starts the menu music, which the teardown leaves playing.
  for (eng::SpriteFrame* frame : mBallFrames) frame->release();
  mBallFrames.clear();
  mSoundIds.clear();
  mPositions1.clear();
  mPositions2.clear();
  if (mSequenceMove) mSequenceMove->release();
  mSequenceMove = nullptr;
  for (eng::Action*& action : mMarkerActions) {
    if (action) action->release();
    action = nullptr;
  }
  delete mWorld;
  mWorld = nullptr;
  // The bodies went with the world, so the pointers to them are cleared; canStepWorld() tests this
  // one.
  mBallBody = nullptr;
  for (b2Body*& body : mPlayerBodies) body = nullptr;
  if (intance == this) intance = nullptr;
  BaseScreen::onDestroy();
}
