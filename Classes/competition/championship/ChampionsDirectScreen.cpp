/*
 * Turns the stored championship into a scrolling table of ties and moves the championship on when
 * the user continues. onCreateLayer() loads the stage into mClubs, where two neighbouring slots
 * make a tie, and builds the widgets from it; the table callbacks then read that list for each
 * row. btContinueClick() does not rely on the loaded copy: it reads the store again, lets
 * ChampionshipStore::advance() decide and store the outcome, and only then changes screens. mRound
 * selects between one and two score columns, and mReady gates the buttons and the Back key.
 */
#include "competition/championship/ChampionsDirectScreen.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <tuple>

#include "competition/championship/ChampionshipPath.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/CompetitionTable.h"
#include "competition/ComputerType.h"
#include "competition/SeasonNotice.h"
#include "competition/TableViewListClubScreen.h"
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
constexpr float kPictureScale = 0.3f;
const eng::Size kTableSize(940, 330);
const eng::Vec2 kTableAt(135, 145);
const eng::Vec2 kStageBadgeAt(220, 510);
// Row coordinates: the headings' canvas x less the table's 135.
const eng::Vec2 kBadgeAt(75, 40);
constexpr float kName1X = 195.0f;
constexpr float kName2X = 395.0f;
constexpr float kLeg1X = 695.0f;
constexpr float kLeg2X = 860.0f;
// The final's only score sits under its heading: 910 on the canvas less 135 gives 775, between the
// two leg columns.
constexpr float kResultX = 775.0f;
// A first name reaches at most from 195 to 325, and the second picture ends at 385, which leaves
// that picture 60 units.
constexpr float kNameWidth = 130.0f;  // a longer name is shrunk to keep clear of the next picture
const eng::Color4B kUserColour(255, 0, 0, 255);
const eng::Color4B kOtherColour(255, 255, 255, 255);

eng::Sprite* addPicture(eng::Node* parent, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  parent->addChild(sprite);
  return sprite;
}

// Texts go in at z-order 1, above the badge and pictures that rows add at 0.
eng::Label* addText(eng::Node* parent, const std::string& value, const char* font, float size, const eng::Vec2& at,
                    int tag = -1) {
  auto* label = eng::Label::createWithTTF(value, font, size);
  label->setPosition(at);
  parent->addChild(label, 1, tag);
  return label;
}

// A missing child, or one that is not a label, is passed over. Colour and visibility are set on
// each call because a recycled row still has those of the tie it showed before.
void setText(eng::Node* row, int tag, const std::string& value, const eng::Color4B& colour, bool visible = true) {
  if (auto* label = dynamic_cast<eng::Label*>(row->getChildByTag(tag))) {
    label->setString(value);
    label->setTextColor(colour);
    label->setVisible(visible);
  }
}

// Ends the picture 10 units left of the name. The content size is unscaled, hence the factor: a
// 200 wide picture beside x 195 is centred at 195 - 30 - 10 = 155 and ends at 185. The texture is
// set first because the size read next must be the new picture's.
void setPicture(eng::Node* row, int tag, const std::string& logo, float nameX) {
  if (auto* picture = dynamic_cast<eng::Sprite*>(row->getChildByTag(tag))) {
    picture->setTexture(logo);
    picture->setPosition(nameX - picture->getContentSize().width * kPictureScale / 2 - 10, kBadgeAt.y - 3);
  }
}

}  // namespace

ChampionsDirectScreen* ChampionsDirectScreen::create() {
  auto* screen = new (std::nothrow) ChampionsDirectScreen();
  if (!screen) return nullptr;
  screen->autorelease();
  return screen;
}

// The size given here is the limit onCreateListGroup() fills up to; elsewhere in these methods the
// groups are emptied, not removed.
ChampionsDirectScreen::ChampionsDirectScreen() : mGroups(Rules::kGroups) {}

ChampionsDirectScreen::~ChampionsDirectScreen() = default;

// The default is reached with the final only, since loadDataForClubs() leaves mClubs empty for a
// round outside the knockout stages and the badge is then not built.
std::string ChampionsDirectScreen::stageName(int stage) {
  switch (stage) {
    case Rules::kSixteen: return "1/16";
    case Rules::kEight: return "1/8";
    case Rules::kFour: return "1/4";
    default: return Res::getString(Text::Final);
  }
}

