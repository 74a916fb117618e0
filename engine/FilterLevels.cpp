/*
 * Keeps one rectangle of a picture at several sizes for filtered drawing, as SDL surfaces, SDL
 * textures and premultiplied texel arrays. Level 0 is the copied rectangle and the following
 * levels halve it step by step, built when first asked for; one enlarged copy of a chosen size is
 * kept beside them. A surface adds a one-texel border, and textures and premultiplied arrays are
 * made from it, so surface() or magnified() must come before the matching premultiplied call. The
 * copies are cached, and a texture is tied to the renderer that made it, so forgetRenderer has to
 * run before that renderer is destroyed.
 */
#include "engine/FilterLevels.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Level 0 is included in the count, so the highest index is 11.
constexpr int kMaxLevels = 12;  // a 4096-texel picture halved down to a texel

uint32_t alphaOf(uint32_t p) { return p >> 24; }

/// The average of up to four texels, weighted by their alpha (so a transparent texel's colour
/// does not tint the mix), as an ARGB texel.
uint32_t average(const uint32_t* texels, int count) {
  // Opaque red 0xFFFF0000 with a transparent texel gives 0x80FF0000: alpha is (255 + 1) / 2 = 128,
  // while red is divided by the alpha sum and stays 255. Four texels add up to at most 4 * 255 *
  // 255, well within 32 bits.
  uint32_t a = 0, r = 0, g = 0, b = 0;
  for (int i = 0; i < count; ++i) {
    const uint32_t p = texels[i], pa = alphaOf(p);
    a += pa;
    r += pa * ((p >> 16) & 0xFF);
    g += pa * ((p >> 8) & 0xFF);
    b += pa * (p & 0xFF);
  }
  // With no visible texel there is no colour to average, and the divisions below would be by zero.
  if (a == 0) return 0;
  const uint32_t half = a / 2;
  const uint32_t outA = (a + static_cast<uint32_t>(count) / 2) / static_cast<uint32_t>(count);
  return (outA << 24) | (((r + half) / a) << 16) | (((g + half) / a) << 8) | ((b + half) / a);
}

/// Four ARGB texels mixed by `weight` (summing to 1), their colours weighted by their alpha
/// too, so nothing transparent tints the mix.
uint32_t mix(const uint32_t quad[4], const float weight[4]) {
  // Because the weights sum to 1, a is already the mixed alpha; the colour sums still have to be
  // divided by it.
  float a = 0, r = 0, g = 0, b = 0;
  for (int k = 0; k < 4; ++k) {
    const float pa = static_cast<float>(alphaOf(quad[k])) * weight[k];
    a += pa;
    r += pa * static_cast<float>((quad[k] >> 16) & 0xFF);
    g += pa * static_cast<float>((quad[k] >> 8) & 0xFF);
    b += pa * static_cast<float>(quad[k] & 0xFF);
  }
  if (a <= 0.0f) return 0;
  // Adding 0.5 rounds to the nearest whole value, and the clamp catches sums that float rounding
  // pushes past 255.
  const auto channel = [](float v) { return static_cast<uint32_t>(std::min(255.0f, std::max(0.0f, v + 0.5f))); };
  return (channel(a) << 24) | (channel(r / a) << 16) | (channel(g / a) << 8) | channel(b / a);
}

/// Gives every transparent texel next to a visible one the visible neighbours' colour, still
/// transparent: a filter that mixes it in then keeps the edge's own colour.
void bleedColours(uint32_t* texels, int width, int height, int pitch) {
  // Reads from a copy, so a colour filled in here does not count as a neighbour's and spread
  // further. pitch is in texels, not bytes.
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
          // Neighbours count by their alpha: opaque red beside blue at alpha 128 gives red 65025 /
          // 383 = 169 and blue 32640 / 383 = 85. The texel itself has alpha 0 and adds nothing.
          r += pa * ((p >> 16) & 0xFF);
          g += pa * ((p >> 8) & 0xFF);
          b += pa * (p & 0xFF);
          weight += pa;
        }
      }
      if (weight == 0) continue;
      // The top byte stays 0, so the texel remains transparent and just its hidden colour changes.
      texels[y * pitch + x] = ((r / weight) << 16) | ((g / weight) << 8) | (b / weight);
    }
  }
}

}  // namespace

