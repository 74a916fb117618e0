#include "engine/FilteredQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/FilterLevels.h"

namespace eng {

namespace {

/// Two premultiplied ARGB texels mixed, `w` (0..256) of the way from `a` to `b`: two channels
/// at a time, each in its own 16 bits.
inline uint32_t lerp(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t rb = (((a & 0x00FF00FFu) * (256u - w) + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const uint32_t ag = (((a >> 8) & 0x00FF00FFu) * (256u - w) + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return rb | ag;
}

/// 65536 * 255 / a: undoes premultiplying with a multiply instead of a division.
struct Reciprocals {
  uint32_t of[256];
  Reciprocals() {
    of[0] = 0;
    for (uint32_t a = 1; a < 256; ++a) of[a] = (255u << 16) / a;
  }
};
const Reciprocals kReciprocals;

/// A premultiplied texel as the renderer blends it: colour by alpha undone.
inline uint32_t unpremultiplied(uint32_t p) {
  const uint32_t a = p >> 24;
  if (a == 255 || a == 0) return p;
  const uint32_t k = kReciprocals.of[a];
  const auto channel = [k](uint32_t c) { return std::min(255u, (c * k + 0x8000u) >> 16); };
  return (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) | channel(p & 0xFF);
}

/// A premultiplied texel tinted (colour) and faded (alpha), each channel by a 0..256 factor.
inline uint32_t tinted(uint32_t p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  const auto channel = [](uint32_t c, uint32_t by) { return (c * by) >> 8; };
  return (channel(p >> 24, a) << 24) | (channel((p >> 16) & 0xFF, r) << 16) | (channel((p >> 8) & 0xFF, g) << 8) |
         channel(p & 0xFF, b);
}

/// The columns [first, last) of a row where a + step * col lies in [low, high), widened by a
/// column each way (the caller checks each pixel; this only skips the ones far outside).
void columnsWhere(float a, float step, float low, float high, int columns, int& first, int& last) {
  if (std::fabs(step) < 1e-9f) {
    if (a < low || a >= high) last = first;
    return;
  }
  float from = (low - a) / step, to = (high - a) / step;
  if (from > to) std::swap(from, to);
  first = std::max(first, static_cast<int>(std::floor(from)) - 1);
  last = std::min(last, std::min(columns, static_cast<int>(std::ceil(to)) + 1));
}

}  // namespace

FilteredQuad::Span FilteredQuad::span(int width, int height) const {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  return {(hardSides & kSideLeft) ? 1.0f : 0.0f, (hardSides & kSideRight) ? w - 1.0f : w,
          (hardSides & kSideTop) ? 1.0f : 0.0f, (hardSides & kSideBottom) ? h - 1.0f : h};
}

bool FilteredQuad::bounds(int width, int height, const int limit[4], int out[4]) const {
  const Span drawn = span(width, height);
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

void FilteredQuad::paint(const uint32_t* texels, int width, int height, const int box[4], const Color4B& tint,
                         std::vector<uint32_t>& pixels) const {
  pixels.assign(static_cast<size_t>(box[2]) * static_cast<size_t>(box[3]), 0u);
  const float det = perS.x * perT.y - perS.y * perT.x;
  if (!texels || std::fabs(det) < 1e-12f) return;
  // Output pixel -> texel: the inverse of (s, t) -> origin + perS s + perT t, stepped along a
  // row in 16.16 fixed point from the texel centres (s - 0.5).
  const float sx = perT.y / det, sy = -perT.x / det, tx = -perS.y / det, ty = perS.x / det;
  const Span drawn = span(width, height);
  const auto fixed = [](float v) { return static_cast<int32_t>(std::lround(v * 65536.0f)); };
  const int32_t stepS = fixed(sx), stepT = fixed(tx);
  const int32_t lowS = fixed(drawn.s0 - 0.5f), highS = fixed(drawn.s1 - 0.5f);
  const int32_t lowT = fixed(drawn.t0 - 0.5f), highT = fixed(drawn.t1 - 0.5f);
  // The texels sit inside one more ring (FilterLevels::premultiplied): no clamping here.
  const int stride = width + 2;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
  const auto factor = [](uint8_t c) { return static_cast<uint32_t>(c) + (c >> 7); };  // 0..256
  // Premultiplied, the colour fades with the alpha too.
  const uint32_t fa = factor(tint.a);
  const uint32_t fr = (factor(tint.r) * fa) >> 8, fg = (factor(tint.g) * fa) >> 8, fb = (factor(tint.b) * fa) >> 8;
  for (int row = 0; row < box[3]; ++row) {
    const float dy = static_cast<float>(box[1] + row) + 0.5f - origin.y;
    const float dx0 = static_cast<float>(box[0]) + 0.5f - origin.x;
    const float s0 = sx * dx0 + sy * dy, t0 = tx * dx0 + ty * dy;
    int first = 0, last = box[2];
    columnsWhere(s0, sx, drawn.s0, drawn.s1, box[2], first, last);
    columnsWhere(t0, tx, drawn.t0, drawn.t1, box[2], first, last);
    if (first >= last) continue;
    int32_t s = fixed(s0 - 0.5f + sx * static_cast<float>(first));
    int32_t t = fixed(t0 - 0.5f + tx * static_cast<float>(first));
    uint32_t* out = pixels.data() + static_cast<size_t>(row) * static_cast<size_t>(box[2]);
    for (int col = first; col < last; ++col, s += stepS, t += stepT) {
      // Half-open on every side, so two pieces that meet along a hard side share no pixel.
      if (s < lowS || s >= highS || t < lowT || t >= highT) continue;
      const int ix = s >> 16, iy = t >> 16;  // -1 .. size - 1
      const uint32_t wx = static_cast<uint32_t>(s >> 8) & 0xFFu, wy = static_cast<uint32_t>(t >> 8) & 0xFFu;
      const uint32_t* above = texels + (iy + 1) * stride + (ix + 1);
      const uint32_t* below = above + stride;
      uint32_t p = lerp(lerp(above[0], above[1], wx), lerp(below[0], below[1], wx), wy);
      if (p == 0) continue;
      if (!plain) p = tinted(p, fr, fg, fb, fa);
      out[col] = unpremultiplied(p);
    }
  }
}

}  // namespace eng
