// A solid coloured rectangle layer (the default size is the whole canvas).
#pragma once

#include "engine/Layer.h"

namespace eng {

class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  /// A layer that covers the whole canvas (a dim cover, a full-screen card) covers the bands
  /// beside it too.
  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  Color4B mFill;
};

}  // namespace eng
