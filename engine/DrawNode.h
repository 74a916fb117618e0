// Shapes drawn in code: filled rectangles, circles and dots, lines of a width and arrows, in
// the node's own coordinates.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class DrawNode : public Node {
 public:
  static DrawNode* create();

  void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
  void drawSolidCircle(const Vec2& center, float radius, const Color4F& color, int segments = 48);
  void drawDot(const Vec2& position, float radius, const Color4F& color);
  void drawSolidPolygon(const std::vector<Vec2>& points, const Color4F& color);
  /// A straight line from `from` to `to`, `width` wide, with square ends. Nothing for a line
  /// of no length or no width.
  void drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color);
  /// Lines through `points` in order, `width` wide, with round joins (a dot at each inner point).
  void drawPolyline(const std::vector<Vec2>& points, float width, const Color4F& color);
  /// A line from `from` to `to` ending in a filled head `head` long (and as wide) at `to`.
  void drawArrow(const Vec2& from, const Vec2& to, float width, float head, const Color4F& color);
  void clear();
  size_t getShapeCount() const { return mShapes.size(); }
  /// A shape's triangles, every three points one triangle.
  const std::vector<Vec2>& getShapeTriangles(size_t shape) const { return mShapes.at(shape).triangles; }

  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  struct Shape {
    std::vector<Vec2> triangles;
    Color4F color;
  };
  std::vector<Shape> mShapes;
};

}  // namespace eng
