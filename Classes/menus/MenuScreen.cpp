/*
 * Builds the main menu and turns taps into screen changes. onCreateLayer lays everything out with
 * the controls off; onLayerCreated turns them on and clears the selection. Touches and the focus
 * spots both end in tapEntry, where mEntrySelected decides whether a tap only selects an entry or
 * carries it out. A competition entry goes through competitionOfEntry and openCompetition to the
 * screen that suits the stored rounds, while the one-player entry leaves the start to the
 * difficulty buttons. The node pointers are good only while the layer lives, so onDestroyLayer
 * clears them.
 */
#include "menus/MenuScreen.h"

#include "competition/championship/ChampiosGroupScreen.h"
#include "competition/championship/ChampionsDirectScreen.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/ComputerType.h"
#include "competition/league/PremierLeagueListScoreScreen.h"
#include "competition/SeasonNotice.h"
#include "competition/SeasonStore.h"
#include "competition/TableViewListClubScreen.h"
#include "engine/Audio.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Toast.h"
#include "framework/Util.h"
#include "match/Level.h"
#include "match/PracticeScreen.h"
#include "menus/BaseFormationScreen.h"
#include "menus/SelectTeamScreen.h"
#include "network/NetworkMenuScreen.h"
#include "platform/GameUtil.h"
#include "resources/Res.h"
#include "stats/StatisticsScreen.h"
#include "stats/StatsLook.h"

// Static, so the choice outlives the menu. It starts as 2, neither of the two documented values,
// and is set on the way out: 0 for a quick match or a competition, 1 for two players. Practice and
// statistics leave it as it was.
int MenuScreen::mGameType = 2;

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr const char* kFont = "fonts/UTM Helve.ttf";
constexpr float kCaptionSize = 26.0f;
// A card's caption keeps to the band above the card's line, 40 from either end, so a long one
// ("World championship") is made smaller rather than run over the ball emblem in the corner.
constexpr float kCardCaptionMargin = 40.0f;

// Each entry's card caption and list caption.
constexpr Text::Row kCardCaption[MenuScreen::kEntryCount] = {
    Text::OnePlayer, Text::TwoPlayer, Text::WorldChampionshipCard, Text::BrimzelCupCard, Text::Share};
// Both caption tables are indexed by the kEntry constants, so a row moved here must move in the
// other table and in those constants too.
constexpr Text::Row kListCaption[MenuScreen::kEntryCount] = {
    Text::OnePlayer, Text::TwoPlayer, Text::WorldChampionship, Text::BrimzelCup, Text::Share};

// The centre of card 0; the other cards are stepped left and down from it in buildEntries.
const eng::Vec2 kFirstCard(900, 475);
const eng::Vec2 kBackButton(50, 670);
// The options gear: top right, mirroring the back button, where no entry card reaches.
const eng::Vec2 kOptionsButton(1150, 670);
constexpr const char* kOptionsPicture = "bt_options.png";
constexpr const char* kOptionsPressedPicture = "bt_options_click.png";
// The career's statistics: on the top line, left of the gear.
const eng::Vec2 kStatisticsButton(1000, 670);
// The expert level's button, beyond the three of the table: it stands above Hard's, the row having
// no room for a fourth button, the gap between it and the row that between buttons.
constexpr const char* kExpertPicture = "menu_expert.png";
constexpr const char* kExpertPressedPicture = "menu_expertsl.png";
// Used for the vertical gap only. The row of three has its own 10 and 20 written out in
// buildDifficultyButtons, so a change here must be made there as well to keep the gaps equal.
constexpr float kButtonGap = 10.0f;
// The practice pitch: bottom left, where the ball art is and no entry or banner reaches.
const eng::Vec2 kPracticeButton(150, 110);
constexpr const char* kPracticePicture = "bt_practice.png";
constexpr const char* kPracticePressedPicture = "bt_practice_click.png";
constexpr float kShapesNoticeTime = 4.0f;  // s
const eng::Vec2 kFlowerLeft(390, 670);
const eng::Vec2 kFlowerRight(790, 670);
constexpr int kFlowerParticles = 50;
constexpr float kFlowerLegTime = 2.0f;  // s each way

