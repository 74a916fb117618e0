#include "engine/FilteredQuad.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/FilterLevels.h"

namespace eng {

FilteredQuad::Span FilteredQuad::span(const SDL_Surface* picture) const {
  const float w = static_cast<float>(picture->w), h = static_cast<float>(picture->h);
  return {(hardSides & kSideLeft) ? 1.0f : 0.0f, (hardSides & kSideRight) ? w - 1.0f : w,
          (hardSides & kSideTop) ? 1.0f : 0.0f, (hardSides & kSideBottom) ? h - 1.0f : h};
}

bool FilteredQuad::bounds(const SDL_Surface* picture, const int limit[4], int out[4]) const {
  if (!picture) return false;
  const Span drawn = span(picture);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (float s : {drawn.s0, drawn.s1}) {
    for (float t : {drawn.t0, drawn.t1}) {
      const Vec2 p = origin + perS * s + perT * t;
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  const int left = std::max(limit[0], static_cast<int>(std::floor(x0)));
  const int top = std::max(limit[1], static_cast<int>(std::floor(y0)));
  const int right = std::min(limit[0] + limit[2], static_cast<int>(std::ceil(x1)));
  const int bottom = std::min(limit[1] + limit[3], static_cast<int>(std::ceil(y1)));
  if (right <= left || bottom <= top) return false;
  out[0] = left;
  out[1] = top;
  out[2] = right - left;
  out[3] = bottom - top;
  return true;
}

void FilteredQuad::paint(SDL_Surface* picture, const int box[4], const Color4B& tint,
                         std::vector<uint32_t>& pixels) const {
  pixels.assign(static_cast<size_t>(box[2]) * static_cast<size_t>(box[3]), 0u);
  const float det = perS.x * perT.y - perS.y * perT.x;
  if (!picture || std::fabs(det) < 1e-12f || SDL_LockSurface(picture) != 0) return;
  // Output pixel -> texel: the inverse of (s, t) -> origin + perS s + perT t.
  const float sx = perT.y / det, sy = -perT.x / det, tx = -perS.y / det, ty = perS.x / det;
  const Span drawn = span(picture);
  const int w = picture->w, h = picture->h, pitch = picture->pitch / 4;
  const auto* texels = static_cast<const uint32_t*>(picture->pixels);
  const float tr = tint.r / 255.0f, tg = tint.g / 255.0f, tb = tint.b / 255.0f, ta = tint.a / 255.0f;
  for (int row = 0; row < box[3]; ++row) {
    const float dy = static_cast<float>(box[1] + row) + 0.5f - origin.y;
    for (int col = 0; col < box[2]; ++col) {
      const float dx = static_cast<float>(box[0] + col) + 0.5f - origin.x;
      const float s = sx * dx + sy * dy, t = tx * dx + ty * dy;
      // Half-open on every side, so two pieces that meet along a hard side share no pixel.
      if (s < drawn.s0 || s >= drawn.s1 || t < drawn.t0 || t >= drawn.t1) continue;
      // The four texel centres around the point, clamped to the picture as a card clamps.
      const float fx = s - 0.5f, fy = t - 0.5f;
      const float ix = std::floor(fx), iy = std::floor(fy);
      const float wx = fx - ix, wy = fy - iy;
      const int x0 = std::min(std::max(static_cast<int>(ix), 0), w - 1), x1 = std::min(x0 + (ix >= 0 ? 1 : 0), w - 1);
      const int y0 = std::min(std::max(static_cast<int>(iy), 0), h - 1), y1 = std::min(y0 + (iy >= 0 ? 1 : 0), h - 1);
      const uint32_t quad[4] = {texels[y0 * pitch + x0], texels[y0 * pitch + x1], texels[y1 * pitch + x0],
                                texels[y1 * pitch + x1]};
      const float weight[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
      const uint32_t mixed = FilterLevels::mix(quad, weight);
      const auto channel = [](uint32_t v, float by) { return static_cast<uint32_t>(static_cast<float>(v) * by + 0.5f); };
      const uint32_t outA = channel(mixed >> 24, ta);
      if (outA == 0) continue;
      pixels[static_cast<size_t>(row * box[2] + col)] = (outA << 24) | (channel((mixed >> 16) & 0xFF, tr) << 16) |
                                                        (channel((mixed >> 8) & 0xFF, tg) << 8) |
                                                        channel(mixed & 0xFF, tb);
    }
  }
  SDL_UnlockSurface(picture);
}

}  // namespace eng
