// The generated pictures where their shape matters on screen: the popup's panel is opaque so the
// screen under a question does not show through.
#include "resources/Res.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

const std::string kAssetsDir = BRIMZEL_ASSETS_DIR;

/// A picture as the game loads it (SDL_image, format from the content), in ARGB8888.
class Picture {
 public:
  explicit Picture(const std::string& name) {
    if (SDL_Surface* loaded = IMG_Load((kAssetsDir + "/" + name).c_str())) {
      mSurface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~Picture() {
    if (mSurface) SDL_FreeSurface(mSurface);
  }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool ok() const { return mSurface != nullptr; }
  int width() const { return mSurface->w; }
  int height() const { return mSurface->h; }
  /// Alpha of the pixel at (x, y) from the top-left.
  int alpha(int x, int y) const {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mSurface->pixels) + y * mSurface->pitch);
    return static_cast<int>(row[x] >> 24);
  }

 private:
  SDL_Surface* mSurface = nullptr;
};

class PictureLooks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(0, IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG)) << IMG_GetError(); }
  void TearDown() override { IMG_Quit(); }
};

TEST_F(PictureLooks, PopupPanelIsOpaque) {
  Picture popup("bg_popup.png");
  ASSERT_TRUE(popup.ok()) << IMG_GetError();
  // The panel fills the picture but for its shadow margin and rounded corners: everything more
  // than 30 pixels in from the picture's edges is panel.
  const int inset = 30;
  int seeThrough = 0, lowest = 255;
  for (int y = inset; y < popup.height() - inset; ++y) {
    for (int x = inset; x < popup.width() - inset; ++x) {
      const int a = popup.alpha(x, y);
      seeThrough += a != 255;
      lowest = std::min(lowest, a);
    }
  }
  EXPECT_EQ(0, seeThrough) << "panel pixels the screen shows through (lowest alpha " << lowest << ")";
}

}  // namespace