/// Shrinks a caption wider than `width` (design units) to that width, keeping its shape.
void fitCaption(eng::Label* caption, float width) {
  // For example, a caption 275 wide with 220 allowed is scaled by 0.8. One that already fits keeps
  // its scale and is never enlarged.
  const float natural = caption->getContentSize().width;
  if (natural > width && natural > 0) caption->setScale(width / natural);
}

eng::Sprite* addPicture(BaseLayer* layer, Img::Row image, const eng::Vec2& position, int z = 0) {
  eng::Sprite* sprite = eng::Sprite::create(Res::getImg(image));
  sprite->setPosition(position);
  layer->addChild(sprite, z);
  return sprite;
}

}  // namespace

MenuScreen* MenuScreen::create() {
  auto* screen = new MenuScreen();
  screen->autorelease();
  return screen;
}

MenuScreen::~MenuScreen() = default;

MenuScreen::Competition MenuScreen::championshipScreenFor(int roundTable) {
  if (roundTable == 1) return Competition::ChampionshipGroups;
  if (roundTable >= 2) return Competition::ChampionshipKnockout;
  return Competition::SeasonSetUpChampionship;
}

MenuScreen::Competition MenuScreen::leagueScreenFor(int roundTablePre) {
  return roundTablePre >= 1 ? Competition::LeagueStandings : Competition::SeasonSetUpLeague;
}

// Any entry other than the championship is treated as the league, so call it with those two only.
MenuScreen::Competition MenuScreen::competitionOfEntry(int entry) {
  eng::Store* store = eng::Store::getInstance();
  if (entry == kEntryChampionship) return championshipScreenFor(store->getIntegerForKey("RoundTable"));
  return leagueScreenFor(store->getIntegerForKey("RoundTablePre"));
}

// --- building the layer -------------------------------------------------------------------

BaseLayer* MenuScreen::onCreateLayer() {
  BaseLayer* layer = BaseLayer::create();
  addPicture(layer, Img::BgGame, eng::Vec2(600, 360));
  addPicture(layer, Img::MenuBg, eng::Vec2(800, 360));
  eng::Sprite* logo = addPicture(layer, Img::BrimzelLogo, eng::Vec2(590, 650));
  logo->setScale(0.65f);
  Util::reScaleSprite(logo);

  eng::ParticleSystem* flower = eng::ParticleSystem::createFlower(kFlowerParticles);
  flower->setPosition(kFlowerLeft);
  // The flower starts at the left end, so the first leg covers the full way; one round trip takes
  // 4 s and then repeats for as long as the action runs.
  flower->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::MoveTo::create(kFlowerLegTime, kFlowerRight), eng::MoveTo::create(kFlowerLegTime, kFlowerLeft)})));
  layer->addChild(flower, 0, kFlowerTag);

  buildDifficultyButtons(layer);
  // Must come before buildEntryFocus, which takes its places and size from the mCardPositions and
  // mCardSize filled in here.
  buildEntries(layer);
  buildEntryFocus(layer);
  buildPracticeButton(layer);
  startMenuMusic();
  // The buttons wait for the entry animation to end, like the entries: a tap during the
  // fade-in cannot start anything while the screen below is still leaving.
  layer->disableControl();
  return layer;
}

