/*
 * Shows a grid of the clubs or sides on offer, lets the player pick one and sets up a new season
 * around it. Accept copies the clubs into plain records and hands them to a worker, which shuffles
 * them and commits the season in one batch. The worker reports through an atomic flag that
 * onUpdate polls: success leads to the competition's next screen, failure gives the controls back
 * with the pick kept. While mReady is false, the buttons and the back key do nothing. The worker
 * uses this object, so it is joined before the screen's data goes away.
 */
#include "competition/TableViewListClubScreen.h"

#include <new>
#include <utility>

#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/CompetitionTable.h"
#include "competition/league/LeagueRules.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "competition/Rand48.h"
#include "competition/SeasonNotice.h"
#include "competition/SeasonStore.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TableViewCell.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/MultiColumnTableView.h"
#include "framework/Progress.h"
#include "framework/Util.h"
#include "resources/Res.h"

// Set by create to the newest screen and cleared by that screen's own destructor.
TableViewListClubScreen* TableViewListClubScreen::intance = nullptr;

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr unsigned char kPanelOpacity = 220;
constexpr float kPictureScale = 0.7f;
constexpr float kFrameScale = 0.76f;  // the frame's rim just outside the picture's ring
const eng::Vec2 kPictureAt(100, 88);
const eng::Vec2 kNameAt(100, 25);
const eng::Size kGridSize(940, 410);
const eng::Vec2 kGridAt(135, 133);

eng::Sprite* addPicture(BaseLayer* layer, Img::Row image, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite);
  return sprite;
}

}  // namespace

TableViewListClubScreen* TableViewListClubScreen::create(ComputerType type) {
  auto* screen = new (std::nothrow) TableViewListClubScreen(type);
  if (!screen) return nullptr;
  screen->autorelease();
  intance = screen;
  return screen;
}

TableViewListClubScreen::TableViewListClubScreen(ComputerType type) : mType(type) {}

TableViewListClubScreen::~TableViewListClubScreen() {
  // The worker's function holds this pointer and writes mSessionStored, so it must end before the
  // members are destroyed.
  mWorker.join();
  // A newer screen may have taken the pointer already; the test keeps an older one's end from
  // clearing it.
  if (intance == this) intance = nullptr;
}

std::vector<ClubRecord> TableViewListClubScreen::offeredClubs(ComputerType type) {
  return type == ComputerType::League ? LeagueRules::allClubs() : ChampionshipRules::allSides();
}

// --- the layer -------------------------------------------------------------------------------

BaseLayer* TableViewListClubScreen::onCreateLayer() {
  // The list is filled before the grid is made, since the grid's count and cell methods read
  // mAllClubs.
  initClub();
  BaseLayer* layer = BaseScreen::onCreateLayer();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  eng::Sprite* panel = addPicture(layer, Img::PremierBg, eng::Vec2(600, 360));
  panel->setOpacity(kPanelOpacity);
  eng::Sprite* logo = addPicture(
      layer, mType == ComputerType::Championship ? Img::ChampionsLogo : Img::PremierLogo, eng::Vec2(600, 0));
  // The panel sits at y 360, so 360 plus half its height is its top edge, and the logo is placed
  // its own height less 5 below that. A panel 600 high and a logo 100 high give 300 + 360 - 100 +
  // 5 = 565.
  logo->setPositionY(panel->getContentSize().height / 2 + 360 - logo->getContentSize().height + 5);
  auto* title = eng::Label::createWithTTF(Res::getString(Text::SelectMyTeam), kBoldFont, 30);
  title->setPosition(600, logo->getPositionY() - 50);
  layer->addChild(title);

  mTableView = MultiColumnTableView::create(this, kGridSize);
  mTableView->setAnchorPoint(eng::Vec2(0, 0));
  mTableView->setDirection(eng::ScrollView::Direction::Vertical);
  mTableView->setVerticalFillOrder(eng::TableView::VerticalFillOrder::TopDown);
  mTableView->setPosition(kGridAt);
  mTableView->setColCount(kColumns);
  mTableView->setDelegate(this);
  layer->addChild(mTableView);
  mTableView->reloadData();

  CompetitionTable::addBackAndContinue(layer, [this](eng::Node*) { btBackClick(); },
                                       [this](eng::Node*) { btAcceptClick(); }, Img::BtAccept, Img::BtAcceptSelect);
  return layer;
}

void TableViewListClubScreen::onLayerCreated() {
  app::Application::getInstance()->startMenuMusic();
  enableControl();
  // Raised last, so a press that arrives while the screen is still being built is ignored.
  mReady = true;
}

