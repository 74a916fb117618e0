/*
 * Shows the league table and leads from it to the next match or a new season. Building the layer
 * reads the season into mClubs and sorts it by points, and the table view then pulls its row count
 * and rows from that list. Rows are made with tagged children and refilled by tag when the table
 * recycles them. The mReady flag holds back the buttons and the back key until the layer is
 * finished, and onDestroy drops the clubs and the pointers into the old layer.
 */
#include "competition/league/PremierLeagueListScoreScreen.h"

#include <new>
#include <string>

#include "competition/CompetitionTable.h"
#include "competition/ComputerType.h"
#include "competition/league/LeagueRules.h"
#include "competition/league/SeasonChart.h"
#include "competition/SeasonNotice.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/FormationScreen.h"
#include "resources/Res.h"
#include "stats/StatsWords.h"

namespace {

constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr unsigned char kPanelOpacity = 240;
constexpr float kPictureScale = 0.3f;
const eng::Size kTableSize(940, 415);
const eng::Vec2 kTableAt(135, 135);
// The chart of points takes the table's and the headings' room.
const eng::Size kChartSize(950, 420);
const eng::Vec2 kChartAt(125, 115);
const eng::Vec2 kBadgeAt(70, 37);
constexpr float kNameX = 190.0f;
constexpr float kNumberX[] = {480.0f, 615.0f, 750.0f, 890.0f};  // points, wins, draws, losses
const eng::Color4B kUserColour(255, 0, 0, 255);
const eng::Color4B kOtherColour(255, 255, 255, 255);

eng::Sprite* addPicture(BaseLayer* layer, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite);
  return sprite;
}

// The index counts from 0, so the leader's row is 0 and the rows from 3 down share the normal
// badge.
Img::Row badgeOfPlace(ssize_t index) {
  switch (index) {
    case 0: return Img::RankOne;
    case 1: return Img::RankTwo;
    case 2: return Img::RankThree;
    default: return Img::RankNormal;
  }
}

eng::Label* number(eng::Node* row, int tag, float x, float y) {
  auto* label = eng::Label::createWithTTF("0", kFont, 26);
  label->setPosition(x, y);
  row->addChild(label, 0, tag);
  return label;
}

// Looks the label up by tag on each refill; a child that is absent or is no label is left alone.
void setNumber(eng::Node* row, int tag, int value, const eng::Color4B& colour) {
  if (auto* label = dynamic_cast<eng::Label*>(row->getChildByTag(tag))) {
    label->setString(std::to_string(value));
    label->setTextColor(colour);
  }
}

}  // namespace

PremierLeagueListScoreScreen* PremierLeagueListScoreScreen::create() {
  auto* screen = new (std::nothrow) PremierLeagueListScoreScreen();
  if (!screen) return nullptr;
  screen->autorelease();
  return screen;
}

PremierLeagueListScoreScreen::~PremierLeagueListScoreScreen() = default;

// --- the season ------------------------------------------------------------------------------

void PremierLeagueListScoreScreen::loadDataForClubs() {
  // Emptied first because pushBack appends: a second load on a filled list would show each club
  // twice.
  mClubs.clear();
  const SeasonStore::League league = SeasonStore::readLeague();
  mMyId = league.myId;
  for (const ClubRecord& club : league.clubs) mClubs.pushBack(Club::create(club));
  sortListClub(0, static_cast<int>(mClubs.size()));
}

void PremierLeagueListScoreScreen::sortListClub(int first, int end) {
  // A range reaching outside the list is refused whole; an empty list arrives as 0 to 0 and
  // passes.
  if (first < 0 || end > static_cast<int>(mClubs.size())) return;
  // The sort works through two callbacks, one reading the points at a position and one swapping
  // two positions, so the clubs move inside mClubs itself.
  LeagueRules::exchangeSort(
      static_cast<size_t>(first), static_cast<size_t>(end), [this](size_t i) { return mClubs.at(i)->mScore; },
      [this](size_t i, size_t j) { mClubs.swap(i, j); });
}

void PremierLeagueListScoreScreen::resetData() { SeasonNotice::tellIfNotStored(SeasonStore::commitLeagueReset()); }