void MenuScreen::buildDifficultyButtons(BaseLayer* layer) {
  mBtEasy = eng::MenuItemImage::create(Res::getImg(Img::MenuEasy), Res::getImg(Img::MenuEasySl),
                                       [this](eng::Node*) { btEasyClick(); });
  mBtNormal = eng::MenuItemImage::create(Res::getImg(Img::MenuNormal), Res::getImg(Img::MenuNormalSl),
                                         [this](eng::Node*) { btNormalClick(); });
  mBtHard = eng::MenuItemImage::create(Res::getImg(Img::MenuHard), Res::getImg(Img::MenuHardSl),
                                       [this](eng::Node*) { btHardClick(); });
  mBtExpert = eng::MenuItemImage::create(kExpertPicture, kExpertPressedPicture,
                                         [this](eng::Node*) { btExpertClick(); });
  const eng::Vec2 easy(850, 550);
  const float width = mBtEasy->getContentSize().width;
  mBtEasy->setPosition(easy);
  mBtNormal->setPosition(easy.x + width + 10, easy.y);
  mBtHard->setPosition(easy.x + 2 * width + 20, easy.y);
  // Expert takes Hard's x and stands one button height plus the gap above it: with buttons 60
  // high, y is 550 + 60 + 10 = 620.
  mBtExpert->setPosition(mBtHard->getPositionX(), easy.y + mBtHard->getContentSize().height + kButtonGap);
  for (eng::MenuItemImage* button : {mBtEasy, mBtNormal, mBtHard, mBtExpert}) Util::reScaleSprite(button);
  // One menu holds all four buttons, so a hover or a tap elsewhere hides them with a single call,
  // whatever the visibility of each button.
  mDifficultyMenu = eng::Menu::create({mBtEasy, mBtNormal, mBtHard, mBtExpert});
  mDifficultyMenu->setPosition(0, 0);
  layer->addChild(mDifficultyMenu);
}

void MenuScreen::buildEntries(BaseLayer* layer) {
  // The cards are made before anything is placed, because the height of card 0 sets the step of
  // the whole staircase.
  for (int i = 0; i < kEntryCount; ++i) mEntryCards[i] = eng::Sprite::create(Res::getImg(Img::MenuPlayerSelect));
  mCardSize = mEntryCards[0]->getContentSize();
  const float h = mCardSize.height;
  for (int i = 0; i < kEntryCount; ++i) {
    // With a card 100 high each step is 55 left and 85 down: card 1 is at (845, 390), card 2 at
    // (790, 305). The step down is 15 less than the height, so the boxes of neighbours overlap in
    // height by 15, and there entryAtTouchEnd and entryUnderFinger take the lower index.
    mCardPositions[i] =
        eng::Vec2(kFirstCard.x - static_cast<float>(i) * (h / 2 + 5), kFirstCard.y - static_cast<float>(i) * (h - 15));
  }

  for (int i = 0; i < kEntryCount; ++i) {
    eng::Sprite* card = mEntryCards[i];
    eng::Label* caption = eng::Label::createWithTTF(Res::getString(kCardCaption[i]), kBoldFont, kCaptionSize);
    // Anchored at the middle of its bottom edge, so a caption made smaller stays centred and does
    // not lift off the card's line.
    caption->setAnchorPoint(eng::Vec2(0.5f, 0));
    const eng::Size& size = card->getContentSize();
    fitCaption(caption, size.width - 2 * kCardCaptionMargin);
    Util::reScaleSprite(caption);
    caption->setPosition(size.width / 2, size.height / 2 - 10);
    card->addChild(caption);
    card->setPosition(mCardPositions[i]);
    // Card 0 is shown from the start together with the difficulty buttons, but it is not selected:
    // the first tap on it still runs onEntryFirstTap.
    card->setVisible(i == 0);
    layer->addChild(card, 2);
  }

  auto* back = eng::MenuItemImage::create(Res::getImg(Img::BtBack), Res::getImg(Img::BtBackClick),
                                          [this](eng::Node*) { btBackClick(); });
  back->setPosition(kBackButton);
  Util::reScaleSprite(back);
  auto* options = eng::MenuItemImage::create(kOptionsPicture, kOptionsPressedPicture,
                                             [this](eng::Node*) { btOptionsClick(); });
  options->setPosition(kOptionsButton);
  Util::reScaleSprite(options);
  auto* statistics = eng::MenuItemImage::create(StatsLook::kStatisticsPicture, StatsLook::kStatisticsPressedPicture,
                                                [this](eng::Node*) { btStatisticsClick(); });
  statistics->setPosition(kStatisticsButton);
  Util::reScaleSprite(statistics);
  eng::Menu* backMenu = eng::Menu::create({back, options, statistics});
  backMenu->setPosition(0, 0);
  layer->addChild(backMenu);

  for (int i = 0; i < kEntryCount; ++i) {
    eng::Label* caption = eng::Label::createWithTTF(Res::getString(kListCaption[i]), kFont, kCaptionSize);
    caption->setAnchorPoint(eng::Vec2(0, 0));
    caption->setPosition(mCardPositions[i].x - 125, mCardPositions[i].y - 10);
    Util::reScaleSprite(caption);
    layer->addChild(caption, 1);
    // mEntryLabels has one slot fewer than there are entries, so the last caption must be kept out
    // of it; mListCaptions takes all of them.
    if (i < kEntryCount - 1) mEntryLabels[i] = caption;
    mListCaptions[i] = caption;
  }
  // Done here as well as in onUpdate, so the caption under card 0 is already hidden when the layer
  // first appears.
  hideCaptionsUnderCards();

  for (int i = 0; i < kEntryCount; ++i) {
    // Each line lies halfway along the step to the next card, since the offsets are half of h / 2
    // + 5 and half of h - 15. With h = 100 that is 27.5 left of the card's centre and 42.5 below
    // it.
    addPicture(layer, Img::MenuLine, eng::Vec2(mCardPositions[i].x - h / 4 - 2.5f, mCardPositions[i].y - h / 2 + 7.5f));
  }
}