// Offsets grow upwards from the first row's. Eight ties take 640 of the 330 high view, so top is
// -310: tie 2 gives -310 + 160 = -150, while tie 5 would give 90 and is held at 0, where the last
// row rests on the bottom edge. Four ties take 320, fit, and give 10 whichever tie is asked for.
float ChampionsDirectScreen::offsetForTie(size_t tie, size_t ties) {
  const float content = kRowHeight * static_cast<float>(ties);
  const float top = kTableSize.height - content;  // the offset that shows the first row at the top
  if (top >= 0.0f) return top;
  return std::min(0.0f, top + kRowHeight * static_cast<float>(tie));
}

// Two ints of 11 characters, the 5 between them and the terminator make 28, so 32 is enough for
// any pair.
std::string ChampionsDirectScreen::legScore(int first, int second) {
  char text[32];
  std::snprintf(text, sizeof text, "%d  :  %d", first, second);
  return text;
}

// --- the stage -------------------------------------------------------------------------------

void ChampionsDirectScreen::loadDataForClubs() {
  // Emptied before the early returns, so an empty mClubs tells onCreateLayer() and
  // onLayerCreated() that there is no stage to show.
  mClubs.clear();
  mMyGroup.clear();
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  mRound = c.roundTable;
  mMyId = c.myId;
  mMySlot = -1;
  // Only a knockout stage's slots are shown here.
  if (mRound < Rules::kSixteen || mRound > Rules::kFinal) return;
  for (const ClubRecord& side : c.sides) mClubs.pushBack(Club::create(side));
  mMySlot = c.userIndex();
  const int partner = Rules::tiePartner(mMySlot, static_cast<int>(mClubs.size()));
  // Without a slot or a partner for the user the ties are still listed; only mMyGroup stays empty.
  if (mMySlot < 0 || partner < 0) return;
  // The user goes in first whichever slot of the tie is theirs, which is what the fixed indexes 0
  // and 1 below rest on.
  mMyGroup.pushBack(mClubs.at(static_cast<size_t>(mMySlot)));
  mMyGroup.pushBack(mClubs.at(static_cast<size_t>(partner)));
  mMyIndex = 0;
  mOpponentIndex = 1;
}

// Slots 6 and 7 both give 6 / 2 = 7 / 2 = 3, the fourth tie. Sides beyond the last group are left
// out.
void ChampionsDirectScreen::onCreateListGroup() {
  for (eng::RefVector<Club>& tie : mGroups) tie.clear();
  for (size_t i = 0; i < mClubs.size() && i / 2 < mGroups.size(); ++i) mGroups[i / 2].pushBack(mClubs.at(i));
}

// Changes the store alone; mRound keeps its loaded value until loadDataForClubs() runs again.
void ChampionsDirectScreen::resetData() { SeasonNotice::tellIfNotStored(ChampionshipStore::commitEnd()); }

// --- the layer -------------------------------------------------------------------------------

BaseLayer* ChampionsDirectScreen::onCreateLayer() {
  // Comes first because buildStage() reads mRound, mClubs and mMySlot.
  loadDataForClubs();
  BaseLayer* layer = BaseScreen::onCreateLayer();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  if (!mClubs.empty()) {
    onCreateListGroup();
    buildStage(layer);
  }
  return layer;
}

