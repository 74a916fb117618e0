// Dialogs on the manager's stack: covering and uncovering, the pop-in during which buttons
// are dead, the dim cover and the control calls the screen below gets.
#include "DialogTestSupport.h"
#include "framework/DialogNotify.h"
#include "framework/DialogPauseGame.h"

namespace dialogs {
namespace {

// Opens one or two dialogs over recording screens and checks, between steps, who may react: only
// the top dialog takes taps, and the current screen has control only while no dialog is open.
// Dialogs are closed by a tap or directly by dismiss, and the tests then look at the two stacks,
// the number of dim covers and the screen's recorded calls. Some steps fall inside the pop-in on
// purpose, so the run times matter.
class DialogStackTest : public DialogFixture {};

TEST_F(DialogStackTest, LowerDialogButtonsAreDeadUntilTheUpperOneGoes) {
  auto screens = pushScreens(2);
  screens.back()->showDialogPauseGame("Play again?", 1);
  runSeconds(kPopIn + 0.05);
  BaseDialog* pause = topDialog();
  screens.back()->showDialogNotify("Good bye! See you in new season.");
  runSeconds(kPopIn + 0.05);
  BaseDialog* notify = topDialog();
  ASSERT_NE(pause, notify);

  // The notify popup has no button where the pause popup's yes and no are.
  const int soundsBefore = touchSounds();
  // The covered dialog's no would close a dialog and its yes would also finish a screen, so both
  // counts are checked after each tap.
  for (const eng::Vec2& lowerButton : {kPopupNo, kPopupYes}) {
    tap(lowerButton.x, lowerButton.y);
    runFrames(2);
    EXPECT_EQ(2u, dialogCount()) << "tap at " << lowerButton.x << "," << lowerButton.y;
    EXPECT_EQ(2u, screenCount()) << "tap at " << lowerButton.x << "," << lowerButton.y;
  }
  EXPECT_EQ(soundsBefore, touchSounds()) << "no button of the covered dialog may click";

  notify->dismiss();
  ASSERT_EQ(1u, dialogCount());
  EXPECT_EQ(pause, topDialog());
  // At once, not after another pop-in.
  tap(kPopupNo.x, kPopupNo.y);
  EXPECT_EQ(0u, dialogCount()) << "the uncovered pause dialog's no closes it";
  EXPECT_EQ(2u, screenCount());
}

TEST_F(DialogStackTest, DismissDuringPopInNeverActivatesAndLeavesNoCover) {
  auto screens = pushScreens(1);
  screens.back()->showDialogPauseGame("Play again?", 1);
  BaseDialog* dialog = topDialog();
  ASSERT_NE(nullptr, dialog);
  dialog->retain();  // to look at it after the stack lets it go
  eng::Menu* buttons = firstMenu(dialog);
  ASSERT_NE(nullptr, buttons);

  runSeconds(0.25);
  EXPECT_FALSE(buttons->isEnabled()) << "buttons are off during the pop-in";
  tap(kPopupYes.x, kPopupYes.y);
  EXPECT_EQ(1u, screenCount()) << "a tap during the pop-in does nothing";
  dialog->dismiss();
  // Longer than what was left of the 0.5 s pop-in, so a step still pending from it would have run
  // by now.
  runSeconds(1.0);

  EXPECT_FALSE(buttons->isEnabled()) << "the dismissed dialog's pop-in must not end in enableControl";
  EXPECT_EQ(0, childrenWithTag(application(), kDimCoverTag)) << "dim cover left behind";
  EXPECT_EQ(nullptr, dialog->getParent());
  // The list is not cleared after pushing, so it covers the screen's whole life: pushing records
  // nothing, opening one disable, closing one enable.
  EXPECT_EQ("disable enable", joined(screens.back()->mCalls));
  dialog->release();
}

TEST_F(DialogStackTest, DimCoverIsThereExactlyWhileADialogIsOpen) {
  auto screens = pushScreens(1);
  auto coverMatchesStack = [&](const char* step) {
    // The whole stack shares one cover, so two open dialogs still expect 1.
    const int expected = application()->mDialogs.empty() ? 0 : 1;
    EXPECT_EQ(expected, childrenWithTag(application(), kDimCoverTag)) << step;
  };
  coverMatchesStack("no dialog");
  screens.back()->showDialogPauseGame("Play again?", 1);
  coverMatchesStack("first dialog, at once");
  // Shorter than the pop-in, so the second dialog opens while the first is still growing.
  runSeconds(0.3);
  screens.back()->showDialogNotify("Yes");
  coverMatchesStack("second dialog above the first");
  runSeconds(0.6);
  BaseDialog* upper = topDialog();
  upper->dismiss();
  coverMatchesStack("upper dismissed");
  topDialog()->dismiss();
  coverMatchesStack("last dismissed");
  runFrames(2);
  coverMatchesStack("after frames");
}

TEST_F(DialogStackTest, ScreenLosesControlAtFirstOpenAndGetsItBackAtLastClose) {
  auto screens = pushScreens(2);
  RecordingScreen* current = screens.back();
  current->mCalls.clear();

  current->showDialogPauseGame("Play again?", 1);
  EXPECT_EQ("disable", joined(current->mCalls)) << "first dialog";
  EXPECT_EQ(nullptr, current->getTouchListener());
  current->showDialogNotify("Yes");
  runSeconds(0.6);
  EXPECT_EQ("disable", joined(current->mCalls)) << "second dialog: the screen is not told again";
  topDialog()->dismiss();
  EXPECT_EQ("disable", joined(current->mCalls)) << "upper closed, one still open";
  topDialog()->dismiss();
  EXPECT_EQ("disable enable", joined(current->mCalls)) << "last closed";
  EXPECT_NE(nullptr, current->getTouchListener());
  // This list is never cleared, so being covered by the second screen must not have recorded a
  // call either.
  EXPECT_TRUE(screens.front()->mCalls.empty()) << "the covered screen is never involved: "
                                              << joined(screens.front()->mCalls);
}

TEST_F(DialogStackTest, ATapBesideTheButtonsOfAnActiveDialogDoesNothing) {
  pushScreens(2);
  application()->mCurrentScreen->showDialogPauseGame("Play again?", 1);
  runSeconds(kPopIn + 0.05);
  // The popup spans (320, 200) to (880, 520): the first point is inside it away from both buttons,
  // the second just inside a corner, and the third outside it on the dimmed screen.
  for (const eng::Vec2& point : {eng::Vec2(600, 360), eng::Vec2(330, 210), eng::Vec2(50, 50)}) {
    tap(point.x, point.y);
    runFrames(1);
    EXPECT_EQ(1u, dialogCount()) << "tap at " << point.x << "," << point.y;
    EXPECT_EQ(2u, screenCount()) << "tap at " << point.x << "," << point.y;
  }
}

}  // namespace
}  // namespace dialogs