void MenuScreen::buildEntryFocus(BaseLayer* layer) {
  auto* spots = eng::Menu::create();
  for (int i = 0; i < kEntryCount; ++i) {
    // The index is captured by value, so each spot keeps its own entry after the loop has moved
    // on.
    auto* spot = eng::MenuItemImage::createFocusSpot(mCardSize, [this, i](eng::Node*) { tapEntry(i); });
    spot->setPosition(mCardPositions[i]);
    spot->setDefaultFocus(i == kEntryOnePlayer);
    spots->addItem(spot);
  }
  spots->setPosition(0, 0);
  layer->addChild(spots);
}

void MenuScreen::buildPracticeButton(BaseLayer* layer) {
  auto* practice = eng::MenuItemImage::create(kPracticePicture, kPracticePressedPicture,
                                              [this](eng::Node*) { btPracticeClick(); });
  practice->setPosition(kPracticeButton);
  Util::reScaleSprite(practice);
  eng::Menu* menu = eng::Menu::create({practice});
  menu->setPosition(0, 0);
  layer->addChild(menu);
}

void MenuScreen::startMenuMusic() {
  if (!app::Application::getInstance()->startMenuMusic()) eng::Audio::resumeAll();
}

void MenuScreen::onLayerCreated() {
  GameUtil::showAdBanner();
  enableControl();
  // The flags belong to the screen and not to the layer, so they would survive a rebuild. Without
  // this, an entry selected before a language change would be carried out by the first tap after
  // it.
  setSelectButton(false);
  mReady = true;
}

void MenuScreen::onDestroyLayer() {
  BaseScreen::onDestroyLayer();
  GameUtil::hideBanner();
  // Everything below belonged to the layer that is going away.
  mBtEasy = mBtNormal = mBtHard = mBtExpert = nullptr;
  // A null menu also serves as the sign that there is no layer: onTouchMoved and tapEntry return
  // at once on it, before they use the cards.
  mDifficultyMenu = nullptr;
  for (eng::Sprite*& card : mEntryCards) card = nullptr;
  for (eng::Label*& label : mEntryLabels) label = nullptr;
  for (eng::Label*& label : mListCaptions) label = nullptr;
}

// Cards are shown and hidden by hovering, by taps and by the flip, so the captions are matched to
// them on every update instead of in each of those places.
void MenuScreen::onUpdate(float) { hideCaptionsUnderCards(); }

void MenuScreen::hideCaptionsUnderCards() {
  for (int i = 0; i < kEntryCount; ++i) {
    if (mListCaptions[i] && mEntryCards[i]) mListCaptions[i]->setVisible(!mEntryCards[i]->isVisible());
  }
}

// --- input --------------------------------------------------------------------------------