void TableViewListClubScreen::onDestroy() {
  // Comes first because the worker still runs a method of this screen; the lists and the grid
  // pointer are dropped only after it has ended.
  mWorker.join();
  BaseScreen::onDestroy();
  mAllClubs.clear();
  mSelected.clear();
  mTableView = nullptr;
}

void TableViewListClubScreen::initClub() {
  // Emptied first, so building the layer again does not list the clubs twice.
  mAllClubs.clear();
  for (const ClubRecord& side : offeredClubs(mType)) mAllClubs.pushBack(Club::create(side));
}

// --- the grid --------------------------------------------------------------------------------

eng::Size TableViewListClubScreen::cellSizeForTable(eng::TableView*) { return eng::Size(kCellWidth, kCellHeight); }

ssize_t TableViewListClubScreen::numberOfCellsInTableView(eng::TableView*) {
  return static_cast<ssize_t>(mAllClubs.size());
}

eng::TableViewCell* TableViewListClubScreen::tableCellAtIndex(eng::TableView* table, ssize_t idx) {
  // A cell handed back by the table still shows its former club, so it goes through reUseCell; a
  // new one is built only when there is none to reuse.
  eng::TableViewCell* cell = table->dequeueCell();
  if (!cell) return createTableViewCell(idx);
  reUseCell(cell, idx);
  return cell;
}

eng::TableViewCell* TableViewListClubScreen::createTableViewCell(ssize_t index) {
  eng::TableViewCell* cell = eng::TableViewCell::create();
  cell->setContentSize(eng::Size(kCellWidth, kCellHeight));
  Club* side = mAllClubs.at(static_cast<size_t>(index));
  auto* picture = eng::Sprite::create(side ? pictureOf(*side) : Res::getImg(Img::BgGame));
  picture->setScale(kPictureScale);
  Util::reScaleSprite(picture);
  picture->setPosition(kPictureAt);
  cell->addChild(picture, 0, kPictureTag);
  auto* name = eng::Label::createWithTTF(side ? side->mName : "", kBoldFont, 22);
  Util::reScaleSprite(name);
  name->setPosition(kNameAt);
  // Above the selection frame, which reaches down to the name.
  cell->addChild(name, 1, kNameTag);
  // The selection belongs to the index, not to the cell, so a cell built for the picked club gets
  // its frame here.
  if (index == mSelectedIndex) createEffectSelectPackage(cell);
  return cell;
}

void TableViewListClubScreen::reUseCell(eng::TableViewCell* cell, ssize_t index) {
  // A recycled cell may bring a frame from the index it showed before. The frame is removed, added
  // or left alone until it agrees with mSelectedIndex, and only then are picture and name
  // replaced.
  const bool framed = cell->getChildByTag(kFrameTag) != nullptr;
  if (framed && index != mSelectedIndex) cell->removeChildByTag(kFrameTag);
  if (!framed && index == mSelectedIndex) createEffectSelectPackage(cell);
  showSide(cell, index);
}

void TableViewListClubScreen::showSide(eng::TableViewCell* cell, ssize_t index) {
  Club* side = mAllClubs.at(static_cast<size_t>(index));
  if (!side) return;
  if (auto* picture = dynamic_cast<eng::Sprite*>(cell->getChildByTag(kPictureTag))) {
    picture->setTexture(pictureOf(*side));
  }
  if (auto* name = dynamic_cast<eng::Label*>(cell->getChildByTag(kNameTag))) name->setString(side->mName);
}

std::string TableViewListClubScreen::pictureOf(const ClubRecord& side) const {
  // League pictures go through the league's own rule for what is shown, while a championship side
  // uses its stored path as it is.
  return mType == ComputerType::League ? LeagueRules::pictureShown(side) : side.mLogoFile;
}

void TableViewListClubScreen::tableCellTouched(eng::TableView* table, eng::TableViewCell* cell) {
  Util::playTouchSound();
  const ssize_t index = cell->getIdx();
  Club* side = mAllClubs.at(static_cast<size_t>(index));
  if (!side) return;
  // Cleared before the push, so the list holds one club at most and accept can take the front one.
  mSelected.clear();
  mSelected.pushBack(side);
  // Must run before mSelectedIndex changes, as it finds the old cell by that index. A null result
  // means the old pick has no cell at present, so there is no frame to take off. Touching the
  // picked cell again removes its frame here and puts it back below.
  if (eng::TableViewCell* old = table->cellAtIndex(mSelectedIndex)) old->removeChildByTag(kFrameTag);
  mSelectedIndex = static_cast<int>(index);
  if (!cell->getChildByTag(kFrameTag)) createEffectSelectPackage(cell);
}