// The texels are copied, so the picture is not needed afterwards. Sizes below 1 become 1, which
// means level 0 exists and has a texel whatever is passed in.
FilterLevels::FilterLevels(SDL_Surface* picture, int x, int y, int width, int height, unsigned softSides)
    : mSoftSides(softSides & kAllSides) {
  Level level;
  level.width = std::max(1, width);
  level.height = std::max(1, height);
  level.texels.assign(static_cast<size_t>(level.width) * static_cast<size_t>(level.height), 0u);
  // No picture, another pixel format or a failed lock leaves the level fully transparent, as do
  // the parts of the rectangle outside the picture.
  if (picture && picture->format->format == SDL_PIXELFORMAT_ARGB8888 && SDL_LockSurface(picture) == 0) {
    for (int row = 0; row < level.height; ++row) {
      const int py = y + row;
      if (py < 0 || py >= picture->h) continue;
      // pitch counts bytes and may include padding, so the row is found through a byte pointer.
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
  for (Level& level : mLevels) dropCopies(level);
  dropCopies(mMagnified);
}

// Keeps the size and the texels and releases what was derived from them. Destroying the texture
// needs its renderer to be still alive.
void FilterLevels::dropCopies(Level& level) {
  if (level.texture) SDL_DestroyTexture(level.texture);
  if (level.surface) SDL_FreeSurface(level.surface);
  level.premultiplied.clear();
  level.texture = nullptr;
  level.surface = nullptr;
  level.owner = nullptr;
}

int FilterLevels::levelFor(float pixelsPerTexel) const {
  // Written as a negated test so that NaN also ends up at level 0, along with zero, negative sizes
  // and enlargement.
  if (!(pixelsPerTexel > 0.0f) || pixelsPerTexel >= 1.0f) return 0;
  // Each level halves the texels: the one whose texels come nearest to a pixel each, never
  // below a texel for the whole picture.
  int level = static_cast<int>(std::lround(std::log2(1.0f / pixelsPerTexel)));
  int w = mLevels[0].width, h = mLevels[0].height, most = 0;
  // Counts the halvings until one texel is left, without building anything: 5x3 goes to 3x2, 2x1
  // and 1x1, so most is 3. At 0.25 pixels per texel log2(4) asks for level 2, which fits.
  while (most < kMaxLevels - 1 && (w > 1 || h > 1)) {
    w = (w + 1) / 2;
    h = (h + 1) / 2;
    ++most;
  }
  return std::min(std::max(level, 0), most);
}

// Gives the size without the border and without building the level: 5 becomes 3, then 2. The
// rounding up has to stay the same as in makeLevelsUpTo.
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
    // This reference points into mLevels and push_back may move the elements, so it is fetched
    // anew for each level and not used after the push.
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
            // A 5-wide level halves to 3, and the last column finds just source column 4. count is
            // then 2 or 1, and average divides by that, so an odd edge does not fade.
            if (sx < from.width && sy < from.height) block[count++] = from.texels[static_cast<size_t>(sy * from.width + sx)];
          }
        }
        next.texels[static_cast<size_t>(y * next.width + x)] = average(block, count);
      }
    }
    mLevels.push_back(std::move(next));
  }
}

// The caller owns the returned surface; here it goes into a Level and dropCopies frees it.
SDL_Surface* FilterLevels::makeBordered(const Level& level) const {
  // One extra texel on each side, so the content starts at (1, 1).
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
      // A border texel takes the nearest content texel: x = 0 and x = 1 both read column 0.
      const int cx = std::min(std::max(x - 1, 0), level.width - 1);
      const int cy = std::min(std::max(y - 1, 0), level.height - 1);
      // A corner belongs to two sides and turns transparent if either of them is soft.
      texels[y * pitch + x] = soft ? 0u : level.texels[static_cast<size_t>(cy * level.width + cx)];
    }
  }
  // Runs after the border is filled, so a soft border takes on the colour of the edge beside it
  // and filtering fades that edge without darkening it.
  bleedColours(texels, w, h, pitch);
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
  return surface;
}

SDL_Surface* FilterLevels::surface(int level) {
  level = std::min(std::max(level, 0), kMaxLevels - 1);
  makeLevelsUpTo(level);
  // Taken after makeLevelsUpTo, which may move the levels while adding more. If making the surface
  // fails, it stays null and the next call tries again.
  Level& l = mLevels[static_cast<size_t>(level)];
  if (!l.surface) l.surface = makeBordered(l);
  return l.surface;
}

SDL_Texture* FilterLevels::texture(SDL_Renderer* renderer, int level, bool additive) {
  if (!surface(level)) return nullptr;
  // Clamps again because surface() clamped its own copy of the number.
  return textureOf(mLevels[static_cast<size_t>(std::min(std::max(level, 0), kMaxLevels - 1))], renderer, additive);
}

