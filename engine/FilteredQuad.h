// Paints a turned picture on the CPU the way a filtering graphics card draws it: each output
// pixel's centre is mapped back into the picture and mixed from its four nearest texels. The
// software renderer (headless runs, and windows without a graphics card) only picks the nearest
// texel of a turned picture, which leaves a staircase along every edge.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Geometry.h"

namespace eng {

struct FilteredQuad {
  /// Where a bordered picture (FilterLevels::surface) lands: the output pixel of its texel
  /// corner (0, 0), and the pixels one texel to the right (`perS`) and one texel down (`perT`)
  /// move by.
  Vec2 origin, perS, perT;
  /// Picture sides cut along the content's edge instead of fading out over the border
  /// (EdgeSide, in picture terms: left, right, top = the first row, bottom = the last).
  unsigned hardSides = 0;

  /// The texels drawn, in the bordered picture's texel units: all of the border on a soft side,
  /// up to the content's edge on a hard one.
  struct Span {
    float s0, s1, t0, t1;
  };
  Span span(int width, int height) const;
  /// The output pixels a bordered picture of `width` x `height` texels covers, within `limit`
  /// (x, y, width, height in pixels). False when it covers none.
  bool bounds(int width, int height, const int limit[4], int out[4]) const;
  /// Paints `box` (from bounds) into `pixels` (row-major ARGB, not premultiplied, box width a
  /// row) from the picture's premultiplied texels (FilterLevels::premultiplied: the bordered
  /// picture of `width` x `height` inside one more ring), tinted and faded by `tint`; pixels the
  /// picture does not reach are transparent.
  void paint(const uint32_t* texels, int width, int height, const int box[4], const Color4B& tint,
             std::vector<uint32_t>& pixels) const;
};

}  // namespace eng
