/*
 * Draws the layer as two plain triangles sized from its content size at each draw, so a resize
 * needs nothing rebuilt.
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
  // Alpha lives in the node's opacity from here on: draw() ignores mFill.a and uses the opacity
  // passed in.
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
  renderer.drawTriangles({{0, 0}, {w, 0}, {w, h}, {0, 0}, {w, h}, {0, h}}, transform,
                         Color4B(mFill.r, mFill.g, mFill.b, opacity));
}

}  // namespace eng
