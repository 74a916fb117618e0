// The desktop options: what each step of the dialog changes at once, what the store keeps
// across a restart, and how hand-edited values read back.
#include "DialogTestSupport.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Store.h"
#include "framework/Application.h"
#include "framework/DialogOptions.h"
#include "framework/GameOptions.h"
#include "resources/Res.h"

namespace dialogs {
namespace {

// Opens the options dialog over one pushed screen and drives it through step(), row by row,
// without taps except for the Done button. A step is then checked in up to three places: the
// dialog's own options(), the engine or the labels on show, and GameOptions::load() after the
// store has been closed and opened again. The dialog stays open across that restart, so a test can
// go on stepping afterwards. Further down, raw integers go straight into the store to check how
// load() treats values the dialog would not write.
class OptionsTest : public DialogFixture {
 protected:
  void TearDown() override {
    // The gains and the language live in the engine, not in the dialog, so they outlast it.
    // Without these two lines a test that ends with music at 0 or in Vietnamese would pass that
    // state on to the next one.
    eng::Audio::setGains(1.0f, 1.0f);
    director()->setLanguageOverride("");
    DialogFixture::TearDown();
  }
  // The counter goes up each time the dialog reports a change to the screen below; it is held by
  // pointer and must outlive the dialog's use of the callback. The cast gives null when the top
  // dialog is of another type, so callers assert on the result before using it.
  DialogOptions* open(int* languageChanges = nullptr) {
    auto screens = pushScreens(1);
    screens.back()->showDialogOptions([languageChanges]() {
      if (languageChanges) ++*languageChanges;
    });
    // Lets the pop-in finish, with 0.05 s to spare, before a test steps a row or taps.
    runSeconds(kPopIn + 0.05);
    return dynamic_cast<DialogOptions*>(application()->mDialogs.back());
  }
  /// The options as the next start of the game reads them: the store closed and opened again.
  GameOptions afterRestart() {
    eng::Store* store = eng::Store::getInstance();
    store->close();
    // An EXPECT, because GoogleTest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(store->open(mDataDir));
    return GameOptions::load();
  }
};

TEST_F(OptionsTest, VolumesStepByTenthsWithinTheirEndsAndApplyAtOnce) {
  DialogOptions* dialog = open();
  ASSERT_NE(nullptr, dialog);
  dialog->step(DialogOptions::MusicRow, +1);  // already at the top
  EXPECT_EQ(10, dialog->options().musicVolume);
  // Ten of the twelve steps bring the volume from 10 to 0; the last two must leave it there.
  for (int i = 0; i < 12; ++i) dialog->step(DialogOptions::MusicRow, -1);
  EXPECT_EQ(0, dialog->options().musicVolume);
  // Three steps take the effects from 10 to 7, which shows up as a gain of 0.7 and the text "70
  // %". Music drives the loop gain and effects the once gain, so the differing values also prove
  // the two are not swapped.
  dialog->step(DialogOptions::EffectsRow, -1);
  dialog->step(DialogOptions::EffectsRow, -1);
  dialog->step(DialogOptions::EffectsRow, -1);
  EXPECT_FLOAT_EQ(0.0f, eng::Audio::loopGain());
  EXPECT_FLOAT_EQ(0.7f, eng::Audio::onceGain());
  EXPECT_NE(nullptr, findLabel(dialog, "70 %"));
  EXPECT_NE(nullptr, findLabel(dialog, "Off")) << "music at 0 reads as off";

  const GameOptions kept = afterRestart();
  EXPECT_EQ(0, kept.musicVolume);
  EXPECT_EQ(7, kept.effectsVolume);
}

TEST_F(OptionsTest, LanguageWrapsThroughItsChoicesAndSwitchesTheTexts) {
  int changes = 0;
  DialogOptions* dialog = open(&changes);
  ASSERT_NE(nullptr, dialog);
  // The third step is the wrap: from Vietnamese, the last choice, back to System.
  const GameOptions::Language expected[] = {GameOptions::English, GameOptions::Vietnamese, GameOptions::System};
  for (GameOptions::Language language : expected) {
    dialog->step(DialogOptions::LanguageRow, +1);
    EXPECT_EQ(language, dialog->options().language);
  }
  dialog->step(DialogOptions::LanguageRow, -1);
  EXPECT_EQ(GameOptions::Vietnamese, dialog->options().language) << "left from system wraps to the last";
  EXPECT_EQ("vi", director()->getCurrentLanguageCode());
  EXPECT_EQ("Thoát game?", Res::getString(Text::ExitGame)) << "the game's texts follow";
  EXPECT_NE(nullptr, findLabel(dialog, "Ngôn ngữ")) << "and so do the dialog's own";
  // Three steps forward and one back, each reported once, the wrapping ones included.
  EXPECT_EQ(4, changes);
  EXPECT_EQ(GameOptions::Vietnamese, afterRestart().language);
}

// Checks only the chosen value and the stored one, so it holds whether or not the window really
// changes.
TEST_F(OptionsTest, FullScreenIsKeptEvenWhereNoWindowCanShowIt) {
  DialogOptions* dialog = open();
  ASSERT_NE(nullptr, dialog);
  dialog->step(DialogOptions::FullScreenRow, +1);
  EXPECT_TRUE(dialog->options().fullScreen);
  EXPECT_TRUE(afterRestart().fullScreen);
}

TEST_F(OptionsTest, StretchToFillIsOffByDefaultAndSwitchesTheCanvasFitAtOnce) {
  int changes = 0;
  DialogOptions* dialog = open(&changes);
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(dialog->options().stretchToFill);
  EXPECT_EQ(eng::CanvasFit::KeepShape, director()->getCanvasFit());
  dialog->step(DialogOptions::StretchRow, +1);
  EXPECT_EQ(eng::CanvasFit::Stretch, director()->getCanvasFit());
  EXPECT_NE(nullptr, findLabel(dialog, "Stretch to fill"));
  // The callback given to open() also reports a change of the canvas fit, not just of the
  // language.
  EXPECT_EQ(1, changes) << "the screen below rebuilds with the new proportions";
  EXPECT_TRUE(afterRestart().stretchToFill);
  dialog->step(DialogOptions::StretchRow, -1);
  EXPECT_EQ(eng::CanvasFit::KeepShape, director()->getCanvasFit());
  EXPECT_FALSE(afterRestart().stretchToFill);
}

TEST_F(OptionsTest, TheTurnClockIsOffByDefaultAndKeptWhenChosenInEitherLanguage) {
  DialogOptions* dialog = open();
  ASSERT_NE(nullptr, dialog);
  EXPECT_FALSE(dialog->options().turnClock);
  EXPECT_NE(nullptr, findLabel(dialog, "Turn clock"));
  dialog->step(DialogOptions::TurnClockRow, +1);
  EXPECT_TRUE(dialog->options().turnClock);
  EXPECT_TRUE(afterRestart().turnClock);
  dialog->step(DialogOptions::LanguageRow, -1);  // Vietnamese
  EXPECT_NE(nullptr, findLabel(dialog, "Đồng hồ lượt"));
  // The clock was still on after the language change, so one step turns it off.
  dialog->step(DialogOptions::TurnClockRow, -1);
  EXPECT_FALSE(afterRestart().turnClock);
}

TEST_F(OptionsTest, TheDoneButtonClosesIt) {
  DialogOptions* dialog = open();
  // Asserted before the tap, so that the 0 afterwards can only come from a dialog that closed.
  ASSERT_EQ(1u, dialogCount());
  // Done stands 48 above the popup's bottom edge, at its middle.
  tap(600, dialog->getPositionY() + 48);
  EXPECT_EQ(0u, dialogCount());
}

// One raw integer under one key, and the complete options expected back. Fields the case does not
// mention keep their defaults, so each case also checks that a single odd value leaves the other
// options alone.
struct StoredCase {
  const char* name;
  const char* key;
  int value;
  GameOptions expected;
};

// GoogleTest finds this overload by argument type and prints the name instead of the struct's
// bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.name; }

// Builds an expected result from the defaults with one change. The parameter is a plain function
// pointer, so only lambdas without captures fit.
GameOptions with(void (*change)(GameOptions&)) {
  GameOptions options;
  change(options);
  return options;
}

class StoredOptionsTest : public GameTestFixture, public ::testing::WithParamInterface<StoredCase> {};

// A value out of range falls back to the default and is not clamped to the nearest end: effects at
// -1 read as 10, not 0. A switch counts as on only at 1, so 2 for the stretch and -3 for the turn
// clock both read as off.
TEST_P(StoredOptionsTest, ReadBackWithinTheirRanges) {
  const StoredCase& c = GetParam();
  eng::Store::getInstance()->setIntegerForKey(c.key, c.value);
  const GameOptions read = GameOptions::load();
  EXPECT_EQ(c.expected.musicVolume, read.musicVolume);
  EXPECT_EQ(c.expected.effectsVolume, read.effectsVolume);
  EXPECT_EQ(c.expected.fullScreen, read.fullScreen);
  EXPECT_EQ(c.expected.language, read.language);
  EXPECT_EQ(c.expected.stretchToFill, read.stretchToFill);
  EXPECT_EQ(c.expected.turnClock, read.turnClock);
}

// The last argument turns a case's name into part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredOptionsTest,
    ::testing::Values(
        StoredCase{"music_kept", GameOptions::kMusicVolumeKey, 3, with([](GameOptions& o) { o.musicVolume = 3; })},
        StoredCase{"music_too_loud", GameOptions::kMusicVolumeKey, 11, GameOptions()},
        StoredCase{"effects_negative", GameOptions::kEffectsVolumeKey, -1, GameOptions()},
        StoredCase{"effects_silent", GameOptions::kEffectsVolumeKey, 0, with([](GameOptions& o) { o.effectsVolume = 0; })},
        StoredCase{"full_screen", GameOptions::kFullScreenKey, 1, with([](GameOptions& o) { o.fullScreen = true; })},
        StoredCase{"full_screen_garbage", GameOptions::kFullScreenKey, 7, GameOptions()},
        StoredCase{"language_vi", GameOptions::kLanguageKey, 2, with([](GameOptions& o) { o.language = GameOptions::Vietnamese; })},
        StoredCase{"language_unknown", GameOptions::kLanguageKey, 3, GameOptions()},
        StoredCase{"stretch", GameOptions::kStretchKey, 1, with([](GameOptions& o) { o.stretchToFill = true; })},
        StoredCase{"stretch_garbage", GameOptions::kStretchKey, 2, GameOptions()},
        StoredCase{"turn_clock", GameOptions::kTurnClockKey, 1, with([](GameOptions& o) { o.turnClock = true; })},
        StoredCase{"turn_clock_garbage", GameOptions::kTurnClockKey, -3, GameOptions()}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(GameTestFixture, TheWindowSizeIsTheLastOneOutsideFullScreen) {
  GameOptions::saveWindow(1000, 600, false);
  // Only the full-screen flag may change here: the size stays 1000 x 600, ready for the return to
  // a window.
  GameOptions::saveWindow(1920, 1080, true);  // the screen's size, not the window's
  GameOptions read = GameOptions::load();
  EXPECT_EQ(1000, read.windowWidth);
  EXPECT_EQ(600, read.windowHeight);
  EXPECT_TRUE(read.fullScreen);
  eng::Store::getInstance()->setIntegerForKey(GameOptions::kWindowWidthKey, 20);  // hand-edited
  read = GameOptions::load();
  EXPECT_EQ(0, read.windowWidth) << "a size too small to use is as good as none";
}

}  // namespace
}  // namespace dialogs