void TableViewListClubScreen::createEffectSelectPackage(eng::TableViewCell* cell) {
  auto* frame = eng::Sprite::create(Res::getImg(Img::SelectClub));
  eng::Node* picture = cell->getChildByTag(kPictureTag);
  // Around the picture only: clear of the name below and inside the cell, whose top the grid
  // clips in the first row.
  frame->setScale(kFrameScale);
  Util::reScaleSprite(frame);
  frame->setPosition(picture ? picture->getPosition() : kPictureAt);
  // Tagged so that reUseCell and tableCellTouched can find and remove it, and kept at a lower
  // order than the name, which stays readable on top.
  cell->addChild(frame, 0, kFrameTag);
}

// --- buttons ---------------------------------------------------------------------------------

void TableViewListClubScreen::btBackClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  finish();
}

void TableViewListClubScreen::onKeyReleased(eng::KeyCode key, eng::Event*) {
  if (!mReady || key != eng::KeyCode::Back) return;
  // With a dialog open, the back key is not taken as a wish to leave this screen.
  if (!app::Application::getInstance()->mDialogs.empty()) return;
  // Lowered before finishing, so a second release of the key cannot finish the screen twice.
  mReady = false;
  finish();
}

void TableViewListClubScreen::btAcceptClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  Club* picked = mSelected.front();
  if (!picked) {
    // The controls were switched off on entry, so with nothing picked they have to come back on or
    // the player could not choose a club.
    enableControl();
    return;
  }
  // The worker gets plain copies and its own generator, made here: the grid keeps showing
  // mAllClubs, and nothing reference-counted crosses to the other thread.
  std::vector<ClubRecord> clubs;
  for (Club* side : mAllClubs) clubs.push_back(side->record());
  const int myId = picked->mId;
  const uint32_t seed = Rand48::newSeed();
  // Keeps accept, back and the back key out while the season is being written; onUpdate raises it
  // again only when the write failed.
  mReady = false;
  // Lowered before the worker starts, so onUpdate cannot mistake an earlier attempt's flag for
  // this one's.
  mSessionReady.store(false, std::memory_order_relaxed);
  Progress::show(false);
  mWorker.start([this, clubs = std::move(clubs), myId, seed]() { onCreateSesion(clubs, myId, seed); },
                &mSessionReady);
}

// Runs on the worker thread, or on the main thread if none could be started. The clubs come by
// value because the shuffle reorders them in place.
void TableViewListClubScreen::onCreateSesion(std::vector<ClubRecord> clubs, int myId, uint32_t seed) {
  Rand48 random(seed);
  // The shuffled order is the draw: position 0 goes to slot 1 and so on. The same seed and list
  // give the same draw again.
  LeagueRules::shuffle(clubs, random);
  // Written before SeasonWorker raises the done flag with release order, so the acquire load in
  // onUpdate also makes this result visible.
  mSessionStored = mType == ComputerType::League ? SeasonStore::commitNewLeague(clubs, myId)
                                                 : ChampionshipStore::commitNew(clubs, myId);
}

void TableViewListClubScreen::onUpdate(float) {
  if (!mSessionReady.load(std::memory_order_acquire)) return;
  // Lowered at once, so one finished run is handled in one frame only and later frames return
  // above.
  mSessionReady.store(false, std::memory_order_relaxed);
  // The work is already done when the flag is seen, so this waits only for the thread's last few
  // steps. It also leaves the worker free for another accept.
  mWorker.join();
  if (!mSessionStored) {
    // Nothing of the season is in the store (its one transaction was rolled back): the pick
    // stays and accept can be tried again.
    eng::log("new season could not be stored; the set-up stays open");
    SeasonNotice::show(SeasonNotice::notSaved());
    Progress::hide();
    mReady = true;
    enableControl();
    return;
  }
  // Without a layer there is nothing to run the delayed action on, so the change of screen happens
  // at once.
  if (!mLayer) {
    nextScreen();
    return;
  }
  // mReady stays false during this short delay, so neither button nor the back key can interfere
  // before the next screen opens.
  mLayer->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kLeaveDelay), eng::CallFunc::create([this]() { nextScreen(); })}));
}

void TableViewListClubScreen::nextScreen() {
  app::Application* manager = app::Application::getInstance();
  // Keeps this screen alive through its own finish until the next one is pushed.
  retain();
  finish();
  BaseScreen* next = nullptr;
  if (mType == ComputerType::League) {
    next = PremierLeagueListScoreScreen::create();
  } else {
    next = ChampiosGroupScreen::create();
  }
  if (next) manager->switchScreenWithAni(next);
  Progress::hide();
  // Pairs with the retain above and may destroy this screen, so no member may be used after it.
  release();
}
