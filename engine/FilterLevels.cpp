#include "engine/FilterLevels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int kMaxLevels = 12;  // a 4096-texel picture halved down to a texel

uint32_t alphaOf(uint32_t p) { return p >> 24; }

/// The average of up to four texels, weighted by their alpha (so a transparent texel's colour
/// does not tint the mix), as an ARGB texel.
uint32_t average(const uint32_t* texels, int count) {
  uint32_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t p = texels[i], pa = alphaOf(p);
    a += pa;
    r += pa * ((p >> 16) & 0xFF);
    g += pa * ((p >> 8) & 0xFF);
    b += pa * (p & 0xFF);
  }
  if (a == 0) return 0;
  const uint32_t half = a / 2;
  const uint32_t outA = (a + static_cast<uint32_t>(count) / 2) / static_cast<uint32_t>(count);
  return (outA << 24) | (((r + half) / a) << 16) | (((g + half) / a) << 8) | ((b + half) / a);
}

/// Gives every transparent texel next to a visible one the visible neighbours' colour, still
/// transparent: a filter that mixes it in then keeps the edge's own colour.
void bleedColours(uint32_t* texels, int width, int height, int pitch) {
  std::vector<uint32_t> source(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) std::copy_n(texels + y * pitch, width, source.data() + y * width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (alphaOf(source[static_cast<size_t>(y * width + x)]) != 0) continue;
      uint32_t r = 0, g = 0, b = 0, weight = 0;
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
          const uint32_t p = source[static_cast<size_t>(ny * width + nx)], pa = alphaOf(p);
          r += pa * ((p >> 16) & 0xFF);
          g += pa * ((p >> 8) & 0xFF);
          b += pa * (p & 0xFF);
          weight += pa;
        }
      }
      if (weight == 0) continue;
      texels[y * pitch + x] = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
    }
  }
}

}  // namespace

FilterLevels::FilterLevels(SDL_Surface* picture, int x, int y, int width, int height, unsigned softSides)
    : mSoftSides(softSides & kAllSides) {
  Level level;
  level.width = std::max(1, width);
  level.height = std::max(1, height);
  level.texels.assign(static_cast<size_t>(level.width) * static_cast<size_t>(level.height), 0u);
  if (picture && picture->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(picture) == 0) {
    for (int row = 0; row < level.height; ++row) {
      const int py = y + row;
      if (py < 0 || py >= picture->h) continue;
      const auto* line = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                                           static_cast<ptrdiff_t>(py) * picture->pitch);
      for (int col = 0; col < level.width; ++col) {
        const int px = x + col;
        if (px >= 0 && px < picture->w) level.texels[static_cast<size_t>(row * level.width + col)] = line[px];
      }
    }
    SDL_UnlockSurface(picture);
  }
  mLevels.push_back(std::move(level));
}

FilterLevels::~FilterLevels() {
  for (Level& level : mLevels) {
    if (level.texture) SDL_DestroyTexture(level.texture);
    if (level.surface) SDL_FreeSurface(level.surface);
  }
}

int FilterLevels::levelFor(float pixelsPerTexel) const {
  if (!(pixelsPerTexel > 0.0f) || pixelsPerTexel >= 1.0f) return 0;
  // Each level halves the texels: the one whose texels come nearest to a pixel each, never
  // below a texel for the whole picture.
  int level = static_cast<int>(std::lround(std::log2(1.0f / pixelsPerTexel)));
  int w = mLevels[0].width, h = mLevels[0].height, most = 0;
  while (most < kMaxLevels - 1 && (w > 1 || h > 1)) {
    w = (w + 1) / 2;
    h = (h + 1) / 2;
    ++most;
  }
  return std::min(std::max(level, 0), most);
}

int FilterLevels::contentWidth(int level) const {
  int w = mLevels[0].width;
  for (int i = 0; i < level; ++i) w = (w + 1) / 2;
  return w;
}

int FilterLevels::contentHeight(int level) const {
  int h = mLevels[0].height;
  for (int i = 0; i < level; ++i) h = (h + 1) / 2;
  return h;
}

void FilterLevels::makeLevelsUpTo(int level) {
  while (static_cast<int>(mLevels.size()) <= level) {
    const Level& from = mLevels.back();
    Level next;
    next.width = (from.width + 1) / 2;
    next.height = (from.height + 1) / 2;
    next.texels.resize(static_cast<size_t>(next.width) * static_cast<size_t>(next.height));
    for (int y = 0; y < next.height; ++y) {
      for (int x = 0; x < next.width; ++x) {
        // The two-by-two block below, cut short at an odd edge.
        uint32_t block[4];
        int count = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const int sx = 2 * x + dx, sy = 2 * y + dy;
            if (sx < from.width && sy < from.height) block[count++] = from.texels[static_cast<size_t>(sy * from.width + sx)];
          }
        }
        next.texels[static_cast<size_t>(y * next.width + x)] = average(block, count);
      }
    }
    mLevels.push_back(std::move(next));
  }
}

SDL_Surface* FilterLevels::makeBordered(const Level& level) const {
  const int w = level.width + 2, h = level.height + 2;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  auto* rows = static_cast<uint8_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  auto* texels = reinterpret_cast<uint32_t*>(rows);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const bool left = x == 0, right = x == w - 1, top = y == 0, bottom = y == h - 1;
      // Sides in picture rows: the picture's top row is the drawn rectangle's top.
      const bool soft = (left && (mSoftSides & kSideLeft)) || (right && (mSoftSides & kSideRight)) ||
                        (top && (mSoftSides & kSideTop)) || (bottom && (mSoftSides & kSideBottom));
      const int cx = std::min(std::max(x - 1, 0), level.width - 1);
      const int cy = std::min(std::max(y - 1, 0), level.height - 1);
      texels[y * pitch + x] = soft ? 0u : level.texels[static_cast<size_t>(cy * level.width + cx)];
    }
  }
  bleedColours(texels, w, h, pitch);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return surface;
}

SDL_Surface* FilterLevels::surface(int level) {
  level = std::min(std::max(level, 0), kMaxLevels - 1);
  makeLevelsUpTo(level);
  Level& l = mLevels[static_cast<size_t>(level)];
  if (!l.surface) l.surface = makeBordered(l);
  return l.surface;
}

SDL_Texture* FilterLevels::texture(SDL_Renderer* renderer, int level, bool additive) {
  SDL_Surface* bordered = surface(level);
  if (!renderer || !bordered) return nullptr;
  Level& l = mLevels[static_cast<size_t>(std::min(std::max(level, 0), kMaxLevels - 1))];
  if (!l.texture || l.owner != renderer) {
    if (l.texture) SDL_DestroyTexture(l.texture);
    l.texture = SDL_CreateTextureFromSurface(renderer, bordered);
    l.owner = renderer;
    if (!l.texture) return nullptr;
    SDL_SetTextureScaleMode(l.texture, SDL_ScaleModeLinear);
  }
  SDL_SetTextureBlendMode(l.texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  return l.texture;
}

void FilterLevels::forgetRenderer(SDL_Renderer* renderer) {
  for (Level& level : mLevels) {
    if (level.owner != renderer) continue;
    if (level.texture) SDL_DestroyTexture(level.texture);
    level.texture = nullptr;
    level.owner = nullptr;
  }
}

}  // namespace eng
