/*
 * Keeps a list of filled shapes, each already cut into triangles in the node's own coordinates
 * with one colour, and hands them to the renderer whenever the node is drawn. The drawing methods
 * only append: lines, arrows and dots come down to polygons and circles, so one call may add
 * several shapes. Shapes stay in the order they were added until clear(), so a changing picture
 * has to be cleared and laid again.
 */
#include "engine/DrawNode.h"

#include <algorithm>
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
  // The remainder closes the fan: with 48 segments the last triangle, i = 47, takes rim[47] and
  // rim[0].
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
  // A fan from the first point, so n points give n - 2 triangles: four give (0, 1, 2) and (0, 2,
  // 3). It fills the outline exactly when the polygon is convex.
  for (size_t i = 1; i + 1 < points.size(); ++i) shape.triangles.insert(shape.triangles.end(), {points[0], points[i], points[i + 1]});
  mShapes.push_back(std::move(shape));
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float width, const Color4F& color) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0.0f || width <= 0.0f) return;
  // Half the width across the line, either side of it.
  const float nx = -dy / length * width / 2, ny = dx / length * width / 2;
  // From (0, 0) to (10, 0) with width 4 the offset is (0, 2), which gives the corners (0, 2), (10,
  // 2), (10, -2) and (0, -2).
  drawSolidPolygon({{from.x + nx, from.y + ny}, {to.x + nx, to.y + ny}, {to.x - nx, to.y - ny}, {from.x - nx, from.y - ny}},
                   color);
}

void DrawNode::drawPolyline(const std::vector<Vec2>& points, float width, const Color4F& color) {
  for (size_t i = 1; i < points.size(); ++i) drawSegment(points[i - 1], points[i], width, color);
  for (size_t i = 1; i + 1 < points.size(); ++i) drawSolidCircle(points[i], width / 2, color, 12);
}

void DrawNode::drawArrow(const Vec2& from, const Vec2& to, float width, float head, const Color4F& color) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (length <= 0.0f) return;
  const float ux = dx / length, uy = dy / length;
  // An arrow shorter than its head has no shaft: with length 6 and head 10 the shaft is 0,
  // drawSegment adds nothing, and the head is cut to 6 long but stays 10 wide.
  const float shaft = std::max(0.0f, length - head);
  drawSegment(from, {from.x + ux * shaft, from.y + uy * shaft}, width, color);
  const Vec2 base(to.x - ux * std::min(head, length), to.y - uy * std::min(head, length));
  drawSolidPolygon({to, {base.x - uy * head / 2, base.y + ux * head / 2}, {base.x + uy * head / 2, base.y - ux * head / 2}},
                   color);
}

void DrawNode::clear() { mShapes.clear(); }

void DrawNode::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  for (const Shape& s : mShapes) {
    // Clamps to 0..1 and rounds to the nearest byte, so 0.5 becomes 128. The node's opacity then
    // scales alpha alone: 128 at opacity 128 gives 64.
    auto channel = [](float f) { return static_cast<uint8_t>(f <= 0 ? 0 : f >= 1 ? 255 : f * 255.0f + 0.5f); };
    Color4B c(channel(s.color.r), channel(s.color.g), channel(s.color.b),
              static_cast<uint8_t>(channel(s.color.a) * opacity / 255));
    renderer.drawTriangles(s.triangles, transform, c);
  }
}

}  // namespace eng