void ChampionsDirectScreen::buildStage(BaseLayer* layer) {
  eng::Sprite* logo = CompetitionTable::addPanel(layer, Img::ChampionsLogo);
  eng::Sprite* badge = addPicture(layer, Img::ChampionsRound, kStageBadgeAt);
  addText(badge, stageName(mRound), kBoldFont, 26,
          eng::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2));

  const float headingY = logo->getPositionY() - 60;
  const bool final = mRound == Rules::kFinal;
  // One parent for all the headings lets the chart switch take them as a single node.
  eng::Node* headings = eng::Node::create();
  layer->addChild(headings);
  addText(headings, Res::getString(Text::Couples), kBoldFont, 30, eng::Vec2(210, headingY));
  addText(headings, Res::getString(Text::Club1), kBoldFont, 30, eng::Vec2(350, headingY));
  addText(headings, Res::getString(Text::Club2), kBoldFont, 30, eng::Vec2(550, headingY));
  addText(headings, Res::getString(final ? Text::Result : Text::Match1), kBoldFont, 30,
          eng::Vec2(final ? 910 : 830, headingY));
  eng::Label* second = addText(headings, Res::getString(Text::Match2), kBoldFont, 30, eng::Vec2(995, headingY));
  second->setVisible(!final);

  mTableView = CompetitionTable::addTable(layer, this, this, kTableSize, kTableAt);
  // Made after the table, headings and badge, which it is given as the nodes the path takes the
  // place of.
  mChartSwitch.create(layer, {mTableView, headings, badge}, StatsWords::current().path, headingY,
                      [] { return ChampionshipPath::create(kPathSize, kPathAt); });
  const size_t ties = mClubs.size() / 2;
  // Only a table that overflows is scrolled: four rows take 320 of 330, five would take 400.
  if (mMySlot >= 0 && kRowHeight * static_cast<float>(ties) > kTableSize.height) {
    mTableView->setContentOffset(eng::Vec2(0, offsetForTie(static_cast<size_t>(mMySlot / 2), ties)));
  }

  CompetitionTable::addBackAndContinue(layer, [this](eng::Node*) { btBackClick(); },
                                       [this](eng::Node*) { btContinueClick(); });
}

void ChampionsDirectScreen::onLayerCreated() {
  // Undoes the disableControl() of btContinueClick() when the user comes back from a match.
  enableControl();
  app::Application::getInstance()->startMenuMusic();
  mReady = true;
  // The championship ended while this screen was covered, or nothing could be shown.
  if (mRound == Rules::kNoChampionship || mClubs.empty()) {
    // Cleared again before finish(), so the buttons and the Back key do nothing while the screen
    // leaves.
    mReady = false;
    finish();
  }
}

// With mClubs empty the table callbacks would report no rows. mTableView is only a borrowed
// pointer and must not outlast the layer's table.
void ChampionsDirectScreen::onDestroy() {
  BaseScreen::onDestroy();
  mClubs.clear();
  mMyGroup.clear();
  for (eng::RefVector<Club>& tie : mGroups) tie.clear();
  mTableView = nullptr;
}

// --- the rows --------------------------------------------------------------------------------

eng::Size ChampionsDirectScreen::cellSizeForTable(eng::TableView*) { return eng::Size(kRowWidth, kRowHeight); }

// The division drops an odd last side, which keeps slot 2 * index + 1 in reUseCell() within
// mClubs.
ssize_t ChampionsDirectScreen::numberOfCellsInTableView(eng::TableView*) {
  return static_cast<ssize_t>(mClubs.size() / 2);
}

// A recycled row goes through the same filling as a new one, so whatever differs between ties has
// to be set in reUseCell().
eng::TableViewCell* ChampionsDirectScreen::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  eng::TableViewCell* cell = table->dequeueCell();
  if (!cell) cell = createTableViewCell(idx);
  reUseCell(cell, idx);
  return cell;
}

// Builds an empty row whose children are later found by tag; the background image merely holds the
// picture's place until setPicture() runs.
eng::TableViewCell* ChampionsDirectScreen::createTableViewCell(ssize_t) {
  eng::TableViewCell* row = eng::TableViewCell::create();
  row->setContentSize(eng::Size(kRowWidth, kRowHeight));
  auto* badge = eng::Sprite::create(Res::getImg(Img::RankThree));
  badge->setPosition(kBadgeAt);
  row->addChild(badge, 0, kBadgeTag);
  addText(row, "", kFont, 22, kBadgeAt, kTieTag);
  for (auto [nameTag, pictureTag, x] : {std::tuple<int, int, float>{kName1Tag, kPicture1Tag, kName1X},
                                        std::tuple<int, int, float>{kName2Tag, kPicture2Tag, kName2X}}) {
    eng::Label* name = addText(row, "", kFont, 26, eng::Vec2(x, kBadgeAt.y), nameTag);
    // Anchored at the left edge, so that x is where the name starts, as setPicture() assumes.
    name->setAnchorPoint(eng::Vec2(0, 0.5f));
    auto* picture = eng::Sprite::create(Res::getImg(Img::BgGame));
    picture->setScale(kPictureScale);
    row->addChild(picture, 0, pictureTag);
  }
  addText(row, "", kFont, 26, eng::Vec2(kLeg1X, kBadgeAt.y), kLeg1Tag);
  addText(row, "", kFont, 26, eng::Vec2(kLeg2X, kBadgeAt.y), kLeg2Tag);
  return row;
}

