// The game played from launch: the splash, the menu, the team selection and the match,
// driven by taps and the back key on the virtual clock.
#include "MenuFixture.h"
#include "engine/Label.h"
#include "match/PlayWithComScreen.h"
#include "match/PlayWithPlayerScreen.h"
#include "menus/SplashScreen.h"

namespace {

// Adds nothing to MenuFixture but a name to group the tests under. Its SetUp() sets
// MenuScreen::mGameType to 2, so a later 0 or 1 shows that the path under test wrote it.
class LaunchFlowTest : public MenuFixture {};

TEST_F(LaunchFlowTest, SplashForSixSecondsThenTheMenuAloneAndTouchesChangeNothing) {
  application()->startApp(&SplashScreen::create);
  EXPECT_EQ("SplashScreen", stack());
  EXPECT_EQ(1, countLog("audio play \"sound/splash.mp3\" loop=0"));
  runSeconds(1.0);
  // These points belong to menu controls that do not exist yet. A tap remembered or passed on by
  // the splash would show up later as an extra screen, and a back key that was acted on as a
  // dialog.
  tapEntry(0);
  tap(kEasy);
  backKey();
  runSeconds(4.8);  // 5.8 s
  EXPECT_EQ("SplashScreen", stack());
  EXPECT_EQ("", dialogs());
  runSeconds(0.3);  // 6.1 s
  EXPECT_EQ("MenuScreen", stack());
  EXPECT_EQ(1u, application()->getScreens().size());
  // The menu is on the stack as soon as its slide begins; the splash is destroyed only when the
  // slide has ended, so the log is read after a further 0.3 s.
  runSeconds(0.3);
  EXPECT_EQ(1, countLog("endAniFinish")) << "the splash slid out and was destroyed";
  EXPECT_EQ(1, countLog(kShowBanner));
}

// In total 3.0 + 2.0 + 2.5 = 7.5 s pass before the first check, but the 2.0 s in the background
// must not count. If they did, the menu would already be up there; the last 0.6 s brings the
// splash's own time to 6.1 s.
TEST_F(LaunchFlowTest, BackgroundDuringTheSplashDelaysTheMenu) {
  application()->startApp(&SplashScreen::create);
  runSeconds(3.0);
  director()->enterBackground();
  runSeconds(2.0);
  director()->enterForeground();
  runSeconds(2.5);  // 5.5 s of splash time
  EXPECT_EQ("SplashScreen", stack());
  runSeconds(0.6);
  EXPECT_EQ("MenuScreen", stack());
}

struct Difficulty {
  eng::Vec2 button;
  Level level;
};
// googletest finds this through the argument's namespace, so it must stay beside Difficulty;
// otherwise failures print the raw bytes of the parameter.
void PrintTo(const Difficulty& c, std::ostream* os) { *os << "level " << static_cast<int>(c.level); }


class QuickMatchTest : public LaunchFlowTest, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(QuickMatchTest, OnePlayerAndALevelReachTheMatchAgainstTheComputerAtThatLevel) {
  const Difficulty& c = GetParam();
  ASSERT_NE(nullptr, launch());
  tapEntry(0);
  // The controls are off while the level buttons pop in, so an earlier tap on a level would be
  // lost.
  runSeconds(0.7);  // the pop-in
  SelectTeamScreen* teams = openTeamSelection(c.button);
  ASSERT_NE(nullptr, teams) << stack();
  EXPECT_EQ("MenuScreen SelectTeamScreen", stack());
  EXPECT_EQ(c.level, teams->mLevel);
  EXPECT_EQ("Brazil", teams->mLabelTitleTeam1->getString());
  EXPECT_EQ("Canada", teams->mLabelTitleTeam2->getString());
  tap(kPlay);
  runSeconds(0.35);
  // Fatal on purpose: top() returns null for any other screen and the next line dereferences it.
  ASSERT_EQ("MenuScreen SelectTeamScreen PlayWithComScreen", stack());
  EXPECT_EQ(c.level, top<PlayWithComScreen>()->mLevel);
  EXPECT_EQ(0, MenuScreen::mGameType);
}

INSTANTIATE_TEST_SUITE_P(Levels, QuickMatchTest,
                         ::testing::Values(Difficulty{MenuFixture::kEasy, Easy},
                                           Difficulty{MenuFixture::kNormal, Normal},
                                           Difficulty{MenuFixture::kHard, Hard},
                                           Difficulty{MenuFixture::kExpert, Expert}));

// The two-player path has no level button, so the selection is expected to fall back to Normal,
// and the game type to become 1.
TEST_F(LaunchFlowTest, TwoPlayerTakesTwoTapsAndReachesTheTwoPlayerMatch) {
  ASSERT_NE(nullptr, launch());
  tapEntry(1);
  runSeconds(0.5);
  EXPECT_EQ("MenuScreen", stack()) << "the first tap only flips the card";
  tapEntry(1);
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen NetworkMenuScreen", stack()) << "on this device, or a network match";
  tap(kPlayOnThisDevice);
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen NetworkMenuScreen SelectTeamScreen", stack());
  EXPECT_EQ(1, MenuScreen::mGameType);
  EXPECT_EQ(Normal, top<SelectTeamScreen>()->mLevel);
  tap(kPlay);
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen NetworkMenuScreen SelectTeamScreen PlayWithPlayerScreen", stack());
  EXPECT_EQ("W/Brazil.jpg", top<PlayWithPlayerScreen>()->avatar1());
  EXPECT_EQ("L/Canada.jpg", top<PlayWithPlayerScreen>()->avatar2());
}

TEST_F(LaunchFlowTest, BackFromTheTeamSelectionReturnsToTheMenu) {
  struct Case {
    const char* what;
    bool key;
  };
  ASSERT_NE(nullptr, launch());
  // Both ways back run in one launch, so the second round also proves that the menu rebuilt by the
  // first one takes a tap on Easy.
  for (const Case& c : {Case{"back key", true}, Case{"back button", false}}) {
    ASSERT_NE(nullptr, openTeamSelection(kEasy)) << c.what;
    if (c.key) {
      backKey();
    } else {
      tap(kBack);
    }
    runSeconds(0.35);
    EXPECT_EQ("MenuScreen", stack()) << c.what;
    MenuScreen* menu = top<MenuScreen>();
    ASSERT_NE(nullptr, menu) << c.what;
    EXPECT_TRUE(menu->mEntryCards[0]->isVisible() && menu->mDifficultyMenu->isVisible())
        << c.what << ": the rebuilt menu shows card 0 and the buttons";
    EXPECT_TRUE(menu->mReady) << c.what;
  }
}

// The teams pointer is used again after the match because the selection screen stays on the stack
// beneath it; only its layer is rebuilt, which is why the labels are read again through the
// screen.
TEST_F(LaunchFlowTest, LeavingTheMatchShowsTheSameTeamsWithFreshLineUpsAndTheMusicAgain) {
  ASSERT_NE(nullptr, launch());
  SelectTeamScreen* teams = openTeamSelection(kNormal);
  ASSERT_NE(nullptr, teams);
  tap(kPreTeam1);  // Japan
  tap(kPlay);
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen SelectTeamScreen PlayWithComScreen", stack());
  EXPECT_EQ("W/Japan.jpg", top<PlayWithComScreen>()->avatar1());
  EXPECT_EQ(-1, application()->mMenuMusicState) << "the match stops the menu music";
  application()->finishCurrentScreen();  // what the match's end or pause dialog does
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen SelectTeamScreen", stack());
  EXPECT_EQ("Japan", teams->mLabelNameTeam1->getString());
  // Line-ups are dropped on return and filled again by Play: empty here, five positions after the
  // second Play.
  EXPECT_TRUE(teams->mPositionsTeam1.empty());
  // The first start came with the menu, the second after the match had set the state to -1.
  EXPECT_EQ(2, countLog(kMenuMusic)) << "the team selection starts the music again";
  tap(kPlay);
  runSeconds(0.35);
  EXPECT_EQ("MenuScreen SelectTeamScreen PlayWithComScreen", stack()) << "Play works again on the new layer";
  EXPECT_EQ(5u, teams->mPositionsTeam1.size());
}

TEST_F(LaunchFlowTest, BackOnTheMenuAsksExitGameAndYesEndsTheDirector) {
  ASSERT_NE(nullptr, launch());
  backKey();
  ASSERT_EQ("DialogExitGame", dialogs());
  // Lets the dialog finish its pop-in, so that its buttons are at their final place when
  // buttonOf() works out the point.
  runSeconds(0.6);
  tap(buttonOf(application()->mDialogs.front(), 0));
  EXPECT_TRUE(director()->isEnding());
}

// Every sequence of taps below must leave exactly the stack given, one screen per intent.
class NoDoublePushTest;

// One case: a name for failures, the input to play right after launch, and the stack expected once
// everything has settled. The fixture is declared ahead because play takes it by reference while
// the fixture itself needs Burst as its parameter type.
struct Burst {
  const char* what;
  void (*play)(NoDoublePushTest&);
  const char* stack;
};
void PrintTo(const Burst& c, std::ostream* os) { *os << c.what; }


// The fixture's helpers are protected, and the cases are free functions or lambdas outside the
// class, so these public wrappers give them access.
class NoDoublePushTest : public LaunchFlowTest, public ::testing::WithParamInterface<Burst> {
 public:
  void entry(int e) { tapEntry(e); }
  void at(const eng::Vec2& p) { tap(p); }
  void wait(double s) { runSeconds(s); }
  void back() { backKey(); }
};

TEST_P(NoDoublePushTest, OneIntentPushesOneScreen) {
  const Burst& c = GetParam();
  ASSERT_NE(nullptr, launch());
  c.play(*this);
  // Longer than any slide, so a push that was merely delayed would also be seen in the stack.
  runSeconds(1.0);
  EXPECT_EQ(c.stack, stack()) << c.what;
}

// The first tap selects the entry and the second pushes the screen. The third comes in the same
// frame and the last two 0.1 s into the slide; none of these may push anything.
void twoPlayerThenMore(NoDoublePushTest& n) {
  n.entry(1);
  n.entry(1);
  n.entry(1);
  n.wait(0.1);
  n.entry(1);
  n.at(MenuFixture::kEasy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoDoublePushTest,
    ::testing::Values(
        Burst{"2 Player tapped again in the same frame and during the slide", twoPlayerThenMore,
              "MenuScreen NetworkMenuScreen"},
        Burst{"Easy twice in one frame",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.at(MenuFixture::kEasy);
                n.wait(0.1);
                n.at(MenuFixture::kHard);
              },
              "MenuScreen SelectTeamScreen"},
        Burst{"Easy during the pop-in does nothing",
              [](NoDoublePushTest& n) {
                // The pop-in starts with the tap on entry 0. Easy follows at 0.1 s and Normal at
                // 0.4 s, both while the controls are still off.
                n.entry(0);
                n.wait(0.1);
                n.at(MenuFixture::kEasy);
                n.wait(0.3);
                n.at(MenuFixture::kNormal);
              },
              "MenuScreen"},
        Burst{"Play twice, and again during the slide",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.wait(0.35);
                n.at(MenuFixture::kPlay);
                n.at(MenuFixture::kPlay);
                n.wait(0.1);
                n.at(MenuFixture::kPlay);
              },
              "MenuScreen SelectTeamScreen PlayWithComScreen"},
        Burst{"back key while the match slides in",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.wait(0.35);
                n.at(MenuFixture::kPlay);
                n.wait(0.1);
                // The key comes 0.1 s into the slide; it must neither pop the match nor the
                // selection below it.
                n.back();
              },
              "MenuScreen SelectTeamScreen PlayWithComScreen"},
        Burst{"Back button, then the back key during the slide-out",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.wait(0.35);
                n.at(MenuFixture::kBack);
                // The button has already begun the slide-out, so neither this key nor the one 0.1
                // s later may take a second screen off.
                n.back();
                n.wait(0.1);
                n.back();
              },
              "MenuScreen"},
        Burst{"back key twice on the team selection",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.wait(0.35);
                n.back();
                n.back();
              },
              "MenuScreen"},
        Burst{"Easy during the menu's fade-in after coming back",
              [](NoDoublePushTest& n) {
                n.at(MenuFixture::kEasy);
                n.wait(0.35);
                n.back();
                n.wait(0.1);
                n.at(MenuFixture::kEasy);
                // Two taps are needed here: a single one would only select the entry, so it could
                // not show that the fading menu ignores input.
                n.entry(1);
                n.entry(1);
              },
              "MenuScreen"}));

