// The screen manager's stacks and transitions on the virtual clock, including input that
// arrives while a 0.25 s transition is still running.
#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTestFixture.h"
#include "engine/DrawNode.h"
#include "engine/Menu.h"
#include "framework/BaseDialog.h"
#include "framework/BaseLayer.h"
#include "framework/BaseScreen.h"

namespace {

// Drives the screen manager through pushes, finishes and dialogs, and judges it by the order of
// the calls it makes. RecordingScreen writes its life-cycle calls into this one list, which
// outlives the screens so that even their deletion can be read back. A test usually pushes
// screens, advances the virtual clock past a transition or stops inside it, then compares the list
// or counts entries in it. Tests clear the list midway when only the calls after a certain step
// matter.
std::vector<std::string> gEvents;

/// Writes "NAME:call" for every life-cycle call it gets.
class RecordingScreen : public BaseScreen {
 public:
  // The new screen is autoreleased, so the caller owns no reference; a test that reads a screen
  // after the manager has dropped it must retain it first.
  static RecordingScreen* create(const std::string& name) {
    auto* screen = new RecordingScreen();
    screen->mName = name;
    screen->autorelease();
    return screen;
  }
  ~RecordingScreen() override { record("deleted"); }
  // The overrides log before they call the base, so whatever the base call triggers in turn lands
  // after its cause in the list.
  void onCreate() override {
    record("onCreate");
    BaseScreen::onCreate();
  }
  BaseLayer* onCreateLayer() override {
    record("onCreateLayer");
    return BaseScreen::onCreateLayer();
  }
  void onLayerCreated() override {
    record("onLayerCreated");
    BaseScreen::onLayerCreated();
  }
  void onDestroyLayer() override {
    record("onDestroyLayer");
    BaseScreen::onDestroyLayer();
  }
  void onDestroy() override {
    record("onDestroy");
    BaseScreen::onDestroy();
  }
  void enableControl() override {
    record("enableControl");
    BaseScreen::enableControl();
  }
  void disableControl() override {
    record("disableControl");
    BaseScreen::disableControl();
  }
  // Ticks are kept out of gEvents, otherwise the exact comparisons of life-cycle calls would
  // depend on how many frames ran.
  void onUpdate(float dt) override { mUpdates.push_back(dt); }
  void onKeyReleased(eng::KeyCode key, eng::Event*) override {
    if (key == eng::KeyCode::Back) record("back");
  }
  bool keepsBackKeyUnderDialogs() const override { return mKeepsBackKey; }

  std::string mName;
  std::vector<float> mUpdates;
  bool mKeepsBackKey = false;