void ChampionsDirectScreen::reUseCell(eng::TableViewCell* row, ssize_t index) {
  Club* first = mClubs.at(static_cast<size_t>(2 * index));
  Club* second = mClubs.at(static_cast<size_t>(2 * index + 1));
  if (!first || !second) return;
  // Compared by id, so the user's tie is marked whichever of its two slots the user holds.
  const bool usersTie = first->mId == mMyId || second->mId == mMyId;
  const eng::Color4B& colour = usersTie ? kUserColour : kOtherColour;
  const bool final = mRound == Rules::kFinal;
  setText(row, kTieTag, std::to_string(index + 1), kOtherColour);
  setText(row, kName1Tag, first->mName, colour);
  setText(row, kName2Tag, second->mName, colour);
  // Fitted after the new names are set, since the width depends on the text.
  for (int tag : {kName1Tag, kName2Tag}) Util::fitWidth(row->getChildByTag(tag), kNameWidth);
  setPicture(row, kPicture1Tag, first->mLogoFile, kName1X);
  setPicture(row, kPicture2Tag, second->mLogoFile, kName2X);
  setText(row, kLeg1Tag, legScore(first->mGoal1, second->mGoal1), colour);
  // The final shows its one match in the first leg's label, moved to the middle, and hides the
  // second leg's.
  if (auto* leg1 = row->getChildByTag(kLeg1Tag)) leg1->setPositionX(final ? kResultX : kLeg1X);
  setText(row, kLeg2Tag, legScore(first->mGoal2, second->mGoal2), colour, !final);
}

// --- buttons ---------------------------------------------------------------------------------

void ChampionsDirectScreen::btContinueClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  app::Application* manager = app::Application::getInstance();
  if (mRound == Rules::kNoChampionship) {
    // The championship is over (the user went out): nothing more to play here.
    finish();
    return;
  }
  // Decided on the stored championship, and the outcome stored with the decision.
  bool stored = true;
  // The outcome is acted on even if it could not be stored; the notice tells the user first.
  const Rules::Next next = ChampionshipStore::advance(ChampionshipStore::read(), &stored);
  SeasonNotice::tellIfNotStored(stored);
  switch (next) {
    case Rules::Next::PlayMatch:
      // No finish() here: this screen stays underneath and is shown again after the match.
      manager->switchScreenWithAni(FormationScreen::create(ComputerType::Championship));
      return;
    case Rules::Next::NextStage:
      handleGameWin();
      return;
    case Rules::Next::Eliminated:
      handleGameLost();
      return;
    case Rules::Next::ChampionshipOver:
      mReady = false;
      // Keeps this object alive through finish(), which may give up the last other reference,
      // until the new screen is handed over. release() must stay the last use of it.
      retain();
      finish();
      manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::Championship));
      release();
      return;
  }
}

// Clearing the loaded round makes a later btContinueClick() just finish, instead of calling
// advance() once more.
void ChampionsDirectScreen::handleGameLost() {
  // The end is stored by the decision; the dialog tells it, and Back then leaves.
  mRound = Rules::kNoChampionship;
  showDialogFinishGame(Rules::kKnockedOut);
}

// advance() has already stored the new stage, which the fresh screen loads in its own
// onCreateLayer(). retain() and release() bracket finish() as in btContinueClick().
void ChampionsDirectScreen::handleGameWin() {
  app::Application* manager = app::Application::getInstance();
  mReady = false;
  retain();
  finish();
  manager->switchScreenWithAni(ChampionsDirectScreen::create());
  release();
}

void ChampionsDirectScreen::btBackClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  finish();
}

void ChampionsDirectScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (!mReady || key != eng::KeyCode::Back) return;
  // While a dialog is open the key does not close the screen beneath it.
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  mReady = false;
  finish();
}
