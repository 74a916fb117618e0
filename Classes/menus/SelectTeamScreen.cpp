/*
 * Lets the player set up both sides of a quick match and starts it. The base supplies the layout
 * and the arrows; onCreateLayer adds each side's picture and name, and onLayerCreated empties the
 * line-ups, draws the diagrams and opens the screen for input. A finished touch is offered to both
 * sides to step their formation. Play then fills mPositionsTeam1 and mPositionsTeam2, and
 * MenuScreen::mGameType decides which match screen receives them.
 */
#include "menus/SelectTeamScreen.h"

#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "framework/BaseLayer.h"
#include "framework/Toast.h"
#include "match/PlayWithComScreen.h"
#include "match/PlayWithPlayerScreen.h"
#include "menus/MenuScreen.h"
#include "resources/Res.h"

namespace {

constexpr float kUnusableShapesNoticeTime = 4.0f;  // s

constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr float kNameSize = 26.0f;
constexpr float kAvatarScale = 0.8f;
const eng::Vec2 kAvatarSide1(200, 545);

}  // namespace

SelectTeamScreen* SelectTeamScreen::create(Level level) {
  auto* screen = new SelectTeamScreen(level);
  screen->autorelease();
  return screen;
}

SelectTeamScreen::SelectTeamScreen(Level level) {
  // The sides start on different picture indexes.
  mAvatarIndexTeam1 = 0;
  mAvatarIndexTeam2 = 1;
  mFormationTeam1 = mFormationTeam2 = 0;
  // Holds Play back until onLayerCreated has run.
  mReady = false;
  mLevel = level;
}

SelectTeamScreen::~SelectTeamScreen() = default;

BaseLayer* SelectTeamScreen::onCreateLayer() {
  // The base goes first: addTeamName places the names by the positions of its arrow buttons.
  BaseLayer* layer = BaseFormationScreen::onCreateLayer();
  mAvatarTeam1 = eng::Sprite::create(avatarOfSide(1));
  mAvatarTeam1->setPosition(kAvatarSide1);
  mAvatarTeam1->setScale(kAvatarScale);
  layer->addChild(mAvatarTeam1);
  mAvatarTeam2 = eng::Sprite::create(avatarOfSide(2));
  // Mirrored about the middle of a width of 1200: 200 on the left gives 1000 on the right.
  mAvatarTeam2->setPosition(1200 - kAvatarSide1.x, kAvatarSide1.y);
  mAvatarTeam2->setScale(kAvatarScale);
  layer->addChild(mAvatarTeam2);
  mLabelNameTeam1 = addTeamName(layer, 1);
  mLabelNameTeam2 = addTeamName(layer, 2);
  showTeamOfSide(1);
  showTeamOfSide(2);
  return layer;
}

eng::Label* SelectTeamScreen::addTeamName(BaseLayer* layer, int side) {
  eng::MenuItemImage* pre = side == 1 ? mBtPreTeam1 : mBtPreTeam2;
  eng::MenuItemImage* next = side == 1 ? mBtNextTeam1 : mBtNextTeam2;
  // Halfway between the side's two arrows: with these at x 100 and 300 the name is centred on 200.
  const float x = pre->getPositionX() + (next->getPositionX() - pre->getPositionX()) / 2;
  eng::Label* label = eng::Label::createWithTTF(Res::teamName(avatarOfSide(side)), kFont, kNameSize);
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  label->setPosition(x, pre->getPositionY() + 5);
  layer->addChild(label);
  return label;
}

void SelectTeamScreen::onLayerCreated() {
  BaseFormationScreen::onLayerCreated();
  mReady = true;
  if (mLayer) mLayer->enableControl();
  // Play fills these lists, so they are emptied whenever the layer comes up and nothing chosen for
  // an earlier match stays in them.
  mPositionsTeam1.clear();
  mPositionsTeam2.clear();
  initDiagramsForPlayer();
}

void SelectTeamScreen::onDestroyLayer() { BaseFormationScreen::onDestroyLayer(); }

void SelectTeamScreen::onDestroy() { BaseFormationScreen::onDestroy(); }

bool SelectTeamScreen::onTouchBegan(eng::Touch* touch, eng::Event* event) {
  mTouchBegin = touch->getLocation();
  return true;
}

void SelectTeamScreen::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  mTouchEnd = touch->getLocation();
  // Both sides get every touch, and both ends of it are stored by now.
  stepFormationByTouch(1);
  stepFormationByTouch(2);
}

void SelectTeamScreen::btPlayClick() {
  if (!mReady) return;
  Util::playTouchSound();
  // All input off, not only the buttons: a back key while the match slides in would
  // otherwise finish the match that was just pushed.
  disableControl();
  // Must come before the match is made, since both create calls take the filled lists.
  appendChosenLineUps();
  const std::string avatar1 = avatarOfSide(1);
  const std::string avatar2 = avatarOfSide(2);
  BaseScreen* match = nullptr;
  // Only 0 means the computer, and only that match takes the level; any other value gives two
  // players.
  if (MenuScreen::mGameType == 0) {
    match = PlayWithComScreen::create(mPositionsTeam1, mPositionsTeam2, avatar1, avatar2, mLevel);
  } else {
    match = PlayWithPlayerScreen::create(mPositionsTeam1, mPositionsTeam2, avatar1, avatar2);
  }
  if (!match) {
    eng::log("match screen could not be made for %s against %s", avatar1.c_str(), avatar2.c_str());
    // The choice is taken back, so no line-up is left over from a match that was not made.
    mPositionsTeam1.clear();
    mPositionsTeam2.clear();
    // The only reason a match is not made: the player is told so and goes back to the menu
    // (control stays off, as for the back button).
    Toast::show(app::Application::getInstance(), BasePlayScreen::unusableShapesNotice(), kUnusableShapesNoticeTime);
    finish();
    return;
  }
  app::Application::getInstance()->switchScreenWithAni(match);
}