// --- the layer -------------------------------------------------------------------------------

BaseLayer* PremierLeagueListScoreScreen::onCreateLayer() {
  loadDataForClubs();
  BaseLayer* layer = BaseScreen::onCreateLayer();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  eng::Sprite* logo = CompetitionTable::addPanel(layer, Img::PremierLogo, kPanelOpacity);
  eng::Node* headings = CompetitionTable::addStandingsHeadings(layer, logo->getPositionY() - 50);

  mTableView = CompetitionTable::addTable(layer, this, this, kTableSize, kTableAt);
  mChartSwitch.create(layer, {mTableView, headings}, StatsWords::current().pointsByMatchday,
                      logo->getPositionY() - 50, [] { return SeasonChart::create(kChartSize, kChartAt); });

  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(back->getContentSize().width, 670);
  mBtContinue = eng::MenuItemImage::create(Res::getImg(Img::BtContinue), Res::getImg(Img::BtContinueSelect),
                                           [this](eng::Node*) { btContinueClick(); });
  mBtContinue->setPosition(960, 75);
  mBtContinue->setDefaultFocus(true);
  auto* fresh = eng::MenuItemImage::create(Res::getImg(Img::BtNew), Res::getImg(Img::BtNewSelect),
                                           [this](eng::Node*) { btNewClick(); });
  // Set left of Continue by half of each width and a gap of 20: with widths of 200 and 160 the
  // centre lands at 960 - 100 - 80 - 20 = 760.
  fresh->setPosition(mBtContinue->getPositionX() - mBtContinue->getContentSize().width / 2 -
                         fresh->getContentSize().width / 2 - 20,
                     mBtContinue->getPositionY());
  for (eng::Node* button : {static_cast<eng::Node*>(back), static_cast<eng::Node*>(mBtContinue),
                            static_cast<eng::Node*>(fresh)}) {
    Util::reScaleSprite(button);
  }
  eng::Menu* menu = eng::Menu::create({back, mBtContinue, fresh});
  menu->setPosition(0, 0);
  layer->addChild(menu);
  return layer;
}

void PremierLeagueListScoreScreen::onLayerCreated() {
  enableControl();
  // A count of 37 still leaves the last match to play; at 38 the season is used up and the button
  // goes, both from sight and from input.
  if (mBtContinue && eng::Store::getInstance()->getIntegerForKey(SeasonStore::kCountMatchPre) > 37) {
    mBtContinue->setVisible(false);
    mBtContinue->setEnabled(false);
  }
  app::Application::getInstance()->startMenuMusic();
  // Set last, because the button and key handlers return at once while it is false.
  mReady = true;
}

void PremierLeagueListScoreScreen::onDestroy() {
  BaseScreen::onDestroy();
  mClubs.clear();
  // These point into the layer being taken down, so they are cleared rather than left naming nodes
  // that are gone.
  mTableView = nullptr;
  mBtContinue = nullptr;
}

// --- the rows --------------------------------------------------------------------------------

eng::Size PremierLeagueListScoreScreen::cellSizeForTable(eng::TableView*) { return eng::Size(kRowWidth, kRowHeight); }

ssize_t PremierLeagueListScoreScreen::numberOfCellsInTableView(eng::TableView*) {
  return static_cast<ssize_t>(mClubs.size());
}

eng::TableViewCell* PremierLeagueListScoreScreen::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  eng::TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = createTableViewCell(idx);
  // A recycled cell still holds another club's values, so both new and reused cells go through the
  // refill.
  reUseCell(cell, idx);
  return cell;
}

