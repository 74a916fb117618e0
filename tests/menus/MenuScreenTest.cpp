// The main menu on its own: hit boxes and their edges, hover, selection and the card flip,
// the difficulty pop-in, the competition routing, sharing and the back rules.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "engine/Label.h"
#include "engine/Texture.h"
#include "engine/Store.h"
#include "framework/DialogExitGame.h"
#include "framework/Toast.h"

namespace {

using Competition = MenuScreen::Competition;

// Turns the enum into text so that a failed comparison prints a screen's name instead of a number.
// There is no default label, which lets compilers warn when an enumerator is added without a name
// here; a value outside the enum gives "?".
const char* competitionName(Competition c) {
  switch (c) {
    case Competition::SeasonSetUpChampionship: return "season set-up (championship)";
    case Competition::ChampionshipGroups: return "championship groups";
    case Competition::ChampionshipKnockout: return "championship knockout";
    case Competition::SeasonSetUpLeague: return "season set-up (league)";
    case Competition::LeagueStandings: return "league standings";
  }
  return "?";
}

// Starts each test on a menu pushed directly, without the six seconds of splash. The helpers
// condense its state into short strings, so one comparison covers all five entries and a failure
// shows the whole picture.
class MenuScreenTest : public MenuFixture {
 protected:
  void SetUp() override {
    // The order matters: the base SetUp() forces English, so the test's own language has to be set
    // after it, and the texts must be loaded before pushMenu() because the menu builds its
    // captions when its layer is created.
    MenuFixture::SetUp();
    Toast::clearQueue();
    director()->setLanguageOverride(language());
    Res::initRes(Res::languageArgument(language()));
    mMenu = pushMenu();
  }
  void TearDown() override {
    // The toast queue is static and outlives a test, so it is emptied on both sides to keep one
    // test's message out of the next.
    Toast::clearQueue();
    MenuFixture::TearDown();
  }

  /// The language the menu is built in, by start-up's rule for the code.
  virtual const char* language() const { return "en"; }

  // One character for each entry, its digit when the card is shown and a dash when not, then the
  // state of the difficulty menu. Card 2 alone gives "--2-- no buttons".
  std::string visibleCards() {
    std::string s;
    for (int i = 0; i < 5; ++i) s += mMenu->mEntryCards[i]->isVisible() ? char('0' + i) : '-';
    return s + (mMenu->mDifficultyMenu->isVisible() ? " buttons" : " no buttons");
  }
  // Same format as visibleCards(), but for the selected flags. The two can differ: the menu opens
  // with card 0 shown and nothing selected, and a moving finger changes cards without selecting.
  std::string selection() {
    std::string s;
    for (int i = 0; i < 5; ++i) s += mMenu->mEntrySelected[i] ? char('0' + i) : '-';
    return s;
  }
  // Touch and keypad are switched separately, so both must be on; with the controls off the menu
  // has no touch listener at all.
  bool controlsOn() { return mMenu->getTouchListener() != nullptr && mMenu->isKeyPadEnabled(); }
  // Null when no toast is up, since the cast passes a null child through.
  const Toast* shownToast() {
    return dynamic_cast<const Toast*>(application()->getChildByTag(Toast::kTag));
  }

