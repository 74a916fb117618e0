/*
 * Pairs a texture with a rectangle of it and keeps the texture retained for the frame's lifetime;
 * a null texture gives a null frame, which Sprite's functions accept as nothing to show.
 */
#include "engine/SpriteFrame.h"

#include <string>

#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  frame->mTexture = texture;
  texture->retain();
  frame->mRect = rect;
  frame->autorelease();
  return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& assetName, const Rect& rect) {
  return create(TextureCache::getInstance()->addImage(assetName), rect);
}

SpriteFrame::~SpriteFrame() {
  if (mTexture) mTexture->release();
}

}  // namespace eng
