#include "engine/ClippingNode.h"

#include <algorithm>

#include "engine/Renderer.h"

namespace eng {

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->setStencil(stencil);
  node->autorelease();
  return node;
}

ClippingNode::~ClippingNode() {
  if (mStencil) {
    if (mStencil->isRunning()) mStencil->onExit();
    mStencil->release();
  }
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == mStencil) return;
  if (stencil) stencil->retain();
  if (mStencil) {
    if (mStencil->isRunning()) mStencil->onExit();
    mStencil->release();
  }
  mStencil = stencil;
  if (mStencil && mRunning && !mStencil->isRunning()) mStencil->onEnter();
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (mStencil && !mStencil->isRunning()) mStencil->onEnter();
}

void ClippingNode::onExit() {
  if (mStencil && mStencil->isRunning()) mStencil->onExit();
  Node::onExit();
}

Rect ClippingNode::stencilRectOnCanvas(const Transform& transform) const {
  if (!mStencil) return Rect();
  const Transform t = transform * mStencil->getNodeToParentTransform();
  const Size& size = mStencil->getContentSize();
  const Vec2 corners[4] = {t.apply({0, 0}), t.apply({size.width, 0}), t.apply({size.width, size.height}),
                           t.apply({0, size.height})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void ClippingNode::visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) {
  if (!mVisible) return;
  if (!mStencil) {
    Node::visit(renderer, parentTransform, parentOpacity);
    return;
  }
  renderer.pushClip(stencilRectOnCanvas(parentTransform * getNodeToParentTransform()));
  Node::visit(renderer, parentTransform, parentOpacity);
  renderer.popClip();
}

}  // namespace eng
