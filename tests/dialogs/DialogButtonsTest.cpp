// What the five dialogs' buttons do to the screen stack, the app and the sounds, per match
// kind, and the end-of-match result they show.
#include "DialogTestSupport.h"
#include "engine/Director.h"
#include "framework/DialogEndGame.h"
#include "framework/DialogExitGame.h"
#include "framework/DialogFinishGame.h"
#include "framework/DialogNotify.h"
#include "framework/DialogPauseGame.h"

namespace dialogs {
namespace {

// Adds nothing to DialogFixture; it gives the tests without parameters a suite of their own. They
// open a dialog on a screen or create it directly, then read the effect from the stacks, the touch
// sound count and the log.
class DialogButtonsTest : public DialogFixture {};

// One press of one button: `open` shows the dialog on the top screen, `button` is the canvas point
// to tap, and `screensFinished` is how many screens must be gone afterwards.
struct ButtonCase {
  const char* name;
  std::function<void(BaseScreen*)> open;
  eng::Vec2 button;
  size_t screensFinished;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ButtonCase; without it a failure would print the struct as raw bytes.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

// The number passed to the pause and end-of-match dialogs is the match kind. Kinds 1 and 2 finish
// one screen, while 3 and 4 finish two. No finishes none, whatever the kind.
const ButtonCase kButtonCases[] = {
    {"PauseYesQuickMatch", [](BaseScreen* s) { s->showDialogPauseGame("Play again?", 1); }, kPopupYes, 1},
    {"PauseYesTwoPlayers", [](BaseScreen* s) { s->showDialogPauseGame("Play again?", 2); }, kPopupYes, 1},
    {"PauseYesChampionship", [](BaseScreen* s) { s->showDialogPauseGame("x", 3); }, kPopupYes, 2},
    {"PauseYesLeague", [](BaseScreen* s) { s->showDialogPauseGame("x", 4); }, kPopupYes, 2},
    {"PauseNoQuickMatch", [](BaseScreen* s) { s->showDialogPauseGame("Play again?", 1); }, kPopupNo, 0},
    {"PauseNoLeague", [](BaseScreen* s) { s->showDialogPauseGame("x", 4); }, kPopupNo, 0},
    {"NotifyYes", [](BaseScreen* s) { s->showDialogNotify("Good bye!"); }, kNotifyYes, 1},
    {"EndOfQuickMatch", [](BaseScreen* s) { s->showDialogEndGame(1); }, kEndGameContinue, 1},
    {"EndOfTwoPlayerMatch", [](BaseScreen* s) { s->showDialogEndGame(2); }, kEndGameContinue, 1},
    {"EndOfChampionshipMatch", [](BaseScreen* s) { s->showDialogEndGame(3); }, kEndGameContinue, 2},
    {"EndOfLeagueMatch", [](BaseScreen* s) { s->showDialogEndGame(4); }, kEndGameContinue, 2},
    {"ExitNo", [](BaseScreen* s) { s->showDialogExitGame(); }, kPopupNo, 0},
    {"FinishContinue", [](BaseScreen* s) { s->showDialogFinishGame(2); }, kFinishContinue, 0},
};

// DialogFixture already brings the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would add a second Test base.
class DialogButtonTest : public DialogFixture, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(DialogButtonTest, FinishesTheScreensItShouldWithOneTouchSound) {
  const ButtonCase& c = GetParam();
  // Four screens leave at least two after the cases that finish two, so finishing one too many
  // shows up in the count instead of emptying the stack.
  auto screens = pushScreens(4);
  c.open(screens.back());
  // Buttons do not react until the pop-in is over, so the wait goes slightly past it.
  runSeconds(kPopIn + 0.05);
  // Taken after the dialog is open, so that only sounds caused by the tap are counted.
  const int soundsBefore = touchSounds();
  tap(c.button.x, c.button.y);
  EXPECT_EQ(4 - c.screensFinished, screenCount()) << "screens left";
  EXPECT_EQ(0u, dialogCount()) << "the dialog closes";
  EXPECT_EQ(1, touchSounds() - soundsBefore) << "touch sounds";
  // Closing screens must not end the app; that is left to Yes in the exit dialog, tested below.
  EXPECT_FALSE(director()->isEnding());
  // The button worked once: a second tap on the same place reaches nothing of the dialog.
  tap(c.button.x, c.button.y);
  EXPECT_EQ(4 - c.screensFinished, screenCount()) << "screens left after a second tap";
}

INSTANTIATE_TEST_SUITE_P(Buttons, DialogButtonTest, ::testing::ValuesIn(kButtonCases),
                         [](const ::testing::TestParamInfo<ButtonCase>& testCase) { return testCase.param.name; });

// Yes here is the exception to the one-touch-sound rule of the table above: the dialog closes and
// the director starts ending, but the sound count stays where it was. No in the same dialog does
// sound.
TEST_F(DialogButtonsTest, ExitYesEndsTheDirectorWithoutASound) {
  pushScreens(1);
  application()->mCurrentScreen->showDialogExitGame();
  runSeconds(kPopIn + 0.05);
  const int soundsBefore = touchSounds();
  tap(kPopupYes.x, kPopupYes.y);
  EXPECT_TRUE(director()->isEnding());
  EXPECT_EQ(0u, dialogCount());
  EXPECT_EQ(soundsBefore, touchSounds());
}

// Taps the same point on both sides of the end of the pop-in: 0.1 s before it the tap must be
// ignored, and 0.05 s after it the tap must close the dialog and finish one of the two screens.
TEST_F(DialogButtonsTest, ButtonsWaitForThePopIn) {
  pushScreens(2);
  application()->mCurrentScreen->showDialogPauseGame("Play again?", 1);
  runSeconds(kPopIn - 0.1);
  tap(kPopupYes.x, kPopupYes.y);
  EXPECT_EQ(1u, dialogCount()) << "0.4 s into the pop-in";
  runSeconds(0.15);
  tap(kPopupYes.x, kPopupYes.y);
  EXPECT_EQ(0u, dialogCount()) << "after the pop-in";
  EXPECT_EQ(1u, screenCount());
}

// `goals1` and `goals2` are used only when `withMatch` is set; `text` is the complete label,
// spaces included.
struct ScoreCase {
  const char* name;
  bool withMatch;
  int goals1, goals2;
  const char* text;
};

void PrintTo(const ScoreCase& c, std::ostream* os) { *os << c.name; }

class EndOfMatchScoreTest : public DialogFixture, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(EndOfMatchScoreTest, ShowsTheGoalsWithFiveSpacesEachSideOfTheColon) {
  const ScoreCase& c = GetParam();
  // Without a match there is nothing to read goals or names from, and the dialog must still be
  // created, showing 0 : 0.
  if (c.withMatch) fakeMatch(c.goals1, c.goals2);
  DialogEndGame* dialog = DialogEndGame::create(1);
  ASSERT_NE(nullptr, dialog);
  // The lookup takes the whole string, so a wrong number of spaces round the colon fails here as a
  // missing label.
  eng::Label* score = findLabel(dialog, c.text);
  ASSERT_NE(nullptr, score) << "expected a label \"" << c.text << "\"";
  EXPECT_FLOAT_EQ(42.0f, score->getFontSize());
  EXPECT_EQ(eng::Vec2(600, 350), score->getPosition());
  eng::Label* name1 = findLabel(dialog, "Brazil");
  eng::Label* name2 = findLabel(dialog, "Argentina");
  // Names must be present exactly when there is a match. These are EXPECTs on possibly null
  // labels, hence the guard before the positions are read.
  EXPECT_EQ(c.withMatch, name1 != nullptr) << "side 1's name";
  EXPECT_EQ(c.withMatch, name2 != nullptr) << "side 2's name";
  if (name1 && name2) {
    EXPECT_EQ(eng::Vec2(350, 230), name1->getPosition());
    EXPECT_EQ(eng::Vec2(850, 230), name2->getPosition());
  }
  EXPECT_EQ(0, countLog("missing asset"));
}

INSTANTIATE_TEST_SUITE_P(Scores, EndOfMatchScoreTest,
                         ::testing::Values(ScoreCase{"NoMatchScreen", false, 0, 0, "0     :     0"},
                                           ScoreCase{"Goalless", true, 0, 0, "0     :     0"},
                                           ScoreCase{"HomeWin", true, 3, 1, "3     :     1"},
                                           ScoreCase{"AwayWin", true, 2, 3, "2     :     3"}),
                         [](const ::testing::TestParamInfo<ScoreCase>& testCase) { return testCase.param.name; });

// A state of -1 means the menu music is not playing and 0 that it is. The first dialog finds -1,
// stops other audio, starts the loop and sets 0; the second finds 0 and must leave the audio
// untouched.
TEST_F(DialogButtonsTest, EndOfMatchStartsTheMenuMusicOnlyWhenNoneIsPlaying) {
  application()->mMenuMusicState = -1;
  clearLog();
  DialogEndGame::create(2);
  EXPECT_EQ(1, countLog("audio stopAll"));
  EXPECT_EQ(1, countLog("audio play \"sound/menu_sound.mp3\" loop=1 volume=1.00"));
  EXPECT_EQ(0, application()->mMenuMusicState);

  // Emptying the log makes the counts below those of the second dialog alone.
  clearLog();
  DialogEndGame::create(2);
  EXPECT_EQ(0, countLog("audio stopAll")) << "music already playing is left alone";
  EXPECT_EQ(0, countLog("audio play"));
  EXPECT_EQ(0, application()->mMenuMusicState);
}

TEST_F(DialogButtonsTest, EndOfMatchAsksForOneAdvertisementBeforeItOpens) {
  std::vector<size_t> dialogsAtCall;
  eng::HostBridge::registerMethod("com.zador.brimzel.BrimzelActivity", "showAd", "()V",
                                  [&](const std::vector<eng::HostBridge::Arg>&) {
                                    // Notes how many dialogs are open at the moment of the call: 0
                                    // means the request came before the dialog was pushed, 1 would
                                    // mean after.
                                    dialogsAtCall.push_back(dialogCount());
                                  });
  pushScreens(2);
  application()->mCurrentScreen->showDialogEndGame(1);
  runSeconds(kPopIn + 0.05);
  // Continue closes the first dialog and finishes one of the two screens. The second end of match
  // therefore starts again from no dialogs, with a screen left to open on.
  tap(kEndGameContinue.x, kEndGameContinue.y);
  application()->mCurrentScreen->showDialogEndGame(2);
  // An ASSERT, because the two elements are read right after it.
  ASSERT_EQ(2u, dialogsAtCall.size()) << "one advertisement per end of match";
  EXPECT_EQ(0u, dialogsAtCall[0]) << "asked before the dialog is on the stack";
  EXPECT_EQ(0u, dialogsAtCall[1]);
}

struct FinishCase {
  const char* name;
  int kind;
  const char* text;
};

void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class FinishDialogLookTest : public DialogFixture, public ::testing::WithParamInterface<FinishCase> {};

// Checks the look of a freshly created finish dialog and its change of music. The music state
// starts at 0 so that the switch to -1 can be seen.
TEST_P(FinishDialogLookTest, TextAndMusicFollowTheKind) {
  const FinishCase& c = GetParam();
  application()->mMenuMusicState = 0;
  clearLog();
  DialogFinishGame* dialog = DialogFinishGame::create(c.kind);
  ASSERT_NE(nullptr, dialog);
  eng::Label* text = findLabel(dialog, c.text);
  ASSERT_NE(nullptr, text) << "expected the text \"" << c.text << "\"";
  EXPECT_FLOAT_EQ(600, text->getPositionX()) << "under the trophy";
  // The label's lower edge is its centre minus half its scaled height. It must not drop below 132,
  // which is 99 plus half the button height of 66.
  EXPECT_GE(text->getPositionY() - text->getContentSize().height * text->getScale() / 2, 99 + 66 / 2)
      << "above Continue";
  eng::Label* caption = findLabel(dialog, "Share");
  ASSERT_NE(nullptr, caption);
  // Works out to about (126.7, 45).
  EXPECT_EQ(eng::Vec2(2 * 190.0f / 3, 66 / 2 + 12), caption->getPosition()) << "in the share button's space";
  EXPECT_EQ(1, countLog("audio stopAll"));
  EXPECT_EQ(1, countLog("audio play \"sound/finish_cup.mp3\" loop=1 volume=1.00"));
  // The cup music replaces the menu music, so the state has to say that the menu music is off;
  // otherwise a later end-of-match dialog would take it as playing and not start it.
  EXPECT_EQ(-1, application()->mMenuMusicState);
  EXPECT_EQ(eng::Size(1200, 720), dialog->getContentSize());
  EXPECT_EQ(0, countLog("missing asset"));
}

// Kinds 1 and 3 share the goodbye, and 2 and 5 the champion's text.
INSTANTIATE_TEST_SUITE_P(Kinds, FinishDialogLookTest,
                         ::testing::Values(FinishCase{"KnockedOut", 1, "Good bye! See you in new season."},
                                           FinishCase{"WorldChampion", 2, "You are champion!"},
                                           FinishCase{"LostTheFinal", 3, "Good bye! See you in new season."},
                                           FinishCase{"LeagueChampion", 5, "You are champion!"}),
                         [](const ::testing::TestParamInfo<FinishCase>& testCase) { return testCase.param.name; });

/// The first label anywhere under `node`.
eng::Label* firstLabel(eng::Node* node) {
  // Depth first, the node itself before its children and the children in their stored order, so
  // with several labels the outcome depends on how the tree was built.
  if (auto* label = dynamic_cast<eng::Label*>(node)) return label;
  for (eng::Node* child : node->getChildren()) {
    if (eng::Label* found = firstLabel(child)) return found;
  }
  // Null tells the caller that this branch has no label, and the search goes on with the next
  // sibling.
  return nullptr;
}

// The give-up question wraps to half the popup's width; the score in it ("0 - 4") stays on one
// line, so it reads "You will lose" / "0 - 4 if exit !" rather than "You will lose 0 -" / "4 if
// exit !".
TEST_F(DialogButtonsTest, TheGiveUpQuestionKeepsItsScoreOnOneLineInBothLanguages) {
  // 1 loads the English strings and 0 the Vietnamese ones. The resources are shared between tests,
  // so English is put back after the loop.
  for (int english : {1, 0}) {
    Res::initRes(english);
    const std::string question = Res::getString(Text::LoseIfExit);
    DialogPauseGame* dialog = DialogPauseGame::create(question, 4);
    ASSERT_NE(nullptr, dialog);
    eng::Label* label = firstLabel(dialog);
    ASSERT_NE(nullptr, label);
    std::string held = question;
    // Swaps the five characters of "0 - 4" for the same text with no-break spaces. Both languages
    // must contain exactly "0 - 4", as replace() throws when find() comes back empty-handed.
    held.replace(held.find("0 - 4"), 5, "0\u00a0-\u00a04");
    EXPECT_EQ(held, label->getString()) << "the score held together by no-break spaces";
    // A single character in the question's font and size gives the height of one line, so the
    // division below turns the label's height into a number of lines.
    auto* oneLine = eng::Label::createWithTTF("0", "fonts/UTM Helve.ttf", 34);
    const float lines = label->getContentSize().height / oneLine->getContentSize().height;
    // Half a line of tolerance absorbs spacing between lines but still tells two lines from one or
    // three.
    EXPECT_NEAR(2.0f, lines, 0.5f) << question << ": two lines";
    // The no-break spaces belong to the label only; the dialog's own message keeps its plain
    // spaces.
    EXPECT_EQ(question, dialog->mMessage) << "the message itself is kept as given";
  }
  Res::initRes(1);
}

/// Whether a canvas point lies inside the gold rim of the finish dialog's stage ("bg_lost.jpg":
/// an ellipse centred at (600, 120), half-axes 360 and 79, its rim 3 units wide).
bool insideTheRim(float x, float y) {
  // 358.5 is the half-axis of 360 less half the 3-unit rim, and 0.22 flattens it to about 78.9
  // vertically. Point (900, 120) gives 0.70 and is inside; (900, 170) gives 0.70 + 0.40 = 1.10 and
  // is outside.
  const float dx = (x - 600) / 358.5f;
  const float dy = (y - 120) / (0.22f * 358.5f);
  return dx * dx + dy * dy < 1.0f;
}

struct StageCase {
  const char* name;
  int english;  // Res::initRes's argument
  int kind;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class FinishTextOnStageTest : public DialogFixture, public ::testing::WithParamInterface<StageCase> {
 protected:
  // Restoring English here rather than at the end of the test body means it also happens when an
  // ASSERT leaves the test early.
  void TearDown() override {
    Res::initRes(1);
    DialogFixture::TearDown();
  }
};

// The text stands on the stage above the buttons: its box, corners and all, inside the gold rim
// (the Vietnamese goodbye crossed it, the English one touched it), and still large enough to read.
TEST_P(FinishTextOnStageTest, StaysInsideTheGoldRimAboveTheButtons) {
  const StageCase& c = GetParam();
  Res::initRes(c.english);
  DialogFinishGame* dialog = DialogFinishGame::create(c.kind);
  ASSERT_NE(nullptr, dialog);
  // Kinds 2 and 5 are the wins; the others say goodbye. The words are looked up after initRes(),
  // so they are in the language of the case.
  const std::string words = Res::getString(c.kind == 2 || c.kind == 5 ? Text::YouAreChampion : Text::GoodBye);
  eng::Label* text = findLabel(dialog, words);
  ASSERT_NE(nullptr, text) << words;
  // The content size does not include the scale, so it is multiplied in to get the size as drawn.
  const float halfWidth = text->getContentSize().width * text->getScale() / 2;
  const float halfHeight = text->getContentSize().height * text->getScale() / 2;
  const eng::Vec2 at = text->getPosition();
  // Four corners are enough: an ellipse is convex, so when they lie inside it the whole box does.
  for (float x : {at.x - halfWidth, at.x + halfWidth}) {
    for (float y : {at.y - halfHeight, at.y + halfHeight}) {
      EXPECT_TRUE(insideTheRim(x, y)) << words << ": corner (" << x << ", " << y << ")";
    }
  }
  EXPECT_GE(at.y - halfHeight, 99 + 66 / 2) << "above the buttons";
  // Sets a floor on shrinking, so the text cannot be made to fit the rim simply by becoming tiny.
  EXPECT_GE(text->getScale(), 0.7f) << "large enough to read";
}

// Each language gets one goodbye and one champion's text, as the length of the words decides
// whether the box fits.
INSTANTIATE_TEST_SUITE_P(Languages, FinishTextOnStageTest,
                         ::testing::Values(StageCase{"EnglishGoodBye", 1, 1}, StageCase{"EnglishChampion", 1, 2},
                                           StageCase{"VietnameseGoodBye", 0, 3},
                                           StageCase{"VietnameseChampion", 0, 5}),
                         [](const ::testing::TestParamInfo<StageCase>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace dialogs