// Builds the fixed parts of a row, with starting texts and pictures that reUseCell replaces before
// the row is returned to the table.
eng::TableViewCell* PremierLeagueListScoreScreen::createTableViewCell(ssize_t index) {
  eng::TableViewCell* row = eng::TableViewCell::create();
  row->setContentSize(eng::Size(kRowWidth, kRowHeight));
  auto* badge = eng::Sprite::create(Res::getImg(badgeOfPlace(index)));
  badge->setPosition(kBadgeAt);
  row->addChild(badge, 0, kBadgeTag);
  auto* place = eng::Label::createWithTTF("1", kFont, 22);
  place->setPosition(kBadgeAt);
  row->addChild(place, 1, kPlaceTag);
  auto* name = eng::Label::createWithTTF("", kFont, 26);
  name->setAnchorPoint(eng::Vec2(0, 0.5f));
  name->setPosition(kNameX, kBadgeAt.y);
  row->addChild(name, 0, kNameTag);
  auto* picture = eng::Sprite::create(Res::getImg(Img::BgGame));
  picture->setScale(kPictureScale);
  row->addChild(picture, 0, kPictureTag);
  const int tags[] = {kScoreTag, kWinTag, kDrawTag, kLostTag};
  // Tags and kNumberX run in the same order, points, wins, draws, losses, and are paired by index;
  // a change to one needs the other.
  for (int i = 0; i < 4; ++i) number(row, tags[i], kNumberX[i], kBadgeAt.y);
  return row;
}

void PremierLeagueListScoreScreen::reUseCell(eng::TableViewCell* row, ssize_t index) {
  Club* club = mClubs.at(static_cast<size_t>(index));
  if (!club) return;
  // Chosen on each refill, so a row that last showed the user's club turns white again for
  // another.
  const eng::Color4B& colour = club->mId == mMyId ? kUserColour : kOtherColour;
  if (auto* badge = dynamic_cast<eng::Sprite*>(row->getChildByTag(kBadgeTag))) {
    badge->setTexture(Res::getImg(badgeOfPlace(index)));
  }
  if (auto* place = dynamic_cast<eng::Label*>(row->getChildByTag(kPlaceTag))) {
    place->setString(std::to_string(index + 1));
  }
  if (auto* name = dynamic_cast<eng::Label*>(row->getChildByTag(kNameTag))) {
    name->setString(club->mName);
    name->setTextColor(colour);
  }
  if (auto* picture = dynamic_cast<eng::Sprite*>(row->getChildByTag(kPictureTag))) {
    picture->setTexture(LeagueRules::pictureShown(*club));
    // Follows the texture change because it needs the new picture's width. A picture 200 wide is
    // drawn 60 wide, so its centre goes to 190 - 30 - 10 = 150 and its right edge stays 10 short
    // of the name.
    picture->setPosition(kNameX - picture->getContentSize().width * kPictureScale / 2 - 10, kBadgeAt.y - 3);
  }
  setNumber(row, kScoreTag, club->mScore, colour);
  setNumber(row, kWinTag, club->mWin, colour);
  setNumber(row, kDrawTag, club->mDraw, colour);
  setNumber(row, kLostTag, club->mLost, colour);
}

// --- buttons ---------------------------------------------------------------------------------

void PremierLeagueListScoreScreen::btContinueClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  app::Application* manager = app::Application::getInstance();
  if (eng::Store::getInstance()->getIntegerForKey(SeasonStore::kRoundTablePre) != 0) {
    manager->switchScreenWithAni(FormationScreen::create(ComputerType::League));
  } else {
    // No season any more: back to the menu below this screen.
    finish();
  }
}

void PremierLeagueListScoreScreen::btNewClick() {
  if (!mReady) return;
  // Cleared at once, so a second press or the back key during the change returns early instead of
  // acting again.
  mReady = false;
  disableControl();
  resetData();
  app::Application* manager = app::Application::getInstance();
  // finish may drop the last reference to this screen while the method still runs; the extra one
  // keeps it alive until the next screen is handed over, and nothing may touch members after
  // release.
  retain();
  finish();
  manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::League));
  release();
}

void PremierLeagueListScoreScreen::btBackClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  // The menu is always the screen below (the set-up replaces itself by this screen, a match
  // and its line-up finish back to it), so going back never piles up menus on the stack.
  finish();
}

void PremierLeagueListScoreScreen::showChart(bool chart) { mChartSwitch.show(chart); }

void PremierLeagueListScoreScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (!mReady || key != eng::KeyCode::Back) return;
  // An open dialog keeps the screen: the back key is not acted on here until mDialogs is empty.
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  mReady = false;
  finish();
}