TEST_F(LaunchFlowTest, MenuMusicStartsOnceAndIsNotRestartedWhileItPlays) {
  ASSERT_NE(nullptr, launch());
  EXPECT_EQ(1, countLog(kMenuMusic));
  // 0 stands while the menu music plays; leaving for a match turns it to -1. The team selection
  // alone leaves it running, so coming back finds nothing to start.
  EXPECT_EQ(0, application()->mMenuMusicState);
  openTeamSelection(kEasy);
  backKey();
  runSeconds(0.35);
  ASSERT_EQ("MenuScreen", stack());
  EXPECT_EQ(1, countLog(kMenuMusic)) << "still the first start";
  EXPECT_EQ(1, countLog("audio resumeAll")) << "the menu coming back resumes what was paused";
}

TEST_F(LaunchFlowTest, BannerShowsWithTheMenuAndHidesWhenItIsCovered) {
  ASSERT_NE(nullptr, launch());
  EXPECT_EQ(1, countLog(kShowBanner));
  EXPECT_EQ(0, countLog(kHideBanner));
  // Opening the selection hides the banner once. Returning adds a second show but no further hide,
  // so the two counts end at 2 and 1.
  openTeamSelection(kEasy);
  EXPECT_EQ(1, countLog(kHideBanner)) << "the selection of sides covers the menu";
  backKey();
  runSeconds(0.35);
  EXPECT_EQ(2, countLog(kShowBanner)) << "the menu is back on top";
  EXPECT_EQ(1, countLog(kHideBanner));
}

}  // namespace
