// Screen captures (a script's `shot`, the share screenshot): the file holds the frame as the
// window shows it, opaque wherever translucent pictures were drawn.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

/// A picture whose alpha runs across it from 0 to 255, over every colour channel.
eng::Color4B fade(int x, int y) {
  const unsigned char a = static_cast<unsigned char>(x * 255 / 63);
  return eng::Color4B(static_cast<unsigned char>(y * 4), 200, 90, a);
}

class CaptureTest : public EngineTest {};

TEST_F(CaptureTest, SavedScreenshotIsOpaqueOverTranslucentPictures) {
  // Layers of translucent pictures over each other, the way dialogs, banners and the dim cover
  // stack up on a screen: drawn as they are (1:1, full opacity: the blending most pictures
  // get), faded, and scaled, since each takes its own way through the renderer.
  struct Layer {
    float x, y, scale;
    unsigned char opacity;
  };
  for (const Layer& l : {Layer{200, 200, 1, 255}, Layer{230, 220, 1, 255}, Layer{400, 360, 1, 160},
                         Layer{700, 360, 4, 255}, Layer{760, 380, 4, 200}}) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(paintedTexture(64, 64, fade));
    sprite->setPosition(l.x, l.y);
    sprite->setScale(l.scale);
    sprite->setOpacity(l.opacity);
    scene()->addChild(sprite);
  }
  const std::string path = ::testing::TempDir() + "brimzel-capture-" + std::to_string(::getpid()) + ".png";
  bool written = false;
  eng::Director::getInstance()->captureScreen([&written](bool ok, const std::string&) { written = ok; }, path);
  frames(1);
  ASSERT_TRUE(written);

  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(shot, nullptr);
  int seeThrough = 0, lowest = 255, drawn = 0;
  for (int y = 0; y < shot->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shot->pixels) + y * shot->pitch);
    for (int x = 0; x < shot->w; ++x) {
      const int alpha = static_cast<int>(row[x] >> 24);
      seeThrough += alpha != 255;
      lowest = std::min(lowest, alpha);
      drawn += (row[x] & 0xFFFFFFu) != 0;
    }
  }
  SDL_FreeSurface(shot);
  std::remove(path.c_str());
  EXPECT_GT(drawn, 10000) << "the pictures were drawn";
  EXPECT_EQ(0, seeThrough) << "pixels with alpha below 255 (lowest " << lowest << ")";
}

// Written to /dev/full, a capture was once reported as taken.
TEST_F(CaptureTest, ACaptureThatCannotBeWrittenIsReportedAsFailed) {
  struct FailedCase {
    std::string path;
    const char* logged;
  };
  const std::string missing = ::testing::TempDir() + "brimzel-no-such-folder-" + std::to_string(::getpid()) + "/shot.png";
  for (const FailedCase& c : {FailedCase{"/dev/full", "screen capture: /dev/full is not a regular file"},
                              FailedCase{missing, "cannot be written (No such file or directory)"}}) {
    std::vector<std::string> lines;
    eng::setLogSink([](const std::string& line, void* all) { static_cast<std::vector<std::string>*>(all)->push_back(line); },
                    &lines);
    int called = 0;
    bool written = true;
    eng::Director::getInstance()->captureScreen(
        [&](bool ok, const std::string&) {
          ++called;
          written = ok;
        },
        c.path);
    frames(1);
    eng::setLogSink(nullptr, nullptr);
    EXPECT_EQ(1, called) << c.path;
    EXPECT_FALSE(written) << c.path;
    ASSERT_EQ(1u, lines.size()) << c.path;
    EXPECT_NE(std::string::npos, lines[0].find(c.logged)) << lines[0];
  }
}

}  // namespace