  // The screen is handed to the application by pushMenu(); the fixture only looks at it and never
  // deletes it.
  MenuScreen* mMenu = nullptr;
};

TEST_F(MenuScreenTest, ShownWithCardZeroAndTheDifficultyButtonsAndNothingSelected) {
  EXPECT_EQ("0---- buttons", visibleCards());
  EXPECT_EQ("-----", selection());
  EXPECT_TRUE(mMenu->mReady);
  EXPECT_TRUE(controlsOn());
}

/// Labels showing `text` under `node` that are drawn: visible, and every parent visible too.
int shownLabels(eng::Node* node, const std::string& text) {
  // A hidden node ends the search for its whole subtree, so a visible label under a hidden parent
  // is not counted. Opacity is not looked at: a label in the middle of a fade still counts as
  // drawn.
  if (!node->isVisible()) return 0;
  auto* label = dynamic_cast<eng::Label*>(node);
  int n = label && label->getString() == text ? 1 : 0;
  for (eng::Node* child : node->getChildren()) n += shownLabels(child, text);
  return n;
}

// A shown card covers its entry's caption in the list; while the menu's layer fades in (here
// revealed by a screen leaving) the card is see-through, so that caption must not be drawn
// under it, or the two read as "1 Pla1 Player".
TEST_F(MenuScreenTest, ACardsCaptionDoesNotShowThroughItWhileTheMenuFadesIn) {
  EXPECT_EQ(1, shownLabels(mMenu->getLayer(), "1 Player")) << "as the menu opens";
  // Any screen laid over the menu would do; closing it is what makes the menu fade in again.
  BaseScreen* over = SelectTeamScreen::create(Normal);
  over->createAni();
  application()->switchScreenWithAni(over);
  runSeconds(0.6);
  application()->finishCurrentScreen();
  runFrames(3);  // into the 0.25 s fade
  ASSERT_NE(nullptr, mMenu->getLayer());
  // Guards the timing of the test: were the fade already over, the caption count below would prove
  // nothing about it.
  EXPECT_LT(mMenu->getLayer()->getOpacity(), 255) << "still fading in";
  EXPECT_EQ(1, shownLabels(mMenu->getLayer(), "1 Player"));
  // Another entry's card flips in: its caption hides and the first entry's shows again.
  runSeconds(0.5);
  tapEntry(MenuScreen::kEntryTwoPlayers);
  runSeconds(0.5);
  // Now the roles are swapped: "1 Player" is drawn by the list and "2 Player" by its card, still
  // once each.
  EXPECT_EQ(1, shownLabels(mMenu->getLayer(), "1 Player"));
  EXPECT_EQ(1, shownLabels(mMenu->getLayer(), "2 Player"));
}

struct EdgeTap {
  const char* what;
  eng::Vec2 point;
  int entry;  // the entry that counts, -1 none
};
void PrintTo(const EdgeTap& c, std::ostream* os) { *os << c.what; }


class MenuEdgeTest : public MenuScreenTest, public ::testing::WithParamInterface<EdgeTap> {};

// Checks the lookup directly and then the same point as a real tap, so a difference between
// entryAtTouchEnd() and the touch handling would show.
TEST_P(MenuEdgeTest, TouchEndCountsOnlyInsideTheEntrysBox) {
  // Boxes are 340 x 100 around (900, 475), (845, 390), (790, 305), (735, 220), (680, 135);
  // they overlap, and the first entry that counts wins.
  const EdgeTap& c = GetParam();
  EXPECT_EQ(c.entry, mMenu->entryAtTouchEnd(c.point)) << c.what;
  tap(c.point);
  std::string expected = "-----";
  // Writes the digit into its own place: entry 3 turns "-----" into "---3-", the format of
  // selection().
  if (c.entry >= 0) expected[c.entry] = char('0' + c.entry);
  EXPECT_EQ(expected, selection()) << c.what;
  EXPECT_EQ(c.entry >= 0 ? 1 : 0, countLog("audio play \"sound/touch.mp3\"")) << c.what;
}

// Edges follow from centre plus or minus 170 and 50. Entry 0 spans y 425 to 525 and entry 1 spans
// 340 to 440, so (900, 425), which entry 0 refuses, lands in entry 1. The right edge of entry 1 is
// 845 + 170 = 1015 and does not count, while that of entry 4, 680 + 170 = 850, does.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuEdgeTest,
    ::testing::Values(EdgeTap{"centre of entry 0", {900, 475}, 0},
                      EdgeTap{"left edge of entry 0 counts", {730, 475}, 0},
                      EdgeTap{"right edge of entry 0 does not", {1070, 475}, -1},
                      EdgeTap{"top edge of entry 0 does not", {910, 525}, -1},
                      EdgeTap{"bottom edge of entry 0 falls to entry 1", {900, 425}, 1},
                      EdgeTap{"right edge of entry 1 does not", {1015, 390}, -1},
                      EdgeTap{"just inside the right edge of entry 1", {1014.5f, 390}, 1},
                      EdgeTap{"centre of entry 3", {735, 220}, 3},
                      EdgeTap{"right edge of entry 4 counts", {850, 135}, 4},
                      EdgeTap{"bottom edge of entry 4 counts", {680, 85}, 4},
                      EdgeTap{"left edge of entry 4 counts", {510, 135}, 4},
                      EdgeTap{"below entry 4", {680, 84}, -1},
                      EdgeTap{"empty left half", {200, 300}, -1}));

