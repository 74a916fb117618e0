/*
 * Builds the screen where two line-ups are chosen and keeps each choice as an index: a team row
 * and a formation row per side. Arrows and diagram taps change an index through wrap and then
 * refresh the nodes that show it. onCreateLayer makes the nodes and onDestroyLayer drops the
 * pointers to them, while the indexes stay. onLayerCreated copies the constant tables into the
 * member tables that appendChosenLineUps reads, so a line-up can be taken only after it has run.
 */
#include "menus/BaseFormationScreen.h"

#include <cstdlib>
#include <functional>
#include <iterator>
#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/MenuScreen.h"
#include "resources/Res.h"

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr float kTitleSize = 30.0f;
// Out of 255, so the background still shows a little through the panel.
constexpr unsigned char kPanelOpacity = 220;

using Table = eng::Vec2[BaseFormationScreen::kFormationCount][BaseFormationScreen::kDiscsPerSide];

// Side 2 is not a plain mirror of side 1: most discs mirror about x = 610, the keeper line
// and a few others about x = 600, so the two tables are written out in full. These are the only
// copy: lineUpOf hands rows out to quick starts and tests, and the asset generator reads side 1's
// table from this file for the formation diagrams (tools/game_tables.py), so keep its shape.
constexpr Table kFormationsSide1 = {
    {{170, 320}, {260, 460}, {260, 180}, {520, 390}, {520, 250}},
    {{170, 320}, {260, 460}, {260, 180}, {390, 320}, {520, 320}},
    {{170, 320}, {260, 320}, {390, 460}, {390, 180}, {520, 320}},
    {{170, 320}, {260, 320}, {350, 320}, {440, 320}, {530, 320}},
    {{170, 320}, {300, 320}, {430, 320}, {430, 460}, {430, 180}},
    {{170, 320}, {330, 320}, {330, 460}, {330, 180}, {520, 320}},
    {{170, 320}, {260, 430}, {260, 210}, {520, 430}, {520, 210}},
    {{220, 380}, {220, 260}, {370, 320}, {520, 380}, {520, 260}},
};

// Rows and discs must keep the order of side 1's table, since one formation index and disc number
// serve both. In the first row the keeper goes from 170 to 1030 (1200 - 170, about x = 600), the
// next disc from 260 to 960 (1220 - 260, about x = 610).
constexpr Table kFormationsSide2 = {
    {{1030, 320}, {960, 460}, {960, 180}, {700, 390}, {700, 250}},
    {{1030, 320}, {960, 460}, {960, 180}, {830, 320}, {700, 320}},
    {{1030, 320}, {960, 320}, {830, 460}, {830, 180}, {700, 320}},
    {{1030, 320}, {960, 320}, {870, 320}, {780, 320}, {690, 320}},
    {{1030, 320}, {920, 320}, {770, 320}, {770, 460}, {770, 180}},
    {{1030, 320}, {890, 320}, {890, 460}, {890, 180}, {700, 320}},
    {{1030, 320}, {960, 430}, {960, 210}, {700, 430}, {700, 210}},
    {{980, 380}, {980, 260}, {850, 320}, {700, 380}, {700, 260}},
};

// The C++ remainder takes the sign of the dividend, so count is added and the remainder taken
// again to bring steps below zero back into range: wrap(-1, 8) goes -1, 7, 7, and wrap(8, 8) gives
// 0. count must be positive.
int wrap(int value, int count) { return ((value % count) + count) % count; }

eng::Sprite* addPicture(BaseLayer* layer, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite);
  return sprite;
}

// One picture serves both the normal and the pressed state. The item is not added to anything
// here; onCreateLayer puts it in the menu.
eng::MenuItemImage* arrow(Img::Row image, const eng::Vec2& position, std::function<void()> click) {
  const std::string picture = Res::getImg(image);
  auto* item = eng::MenuItemImage::create(picture, picture, [click](eng::Node*) { click(); });
  item->setPosition(position);
  return item;
}