bool MenuScreen::entryContains(int entry, const eng::Vec2& point, bool inclusive) const {
  const eng::Vec2& centre = mCardPositions[entry];
  const float left = centre.x - mCardSize.width / 2, right = centre.x + mCardSize.width / 2;
  const float bottom = centre.y - mCardSize.height / 2, top = centre.y + mCardSize.height / 2;
  if (inclusive) return left <= point.x && point.x <= right && bottom <= point.y && point.y <= top;
  // Here the left edge belongs to the box and the other three do not. For a 200 by 100 card
  // centred on (900, 475), x = 800 is inside, while x = 1000, y = 425 and y = 525 are outside.
  return left <= point.x && point.x < right && bottom < point.y && point.y < top;
}

int MenuScreen::entryAtTouchEnd(const eng::Vec2& point) const {
  for (int i = 0; i < kEntryCount; ++i) {
    // The first match wins, so where two boxes overlap the upper card takes the tap. Only the
    // share entry counts its edges.
    if (entryContains(i, point, i == kEntryShare)) return i;
  }
  return kNoEntry;
}

int MenuScreen::entryUnderFinger(const eng::Vec2& point) const {
  for (int i = 0; i < kEntryCount; ++i) {
    if (entryContains(i, point, true)) return i;
  }
  return kNoEntry;
}

// Every touch is accepted wherever it starts, because the entry is decided by where the touch
// ends.
bool MenuScreen::onTouchBegan(eng::Touch* touch, eng::Event* event) { return true; }

void MenuScreen::onTouchMoved(eng::Touch* touch, eng::Event* event) {
  if (!mDifficultyMenu) return;
  const int entry = entryUnderFinger(touch->getLocation());
  // Everything is hidden first and then only the entry under the finger is shown, so a finger
  // between the entries leaves no card up. mEntrySelected is untouched, so hovering never counts
  // as a first tap.
  hideEverySprite();
  if (entry == kNoEntry) return;
  mEntryCards[entry]->setVisible(true);
  if (entry == kEntryOnePlayer) mDifficultyMenu->setVisible(true);
}

void MenuScreen::onTouchEnded(eng::Touch* touch, eng::Event* event) {
  tapEntry(entryAtTouchEnd(touch->getLocation()));
}

void MenuScreen::tapEntry(int entry) {
  if (!mDifficultyMenu) return;
  // A tap beside the entries makes no sound and drops the selection, so the next tap on any entry
  // is a first tap again.
  if (entry == kNoEntry) {
    setSelectButton(false);
    hideEverySprite();
    return;
  }
  Util::playTouchSound();
  if (mEntrySelected[entry]) {
    onEntrySecondTap(entry);
  } else {
    onEntryFirstTap(entry);
  }
}

void MenuScreen::hideEverySprite() {
  // The cards are listed one by one, so a new entry needs a place here and in setVisibleForSprite
  // as well as a higher kEntryCount.
  setVisibleForSprite(mDifficultyMenu, mEntryCards[0], mEntryCards[1], mEntryCards[2], mEntryCards[3],
                      mEntryCards[4], false);
}

void MenuScreen::onEntryFirstTap(int entry) {
  // Clearing all flags before setting one keeps at most one entry selected: after taps on A, B and
  // A again, the last is once more a first tap.
  setSelectButton(false);
  mEntrySelected[entry] = true;
  for (int i = 0; i < kEntryCount; ++i) {
    if (i != entry) mEntryCards[i]->setVisible(false);
  }
  // The controls stay on for these entries, so the second tap may come while the card is still
  // flipping.
  if (entry != kEntryOnePlayer) {
    mDifficultyMenu->setVisible(false);
    onCreateEniForSprite(mEntryCards[entry]);
    return;
  }
  // The buttons are hidden one by one because the menu itself is shown again below; otherwise all
  // four would appear at once instead of waiting for their pop-in.
  setVisibleForSprite(mBtEasy, mBtNormal, mBtHard, mBtExpert, nullptr, nullptr, false);
  for (eng::MenuItemImage* button : {mBtEasy, mBtNormal, mBtHard, mBtExpert}) {
    button->stopAllActions();
    // popIn multiplies the scale by 5, and 0.2 * 5 = 1 brings the button to full size. The start
    // must be set each time, after the old actions are stopped, or the growth would add to what an
    // earlier run left.
    button->setScale(0.2f);
    Util::reScaleSprite(button);
  }
  setVisibleForSprite(mDifficultyMenu, mEntryCards[0], nullptr, nullptr, nullptr, nullptr, true);
  // Off until the end of Hard's pop-in turns them on again. Three steps follow one another, so
  // that is about 0.6 s.
  disableControl();
  onCreateEniForSprite(mEntryCards[0]);
  onCreateEniForButtonEasy();
}