TEST_F(MenuScreenTest, WhileMovingEveryEdgeCountsAndOnlyTheCardsChange) {
  struct Hover {
    eng::Vec2 point;
    const char* cards;
  };
  auto* d = director()->getEventDispatcher();
  // The finger goes down on an empty spot and is never lifted, so every change below comes from
  // movement alone and nothing may become selected.
  d->touchBegan(0, {200, 300});
  // Here (1070, 475), the right edge of entry 0, counts, though it does not when the touch ends.
  // (680, 185) is the top edge of entry 4 but also lies inside entry 3, which spans y 170 to 270,
  // and the lower index wins. The buttons appear only together with card 0, and the last point
  // lies on no entry and hides every card.
  for (const Hover& h : {Hover{{790, 305}, "--2-- no buttons"}, Hover{{1070, 475}, "0---- buttons"},
                         Hover{{680, 185}, "---3- no buttons"}, Hover{{850, 85}, "----4 no buttons"},
                         Hover{{200, 300}, "----- no buttons"}}) {
    d->touchMoved(0, h.point);
    EXPECT_EQ(h.cards, visibleCards()) << "finger at (" << h.point.x << ", " << h.point.y << ")";
    EXPECT_EQ("-----", selection());
  }
}

TEST_F(MenuScreenTest, FirstTapFlipsTheCardInAndAnotherEntryTakesTheSelection) {
  tapEntry(1);
  EXPECT_EQ("-1--- no buttons", visibleCards());
  EXPECT_EQ("-1---", selection());
  eng::Sprite* card = mMenu->mEntryCards[1];
  // Read before any time has run, so these are the values the tap itself sets; 0.25 s later the
  // card must be flat and at full size.
  EXPECT_FLOAT_EQ(-90.0f, card->getRotation3DX()) << "the flip starts edge-on";
  EXPECT_FLOAT_EQ(0.5f, card->getScaleY());
  runSeconds(0.25);
  EXPECT_FLOAT_EQ(0.0f, card->getRotation3DX());
  EXPECT_FLOAT_EQ(1.0f, card->getScaleY());
  tapEntry(2);
  EXPECT_EQ("--2-- no buttons", visibleCards());
  EXPECT_EQ("--2--", selection());
  // A tap that hits no entry clears both the shown card and the selection.
  tap(eng::Vec2(200, 300));
  EXPECT_EQ("----- no buttons", visibleCards());
  EXPECT_EQ("-----", selection());
  EXPECT_EQ("MenuScreen", stack());
}

TEST_F(MenuScreenTest, OnePlayerPopsTheButtonsInOneAfterAnotherWithTheControlsOff) {
  tapEntry(0);
  EXPECT_FALSE(controlsOn());
  struct Step {
    double at;  // s after the tap
    bool easy, normal, hard;  // the expert's button comes with Hard's
  };
  double now = 0;
  for (const Step& s : {Step{0.1, true, false, false}, Step{0.3, true, true, false}, Step{0.5, true, true, true}}) {
    // The steps hold times since the tap, so only the difference is run: 0.1 s, then 0.2 s twice.
    runSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(s.easy, mMenu->mBtEasy->isVisible()) << "at " << s.at << " s";
    EXPECT_EQ(s.normal, mMenu->mBtNormal->isVisible()) << "at " << s.at << " s";
    EXPECT_EQ(s.hard, mMenu->mBtHard->isVisible()) << "at " << s.at << " s";
    EXPECT_EQ(s.hard, mMenu->mBtExpert->isVisible()) << "at " << s.at << " s";
    EXPECT_FALSE(controlsOn()) << "at " << s.at << " s";
  }
  // This makes 0.65 s after the tap, when the last buttons have finished growing and the controls
  // come back.
  runSeconds(0.15);
  EXPECT_TRUE(controlsOn());
  for (eng::MenuItemImage* b : {mMenu->mBtEasy, mMenu->mBtNormal, mMenu->mBtHard, mMenu->mBtExpert}) {
    EXPECT_NEAR(1.0f, b->getScaleX(), 1e-4);
  }
  // Entry 0 has no screen of its own to open; the way on is through a level button.
  tapEntry(0);
  runSeconds(0.5);
  EXPECT_EQ("MenuScreen", stack()) << "a second tap on 1 Player does nothing more";
}

TEST_F(MenuScreenTest, DifficultyButtonsWorkBeforeOnePlayerIsSelected) {
  tap(kHard);
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen SelectTeamScreen", stack());
  EXPECT_EQ(Hard, top<SelectTeamScreen>()->mLevel);
  EXPECT_EQ(0, MenuScreen::mGameType);
}