// The anchor decides which way a long text grows. Side 1 uses x = 0 at 320 and grows to the right,
// side 2 uses x = 1 at 880 and grows to the left, so both grow towards the middle. The caller adds
// the label to the layer.
eng::Label* heading(const std::string& text, const eng::Vec2& anchor, const eng::Vec2& position) {
  eng::Label* label = eng::Label::createWithTTF(text, kBoldFont, kTitleSize);
  label->setAnchorPoint(anchor);
  label->setPosition(position);
  return label;
}

}  // namespace

BaseFormationScreen::BaseFormationScreen() = default;

BaseFormationScreen::~BaseFormationScreen() = default;

BaseLayer* BaseFormationScreen::onCreateLayer() {
  BaseLayer* layer = BaseScreen::onCreateLayer();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  addPicture(layer, Img::BgFormation, eng::Vec2(600, 315))->setOpacity(kPanelOpacity);
  addPicture(layer, Img::LineGroup, eng::Vec2(600, 120));

  mBtPreTeam1 = arrow(Img::BtPre, eng::Vec2(160, 175), [this]() { btSelectNamePreOfTeam1(); });
  mBtPreTeam2 = arrow(Img::BtPre, eng::Vec2(780, 175), [this]() { btSelectNamePreOfTeam2(); });
  // Each Next arrow mirrors the other side's Pre arrow about x = 600: 1200 - 780 = 420 here and
  // 1200 - 160 = 1040 for side 2. Both Pre arrows must therefore exist first.
  mBtNextTeam1 = arrow(Img::BtNext, eng::Vec2(1200 - mBtPreTeam2->getPositionX(), mBtPreTeam1->getPositionY()),
                       [this]() { btSelectNameNextOfTeam1(); });
  mBtNextTeam2 = arrow(Img::BtNext, eng::Vec2(1200 - mBtPreTeam1->getPositionX(), mBtPreTeam1->getPositionY()),
                       [this]() { btSelectNameNextOfTeam2(); });
  auto* play = eng::MenuItemImage::create(Res::getImg(Img::BtPlayForm), Res::getImg(Img::BtPlayFormClick),
                                          [this](eng::Node*) { btPlayClick(); });
  play->setPosition(600, 60);
  mBtPlay = play;
  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(50, 670);
  eng::Menu* menu = eng::Menu::create({back, play, mBtNextTeam1, mBtNextTeam2, mBtPreTeam1, mBtPreTeam2});
  // With the menu at the origin, the items' positions are the layer's own coordinates.
  menu->setPosition(0, 0);
  layer->addChild(menu);

  // lrand48 never returns a negative number, so the remainder is a valid table row. Both sides
  // start on the same row, which is why one diagram path serves both sprites.
  const int formation = static_cast<int>(lrand48() % kFormationCount);
  mFormationTeam1 = mFormationTeam2 = formation;
  const std::string diagram = Res::getImgDiagrams(formation);
  mDiagramTeam1 = eng::Sprite::create(diagram);
  mDiagramTeam1->setPosition(300, 320);
  layer->addChild(mDiagramTeam1);
  mDiagramTeam2 = eng::Sprite::create(diagram);
  mDiagramTeam2->setPosition(900, 320);
  layer->addChild(mDiagramTeam2);
  addDiagramFocus(layer);
  play->setDefaultFocus(true);

  mLabelTitleTeam1 = heading(Res::getString(Text::Player1), eng::Vec2(0, 0.5f), eng::Vec2(320, 585));
  layer->addChild(mLabelTitleTeam1);
  // Game type 0 puts the computer on side 2. Both headings hold these texts only until a team or
  // club name replaces them.
  mLabelTitleTeam2 = heading(Res::getString(MenuScreen::mGameType == 0 ? Text::Computer : Text::Player2),
                             eng::Vec2(1, 0.5f), eng::Vec2(880, 585));
  layer->addChild(mLabelTitleTeam2);

  for (eng::Node* button : {static_cast<eng::Node*>(back), static_cast<eng::Node*>(play),
                            static_cast<eng::Node*>(mBtPreTeam1), static_cast<eng::Node*>(mBtPreTeam2),
                            static_cast<eng::Node*>(mBtNextTeam1), static_cast<eng::Node*>(mBtNextTeam2)}) {
    Util::reScaleSprite(button);
  }
  return layer;
}