SDL_Texture* FilterLevels::textureOf(Level& level, SDL_Renderer* renderer, bool additive) {
  if (!renderer || !level.surface) return nullptr;
  // A level holds a single texture, so switching to another renderer replaces it, and the earlier
  // renderer must still exist at that point.
  if (!level.texture || level.owner != renderer) {
    if (level.texture) SDL_DestroyTexture(level.texture);
    level.texture = SDL_CreateTextureFromSurface(renderer, level.surface);
    level.owner = renderer;
    if (!level.texture) return nullptr;
    SDL_SetTextureScaleMode(level.texture, SDL_ScaleModeLinear);
  }
  // Set on every call because additive and normal drawing share the texture; the latest call
  // decides the mode.
  SDL_SetTextureBlendMode(level.texture, additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  return level.texture;
}

SDL_Surface* FilterLevels::magnified(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  // One size is kept. Asking for another frees the earlier surface and texture, so pointers handed
  // out before are no longer valid.
  if (mMagnified.surface && mMagnified.width == width && mMagnified.height == height) return mMagnified.surface;
  dropCopies(mMagnified);
  const Level& from = mLevels[0];
  mMagnified.width = width;
  mMagnified.height = height;
  mMagnified.texels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const float perX = static_cast<float>(from.width) / static_cast<float>(width);
  const float perY = static_cast<float>(from.height) / static_cast<float>(height);
  for (int y = 0; y < height; ++y) {
    // Texel centres mapped back onto the region's, mixed from the four around, clamped.
    const float sy = std::min(std::max((static_cast<float>(y) + 0.5f) * perY - 0.5f, 0.0f),
                              static_cast<float>(from.height - 1));
    const int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, from.height - 1);
    const float wy = sy - static_cast<float>(y0);
    for (int x = 0; x < width; ++x) {
      // Going from 2 texels to 4, perX is 0.5 and the four positions are 0 (clamped from -0.25),
      // 0.25, 0.75 and 1 (clamped from 1.25).
      const float sx = std::min(std::max((static_cast<float>(x) + 0.5f) * perX - 0.5f, 0.0f),
                                static_cast<float>(from.width - 1));
      // On the last column x1 equals x0 and wx is 0, so nothing outside the region is read.
      const int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, from.width - 1);
      const float wx = sx - static_cast<float>(x0);
      const uint32_t quad[4] = {from.texels[static_cast<size_t>(y0 * from.width + x0)],
                                from.texels[static_cast<size_t>(y0 * from.width + x1)],
                                from.texels[static_cast<size_t>(y1 * from.width + x0)],
                                from.texels[static_cast<size_t>(y1 * from.width + x1)]};
      // The order must match quad: upper left, upper right, lower left, lower right.
      const float weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      mMagnified.texels[static_cast<size_t>(y * width + x)] = mix(quad, weight);
    }
  }
  mMagnified.surface = makeBordered(mMagnified);
  return mMagnified.surface;
}

// Uses the size that magnified() made last and gives null before its first success.
SDL_Texture* FilterLevels::magnifiedTexture(SDL_Renderer* renderer, bool additive) {
  return textureOf(mMagnified, renderer, additive);
}

// Does not build a level: the result is null until surface() or texture() has made this one.
const uint32_t* FilterLevels::premultiplied(int level) {
  level = std::min(std::max(level, 0), kMaxLevels - 1);
  return level < static_cast<int>(mLevels.size()) ? premultipliedOf(mLevels[static_cast<size_t>(level)]) : nullptr;
}

const uint32_t* FilterLevels::magnifiedPremultiplied() { return premultipliedOf(mMagnified); }

const uint32_t* FilterLevels::premultipliedOf(Level& level) {
  if (!level.surface) return nullptr;
  if (!level.premultiplied.empty()) return level.premultiplied.data();
  // One more ring around the bordered surface, repeating its edge (as a card clamps), so the
  // CPU's filter never has to clamp an index.
  const int w = level.surface->w, h = level.surface->h, pitch = level.surface->pitch / 4;
  const auto* texels = static_cast<const uint32_t*>(level.surface->pixels);
  level.premultiplied.resize(static_cast<size_t>(w + 2) * static_cast<size_t>(h + 2));
  for (int y = -1; y <= h; ++y) {
    for (int x = -1; x <= w; ++x) {
      const uint32_t p = texels[std::min(std::max(y, 0), h - 1) * pitch + std::min(std::max(x, 0), w - 1)];
      const uint32_t a = alphaOf(p);
      // The 127 rounds to the nearest value: colour 200 at alpha 128 gives 25727 / 255 = 100. At
      // alpha 0 the colours from bleedColours become 0.
      const auto channel = [a](uint32_t c) { return (c * a + 127) / 255; };
      level.premultiplied[static_cast<size_t>((y + 1) * (w + 2) + x + 1)] =
          (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
    }
  }
  return level.premultiplied.data();
}

// Call it before SDL_DestroyRenderer, which frees the renderer's textures itself and would leave
// dead pointers here. Surfaces and premultiplied texels stay, so another renderer needs just new
// textures.
void FilterLevels::forgetRenderer(SDL_Renderer* renderer) {
  for (Level& level : mLevels) forgetCopy(level, renderer);
  forgetCopy(mMagnified, renderer);
}

void FilterLevels::forgetCopy(Level& level, SDL_Renderer* renderer) {
  if (level.owner != renderer) return;
  if (level.texture) SDL_DestroyTexture(level.texture);
  level.texture = nullptr;
  level.owner = nullptr;
}

}  // namespace eng
