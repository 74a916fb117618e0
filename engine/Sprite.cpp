/*
 * Shows a rectangle of a texture as a node and holds one reference to the texture it currently
 * shows. The factories all build through createWithTexture, and the other setters end in
 * setTexture with a rectangle, which also sets the content size. draw then maps that rectangle
 * onto a box of the content size.
 */
#include "engine/Sprite.h"

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace eng {

Sprite* Sprite::create(const std::string& assetName) {
  return createWithTexture(TextureCache::getInstance()->addImage(assetName));
}

Sprite* Sprite::create(const std::string& assetName, const Rect& rect) {
  Sprite* sprite = create(assetName);
  if (sprite && !sprite->mTexture->isStandIn()) sprite->setTexture(sprite->mTexture, rect);
  return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  Sprite* sprite = createWithTexture(frame->getTexture());
  if (sprite) sprite->setSpriteFrame(frame);
  return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
  auto* sprite = new Sprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  if (texture) {
    sprite->setTexture(texture, Rect(0, 0, static_cast<float>(texture->getWidth()),
                                     static_cast<float>(texture->getHeight())));
  }
  sprite->autorelease();
  return sprite;
}

Sprite::~Sprite() {
  if (mTexture) mTexture->release();
}

bool Sprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void Sprite::setTexture(const std::string& assetName) {
  Texture* texture = TextureCache::getInstance()->addImage(assetName);
  setTexture(texture, Rect(0, 0, static_cast<float>(texture->getWidth()), static_cast<float>(texture->getHeight())));
}

void Sprite::setTexture(Texture* texture, const Rect& rect) {
  if (texture != mTexture) {
    // The new texture is retained before the old one is released. Setting the same texture again
    // leaves the counts alone and changes only the rectangle.
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
  }
  mRect = rect;
  setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (frame) setTexture(frame->getTexture(), frame->getRect());
}

void Sprite::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  if (!mTexture) return;
  Rect local(0, 0, mContentSize.width, mContentSize.height);
  Transform t = transform;
  if (mFlippedX) {
    // Mirrors x inside the box: with a width of 40, x = 10 becomes -10 + 40 = 30, so the flipped
    // picture keeps its place.
    Transform flip;
    flip.a = -1;
    flip.tx = mContentSize.width;
    t = transform * flip;
  }
  renderer.drawTexture(mTexture, mRect, local, t, Color4B(mColor.r, mColor.g, mColor.b, opacity));
}

}  // namespace eng
