// A headless engine for one test: a software-drawn window, the 1200 x 720 canvas, a
// running empty scene and a seeded random generator; torn down after the test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Geometry.h"

struct SDL_Surface;

namespace eng {
class Scene;
class Texture;
}  // namespace eng

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Starts again with a window of this many pixels (the canvas stays 1200 x 720).
  void restartWithWindow(int width, int height);
  eng::Scene* scene() const;
  /// Runs frames of exactly 1/60 s each.
  void frames(int count);
  /// The last drawn frame's pixel, from the window's top-left corner.
  eng::Color4B pixelAt(int x, int y) const;
  /// The whole last frame, row by row, as 0xRRGGBB values.
  std::vector<uint32_t> snapshot() const;
  /// Pixels of a window rectangle brighter than `threshold` on any channel.
  int countLit(int x, int y, int width, int height, int threshold = 40) const;
  /// A texture of `width` x `height` pixels whose colour is given by `paint(x, y)`
  /// (picture pixels from the top-left).
  static eng::Texture* paintedTexture(int width, int height, eng::Color4B (*paint)(int x, int y));
  /// Writes a painted picture into the test's own assets folder as `name`.
  void writeAsset(const std::string& name, int width, int height, eng::Color4B (*paint)(int x, int y));

 private:
  void startEngine(int width, int height);
  static SDL_Surface* paintedSurface(int width, int height, eng::Color4B (*paint)(int x, int y));

  std::string mAssets;
};

/// "(r, g, b, a)" for failure messages.
std::string describe(const eng::Color4B& c);