void MenuScreen::onEntrySecondTap(int entry) {
  switch (entry) {
    case kEntryOnePlayer:
      return;  // the difficulty buttons start the match
    case kEntryTwoPlayers:
      // On this device, or a network match: the choice comes next.
      disableControl();
      mGameType = 1;
      app::Application::getInstance()->switchScreenWithAni(NetworkMenuScreen::create());
      return;
    case kEntryChampionship:
      disableControl();
      mGameType = 0;
      openCompetition(competitionOfEntry(entry));
      return;
    case kEntryLeague:
      // Off first like the championship entry: a second tap during the slide would push the
      // league's screen twice.
      disableControl();
      mGameType = 0;
      openCompetition(competitionOfEntry(entry));
      return;
    case kEntryShare:
      // The entry stays selected and the controls stay on, so each further tap on it shares again.
      btShareClick();
      return;
  }
}

void MenuScreen::openCompetition(Competition competition) {
  app::Application* manager = app::Application::getInstance();
  // A run whose store keeps nothing (no writable data folder) says so before any play.
  SeasonNotice::tellIfNotKept();
  bool setAside = false;
  switch (competition) {
    case Competition::LeagueStandings:
      // A stored season that does not read back as one is set aside (with a log line and a
      // word to the player) and a new season is offered instead.
      if (SeasonStore::leagueSeasonReady(&setAside)) {
        manager->switchScreenWithAni(PremierLeagueListScoreScreen::create());
        return;
      }
      // When the season is not ready but nothing was set aside, the set-up screen opens without a
      // notice.
      if (setAside) SeasonNotice::show(SeasonNotice::setAside(false));
      manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::League));
      return;
    case Competition::SeasonSetUpLeague:
      manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::League));
      return;
    case Competition::ChampionshipGroups:
    case Competition::ChampionshipKnockout:
      // As the league: a stored championship that does not read back as one is set aside and
      // a new one is offered.
      if (ChampionshipStore::ready(&setAside)) {
        if (competition == Competition::ChampionshipGroups) {
          manager->switchScreenWithAni(ChampiosGroupScreen::create());
        } else {
          manager->switchScreenWithAni(ChampionsDirectScreen::create());
        }
        return;
      }
      if (setAside) SeasonNotice::show(SeasonNotice::setAside(true));
      manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::Championship));
      return;
    case Competition::SeasonSetUpChampionship:
      manager->switchScreenWithAni(TableViewListClubScreen::create(ComputerType::Championship));
      return;
  }
}

void MenuScreen::onKeyReleased(eng::KeyCode key, eng::Event* event) {
  if (!mReady || key != eng::KeyCode::Back) return;
  if (app::Application::getInstance()->mDialogs.empty()) {
    showDialogExitGame();
  } else {
    app::Application::getInstance()->dismissAllDialogs();
  }
}

// --- buttons ------------------------------------------------------------------------------

void MenuScreen::btEasyClick() { startQuickMatch(Easy); }
void MenuScreen::btNormalClick() { startQuickMatch(Normal); }
void MenuScreen::btHardClick() { startQuickMatch(Hard); }
void MenuScreen::btExpertClick() { startQuickMatch(Expert); }

void MenuScreen::startQuickMatch(int level) {
  // Off before the switch, so a second tap during the slide cannot open another team selection.
  disableControl();
  Util::playTouchSound();
  mGameType = 0;
  app::Application::getInstance()->switchScreenWithAni(SelectTeamScreen::create(static_cast<Level>(level)));
}

void MenuScreen::btBackClick() {
  if (!mReady) return;
  Util::playTouchSound();
  if (app::Application::getInstance()->mDialogs.empty()) {
    showDialogExitGame();
  } else {
    app::Application::getInstance()->dismissAllDialogs();
  }
}

void MenuScreen::btShareClick() { GameUtil::shareApp(); }

