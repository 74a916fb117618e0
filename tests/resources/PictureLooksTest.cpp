// The generated pictures where their shape matters on screen: the team avatars are round badges
// on a transparent ground (they sit on round discs and round sockets) whatever their ".jpg"
// names, and the popup's panel is opaque so the screen under a question does not show through.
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

bool isAvatar(const std::string& name) { return name.rfind("W/", 0) == 0 || name.rfind("L/", 0) == 0; }

std::string lines(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + "\n";
  return text;
}

class PictureLooks : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(0, IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG)) << IMG_GetError(); }
  void TearDown() override { IMG_Quit(); }
};

// Measured from the picture's centre, in fractions of its half width: the badge (ring and flag)
// is solid out to 0.75 and nothing is drawn beyond 0.9 but its shadow's fading edge; the
// corners, beyond 1.0, are empty.
TEST_F(PictureLooks, AvatarsAreRoundBadgesOnATransparentGround) {
  std::vector<std::string> problems;
  int avatars = 0;
  for (const std::string& name : Res::assetFileNames()) {
    if (!isAvatar(name)) continue;
    ++avatars;
    Picture picture(name);
    if (!picture.ok()) {
      problems.push_back(name + ": cannot decode: " + IMG_GetError());
      continue;
    }
    const double half = picture.width() / 2.0;
    int solidHoles = 0, cornerInk = 0, rimInk = 0;
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
        const int a = picture.alpha(x, y);
        if (r <= 0.75) solidHoles += a != 255;
        if (r >= 1.0) cornerInk += a != 0;
        if (r >= 0.9 && r < 1.0) rimInk += a > 64;
      }
    }
    if (solidHoles || cornerInk || rimInk) {
      problems.push_back(name + ": " + std::to_string(solidHoles) + " see-through pixels inside the badge, " +
                         std::to_string(cornerInk) + " drawn corner pixels, " + std::to_string(rimInk) +
                         " strong pixels past its edge");
    }
  }
  EXPECT_GT(avatars, 0) << "no avatars named by the tables";
  EXPECT_TRUE(problems.empty()) << lines(problems);
}

TEST_F(PictureLooks, PopupPanelIsOpaque) {
  Picture popup(Res::getImg(Img::BgPopup));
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