// Needs no running game, since both routing functions are static. Anything below 1 means the
// set-up. From 1 the league goes to its standings, while the championship tells 1 (groups) from
// higher rounds (knockout).
TEST(MenuRoutingTest, StoredRoundsChooseTheCompetitionScreen) {
  struct Case {
    int stored;
    Competition championship, league;
  };
  const Case cases[] = {
      {-1, Competition::SeasonSetUpChampionship, Competition::SeasonSetUpLeague},
      {0, Competition::SeasonSetUpChampionship, Competition::SeasonSetUpLeague},
      {1, Competition::ChampionshipGroups, Competition::LeagueStandings},
      {2, Competition::ChampionshipKnockout, Competition::LeagueStandings},
      {5, Competition::ChampionshipKnockout, Competition::LeagueStandings},
  };
  // Compared by name, so a failure reads as two screens rather than two numbers.
  for (const Case& c : cases) {
    EXPECT_STREQ(competitionName(c.championship), competitionName(MenuScreen::championshipScreenFor(c.stored)))
        << "RoundTable " << c.stored;
    EXPECT_STREQ(competitionName(c.league), competitionName(MenuScreen::leagueScreenFor(c.stored)))
        << "RoundTablePre " << c.stored;
  }
}

TEST_F(MenuScreenTest, EntriesReadTheStoredRoundsAbsentReadingAsZero) {
  struct Case {
    int entry;
    const char* key;
    int stored;  // -100: key absent
    Competition expected;
  };
  const Case cases[] = {
      {2, "RoundTable", -100, Competition::SeasonSetUpChampionship},
      {2, "RoundTable", 1, Competition::ChampionshipGroups},
      {2, "RoundTable", 3, Competition::ChampionshipKnockout},
      {3, "RoundTablePre", -100, Competition::SeasonSetUpLeague},
      {3, "RoundTablePre", 4, Competition::LeagueStandings},
  };
  for (const Case& c : cases) {
    eng::Store* store = eng::Store::getInstance();
    // The marker -100 is never written to the store: the key is removed instead, which also clears
    // a value left by an earlier row.
    if (c.stored == -100) {
      store->deleteKey(c.key);
    } else {
      store->setIntegerForKey(c.key, c.stored);
    }
    // The same menu object answers for every row, so the round has to be read from the store at
    // each call.
    EXPECT_STREQ(competitionName(c.expected), competitionName(mMenu->competitionOfEntry(c.entry)))
        << c.key << " " << c.stored;
  }
}

struct CompetitionEntry {
  int entry;
  const char* language;
  const char* stack;  // with nothing stored: the set-up of that competition
};
void PrintTo(const CompetitionEntry& c, std::ostream* os) { *os << "entry " << c.entry << " in " << c.language; }

class CompetitionEntryTest : public MenuScreenTest, public ::testing::WithParamInterface<CompetitionEntry> {
 protected:
  // Called from SetUp(), when the object is fully constructed and the parameter is already
  // available.
  const char* language() const override { return GetParam().language; }
};

TEST_P(CompetitionEntryTest, SecondTapSwitchesTheControlsOffFirstAndOpensTheCompetitionOnce) {
  const CompetitionEntry& c = GetParam();
  // Set to the two-player value first, so the 0 expected below can only come from the second tap.
  MenuScreen::mGameType = 1;
  tapEntry(c.entry);
  runSeconds(0.3);
  tapEntry(c.entry);
  // Checked before any frame has run: the controls must go off within the tap itself, or another
  // tap in the same frame could push a second screen.
  EXPECT_FALSE(controlsOn()) << "entry " << c.entry;
  EXPECT_EQ(0, MenuScreen::mGameType);
  EXPECT_EQ(nullptr, shownToast()) << "no message: the competition opens";
  // More taps during the slide push nothing more.
  tapEntry(c.entry);
  tapEntry(c.entry);
  runSeconds(0.6);
  EXPECT_EQ(c.stack, stack());
}

INSTANTIATE_TEST_SUITE_P(Cases, CompetitionEntryTest,
                         ::testing::Values(CompetitionEntry{2, "en", "MenuScreen TableViewListClubScreen"},
                                           CompetitionEntry{3, "en", "MenuScreen TableViewListClubScreen"},
                                           CompetitionEntry{2, "vi", "MenuScreen TableViewListClubScreen"},
                                           CompetitionEntry{3, "vi", "MenuScreen TableViewListClubScreen"}));

