/*
 * Turns one read of the championship store into the rows of a scrolling table and leads from its
 * buttons to the next screen. onCreateLayer loads the sides in slot order, cuts them into groups,
 * sorts each group and only then builds the table, whose rows are made from mGroups. mMyId,
 * mCountMatch and mRound come from that same read and steer the row colours and Continue. Continue
 * opens the formation screen or, once the group matches are played, reads the store afresh to
 * choose between the knockout screen and the end dialog. mReady holds back the buttons and the
 * Back key until the layer is up.
 */
#include "competition/championship/ChampiosGroupScreen.h"

#include <algorithm>
#include <new>
#include <string>

#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionshipPath.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/CompetitionTable.h"
#include "competition/ComputerType.h"
#include "competition/SeasonNotice.h"
#include "competition/league/LeagueRules.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/TableView.h"
#include "engine/TableViewCell.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/FormationScreen.h"
#include "resources/Res.h"
#include "stats/StatsWords.h"

namespace {

// The user's path takes the table's and the headings' room.
const eng::Size kPathSize(950, 410);
const eng::Vec2 kPathAt(125, 120);

using Rules = ChampionshipRules;

constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr unsigned char kPanelOpacity = 240;
constexpr float kPictureScale = 0.3f;
const eng::Size kTableSize(940, 415);
const eng::Vec2 kTableAt(135, 135);
const eng::Vec2 kBadgeAt(70, 37);
const eng::Vec2 kGroupTitleAt(465, 20);
const eng::Vec2 kSeparatorAt(465, 70);
constexpr float kNameX = 190.0f;
constexpr float kNumberX[] = {480.0f, 615.0f, 750.0f, 890.0f};  // points, wins, draws, losses
constexpr float kGroupHeight = ChampiosGroupScreen::kRowsPerGroup * ChampiosGroupScreen::kRowHeight;  // 370
const eng::Color4B kUserColour(255, 0, 0, 255);
const eng::Color4B kOtherColour(255, 255, 255, 255);

eng::Sprite* addPicture(eng::Node* parent, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

// Places count from 0: the first three have a badge of their own and later ones share the last.
// The clamp keeps the index inside the array, so place 7 reads entry 3 and a negative place entry
// 0.
Img::Row badgeOfPlace(int place) {
  static const Img::Row kBadges[] = {Img::RankOne, Img::RankTwo, Img::RankThree, Img::RankNormal};
  return kBadges[std::min(std::max(place, 0), 3)];
}

eng::Label* text(eng::Node* row, const std::string& value, const char* font, float size, const eng::Vec2& at,
                 const eng::Color4B& colour) {
  auto* label = eng::Label::createWithTTF(value, font, size);
  label->setPosition(at);
  label->setTextColor(colour);
  row->addChild(label);
  return label;
}

}  // namespace

// The nothrow new gives null instead of throwing when memory runs out, so the result can be null.
ChampiosGroupScreen* ChampiosGroupScreen::create() {
  auto* screen = new (std::nothrow) ChampiosGroupScreen();
  if (!screen) return nullptr;
  screen->autorelease();
  return screen;
}

// The groups are made once, empty. Later loads clear them but do not resize the vector, so group
// numbers 0 to 7 stay valid indexes.
ChampiosGroupScreen::ChampiosGroupScreen() : mGroups(Rules::kGroups) {}

ChampiosGroupScreen::~ChampiosGroupScreen() = default;

// --- the championship ------------------------------------------------------------------------

int ChampiosGroupScreen::loadDataForClubs() {
  mClubs.clear();
  mMyGroup.clear();
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  // These three are set before the early return below, because onLayerCreated needs mRound to
  // notice that the group stage is over.
  mMyId = c.myId;
  mCountMatch = c.countMatch;
  mRound = c.roundTable;
  // Only a group stage has its 32 slots read; any other stage shows nothing here.
  if (c.roundTable != Rules::kGroupStage) return -1;
  for (const ClubRecord& side : c.sides) mClubs.pushBack(Club::create(side));
  const int user = c.userIndex();
  if (user < 0) return -1;
  // Rounds the slot down to the start of its block of four: user slot 13 gives 13 - 1 = 12, so the
  // group is slots 12 to 15.
  const int first = user - user % Rules::kGroupSize;
  for (int i = first; i < first + Rules::kGroupSize; ++i) mMyGroup.pushBack(mClubs.at(static_cast<size_t>(i)));
  return user;
}

void ChampiosGroupScreen::onCreateListGroup() {
  for (eng::RefVector<Club>& group : mGroups) group.clear();
  for (size_t i = 0; i < mClubs.size() && i < static_cast<size_t>(Rules::kSides); ++i) {
    mGroups[i / Rules::kGroupSize].pushBack(mClubs.at(i));
  }
}

// Exchanges stay inside one group, so a side never changes group and its slot number divided by
// the group size still names the right one. mMyGroup is a separate list and keeps the slot order.
void ChampiosGroupScreen::sortList() {
  for (eng::RefVector<Club>& group : mGroups) {
    LeagueRules::exchangeSort(
        0, group.size(), [&group](size_t i) { return group.at(i)->mScore; },
        [&group](size_t i, size_t j) { group.swap(i, j); });
  }
}

// From here on mClubs is in table order, so the slot index returned by loadDataForClubs no longer
// finds the user's side in it.
void ChampiosGroupScreen::resumListClup() {
  mClubs.clear();
  for (const eng::RefVector<Club>& group : mGroups) {
    for (Club* side : group) mClubs.pushBack(side);
  }
}

void ChampiosGroupScreen::resetData() { SeasonNotice::tellIfNotStored(ChampionshipStore::commitEnd()); }

// Offsets run from -2545 (370 * 0 - (2960 - 415)), the top of the list, up to 0, its end. Group 6
// gives 2220 - 2545 = -325. Group 7 would give 45 and is held at 0, so the last 45 units of group
// 6 stay visible above it.
float ChampiosGroupScreen::offsetForGroup(int group) {
  const float content = kRowsPerGroup * Rules::kGroups * kRowHeight;  // 2960
  return std::min(0.0f, kGroupHeight * static_cast<float>(group) - (content - kTableSize.height));
}

// --- the layer -------------------------------------------------------------------------------

BaseLayer* ChampiosGroupScreen::onCreateLayer() {
  // The four steps depend on each other in this order, and all come before addTable, which is
  // given this object as the source of its rows.
  const int user = loadDataForClubs();
  onCreateListGroup();
  sortList();
  resumListClup();
  // The index is the user's position within mMyGroup in slot order, 0 to 3, not the place in the
  // sorted standings. It is -1 when the group is empty.
  mMyGroupIndex = LeagueRules::indexOfId(
      [this]() {
        std::vector<ClubRecord> group;
        for (Club* side : mMyGroup) group.push_back(side->record());
        return group;
      }(),
      mMyId);

  BaseLayer* layer = BaseScreen::onCreateLayer();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  eng::Sprite* logo = CompetitionTable::addPanel(layer, Img::ChampionsLogo, kPanelOpacity);
  eng::Node* headings = CompetitionTable::addStandingsHeadings(layer, logo->getPositionY() - 50);

  mTableView = CompetitionTable::addTable(layer, this, this, kTableSize, kTableAt);
  if (user >= 0) mTableView->setContentOffset(eng::Vec2(0, offsetForGroup(user / Rules::kGroupSize)));
  // The table and its headings are handed over together, since the path takes the room of both.
  // The path itself comes from a function that the switch can call.
  mChartSwitch.create(layer, {mTableView, headings}, StatsWords::current().path, logo->getPositionY() - 50,
                      [] { return ChampionshipPath::create(kPathSize, kPathAt); });

  CompetitionTable::addBackAndContinue(layer, [this](eng::Node*) { btBackClick(); },
                                       [this](eng::Node*) { btContinueClick(); });
  return layer;
}

void ChampiosGroupScreen::onLayerCreated() {
  enableControl();
  app::Application::getInstance()->startMenuMusic();
  mReady = true;
  // The championship ended while this screen was covered (the user went out): nothing to show.
  if (mRound != Rules::kGroupStage) {
    // Cleared again before finish, so that a tap or the Back key arriving while the screen closes
    // does not finish it a second time.
    mReady = false;
    finish();
  }
}

void ChampiosGroupScreen::onDestroy() {
  BaseScreen::onDestroy();
  mClubs.clear();
  mMyGroup.clear();
  for (eng::RefVector<Club>& group : mGroups) group.clear();
  mTableView = nullptr;
}

// --- the rows --------------------------------------------------------------------------------

eng::Size ChampiosGroupScreen::cellSizeForTable(eng::TableView*) { return eng::Size(kRowWidth, kRowHeight); }

ssize_t ChampiosGroupScreen::numberOfCellsInTableView(eng::TableView*) {
  // Without loaded sides there are no rows at all, not even headings, so createSideCell is not
  // asked for places in empty groups.
  return mClubs.empty() ? 0 : kRowsPerGroup * Rules::kGroups;
}

eng::TableViewCell* ChampiosGroupScreen::tableCellAtIndex(eng::TableView*, ssize_t idx) {
  return createTableViewCell(idx);
}

// Five rows make a group and row 0 is its heading. Index 17 gives group 3 and row 2, which is
// place 1, the second side of the fourth group.
eng::TableViewCell* ChampiosGroupScreen::createTableViewCell(ssize_t index) {
  const int group = static_cast<int>(index / kRowsPerGroup);
  const int row = static_cast<int>(index % kRowsPerGroup);
  return row == 0 ? createHeadingCell(group) : createSideCell(group, row - 1);
}

eng::TableViewCell* ChampiosGroupScreen::createHeadingCell(int group) {
  eng::TableViewCell* cell = eng::TableViewCell::create();
  cell->setContentSize(eng::Size(kRowWidth, kRowHeight));
  const std::string title = Res::groupTitle(group);
  text(cell, title, kBoldFont, 30, kGroupTitleAt, kOtherColour);
  if (group > 0) addPicture(cell, Img::LineGroup, kSeparatorAt);
  return cell;
}

eng::TableViewCell* ChampiosGroupScreen::createSideCell(int group, int place) {
  eng::TableViewCell* cell = eng::TableViewCell::create();
  cell->setContentSize(eng::Size(kRowWidth, kRowHeight));
  Club* side = group < static_cast<int>(mGroups.size()) ? mGroups[group].at(static_cast<size_t>(place)) : nullptr;
  if (!side) return cell;
  const eng::Color4B& colour = side->mId == mMyId ? kUserColour : kOtherColour;
  addPicture(cell, badgeOfPlace(place), kBadgeAt);
  text(cell, std::to_string(place + 1), kFont, 22, kBadgeAt, kOtherColour);
  eng::Label* name = text(cell, side->mName, kFont, 26, eng::Vec2(kNameX, kBadgeAt.y), colour);
  // Anchored at the left edge, so names of any length start at x 190 beside the picture.
  name->setAnchorPoint(eng::Vec2(0, 0.5f));
  auto* picture = eng::Sprite::create(side->mLogoFile);
  picture->setScale(kPictureScale);
  // The centre moves left by half the scaled width plus 10, so pictures of any width end at x 180:
  // one 200 wide is shown 60 wide and centred at 150.
  picture->setPosition(kNameX - picture->getContentSize().width * kPictureScale / 2 - 10, kBadgeAt.y - 3);
  cell->addChild(picture);
  const int numbers[] = {side->mScore, side->mWin, side->mDraw, side->mLost};
  for (int i = 0; i < 4; ++i) text(cell, std::to_string(numbers[i]), kFont, 26, {kNumberX[i], kBadgeAt.y}, colour);
  return cell;
}

// --- buttons ---------------------------------------------------------------------------------

void ChampiosGroupScreen::btContinueClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  if (mRound != Rules::kGroupStage) {
    // The championship is over (the user went out): nothing more to play here.
    finish();
    return;
  }
  // An empty mMyGroup means the user's side was found in no slot. There is no match to prepare
  // then, so the stored championship decides what follows.
  if (mCountMatch >= Rules::kGroupMatches || mMyGroup.empty()) {
    checkScoreOfMyClub();
    return;
  }
  app::Application::getInstance()->switchScreenWithAni(FormationScreen::create(ComputerType::Championship));
}

