/*
 * Brings the engine's shared objects up for a test, drives them frame by frame and reads the drawn
 * result back as pixels. SetUp makes a temporary assets folder, starts the platform and hands over
 * to startEngine, which gives the Director its window, canvas size and first scene;
 * restartWithWindow resets the Director and repeats just that last part. The pixel readers fetch a
 * surface through readFrame and decode it as 32-bit ARGB, the layout the painters write. TearDown
 * has to undo what SetUp changed, because the Director, the texture cache, the log flag and the
 * assets folder are shared by all tests in the process.
 */
#include "EngineFixture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"

namespace {
using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
// The returned pointer owns the surface and frees it at the end of the caller's scope, so no row
// pointer may outlive it. It is null when there is no window, which each reader checks first.
SurfacePtr readFrame() {
  eng::Window* window = eng::Director::getInstance()->getWindow();
  return SurfacePtr(window ? window->readPixels() : nullptr, SDL_FreeSurface);
}
}  // namespace

std::string describe(const eng::Color4B& c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

void EngineTest::SetUp() {
  // mkdtemp replaces the X's in place, so this must be a writable array; the result points into it
  // and is copied to mAssets.
  char pattern[] = "/tmp/brimzel-engine-XXXXXX";
  const char* folder = mkdtemp(pattern);
  ASSERT_NE(folder, nullptr);
  mAssets = folder;
  eng::Files::setAssetsFolder(mAssets);
  eng::Files::clearMissingAssetReports();
  eng::setLogQuiet(true);  // stand-in pictures for the missing assets log a line each
  // A fixed seed makes random draws repeat from run to run.
  eng::Random::seed(1);
  ASSERT_TRUE(eng::Platform::start(true));
  startEngine(1200, 720);
}

void EngineTest::TearDown() {
  eng::Director::getInstance()->reset();
  eng::AutoreleasePool::getInstance()->drain();
  // Pictures are named by asset; the next test may paint the same name differently.
  eng::TextureCache::getInstance()->removeAll();
  eng::setLogQuiet(false);
  eng::Files::setAssetsFolder("");
  std::error_code ignored;
  // The error_code overload does not throw, so a folder that cannot be removed does not fail the
  // test.
  std::filesystem::remove_all(mAssets, ignored);
}

void EngineTest::startEngine(int width, int height) {
  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  director->setPreferredWindowSize(width, height);
  director->setWindow(eng::Window::create("test"));
  ASSERT_NE(director->getWindow(), nullptr);
  director->setDesignResolutionSize(1200, 720);
  director->runWithScene(eng::Scene::create());
}

void EngineTest::restartWithWindow(int width, int height) {
  // The assets folder, the cached textures and the random sequence carry on; scene() must be asked
  // again, as a new scene is running.
  eng::Director::getInstance()->reset();
  startEngine(width, height);
}

eng::Scene* EngineTest::scene() const { return eng::Director::getInstance()->getRunningScene(); }

void EngineTest::frames(int count) {
  for (int i = 0; i < count; ++i) eng::Director::getInstance()->runFrame();
}

eng::Color4B EngineTest::pixelAt(int x, int y) const {
  SurfacePtr frame = readFrame();
  // Valid x runs from 0 to w - 1; a point outside and a missing frame both give (0, 0, 0, 0).
  if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return eng::Color4B(0, 0, 0, 0);
  // The pitch is in bytes and may exceed 4 * w, so the row is found on a byte pointer before the
  // cast.
  const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
  const Uint32 p = row[x];
  // For example 0xFF5A3C14 gives r 90, g 60, b 20, a 255.
  return eng::Color4B(static_cast<uint8_t>((p >> 16) & 0xFF), static_cast<uint8_t>((p >> 8) & 0xFF),
                      static_cast<uint8_t>(p & 0xFF), static_cast<uint8_t>((p >> 24) & 0xFF));
}

std::vector<uint32_t> EngineTest::snapshot() const {
  SurfacePtr frame = readFrame();
  std::vector<uint32_t> pixels;
  if (!frame) return pixels;
  pixels.reserve(static_cast<size_t>(frame->w) * static_cast<size_t>(frame->h));
  for (int y = 0; y < frame->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
    // The mask drops alpha, so snapshots compare by colour alone.
    for (int x = 0; x < frame->w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
  }
  return pixels;
}

int EngineTest::countLit(int x0, int y0, int width, int height, int threshold) const {
  SurfacePtr frame = readFrame();
  if (!frame) return 0;
  int lit = 0;
  // The rectangle is clipped to the frame: x0 = -10 with width 30 counts columns 0 to 19.
  for (int y = std::max(0, y0); y < std::min(frame->h, y0 + height); ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(frame->pixels) + y * frame->pitch);
    for (int x = std::max(0, x0); x < std::min(frame->w, x0 + width); ++x) {
      const Uint32 p = row[x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Strictly brighter: at threshold 40, (40, 40, 40) is not lit but (41, 0, 0) is.
      if (r > threshold || g > threshold || b > threshold) ++lit;
    }
  }
  return lit;
}

// The caller owns the result, which is null if SDL cannot create it. `paint` is a plain function
// pointer, so a lambda passed here cannot capture.
SDL_Surface* EngineTest::paintedSurface(int width, int height, eng::Color4B (*paint)(int x, int y)) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < width; ++x) {
      const eng::Color4B c = paint(x, y);
      row[x] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | Uint32(c.b);
    }
  }
  return surface;
}

eng::Texture* EngineTest::paintedTexture(int width, int height, eng::Color4B (*paint)(int x, int y)) {
  return eng::Texture::createWithSurface(paintedSurface(width, height, paint), "painted");
}

void EngineTest::writeAsset(const std::string& name, int width, int height, eng::Color4B (*paint)(int x, int y)) {
  SDL_Surface* surface = paintedSurface(width, height, paint);
  ASSERT_NE(surface, nullptr);
  const std::string path = mAssets + "/" + name;
  // `name` may hold subfolders, and saving the PNG does not create them.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // EXPECT rather than ASSERT, which would return before the surface is freed.
  EXPECT_EQ(IMG_SavePNG(surface, path.c_str()), 0) << "cannot write " << path;
  SDL_FreeSurface(surface);
}