// The host bridge logs its calls in these tests, so sharing is seen as a log line. The first tap
// only selects the entry, and after the second the menu is still the only screen.
TEST_F(MenuScreenTest, ShareEntrySharesTheAppOnTheSecondTapOnly) {
  const std::string share = "host call com.zador.brimzel.BrimzelActivity.share (Ljava/lang/String;)V \"Brimzel 2016\"";
  tapEntry(4);
  EXPECT_EQ(0, countLog(share));
  tapEntry(4);
  EXPECT_EQ(1, countLog(share));
  EXPECT_EQ("MenuScreen", stack());
}

TEST_F(MenuScreenTest, BackKeyAsksToExitAndNoGivesTheMenuBack) {
  backKey();
  ASSERT_EQ("DialogExitGame", dialogs());
  EXPECT_FALSE(controlsOn());
  // Waits out the pop-in so the button is tapped where it finally rests.
  runSeconds(0.6);
  tap(buttonOf(application()->mDialogs.front(), 1));  // no
  EXPECT_EQ("", dialogs());
  EXPECT_TRUE(controlsOn());
  EXPECT_FALSE(director()->isEnding());
}

TEST_F(MenuScreenTest, BackButtonAsksToExitAndYesEndsTheGame) {
  tap(kBack);
  ASSERT_EQ("DialogExitGame", dialogs());
  // The on-screen button plays the touch sound when it opens the question.
  EXPECT_EQ(1, countLog("audio play \"sound/touch.mp3\""));
  runSeconds(0.6);
  tap(buttonOf(application()->mDialogs.front(), 0));  // yes
  EXPECT_TRUE(director()->isEnding());
}

TEST_F(MenuScreenTest, BackWithDialogsOpenDismissesThemAllInsteadOfAsking) {
  struct Case {
    const char* what;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"back key", [this]() { backKey(); }},  // through the dispatcher, as the player presses it
      {"back key handler", [this]() { mMenu->onKeyReleased(eng::KeyCode::Back, nullptr); }},
      {"back button", [this]() { mMenu->btBackClick(); }},
  };
  for (const Case& c : cases) {
    // Two questions are stacked on purpose; closing only the top one would leave the other on the
    // list.
    mMenu->showDialogExitGame();
    mMenu->showDialogExitGame();
    ASSERT_EQ("DialogExitGame DialogExitGame", dialogs());
    // Each press has to clear both dialogs and restore the controls, which also leaves a clean
    // start for the next way of going back.
    c.press();
    EXPECT_EQ("", dialogs()) << c.what;
    EXPECT_TRUE(controlsOn()) << c.what;
  }
}

TEST_F(MenuScreenTest, ASecondBackKeyClosesTheExitQuestionInsteadOfAskingAgain) {
  // In both rounds the second key must close the question without ending the game, even 0.1 s
  // after it opened, when the dialog is still moving.
  for (double wait : {0.1, 0.6}) {  // during the dialog's pop-in and once it is up
    SCOPED_TRACE(testing::Message() << "second key after " << wait << " s");
    backKey();
    ASSERT_EQ("DialogExitGame", dialogs());
    runSeconds(wait);
    backKey();
    EXPECT_EQ("", dialogs());
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(director()->isEnding());
    runSeconds(0.6);
  }
  backKey();
  EXPECT_EQ("DialogExitGame", dialogs()) << "with the dialog gone the back key asks again";
}

TEST_F(MenuScreenTest, BackDoesNothingBeforeTheLayerIsCreated) {
  // Only create() is called: this menu gets no createAni() and is not put on the stack, so both
  // ways back must cope with a missing layer and open no dialog.
  MenuScreen* fresh = MenuScreen::create();
  fresh->onKeyReleased(eng::KeyCode::Back, nullptr);
  fresh->btBackClick();
  EXPECT_EQ("", dialogs());
}

// The card picture is one gradient from end to end along every row of the caption's band; the
// ball emblem in its corner breaks that. So under a caption that covers nothing, each row of the
// picture matches its own middle pixel.
class CardCaptionTest : public MenuScreenTest, public ::testing::WithParamInterface<const char*> {
 protected:
  const char* language() const override { return GetParam(); }
};