// Copies each diagram's size and position, so both sprites must already exist and be placed.
// formationSteppable is asked once per layer: a later change of its answer adds or removes no
// spot. A press only steps forward, but wrapping still brings every formation within reach.
void BaseFormationScreen::addDiagramFocus(BaseLayer* layer) {
  // Keys and pads step a diagram by pressing it, as a tap does.
  auto* spots = eng::Menu::create();
  for (int side = 1; side <= 2; ++side) {
    if (!formationSteppable(side)) continue;
    eng::Sprite* diagram = side == 1 ? mDiagramTeam1 : mDiagramTeam2;
    // side is captured by value, because the click comes long after the loop variable is gone.
    auto* spot =
        eng::MenuItemImage::createFocusSpot(diagram->getContentSize(), [this, side](eng::Node*) { stepFormation(side, 1); });
    spot->setPosition(diagram->getPosition());
    spots->addItem(spot);
  }
  spots->setPosition(0, 0);
  layer->addChild(spots);
}

// Leaves mReady alone: Back and the back key do nothing until the subclass sets it.
void BaseFormationScreen::onLayerCreated() {
  enableControl();
  initDiagramsForPlayer();
  app::Application::getInstance()->startMenuMusic();
}

// The step and show methods test these pointers for null, so a call that comes after the layer has
// gone finds no node to touch.
void BaseFormationScreen::onDestroyLayer() {
  BaseScreen::onDestroyLayer();
  // The nodes belonged to the layer that is going away.
  mLabelNameTeam1 = mLabelNameTeam2 = mLabelTitleTeam1 = mLabelTitleTeam2 = nullptr;
  mAvatarTeam1 = mAvatarTeam2 = mDiagramTeam1 = mDiagramTeam2 = nullptr;
  mBtPreTeam1 = mBtPreTeam2 = mBtNextTeam1 = mBtNextTeam2 = mBtPlay = nullptr;
}

void BaseFormationScreen::onDestroy() {
  mPositionsTeam1.clear();
  mPositionsTeam2.clear();
  BaseScreen::onDestroy();
}

// appendChosenLineUps reads these copies, while lineUpOf reads the constants. A change to a member
// table therefore affects this screen's Play but not the line-ups handed out by lineUpOf.
void BaseFormationScreen::initDiagramsForPlayer() {
  for (int f = 0; f < kFormationCount; ++f) {
    for (int d = 0; d < kDiscsPerSide; ++d) {
      mFormationsTeam1[f][d] = kFormationsSide1[f][d];
      mFormationsTeam2[f][d] = kFormationsSide2[f][d];
    }
  }
}

std::vector<eng::Vec2> BaseFormationScreen::lineUpOf(int side, int formation) {
  // The range is checked before the table is indexed: lineUpOf(1, 0) starts with (170, 320), while
  // lineUpOf(3, 0) and lineUpOf(1, -1) give an empty vector.
  if ((side != 1 && side != 2) || formation < 0 || formation >= kFormationCount) return {};
  const Table& table = side == 1 ? kFormationsSide1 : kFormationsSide2;
  // table refers to the whole array, so a row keeps its length and std::end can find its last
  // disc.
  return std::vector<eng::Vec2>(std::begin(table[formation]), std::end(table[formation]));
}

// --- teams --------------------------------------------------------------------------------

std::string BaseFormationScreen::avatarOfSide(int side) const {
  return Res::getImgAvatar(side == 1 ? mAvatarIndexTeam1 : mAvatarIndexTeam2);
}

