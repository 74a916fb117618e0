// Reading the pictures a run of the game wrote: their size, the colour of a pixel, and how
// much there is to see in them.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

namespace pictures {

struct Pixel {
  int r = -1, g = -1, b = -1;
};

/// A picture file as 8-bit RGBA rows, or empty when it cannot be read.
class Picture {
 public:
  explicit Picture(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return;
    mSurface.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
  }
  bool loaded() const { return mSurface != nullptr; }
  int width() const { return mSurface ? mSurface->w : 0; }
  int height() const { return mSurface ? mSurface->h : 0; }

  /// The colour at (x, y), in pixels from the top-left; r = -1 outside the picture.
  Pixel at(int x, int y) const {
    Pixel p;
    if (!mSurface || x < 0 || y < 0 || x >= width() || y >= height()) return p;
    const auto* row = static_cast<const unsigned char*>(mSurface->pixels) + y * mSurface->pitch;
    p.r = row[x * 4];
    p.g = row[x * 4 + 1];
    p.b = row[x * 4 + 2];
    return p;
  }

  /// Of the pixels on a grid `step` apart: how many colours they show, and the share of the
  /// commonest one (0..1). A blank or single-colour picture has one colour and a share of 1.
  void colours(int step, int& distinct, double& commonest) const {
    std::map<int, int> counts;
    int samples = 0;
    for (int y = 0; y < height(); y += step) {
      for (int x = 0; x < width(); x += step) {
        const Pixel p = at(x, y);
        ++counts[(p.r << 16) | (p.g << 8) | p.b];
        ++samples;
      }
    }
    distinct = static_cast<int>(counts.size());
    int most = 0;
    for (const auto& entry : counts) most = std::max(most, entry.second);
    commonest = samples ? static_cast<double>(most) / samples : 1.0;
  }

 private:
  struct Free {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  };
  std::unique_ptr<SDL_Surface, Free> mSurface;
};

}  // namespace pictures