TEST_P(CardCaptionTest, CaptionsFitTheirCardWithoutCoveringItsEmblem) {
  const char* language = GetParam();
  // Compares each of the four bytes on its own, so the order of the channels does not matter. A
  // step of 12 is tolerated: 0x80 against 0x8C passes, 0x80 against 0x8D counts as different.
  auto differs = [](Uint32 a, Uint32 b) {
    for (int shift = 0; shift < 32; shift += 8) {
      if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 12) return true;
    }
    return false;
  };
  for (int i = 0; i < MenuScreen::kEntryCount; ++i) {
    eng::Sprite* sprite = mMenu->mEntryCards[i];
    ASSERT_NE(nullptr, sprite->getTexture());
    const SDL_Surface* card = sprite->getTexture()->getSurface();  // the card's picture as loaded
    ASSERT_NE(nullptr, card);
    // Reads a pixel as one 32-bit value, so the picture must have four bytes per pixel. The row is
    // found in bytes through the pitch, which may be wider than the visible row, and only then
    // indexed by x. Nothing is range-checked here; the assertion on the box below has to come
    // first.
    auto pixel = [card](int x, int y) {
      return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(card->pixels) + y * card->pitch)[x];
    };
    // The caption has to be the only child, or front() might pick something else.
    ASSERT_EQ(1u, sprite->getChildren().size());
    auto* caption = dynamic_cast<eng::Label*>(sprite->getChildren().front());
    ASSERT_NE(nullptr, caption);
    // The caption's box in the picture's pixels (from the top-left; the card is drawn 1:1).
    const float w = caption->getContentSize().width * caption->getScaleX();
    const float h = caption->getContentSize().height * caption->getScaleY();
    const eng::Vec2 at = caption->getPosition();  // bottom centre, y up
    // Rounded outwards so that partly covered pixels belong to the box: centre 170 and width 101.5
    // give 119.25 to 220.75, hence 119 to 221.
    const int left = int(std::floor(at.x - w / 2)), right = int(std::ceil(at.x + w / 2));
    // Turns y-up into rows from the top. On a card 100 high, a caption 30 high standing at y 10
    // takes rows 60 to 90.
    const int top = int(std::floor(static_cast<float>(card->h) - (at.y + h))),
              bottom = int(std::ceil(static_cast<float>(card->h) - at.y));
    const std::string what = std::string(language) + " card " + std::to_string(i) + " \"" + caption->getString() + "\"";
    // Must stop the test on failure, since the loops below would otherwise read outside the
    // picture.
    ASSERT_TRUE(left >= 0 && right <= card->w && top >= 0 && bottom <= card->h) << what << " leaves its card";
    int covered = 0;
    for (int y = top; y < bottom; ++y) {
      // The reference is the middle pixel of the same row, so a gradient running from row to row
      // does not count as a difference. Each differing pixel adds one.
      for (int x = left; x < right; ++x) covered += differs(pixel(x, y), pixel(card->w / 2, y));
    }
    EXPECT_EQ(0, covered) << what << " covers " << covered << " pixels of the card's emblem or edge (box x "
                          << left << ".." << right << ", y " << top << ".." << bottom << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, CardCaptionTest, ::testing::Values("en", "vi"));

}  // namespace

namespace {

class MenuOptionsTest : public MenuFixture {};

TEST_F(MenuOptionsTest, TheGearOpensTheOptionsWhereNoEntryIsAndALanguageChangeRebuildsTheMenuBelow) {
  MenuScreen* menu = pushMenu();
  // Right of entry 0, whose box ends at x 1070, and above its top at y 525.
  const eng::Vec2 gear(1150, 670);
  EXPECT_EQ(MenuScreen::kNoEntry, menu->entryUnderFinger(gear)) << "the gear sits outside every entry";
  tap(gear);
  ASSERT_EQ("DialogOptions", dialogs());
  // Kept only to compare addresses; the layer behind it is replaced by the reload and must not be
  // used afterwards.
  BaseLayer* before = menu->getLayer();
  // Called directly, without pressing anything in the dialog. A rebuilt layer could easily bring
  // the touch listener back, and taps meant for the open dialog would then reach the menu too, so
  // the listener must still be null.
  menu->reloadTexts();
  EXPECT_NE(before, menu->getLayer()) << "a new layer, in the new language";
  EXPECT_EQ(nullptr, menu->getTouchListener()) << "the menu stays off below the open dialog";
  EXPECT_EQ("DialogOptions", dialogs());
}

}  // namespace
