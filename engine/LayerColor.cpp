/*
 * Fills a rectangle with one colour as two triangles; the factory moves the colour's alpha into
 * the node's opacity, and drawing takes the final opacity from its caller instead of the stored
 * fill.
 */
#include "engine/LayerColor.h"

#include "engine/Renderer.h"

namespace eng {

LayerColor* LayerColor::create(const Color4B& color) {
  auto* layer = new LayerColor();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->mFill = color;
  layer->setOpacity(color.a);
  layer->autorelease();
  return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  LayerColor* layer = create(color);
  if (layer) layer->setContentSize(Size(width, height));
  return layer;
}

void LayerColor::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  const float w = mContentSize.width, h = mContentSize.height;
  const Color4B color(mFill.r, mFill.g, mFill.b, opacity);
  const Rect window = renderer.getVisibleRect();
  const Rect bounds = transform.boundsOf(mContentSize);
  const Size design = renderer.getDesignSize();
  // With b and c at 0 there is no rotation or skew, so the bounds are the rectangle itself. Half a
  // unit of slack absorbs rounding: a left edge at 0.3 still counts as covering.
  const bool coversCanvas = transform.b == 0 && transform.c == 0 && bounds.getMinX() <= 0.5f &&
                            bounds.getMinY() <= 0.5f && bounds.getMaxX() >= design.width - 0.5f &&
                            bounds.getMaxY() >= design.height - 0.5f;
  if (renderer.hasBands() && coversCanvas) {
    const float x0 = window.getMinX(), y0 = window.getMinY(), x1 = window.getMaxX(), y1 = window.getMaxY();
    renderer.beginBleed();
    // The visible rectangle replaces the layer's own corners, so the fill reaches the bands too.
    renderer.drawTriangles({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}}, Transform(), color);
    renderer.endBleed();
    return;
  }
  renderer.drawTriangles({{0, 0}, {w, 0}, {w, h}, {0, 0}, {w, h}, {0, h}}, transform, color);
}

}  // namespace eng