 private:
  void record(const std::string& what) { gEvents.push_back(mName + ":" + what); }
};

// Compares whole strings, so counting "A:onDestroy" does not pick up "A:onDestroyLayer".
int countEvents(const std::string& event) {
  return static_cast<int>(std::count(gEvents.begin(), gEvents.end(), event));
}

// Every event is followed by a space, the last one too, so literals compared with the result must
// end in a space.
std::string joined(const std::vector<std::string>& events) {
  std::string s;
  for (const auto& e : events) s += e + " ";
  return s;
}

class ScreenManagerTest : public GameTestFixture {
 protected:
  void SetUp() override {
    GameTestFixture::SetUp();
    gEvents.clear();
  }
  // The list is cleared after the base tear-down, because a screen deleted there still writes its
  // "deleted" entry.
  void TearDown() override {
    GameTestFixture::TearDown();
    gEvents.clear();
  }
  /// A screen pushed with no animation, made ready (its own transitions exist).
  RecordingScreen* pushImmediate(const std::string& name) {
    RecordingScreen* s = RecordingScreen::create(name);
    s->createAni();
    application()->switchScreen(s);
    return s;
  }
  // Returns with the entry slide just begun. Callers that want it finished run 0.3 s, a little
  // more than the 0.25 s it takes.
  RecordingScreen* pushAnimated(const std::string& name) {
    RecordingScreen* s = RecordingScreen::create(name);
    application()->switchScreenWithAni(s);
    return s;
  }
  // Looks at direct children of the manager only, and counts covers from dialogs and from addtrans
  // alike, since both carry the same tag.
  int dimCovers() {
    int n = 0;
    for (eng::Node* child : application()->getChildren()) n += child->getTag() == ApplicationManager::kDimCoverTag;
    return n;
  }
  // A layer that exists but hangs under no parent, or under another one, counts as not attached.
  bool layerAttached(BaseScreen* s) { return s->getLayer() && s->getLayer()->getParent() == application(); }
};

TEST_F(ScreenManagerTest, PushThenFinishFollowsTheLifeCycleOrder) {
  RecordingScreen* a = pushImmediate("A");
  RecordingScreen* b = pushAnimated("B");
  runSeconds(0.3);
  application()->finishCurrentScreen();
  runSeconds(0.3);
  // This is the complete list: an extra call fails the test just as a missing or misplaced one
  // does. A's new layer is built as soon as B is finished, but its onLayerCreated waits for the
  // end of the fade.
  std::vector<std::string> expected = {
      "A:onCreate",       "A:onCreateLayer",  "A:onLayerCreated",                          // immediate push
      "B:onCreate",       "B:onCreateLayer",                                               // animated push
      "A:onDestroyLayer", "B:onLayerCreated",                                              // end of hide and show
      "A:onCreateLayer",                                                                   // finish B: A rebuilt
      "B:onDestroyLayer", "B:onDestroy",      "B:deleted", "A:onLayerCreated"};            // end of slide and fade
  EXPECT_EQ(joined(expected), joined(gEvents));
  EXPECT_EQ(a, application()->getCurrentScreen());
  EXPECT_TRUE(layerAttached(a));
  EXPECT_EQ(1u, application()->getScreens().size());
  (void)b;
}

TEST_F(ScreenManagerTest, TransitionEndsLogTheirNames) {
  pushImmediate("A");
  pushAnimated("B");
  runSeconds(0.3);
  application()->finishCurrentScreen();
  runSeconds(0.3);
  // A hides once under B. The two shows are B's entry and A's return, and the one finish is B
  // leaving; the immediate push of A logs none of them.
  EXPECT_EQ(1, countLog("endAniHide"));
  EXPECT_EQ(2, countLog("endAniShow"));
  EXPECT_EQ(1, countLog("endAniFinish"));
}

TEST_F(ScreenManagerTest, EntryAnimationEndsAfterExactlyAQuarterSecond) {
  pushImmediate("A");
  RecordingScreen* b = pushAnimated("B");
  // Actions started now take their first step next frame: 15 frames make 0.25 s.
  runFrames(14);
  EXPECT_EQ(0, countEvents("B:onLayerCreated"));
  // After 14 of 15 frames the slide has covered 1120 of its 1200 units, which puts the layer at
  // -80.
  EXPECT_NEAR(-1200.0f + 1200.0f * 14 / 15, b->getLayer()->getPositionX(), 0.01f);
  runFrames(1);
  EXPECT_EQ(1, countEvents("B:onLayerCreated"));
  EXPECT_FLOAT_EQ(0.0f, b->getLayer()->getPositionX());
}

TEST_F(ScreenManagerTest, TwoFinishesInARowLeaveTheScreenTwoBelowWithOneOnLayerCreated) {
  RecordingScreen* a = pushImmediate("A");
  pushAnimated("B");
  runSeconds(0.3);
  pushAnimated("C");
  runSeconds(0.3);
  gEvents.clear();
  application()->finishCurrentScreen();
  // The second finish arrives while the first is still running, so B is asked to leave before its
  // own return is complete.
  application()->finishCurrentScreen();
  runSeconds(0.5);
  EXPECT_EQ(a, application()->getCurrentScreen());
  EXPECT_EQ(1, countEvents("A:onLayerCreated")) << joined(gEvents);
  EXPECT_EQ(0, countEvents("B:onLayerCreated")) << joined(gEvents);
  auto c = std::find(gEvents.begin(), gEvents.end(), "C:onDestroy");
  auto bGone = std::find(gEvents.begin(), gEvents.end(), "B:onDestroy");
  // std::find gives end() for a missing event, and any found position is less than end(). Without
  // these two checks the order test below could pass with B never destroyed.
  ASSERT_NE(gEvents.end(), c);
  ASSERT_NE(gEvents.end(), bGone);
  EXPECT_LT(c, bGone) << "the finishes complete in the order they were made";
  EXPECT_TRUE(layerAttached(a));
}

TEST_F(ScreenManagerTest, FinishDuringTheEntrySlideCompletesThePendingHideFirst) {
  RecordingScreen* a = pushImmediate("A");
  pushAnimated("B");
  runSeconds(0.1);
  // Cleared at 0.1 s into the slide, so the exact comparison below shows just what
  // finishCurrentScreen does within the call itself, before another frame runs.
  gEvents.clear();
  application()->finishCurrentScreen();
  // The old, half-faded layer of A is gone at once and a new one is built.
  EXPECT_EQ("A:onDestroyLayer A:onCreateLayer ", joined(gEvents));
  runSeconds(0.5);
  EXPECT_EQ(a, application()->getCurrentScreen());
  EXPECT_TRUE(layerAttached(a)) << "the current screen must have its layer";
  EXPECT_EQ(1, countEvents("A:onLayerCreated")) << joined(gEvents);
  EXPECT_EQ(0, countEvents("B:onLayerCreated")) << joined(gEvents);
  EXPECT_EQ(1, countEvents("B:onDestroy"));
}

TEST_F(ScreenManagerTest, PushDuringARevealDoesNotHandItsEndToTheNewScreen) {
  pushImmediate("A");
  pushAnimated("B");
  runSeconds(0.3);
  application()->finishCurrentScreen();  // A fades back in
  runSeconds(0.1);
  gEvents.clear();
  RecordingScreen* c = pushAnimated("C");
  runSeconds(0.1);
  EXPECT_EQ(0, countEvents("C:onLayerCreated")) << "A's fade-in must not end C's entry early";
  runSeconds(0.3);
  // Exactly one call for C and none for A: the interrupted fade-in reports its end to neither
  // screen.
  EXPECT_EQ(1, countEvents("C:onLayerCreated")) << joined(gEvents);
  EXPECT_EQ(0, countEvents("A:onLayerCreated")) << joined(gEvents);
  EXPECT_EQ(c, application()->getCurrentScreen());
}

TEST_F(ScreenManagerTest, ImmediateCoverDropsTheLayerAtOnce) {
  RecordingScreen* a = pushImmediate("A");
  RecordingScreen* b = RecordingScreen::create("B");
  application()->switchScreen(b);
  // Checked before any frame has run, so the layer must go inside switchScreen itself. A stays on
  // the stack without a layer until B is finished.
  EXPECT_EQ(nullptr, a->getLayer());
  EXPECT_TRUE(layerAttached(b));
  application()->finishCurrentScreen();
  runSeconds(0.3);
  EXPECT_TRUE(layerAttached(a));
}

TEST_F(ScreenManagerTest, FinishingTheOnlyScreenLeavesNoCurrentScreenAndNoUpdates) {
  RecordingScreen* a = pushImmediate("A");
  // Finishing the last screen drops it from the manager, yet mUpdates is read afterwards; this
  // reference keeps it alive until the release at the end.
  a->retain();
  runSeconds(0.1);
  size_t updates = a->mUpdates.size();
  // With no updates beforehand, the equality after the finish would hold even if ticks had never
  // worked.
  EXPECT_GT(updates, 0u);
  application()->finishCurrentScreen();
  runSeconds(0.5);
  EXPECT_EQ(nullptr, application()->getCurrentScreen());
  EXPECT_EQ(updates, a->mUpdates.size());
  a->release();
}

TEST_F(ScreenManagerTest, TickReachesTheCurrentScreenEveryTwoFramesWithTheElapsedTime) {
  RecordingScreen* a = pushImmediate("A");
  runFrames(10);
  ASSERT_EQ(5u, a->mUpdates.size());
  // Ten frames make five ticks, each carrying the time of both its frames: 2/60, about 0.033 s.
  for (float dt : a->mUpdates) EXPECT_NEAR(2.0 / 60.0, dt, 1e-5);
}

TEST_F(ScreenManagerTest, DialogsTakeTheControlsAndTheDimCoverFollowsTheStack) {
  RecordingScreen* a = pushImmediate("A");
  eng::Menu* buttons = eng::Menu::create();
  a->getLayer()->addChild(buttons);
  // Drops the events of the push, so the next comparison sees only what showing the dialog causes.
  gEvents.clear();
  BaseDialog* first = BaseDialog::create();
  BaseDialog* second = BaseDialog::create();
  first->show();
  EXPECT_EQ("A:disableControl ", joined(gEvents));
  EXPECT_FALSE(buttons->isEnabled()) << "the screen's buttons go off with its input";
  EXPECT_EQ(1, dimCovers());
  second->show();
  EXPECT_EQ(1, dimCovers()) << "one cover for the whole stack";
  second->dismiss();
  EXPECT_EQ(1, dimCovers());
  EXPECT_EQ(0, countEvents("A:enableControl")) << "a dialog is still open";
  EXPECT_FALSE(buttons->isEnabled());
  first->dismiss();
  EXPECT_EQ(1, countEvents("A:enableControl"));
  EXPECT_TRUE(buttons->isEnabled());
  EXPECT_EQ(0, dimCovers());
}

// heardUnderDialog is also the base for the count after the dismissal: one more press must then be
// heard, so a case with 1 ends at 2 and a case with 0 ends at 1.
struct BackUnderDialogCase {
  const char* name;
  bool keepsBackKey;
  bool controlsOffBefore;  // the screen had switched its controls off when the dialog came
  int heardUnderDialog;
};

TEST_F(ScreenManagerTest, UnderADialogOnlyAScreenThatKeepsTheBackKeyHearsIt) {
  const BackUnderDialogCase cases[] = {
      {"a screen whose back key does nothing under dialogs", false, false, 0},
      {"a screen that keeps the back key", true, false, 1},
      {"a screen that keeps it, with its controls already off", true, true, 0},
  };
  for (const BackUnderDialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once for this test, so each round closes the previous
    // fixture before opening a new one. The final round is closed by the framework. This gives
    // every case an empty screen stack and an empty event list.
    TearDown();
    SetUp();
    RecordingScreen* a = pushImmediate("A");
    a->mKeepsBackKey = c.keepsBackKey;
    // A dialog must not switch keys back on for a screen that had turned its controls off. After
    // the dismissal the controls come on all the same.
    if (c.controlsOffBefore) a->disableControl();
    BaseDialog* dialog = BaseDialog::create();
    dialog->show();
    EXPECT_EQ(nullptr, a->getTouchListener()) << "touches go to the dialog in every case";
    backKey();
    EXPECT_EQ(c.heardUnderDialog, countEvents("A:back"));
    dialog->dismiss();
    backKey();
    EXPECT_EQ(c.heardUnderDialog + 1, countEvents("A:back")) << "the last dialog gave the keys back";
    EXPECT_NE(nullptr, a->getTouchListener());
  }
}

// No screen is pushed here, so show and dismiss have to cope with there being no current screen
// whose controls they could switch.
TEST_F(ScreenManagerTest, LastDialogTakesTheCoverEvenWithoutAScreen) {
  BaseDialog* dialog = BaseDialog::create();
  dialog->show();
  EXPECT_EQ(1, dimCovers());
  dialog->dismiss();
  EXPECT_EQ(0, dimCovers());
}

TEST_F(ScreenManagerTest, ADialogThatCouldNotBeMadeIsNeverStacked) {
  pushImmediate("A");
  // A null dialog must leave both the stack and the cover alone; a cover put up for it would have
  // no dialog to take it down.
  application()->addDialog(nullptr);
  EXPECT_TRUE(application()->mDialogs.empty());
  EXPECT_EQ(0, dimCovers());
}

TEST_F(ScreenManagerTest, DismissAllDialogsClosesEveryDialogBottomFirst) {
  pushImmediate("A");
  for (int i = 0; i < 3; ++i) BaseDialog::create()->show();
  application()->dismissAllDialogs();
  EXPECT_TRUE(application()->mDialogs.empty());
  EXPECT_EQ(0, dimCovers());
  // Three dialogs are closed but the controls come back once, when the stack has emptied, not once
  // per dialog.
  EXPECT_EQ(1, countEvents("A:enableControl"));
}

TEST_F(ScreenManagerTest, EachAddtransAddsACoverAndEachRemoveTransTakesOne) {
  application()->addtrans();
  application()->addtrans();
  EXPECT_EQ(2, dimCovers());
  application()->removeTrans();
  EXPECT_EQ(1, dimCovers());
  application()->removeTrans();
  // By now no cover is left, so this call checks that a surplus removal does nothing and the count
  // stays at 0.
  application()->removeTrans();
  EXPECT_EQ(0, dimCovers());
}

TEST_F(ScreenManagerTest, DialogDismissedDuringItsPopInNeverBecomesActive) {
  pushImmediate("A");
  BaseDialog* dialog = BaseDialog::create();
  eng::Menu* buttons = eng::Menu::create();
  dialog->addChild(buttons);
  // The dialog is inspected after it has been dismissed, so the test holds its own reference.
  dialog->retain();
  dialog->showWithEnimation();
  EXPECT_FALSE(buttons->isEnabled()) << "buttons are off during the pop-in";
  runSeconds(0.25);
  EXPECT_NEAR(0.6f, dialog->getScaleX(), 0.02f);
  dialog->dismiss();
  // Long enough for the rest of the pop-in to play out, had the dismissal not stopped it.
  runSeconds(1.0);
  EXPECT_EQ(0, dimCovers());
  EXPECT_FALSE(buttons->isEnabled()) << "the pop-in's enableControl never ran";
  // The test's own reference is the last one, so neither the manager nor a leftover action still
  // holds the dialog.
  EXPECT_EQ(1u, dialog->getReferenceCount());
  dialog->release();
}

}  // namespace
