// The progress overlay: one at a time, the spinner's frames in sheet order, and its
// proportions on windows of other shapes, before and after the quarter turn of each cycle.
#include <cmath>

#include "DialogTestSupport.h"
#include "engine/ActionManager.h"
#include "framework/Progress.h"

namespace dialogs {
namespace {

// Shows the progress overlay and checks its spinner and its life cycle. The parameterized tests
// start the game at three window shapes and follow the spinner's sheet cells, scales and rotation
// frame by frame. The others check the static state, mInstance and isShowing, which must name the
// one overlay on show and be cleared when it goes, whether through hide(), a dismissal of all
// dialogs or never being shown. That state outlives a test, so the overlay has to be hidden before
// the next one.
struct WindowCase {
  const char* name;
  int width, height;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class ProgressTest : public DialogFixture, public ::testing::WithParamInterface<WindowCase> {
 protected:
  void SetUp() override {
    // Set before the base SetUp, which starts the game with this window size.
    mWindowWidth = GetParam().width;
    mWindowHeight = GetParam().height;
    DialogFixture::SetUp();
  }
  void TearDown() override {
    // Takes the overlay down while the application still exists; after a test that showed none it
    // does nothing.
    Progress::hide();
    DialogFixture::TearDown();
  }

  /// On-window pixel lengths of the spinner's own x and y edges (120 units each).
  std::pair<float, float> spinnerPixels() {
    // The transform's (a, b) is where the node's x unit lands and (c, d) its y unit. Each part is
    // scaled to pixels along its own screen axis before the length is taken, so the result holds
    // at any rotation, also after the quarter turn.
    eng::Transform t = Progress::mInstance->mSpinner->getNodeToWorldTransform();
    const float sx = director()->getScaleX(), sy = director()->getScaleY();
    const float alongX = 120.0f * std::hypot(t.a * sx, t.b * sy);
    const float alongY = 120.0f * std::hypot(t.c * sx, t.d * sy);
    return {alongX, alongY};
  }
};

TEST_P(ProgressTest, SpinnerShowsTheNineFramesRowByRow) {
  Progress::show(true);
  ASSERT_NE(nullptr, Progress::mInstance);
  eng::Sprite* spinner = Progress::mInstance->mSpinner;
  std::vector<eng::Vec2> shown = {spinner->getTextureRect().origin};
  // Notes a cell only when it changes. At 0.04 s a cell stays for over two frames of 1/60 s, so
  // none is skipped, and nine changes take about 22 frames, within the limit of 30. The tenth
  // entry is the first cell again, which shows that the cycle repeats.
  for (int frame = 0; frame < 30 && shown.size() < 10; ++frame) {
    runFrames(1);
    eng::Vec2 now = spinner->getTextureRect().origin;
    if (!(now == shown.back())) shown.push_back(now);
  }
  const std::vector<eng::Vec2> expected = {{0, 0},     {120, 0},   {240, 0},   {0, 120}, {120, 120},
                                           {240, 120}, {0, 240},   {120, 240}, {240, 240}, {0, 0}};
  ASSERT_EQ(expected.size(), shown.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i], shown[i]) << "frame " << i << " of the sheet";
    EXPECT_EQ(eng::Size(120, 120), spinner->getTextureRect().size);
  }
}

TEST_P(ProgressTest, SpinnerKeepsItsProportionsAndTurnsAQuarterEachCycle) {
  Progress::show(true);
  Progress* overlay = Progress::mInstance;
  const float sx = application()->mScale[0], sy = application()->mScale[1];
  // The picture is drawn at 4.7/6 of its 120 units, 94, times the larger canvas scale. At 1680 x
  // 720 with scales 1.4 and 1 that is 131.6 pixels on both edges.
  const float expectedPixels = 120.0f * 4.7f / 6.0f * std::max(sx, sy);
  const float firstX = overlay->mSpinnerScaleX, firstY = overlay->mSpinnerScaleY;
  // The axis with the larger canvas scale keeps 4.7/6 and the other is enlarged by the ratio. At
  // 1.4 to 1, y becomes about 1.097, so 120 * 1.097 * 1 equals 120 * 0.783 * 1.4. Equal scales
  // take the second branch and give 4.7/6 twice.
  if (sx > sy) {
    EXPECT_FLOAT_EQ(4.7f / 6.0f, firstX);
    EXPECT_FLOAT_EQ(sx / sy * 4.7f / 6.0f, firstY);
  } else {
    EXPECT_FLOAT_EQ(sy / sx * 4.7f / 6.0f, firstX);
    EXPECT_FLOAT_EQ(4.7f / 6.0f, firstY);
  }
  auto [alongX, alongY] = spinnerPixels();
  EXPECT_NEAR(expectedPixels, alongX, 0.01f) << "window " << GetParam().name;
  EXPECT_NEAR(expectedPixels, alongY, 0.01f) << "window " << GetParam().name;

  runSeconds(0.36 + 0.02);  // one cycle of nine 0.04 s frames, and a frame to spare
  eng::Sprite* spinner = overlay->mSpinner;
  EXPECT_FLOAT_EQ(90.0f, spinner->getRotation());
  // After a quarter turn the node's own x edge runs along the screen's y axis, so it needs the
  // scale that y had before. Without the swap the spinner would look stretched on every second
  // cycle.
  EXPECT_FLOAT_EQ(firstY, spinner->getScaleX()) << "scales swapped";
  EXPECT_FLOAT_EQ(firstX, spinner->getScaleY()) << "scales swapped";
  std::tie(alongX, alongY) = spinnerPixels();
  EXPECT_NEAR(expectedPixels, alongX, 0.01f) << "turned, window " << GetParam().name;
  EXPECT_NEAR(expectedPixels, alongY, 0.01f) << "turned, window " << GetParam().name;

  runSeconds(0.36);
  EXPECT_FLOAT_EQ(180.0f, spinner->getRotation()) << "second cycle";
}

// One shape for each relation of the canvas scales: equal, x smaller than y, and x larger than y.
INSTANTIATE_TEST_SUITE_P(Windows, ProgressTest,
                         ::testing::Values(WindowCase{"FiveByThree", 1200, 720}, WindowCase{"FourByThree", 960, 720},
                                           WindowCase{"TwentyOneByNine", 1680, 720}),
                         [](const ::testing::TestParamInfo<WindowCase>& window) { return window.param.name; });

class ProgressOverlayTest : public DialogFixture {};

TEST_F(ProgressOverlayTest, OneOverlayAtATimeAndHideWithoutOneDoesNothing) {
  auto screens = pushScreens(1);
  // With no overlay up, hide() must return without touching the dialogs.
  Progress::hide();
  EXPECT_EQ(0u, dialogCount());

  Progress::show(false);
  Progress* first = Progress::mInstance;
  Progress::show(false);
  EXPECT_EQ(first, Progress::mInstance);
  EXPECT_EQ(1u, dialogCount()) << "show twice makes one overlay";
  EXPECT_TRUE(Progress::isShowing);
  EXPECT_EQ(eng::Vec2(0, 0), first->getPosition());
  EXPECT_FLOAT_EQ(1.0f, first->getScaleX()) << "no pop-in";
  EXPECT_NE(nullptr, findLabel(first, "Start new season."));
  EXPECT_EQ(eng::Vec2(600, 290), findLabel(first, "Start new season.")->getPosition());
  EXPECT_EQ(1, childrenWithTag(application(), kDimCoverTag));
  // Only one "disable" although show() ran twice: the second call must not reach the screen again,
  // or the single "enable" from hide() would not balance it.
  EXPECT_EQ("disable", joined(screens[0]->mCalls));

  runSeconds(1.0);
  Progress::hide();
  EXPECT_FALSE(Progress::isShowing);
  EXPECT_EQ(nullptr, Progress::mInstance);
  EXPECT_EQ(0u, dialogCount());
  EXPECT_EQ(0, childrenWithTag(application(), kDimCoverTag));
  EXPECT_EQ("disable enable", joined(screens[0]->mCalls));
  Progress::hide();

  Progress::show(false);
  EXPECT_NE(nullptr, Progress::mInstance) << "a new overlay after the last one went";
  Progress::hide();
}

TEST_F(ProgressOverlayTest, AnOverlayShownThroughTheDialogBaseIsTheOneOverlay) {
  pushScreens(1);
  // Made by hand and shown as any dialog: it must become the overlay hide() takes down.
  Progress* byHand = Progress::create();
  ASSERT_NE(nullptr, byHand);
  byHand->showWithEnimation();
  EXPECT_TRUE(Progress::isShowing);
  EXPECT_EQ(byHand, Progress::mInstance);
  EXPECT_EQ(1u, dialogCount());

  Progress* another = Progress::create();
  ASSERT_NE(nullptr, another);
  // Both ways of showing a second overlay are tried, the object's own show() and the static one;
  // each must leave byHand in place and add no dialog.
  another->show();
  Progress::show(false);
  EXPECT_EQ(byHand, Progress::mInstance);
  EXPECT_EQ(1u, dialogCount()) << "no second overlay while one is showing";

  Progress::hide();
  EXPECT_EQ(0u, dialogCount());
  EXPECT_EQ(nullptr, Progress::mInstance);
  EXPECT_FALSE(Progress::isShowing);
}

// Taken away without hide(): the spinner's cycle, which calls back into the overlay, must not
// outlive it.
struct GoneCase {
  const char* name;
  void (*takeAway)(app::Application*);
};

void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }

class ProgressGoneTest : public DialogFixture, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(ProgressGoneTest, LeavesNoSpinnerRunning) {
  pushScreens(1);
  // Lets the new screen settle first, so the count taken next is a steady baseline.
  runFrames(1);
  eng::ActionManager* actions = director()->getActionManager();
  const size_t before = actions->getNumberOfRunningActions();
  GetParam().takeAway(application());
  runFrames(2);  // the auto-release pool lets the overlay go
  EXPECT_EQ(before, actions->getNumberOfRunningActions());
  EXPECT_FALSE(Progress::isShowing);
  EXPECT_EQ(nullptr, Progress::mInstance);
  // A cycle lasts 0.36 s. A spinner that was still alive would start its next cycle in this time
  // and raise the count.
  runSeconds(0.5);  // past the end of a spinner cycle
  EXPECT_EQ(before, actions->getNumberOfRunningActions());
}

// NeverShown covers an overlay that no dialog stack ever held. DismissedWithAllDialogs covers one
// removed without Progress::hide(), so the static state must be cleared by the overlay's own
// departure.
INSTANTIATE_TEST_SUITE_P(Ways, ProgressGoneTest,
                         ::testing::Values(GoneCase{"NeverShown", [](app::Application*) { Progress::create(); }},
                                           GoneCase{"DismissedWithAllDialogs",
                                                    [](app::Application* application) {
                                                      Progress::show(false);
                                                      application->dismissAllDialogs();
                                                    }}),
                         [](const ::testing::TestParamInfo<GoneCase>& gone) { return std::string(gone.param.name); });

}  // namespace
}  // namespace dialogs
