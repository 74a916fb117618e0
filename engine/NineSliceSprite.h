// A picture cut in nine by a centre rectangle: corners keep their size, edges stretch along
// one axis and the centre both ways, so the picture can take any content size.
#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

class Texture;

class NineSliceSprite : public Node {
 public:
  /// `centre` is in picture pixels, origin at the picture's top-left corner.
  static NineSliceSprite* create(const std::string& assetName, const Rect& centre);
  ~NineSliceSprite() override;
  bool init() override;

  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  Texture* mTexture = nullptr;
  Rect mCentre;
};

}  // namespace eng