void MenuScreen::btOptionsClick() {
  if (!mReady) return;
  Util::playTouchSound();
  app::Application* manager = app::Application::getInstance();
  if (!manager->mDialogs.empty()) return;
  // The callback runs later, from the dialog, which is why reloadTexts checks that this is still
  // the current screen.
  showDialogOptions([this]() { reloadTexts(); });
}

void MenuScreen::btStatisticsClick() {
  if (!mReady) return;
  Util::playTouchSound();
  app::Application* manager = app::Application::getInstance();
  if (!manager->mDialogs.empty()) return;
  // Only after the checks above: an early return with the controls already off would leave the
  // menu without an answer to taps.
  disableControl();
  manager->switchScreenWithAni(StatisticsScreen::create());
}

void MenuScreen::btPracticeClick() {
  if (!mReady) return;
  disableControl();
  Util::playTouchSound();
  PracticeScreen* practice = PracticeScreen::create(BaseFormationScreen::lineUpOf(1, 0), Res::getImgAvatar(0));
  if (!practice) {
    // The shape file cannot be used: the player is told which, as the team selection tells it.
    Toast::show(app::Application::getInstance(), BasePlayScreen::unusableShapesNotice(), kShapesNoticeTime);
    // No screen change follows on this path, so the controls switched off above have to be given
    // back here.
    enableControl();
    return;
  }
  app::Application::getInstance()->switchScreenWithAni(practice);
}

void MenuScreen::reloadTexts() {
  app::Application* manager = app::Application::getInstance();
  // Captions take their strings when the layer is built, so a new language shows only after a
  // rebuild.
  if (manager->getCurrentScreen() == this) manager->rebuildCurrentLayer();
}

void MenuScreen::setSelectButton(bool selected) {
  for (bool& flag : mEntrySelected) flag = selected;
}

// The first parameter is a node like the rest: onEntryFirstTap passes mBtEasy there. Unused places
// are filled with null.
void MenuScreen::setVisibleForSprite(eng::Node* menu, eng::Node* sprite1, eng::Node* sprite2, eng::Node* sprite3,
                                     eng::Node* sprite4, eng::Node* sprite5, bool visible) {
  for (eng::Node* node : {menu, sprite1, sprite2, sprite3, sprite4, sprite5}) {
    if (node) node->setVisible(visible);
  }
}

// --- animations ---------------------------------------------------------------------------

void MenuScreen::onCreateEniForSprite(eng::Sprite* sprite) {
  if (!sprite) return;
  // A flip still running from an earlier tap would keep scaling from where it stood.
  sprite->stopAllActions();
  // The card starts edge-on and at half size. The sequence first doubles the scale, 0.5 * 2 = 1,
  // while the card is still edge-on, then turns it by 90 from -90 to 0. Both actions are relative,
  // so these start values must be set before every run.
  sprite->setRotation3D(-90, 0, 0);
  sprite->setScale(0.5f);
  sprite->setVisible(true);
  sprite->runAction(eng::Sequence::create({eng::ScaleBy::create(kFlipTime, 2.0f),
                                           eng::RotateBy::create(kFlipTime, 90, 0, 0)}));
}

void MenuScreen::popIn(eng::MenuItemImage* button, void (MenuScreen::*next)()) {
  // A null button ends the chain: `next` is not called either.
  if (!button) return;
  button->setVisible(true);
  auto afterwards = eng::CallFunc::create([this, next]() {
    if (next) (this->*next)();
  });
  button->runAction(eng::Sequence::create({eng::ScaleBy::create(kPopInTime, 5.0f), afterwards}));
}

void MenuScreen::onCreateEniForButtonEasy() { popIn(mBtEasy, &MenuScreen::nextAniForButtonNormal); }
void MenuScreen::nextAniForButtonNormal() { popIn(mBtNormal, &MenuScreen::nextAniForButtonHard); }
void MenuScreen::nextAniForButtonHard() {
  // Expert has no follow-up; Hard, started with it and equally long, is the one that ends the
  // chain and turns the controls on, so that happens once.
  popIn(mBtExpert, nullptr);
  popIn(mBtHard, &MenuScreen::enableControl);
}
