// Shows its children only inside its stencil. The stencil is used as a rectangle: its
// bounding box (in this node's coordinates, drawn through this node's transform) limits
// the drawing; its pixels are not looked at and the stencil itself is not drawn.
#pragma once

#include "engine/Node.h"

namespace eng {

class ClippingNode : public Node {
 public:
  /// Keeps a reference to the stencil (which may be null: then nothing is clipped).
  static ClippingNode* create(Node* stencil);
  ~ClippingNode() override;

  void setStencil(Node* stencil);
  Node* getStencil() const { return mStencil; }
  /// The stencil's rectangle on the canvas under a given world transform of this node.
  Rect stencilRectOnCanvas(const Transform& transform) const;

  /// The stencil runs its actions and timers while this node is in the running scene.
  void onEnter() override;
  void onExit() override;
  void visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) override;

 private:
  Node* mStencil = nullptr;
};

}  // namespace eng
