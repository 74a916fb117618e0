/*
 * Draws its children between a pushClip and a popClip of the stencil's bounding rectangle. The
 * stencil is retained here but not added as a child, so onEnter and onExit are forwarded to it by
 * hand, with isRunning checked first so that neither runs twice.
 */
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
  // Retained before the old stencil is released, so a node that only the old one kept alive
  // survives the swap.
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
  // The right-hand transform applies first: stencil to this node, then to the canvas.
  return (transform * mStencil->getNodeToParentTransform()).boundsOf(mStencil->getContentSize());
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
