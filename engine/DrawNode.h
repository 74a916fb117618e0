// Shapes drawn in code: filled rectangles, circles and dots, in the node's own coordinates.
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
