// Small value types of the canvas: points, sizes, rectangles, colours and 2D affine transforms.
#pragma once

#include <cmath>
#include <cstdint>

namespace eng {

// Equality compares the floats exactly, so two points that were computed in different ways may
// differ by a rounding error. Use distance() with a tolerance where nearly equal is enough.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vec2() = default;
  constexpr Vec2(float ax, float ay) : x(ax), y(ay) {}

  Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  // There is no check for zero: dividing by it gives infinities or NaN under the usual float
  // rules.
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(const Vec2& o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(const Vec2& o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
  bool operator!=(const Vec2& o) const { return !(*this == o); }
  float length() const { return std::sqrt(x * x + y * y); }
  float distance(const Vec2& o) const { return (*this - o).length(); }
};

struct Size {
  float width = 0.0f;
  float height = 0.0f;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  bool operator==(const Size& o) const { return width == o.width && height == o.height; }
  bool operator!=(const Size& o) const { return !(*this == o); }
};

// The origin is the corner with the smallest x and y as long as the size is not negative. With a
// negative width getMaxX() lies below getMinX() and containsPoint() is false for every point.
struct Rect {
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  float getMinX() const { return origin.x; }
  float getMaxX() const { return origin.x + size.width; }
  float getMinY() const { return origin.y; }
  float getMaxY() const { return origin.y + size.height; }
  /// Borders included.
  bool containsPoint(const Vec2& p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
};

// The default is white, not black.
struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr Color3B() = default;
  constexpr Color3B(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
};

/// Colour with components as fractions 0..1.
struct Color4F {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color4F() = default;
  constexpr Color4F(float ar, float ag, float ab, float aa) : r(ar), g(ag), b(ab), a(aa) {}
};

/// x' = a x + c y + tx ; y' = b x + d y + ty
struct Transform {
  // The default is the identity, which leaves points as they are. The fields a to d hold the
  // linear part, and tx and ty are added after it.
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// this * o: o applied first, then this.
  Transform operator*(const Transform& o) const {
    // Order matters. A move by (10, 0) times a scale by 2 gives a = 2 and tx = 10, so x = 3
    // becomes 16. The scale times the move gives tx = 20, and x = 3 becomes 26.
    Transform r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
  }
  /// The axis-aligned rectangle that holds the rectangle (0, 0, size) once mapped.
  Rect boundsOf(const Size& size) const {
    // All four corners are needed, because under rotation or skew any of them can be the extreme
    // one. A quarter turn (a = 0, b = 1, c = -1, d = 0) of a 4 by 2 size maps them to (0, 0), (0,
    // 4), (-2, 4) and (-2, 0), which gives Rect(-2, 0, 2, 4).
    const Vec2 corners[4] = {apply({0, 0}), apply({size.width, 0}), apply({size.width, size.height}),
                             apply({0, size.height})};
    // Starts from a mapped corner rather than from zero, which would stretch the result to the
    // origin for a rectangle far from it.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& corner : corners) {
      x0 = corner.x < x0 ? corner.x : x0;
      x1 = corner.x > x1 ? corner.x : x1;
      y0 = corner.y < y0 ? corner.y : y0;
      y1 = corner.y > y1 ? corner.y : y1;
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
  }
  Transform inverse() const {
    float det = a * d - b * c;
    // A zero determinant means the mapping flattens the plane and cannot be undone. The identity
    // is returned then, so callers get no error.
    if (det == 0.0f) return Transform();
    Transform r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted linear part, so r.a to r.d must be set first. For a scale by 2 with tx =
    // 10, det is 4, r.a is 0.5 and r.tx is -5, which takes 16 back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

}  // namespace eng
