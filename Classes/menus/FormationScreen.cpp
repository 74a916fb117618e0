/*
 * Prepares the face-off for the user's next match in a league or championship season. While the
 * layer is created, the stored season is loaded into mClubs and the user's and the opponent's
 * positions in it are worked out, in that order, because the search for the opponent needs the
 * loaded data. hasMatch then decides between showing the pair with Play and hiding Play. The
 * user's club is side 1, the only side whose formation a touch can step. Play hands the chosen
 * line-ups and both clubs to the match screen of the competition.
 */
#include "menus/FormationScreen.h"

#include <new>

#include "competition/championship/ChampionsLeagueScreen.h"
#include "competition/championship/ChampionshipRules.h"
#include "competition/league/LeagueRules.h"
#include "competition/league/PremierLeagueScreen.h"
#include "competition/SeasonStore.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Touch.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"

namespace {

constexpr const char* kBoldFont = "fonts/UTM HelveBold.ttf";
constexpr float kNameSize = 26.0f;
constexpr float kAvatarScale = 0.8f;
// The sides mirror about x = 600: 200 and 1000 for the avatars, 290 and 910 for the names.
const eng::Vec2 kAvatarSide1(200, 545);
const eng::Vec2 kAvatarSide2(1000, 545);
const eng::Vec2 kNameSide1(290, 180);
const eng::Vec2 kNameSide2(910, 180);

eng::Sprite* avatar(BaseLayer* layer, const std::string& logo, const eng::Vec2& position) {
  eng::Sprite* sprite = eng::Sprite::create(logo);
  sprite->setPosition(position);
  sprite->setScale(kAvatarScale);
  layer->addChild(sprite);
  return sprite;
}

eng::Label* name(BaseLayer* layer, const std::string& text, const eng::Vec2& position) {
  eng::Label* label = eng::Label::createWithTTF(text, kBoldFont, kNameSize);
  // Anchored in the middle, so a name of any length stays centred on its point.
  label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  label->setPosition(position);
  layer->addChild(label);
  return label;
}

}  // namespace

// If memory runs out the result is null, not an exception from new. Otherwise the screen is
// autoreleased, so the caller does not delete it.
FormationScreen* FormationScreen::create(ComputerType competition) {
  auto* screen = new (std::nothrow) FormationScreen(competition);
  if (!screen) return nullptr;
  screen->autorelease();
  return screen;
}

// A competition match takes no level from here (its match screen sets its own).
FormationScreen::FormationScreen(ComputerType competition) : mCompetition(competition) { mLevel = Easy; }

FormationScreen::~FormationScreen() = default;

// --- the layer -------------------------------------------------------------------------------

BaseLayer* FormationScreen::onCreateLayer() {
  // Must come first: it creates the arrows disabled below, the Play button that may be hidden and
  // the headings that showClubs rewrites.
  BaseLayer* layer = BaseFormationScreen::onCreateLayer();
  // The season fixes both clubs. A working arrow would run stepTeam, which puts a team from the
  // avatars table in place of the club shown.
  for (eng::MenuItemImage* arrow : {mBtPreTeam1, mBtNextTeam1, mBtPreTeam2, mBtNextTeam2}) {
    if (arrow) arrow->setEnabled(false);
  }
  if (mCompetition == ComputerType::Championship) {
    loadDataForMatch();
    findMyClub();
  } else {
    loadDataForMatchPre();
    finMyClubPre();
  }
  if (hasMatch()) {
    showClubs(layer, opponent());
    return layer;
  }
  // Nothing left to play: no Play that does nothing, and the last match's two clubs.
  if (mBtPlay) mBtPlay->setVisible(false);
  // btPlayClick records the opponent's id, so a layer created again after the last match can still
  // show that pair. With no such club the result is -1 and the headings keep the base screen's
  // texts.
  const int played = playedOpponentIndex();
  if (played >= 0) showClubs(layer, mClubs.at(static_cast<size_t>(played)));
  return layer;
}

// Uses both clubs without testing them, so a caller must first know that the user's position and
// the opponent's are valid, through hasMatch or playedOpponentIndex. It adds new sprites and
// labels at each call, so it runs once per layer.
void FormationScreen::showClubs(BaseLayer* layer, Club* them) {
  mAvatarTeam1 = avatar(layer, pictureOf(*myClub()), kAvatarSide1);
  mAvatarTeam2 = avatar(layer, pictureOf(*them), kAvatarSide2);
  mLabelNameTeam1 = name(layer, myClub()->mName, kNameSide1);
  mLabelNameTeam2 = name(layer, them->mName, kNameSide2);
  if (mLabelTitleTeam1) mLabelTitleTeam1->setString(myClub()->mName);
  if (mLabelTitleTeam2) mLabelTitleTeam2->setString(them->mName);
}

// Searches by id, not by a remembered position, because mClubs is loaded again with each layer and
// its order may differ by then. The user's own position is skipped, so the result is never the
// user against itself; -1 means there is no pair to show.
int FormationScreen::playedOpponentIndex() const {
  const int count = static_cast<int>(mClubs.size());
  if (mPlayedOpponentId < 0 || mMyClubIndex < 0 || mMyClubIndex >= count) return -1;
  for (int i = 0; i < count; ++i) {
    if (i != mMyClubIndex && mClubs.at(static_cast<size_t>(i))->mId == mPlayedOpponentId) return i;
  }
  return -1;
}

std::string FormationScreen::pictureOf(const ClubRecord& club) const {
  return mCompetition == ComputerType::League ? LeagueRules::pictureShown(club) : club.mLogoFile;
}