void ChampiosGroupScreen::checkScoreOfMyClub() {
  // Decided on the stored championship (not on the rows shown), and the outcome stored with it.
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  bool stored = true;
  // A failed write is reported to the user, but the decision still stands for this run and the
  // matching screen opens. PlayMatch covers a store that still has a group match open, whatever
  // mCountMatch said.
  const Rules::Next next = ChampionshipStore::advance(c, &stored);
  SeasonNotice::tellIfNotStored(stored);
  if (next == Rules::Next::NextStage) {
    handleGameWin();
  } else if (next == Rules::Next::PlayMatch) {
    app::Application::getInstance()->switchScreenWithAni(FormationScreen::create(ComputerType::Championship));
  } else {
    handleGameLost();
  }
}

void ChampiosGroupScreen::handleGameLost() {
  // The championship's end is stored by the decision; the dialog tells it. The screen stays
  // below the dialog with its controls off and leaves on Back.
  mRound = Rules::kNoChampionship;
  // The Back key needs mReady to close the screen later. With mRound changed above, Continue would
  // also just finish instead of deciding the group again.
  mReady = true;
  showDialogFinishGame(Rules::kKnockedOut);
}

void ChampiosGroupScreen::handleGameWin() {
  app::Application* manager = app::Application::getInstance();
  mReady = false;
  // The extra reference keeps this object alive through finish and the switch, even if finish
  // drops the last other one. After release no member may be touched.
  retain();
  finish();
  manager->switchScreenWithAni(ChampionsDirectScreen::create());
  release();
}

void ChampiosGroupScreen::btBackClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  finish();
}

void ChampiosGroupScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (!mReady || key != eng::KeyCode::Back) return;
  // An open dialog keeps the screen in place: Back has no effect here until mDialogs is empty.
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  mReady = false;
  finish();
}
