// A region of a texture that a sprite can show (a frame of an animation, a cell of a sheet).
#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace eng {

class Texture;

class SpriteFrame : public Ref {
 public:
  /// `rect` is in the picture's own pixels, origin at its top-left corner.
  static SpriteFrame* create(Texture* texture, const Rect& rect);
  /// The region of an asset picture (loaded through the texture cache).
  static SpriteFrame* create(const std::string& assetName, const Rect& rect);
  ~SpriteFrame() override;

  Texture* getTexture() const { return mTexture; }
  const Rect& getRect() const { return mRect; }

 private:
  Texture* mTexture = nullptr;
  Rect mRect;
};

}  // namespace eng