// The name is looked up from the avatar path, so picture and text come from the same team row.
// This class creates only the headings; the name labels and avatars stay null unless a subclass
// makes them, hence the tests.
void BaseFormationScreen::showTeamOfSide(int side) {
  const std::string avatar = avatarOfSide(side);
  const std::string name = Res::teamName(avatar);
  eng::Label* nameLabel = side == 1 ? mLabelNameTeam1 : mLabelNameTeam2;
  eng::Label* title = side == 1 ? mLabelTitleTeam1 : mLabelTitleTeam2;
  eng::Sprite* picture = side == 1 ? mAvatarTeam1 : mAvatarTeam2;
  if (nameLabel) nameLabel->setString(name);
  if (title) title->setString(name);
  if (picture) picture->setTexture(avatar);
}

void BaseFormationScreen::stepTeam(int side, int step) {
  Util::playTouchSound();
  // A reference, so that the step lands in the member. From row 0 a step of -1 leads to row
  // kTeamCount - 1. Nothing here keeps the two sides from choosing the same team.
  int& index = side == 1 ? mAvatarIndexTeam1 : mAvatarIndexTeam2;
  index = wrap(index + step, kTeamCount);
  showTeamOfSide(side);
}

void BaseFormationScreen::btSelectNameNextOfTeam1() { stepTeam(1, 1); }
void BaseFormationScreen::btSelectNamePreOfTeam1() { stepTeam(1, -1); }
void BaseFormationScreen::btSelectNameNextOfTeam2() { stepTeam(2, 1); }
void BaseFormationScreen::btSelectNamePreOfTeam2() { stepTeam(2, -1); }

// --- formations ---------------------------------------------------------------------------

bool BaseFormationScreen::stepFormationByTouch(int side) {
  // The caller must have set mTouchBegin and mTouchEnd. Only the end point has to lie inside; the
  // stroke may begin anywhere. The sprite's position is taken as its centre: a picture 200 wide at
  // x = 300 accepts ends between 200 and 400, edges excluded. A stroke from 350 to 300 gives 50
  // and steps forward, one from 300 to 350 gives -50 and steps back.
  eng::Sprite* diagram = side == 1 ? mDiagramTeam1 : mDiagramTeam2;
  if (!diagram) return false;
  const eng::Vec2& centre = diagram->getPosition();
  const eng::Size& size = diagram->getContentSize();
  const bool inside = centre.x - size.width / 2 < mTouchEnd.x && mTouchEnd.x < centre.x + size.width / 2 &&
                      centre.y - size.height / 2 < mTouchEnd.y && mTouchEnd.y < centre.y + size.height / 2;
  if (!inside) return false;
  // A tap without movement counts as a stroke to the left: forward.
  stepFormation(side, mTouchBegin.x - mTouchEnd.x >= 0 ? 1 : -1);
  return true;
}

void BaseFormationScreen::stepFormation(int side, int step) {
  eng::Sprite* diagram = side == 1 ? mDiagramTeam1 : mDiagramTeam2;
  // Without a diagram the index stays as it is too, so the choice cannot move away from the
  // picture shown.
  if (!diagram) return;
  Util::playTouchSound();
  int& formation = side == 1 ? mFormationTeam1 : mFormationTeam2;
  formation = wrap(formation + step, kFormationCount);
  diagram->setTexture(Res::getImgDiagrams(formation));
}

// Appends without clearing, so a second call would leave ten points per side; the caller empties
// both line-ups first. The member tables must have been filled by initDiagramsForPlayer.
void BaseFormationScreen::appendChosenLineUps() {
  for (int d = 0; d < kDiscsPerSide; ++d) {
    mPositionsTeam1.push_back(mFormationsTeam1[mFormationTeam1][d]);
    mPositionsTeam2.push_back(mFormationsTeam2[mFormationTeam2][d]);
  }
}

// --- leaving ------------------------------------------------------------------------------

void BaseFormationScreen::btBackClick() {
  if (!mReady) return;
  // The key listener goes too: a back key during the slide-out would finish the screen
  // below as well.
  disableControl();
  Util::playTouchSound();
  finish();
}

void BaseFormationScreen::onKeyReleased(eng::KeyCode key, eng::Event* event) {
  if (!mReady || key != eng::KeyCode::Back) return;
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  // Cleared before finish(), so that another release of the key or a tap on Back returns at its
  // mReady test and does not finish twice.
  mReady = false;
  finish();
}