void FormationScreen::onLayerCreated() {
  BaseFormationScreen::onLayerCreated();
  // A match started earlier from this screen left its points here. mReady comes last and opens
  // Play and Back again, since btPlayClick cleared it.
  mPositionsTeam1.clear();
  mPositionsTeam2.clear();
  mReady = true;
}

void FormationScreen::onDestroyLayer() { BaseFormationScreen::onDestroyLayer(); }

void FormationScreen::onDestroy() {
  BaseFormationScreen::onDestroy();
  // With no clubs left hasMatch is false, whatever the two indexes still hold.
  mClubs.clear();
}

// An index of -1 stands for not found, and each index is checked against the clubs loaded. With
// four clubs, positions 1 and 3 make a match; 1 and 4, or 1 and 1, do not.
bool FormationScreen::hasMatch() const {
  const int count = static_cast<int>(mClubs.size());
  return mMyClubIndex >= 0 && mMyClubIndex < count && mOpponentIndex >= 0 && mOpponentIndex < count &&
         mMyClubIndex != mOpponentIndex;
}

// --- the season ------------------------------------------------------------------------------

void FormationScreen::loadDataForMatchPre() {
  mClubs.clear();
  // Stays -1 if no club has the user's id, which makes hasMatch false. Clubs are added in slot
  // order, so n is also the position in mClubs.
  mMyClubIndex = -1;
  eng::Store* store = eng::Store::getInstance();
  const int me = store->getIntegerForKey(SeasonStore::kMyIdPre);
  const std::vector<ClubRecord> clubs =
      SeasonStore::readSlots(SeasonStore::kLeagueSlots, LeagueRules::kClubs, SeasonStore::kStandingsFields);
  for (size_t n = 0; n < clubs.size(); ++n) {
    mClubs.pushBack(Club::create(clubs[n]));
    if (clubs[n].mId == me) mMyClubIndex = static_cast<int>(n);
  }
}

void FormationScreen::finMyClubPre() {
  // Needs mMyClubIndex and the size of mClubs, so loadDataForMatchPre must have run.
  const int started = eng::Store::getInstance()->getIntegerForKey(SeasonStore::kCountMatchPre);
  // Wraps within the clubs (the user as the last club meets the first), and after the 38th
  // match there is no opponent: the season is over.
  mOpponentIndex = LeagueRules::opponentIndex(started, mMyClubIndex, static_cast<int>(mClubs.size()));
}

void FormationScreen::loadDataForMatch() {
  mClubs.clear();
  mMyClubIndex = -1;
  const ChampionshipStore::Championship c = ChampionshipStore::read();
  for (const ClubRecord& side : c.sides) mClubs.pushBack(Club::create(side));
  mMyClubIndex = c.userIndex();
  // Keeps the whole record for findMyClub, so the opponent is worked out from the same read as
  // mClubs. Both hold the sides in the same order, and so one index fits either.
  mChampionship = c;
}

void FormationScreen::findMyClub() {
  // Set first, so that an early return means no match and not an opponent left from an earlier
  // layer.
  mOpponentIndex = -1;
  Club* me = myClub();
  if (!me || mCompetition != ComputerType::Championship) return;
  // Marks the user's record with -1 matches, as the line-up always has; nothing relies on the
  // mark (the group search skips the user's own position anyway, and the match counts from the
  // store).
  me->mCountMatch = -1;
  // No opponent once the stage has no match left for the user (six group matches, both legs,
  // the final played) or the user's side is not in the stage: Play is then hidden.
  mOpponentIndex = ChampionshipRules::opponentIndex(mChampionship.roundTable, mChampionship.countMatch,
                                                    mChampionship.finalStarted, mChampionship.sides, mMyClubIndex);
}

// --- touches and Play ------------------------------------------------------------------------

bool FormationScreen::onTouchBegan(eng::Touch* touch, eng::Event*) {
  mTouchBegin = touch->getLocation();
  return true;
}

void FormationScreen::onTouchEnded(eng::Touch* touch, eng::Event*) {
  mTouchEnd = touch->getLocation();
  // Needs mTouchEnd set just before. Side 2 is not offered the touch, as its formation is not the
  // user's to change.
  stepFormationByTouch(1);
}

// Hands over the line-ups as they are now, so btPlayClick fills them first. It must also handle a
// null result.
BaseScreen* FormationScreen::createMatch() {
  if (mCompetition == ComputerType::League) {
    return PremierLeagueScreen::create(mPositionsTeam1, mPositionsTeam2, myClub(), opponent());
  }
  return ChampionsLeagueScreen::create(mPositionsTeam1, mPositionsTeam2, myClub(), opponent());
}

void FormationScreen::btPlayClick() {
  if (!mReady || !hasMatch()) return;
  // Controls go off before the match is built, so that a second tap cannot start another one.
  disableControl();
  Util::playTouchSound();
  // appendChosenLineUps only adds, so leftovers would give a side more than five points.
  mPositionsTeam1.clear();
  mPositionsTeam2.clear();
  appendChosenLineUps();
  BaseScreen* match = createMatch();
  if (!match) {
    eng::log("line-up: no match screen for %s against %s", myClub()->mName.c_str(), opponent()->mName.c_str());
    // Undoes the steps above. mReady is still true at this point, so once the controls are back
    // the user can press Play again.
    mPositionsTeam1.clear();
    mPositionsTeam2.clear();
    enableControl();
    return;
  }
  mReady = false;
  // Stored before the switch, while the opponent's club is still loaded; playedOpponentIndex looks
  // for it later.
  mPlayedOpponentId = opponent()->mId;
  app::Application::getInstance()->switchScreenWithAni(match);
}
