#include "engine/DrawNode.h"

#include <cmath>

#include "engine/Renderer.h"

namespace eng {

DrawNode* DrawNode::create() {
  auto* node = new DrawNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->autorelease();
  return node;
}

void DrawNode::drawSolidRect(const Vec2& o, const Vec2& d, const Color4F& color) {
  mShapes.push_back({{{o.x, o.y}, {d.x, o.y}, {d.x, d.y}, {o.x, o.y}, {d.x, d.y}, {o.x, d.y}}, color});
}

void DrawNode::drawSolidCircle(const Vec2& center, float radius, const Color4F& color, int segments) {
  if (segments < 3) segments = 3;
  Shape shape{{}, color};
  const float step = 2.0f * 3.14159265358979f / static_cast<float>(segments);
  // Each rim point once, and the fan closes on the first: a last point computed again at 360
  // degrees lands a hair off the first and lays a sliver twice (a bright seam when translucent).
  std::vector<Vec2> rim;
  rim.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    rim.emplace_back(center.x + radius * std::cos(step * static_cast<float>(i)),
                     center.y + radius * std::sin(step * static_cast<float>(i)));
  }
  for (size_t i = 0; i < rim.size(); ++i) {
    shape.triangles.insert(shape.triangles.end(), {center, rim[i], rim[(i + 1) % rim.size()]});
  }
  mShapes.push_back(std::move(shape));
}

void DrawNode::drawDot(const Vec2& position, float radius, const Color4F& color) {
  drawSolidCircle(position, radius, color, 24);
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, const Color4F& color) {
  if (points.size() < 3) return;
  Shape shape{{}, color};
  for (size_t i = 1; i + 1 < points.size(); ++i) shape.triangles.insert(shape.triangles.end(), {points[0], points[i], points[i + 1]});
  mShapes.push_back(std::move(shape));
}

void DrawNode::clear() { mShapes.clear(); }

void DrawNode::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  for (const Shape& s : mShapes) {
    auto channel = [](float f) { return static_cast<uint8_t>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
    Color4B c(channel(s.color.r), channel(s.color.g), channel(s.color.b),
              static_cast<uint8_t>(channel(s.color.a) * opacity / 255));
    renderer.drawTriangles(s.triangles, transform, c);
  }
}

}  // namespace eng
