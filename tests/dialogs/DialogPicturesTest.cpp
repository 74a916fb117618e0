// Screenshots of every dialog over a screen, a quarter of a second into the pop-in and when
// it has ended, measured against the same screen under the bare dim cover. The pictures are
// kept (the folder is printed) so their layout can be looked at.
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "app/DesktopHost.h"
#include "DialogTestSupport.h"
#include "engine/Director.h"
#include "framework/DialogFinishGame.h"
#include "framework/Progress.h"
#include "platform/GameUtil.h"

namespace dialogs {
namespace {

// Measures a dialog by comparing pictures: the screen under the dim cover alone is the reference,
// and the box of pixels that differ from it in a later shot is the dialog. Its width is checked
// halfway through the pop-in and after it, and its centre once it is fully open. The shots have to
// be taken in that order, and each one uses up a frame that the timing allows for. Progress, toast
// and advertisement pictures are only checked for having been written.
struct PictureCase {
  const char* name;
  std::function<void(DialogFixture*, BaseScreen*)> open;
  float width;  // design units of the dialog when fully shown
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

/// Columns and rows, in window pixels, where two pictures differ noticeably.
struct Box {
  // -1 means that no differing pixel was found. Rows count downwards, so top is the smallest row.
  int left = -1, right = -1, bottom = -1, top = -1;
  // Both edge columns count: 320 to 879 is 560 wide. An empty box needs its own answer, since the
  // sum would give 1.
  int width() const { return left < 0 ? 0 : right - left + 1; }
};

// A picture that fails to load or differs in size gives an empty box, so its width is 0 and the
// caller's width check fails.
Box differingBox(const std::string& a, const std::string& b) {
  Box box;
  SDL_Surface* first = IMG_Load(a.c_str());
  SDL_Surface* second = IMG_Load(b.c_str());
  if (first && second && first->w == second->w && first->h == second->h) {
    // Both become 4 bytes a pixel, whatever the files hold, so that col * 4 + c below finds the
    // same channel in each.
    SDL_Surface* x = SDL_ConvertSurfaceFormat(first, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* y = SDL_ConvertSurfaceFormat(second, SDL_PIXELFORMAT_ARGB8888, 0);
    for (int row = 0; row < x->h; ++row) {
      auto* p = reinterpret_cast<const uint8_t*>(x->pixels) + row * x->pitch;
      auto* q = reinterpret_cast<const uint8_t*>(y->pixels) + row * y->pitch;
      for (int col = 0; col < x->w; ++col) {
        int diff = 0;
        // The largest difference among three of the four bytes decides: 25 marks the pixel, 24 is
        // passed over. On a little-endian machine the byte left out is alpha.
        for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(p[col * 4 + c] - q[col * 4 + c]));
        if (diff <= 24) continue;
        if (box.left < 0 || col < box.left) box.left = col;
        if (col > box.right) box.right = col;
        if (box.top < 0 || row < box.top) box.top = row;
        if (row > box.bottom) box.bottom = row;
      }
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
  }
  // Outside the block above, as one picture may have loaded when the other did not.
  if (first) SDL_FreeSurface(first);
  if (second) SDL_FreeSurface(second);
  return box;
}

std::string shotsFolder() {
  const char* chosen = std::getenv("BRIMZEL_DIALOG_SHOTS");
  // One folder per test process: runs of other build folders at the same time keep their own.
  std::string folder = chosen && *chosen ? chosen
                                         : ::testing::TempDir() + "brimzel-dialog-shots-" + std::to_string(::getpid());
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  return folder;
}

class PicturesFixture : public DialogFixture {
 protected:
  /// Captures the next frame as NAME.png in the pictures' folder; returns the file written ("" when
  /// the capture failed).
  std::string shoot(const std::string& name) {
    const std::string path = shotsFolder() + "/" + name + ".png";
    return capture(path) ? path : "";
  }
};

class DialogPicturesTest : public PicturesFixture, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(DialogPicturesTest, PopsInFromTheCentreToItsFullSize) {
  const PictureCase& c = GetParam();
  auto screens = pushScreens(2);
  // The cover without a dialog. The later shots are dimmed too, so what differs from this one is
  // the dialog alone.
  application()->addtrans();
  const std::string bare = shoot(std::string(c.name) + "-0-screen");
  application()->removeTrans();
  ASSERT_FALSE(bare.empty());

  c.open(this, screens.back());
  runSeconds(0.25 - 1.0 / 60);  // the capture frame makes it 0.25 s
  const std::string early = shoot(std::string(c.name) + "-1-at-0.25s");
  // 0.25 + (0.75 - 1/60) + 1/60 = 1 s, well after the pop-in has ended.
  runSeconds(0.75 - 1.0 / 60);
  const std::string done = shoot(std::string(c.name) + "-2-at-1s");
  ASSERT_FALSE(early.empty());
  ASSERT_FALSE(done.empty());
  std::printf("dialog pictures: %s\n", shotsFolder().c_str());

  const Box at025 = differingBox(bare, early);
  const Box at1 = differingBox(bare, done);
  // Linear pop-in from 0.2 to 1.0 over 0.5 s: 0.6 of the width at 0.25 s.
  EXPECT_NEAR(c.width, at1.width(), c.width * 0.06) << "full size at 1 s";
  // For a 560 wide popup this is 336 within 33.6: the tolerance is 6% of the full width in both
  // checks. One window pixel is taken as one design unit.
  EXPECT_NEAR(c.width * 0.6f, at025.width(), c.width * 0.06) << "0.6 of the size at 0.25 s";
  EXPECT_NEAR(600, (at1.left + at1.right) / 2.0, 12) << "centred";
  EXPECT_EQ(0, countLog("missing asset"));
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogPicturesTest,
    ::testing::Values(
        PictureCase{"ExitGame", [](DialogFixture*, BaseScreen* s) { s->showDialogExitGame(); }, 560},
        PictureCase{"PauseQuickMatch", [](DialogFixture*, BaseScreen* s) { s->showDialogPauseGame("Play again?", 1); },
                    560},
        PictureCase{"PauseLeague",
                    [](DialogFixture*, BaseScreen* s) { s->showDialogPauseGame("You will lose 0 - 4 if exit !", 4); },
                    560},
        PictureCase{"Notify",
                    [](DialogFixture*, BaseScreen* s) { s->showDialogNotify("Good bye! See you in new season."); }, 560},
        PictureCase{"EndGame",
                    [](DialogFixture* f, BaseScreen* s) {
                      f->fakeMatch(2, 1);
                      s->showDialogEndGame(1);
                    },
                    1200},
        PictureCase{"FinishKnockedOut", [](DialogFixture*, BaseScreen* s) { s->showDialogFinishGame(1); }, 1200},
        PictureCase{"FinishWorldChampion", [](DialogFixture*, BaseScreen* s) { s->showDialogFinishGame(2); }, 1200},
        PictureCase{"FinishLostTheFinal", [](DialogFixture*, BaseScreen* s) { s->showDialogFinishGame(3); }, 1200},
        PictureCase{"FinishLeagueChampion", [](DialogFixture*, BaseScreen* s) { s->showDialogFinishGame(5); }, 1200}),
    [](const ::testing::TestParamInfo<PictureCase>& testCase) { return testCase.param.name; });

class OverlayPicturesTest : public PicturesFixture {};

TEST_F(OverlayPicturesTest, ProgressToastAndTheDesktopAdvertisements) {
  // The fixture's SetUp clears the host bridge, so the desktop host is installed in the test,
  // ahead of the advertisement calls.
  DesktopHost::install(true);
  pushScreens(1);
  Progress::show(true);
  runSeconds(0.2);
  EXPECT_FALSE(shoot("Progress").empty());
  // Hidden again so that it does not appear in the pictures that follow.
  Progress::hide();

  Toast::show(application(), "Share fail! Please try again.", 2.0f);
  GameUtil::showAdBanner();
  runSeconds(0.5);
  EXPECT_FALSE(shoot("ToastAndBanner").empty());
  GameUtil::hideBanner();

  GameUtil::showAd();
  runSeconds(0.1);
  EXPECT_FALSE(shoot("Advertisement").empty());
  std::printf("overlay pictures: %s\n", shotsFolder().c_str());
}

}  // namespace
}  // namespace dialogs
