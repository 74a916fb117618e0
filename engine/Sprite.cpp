/*
 * Builds sprites from pictures, texture regions and frames, and draws them. The factories end in
 * createWithTexture, which hands the new sprite to autorelease. Changes of picture go through
 * setTexture(Texture*, Rect), which keeps the held texture, its region and the node's content size
 * in step. draw works from those three, trying the wide copy first when the renderer has bands.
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
  // The sprite holds one reference to mTexture, given back in the destructor. Showing another
  // region of the same texture leaves the count alone.
  if (texture != mTexture) {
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
  const Color4B color(mColor.r, mColor.g, mColor.b, opacity);
  if (mWideCopyUsed && renderer.hasBands() && drawWideCopy(renderer, transform, color)) return;
  Rect local(0, 0, mContentSize.width, mContentSize.height);
  Transform t = transform;
  // Mirrors x inside the sprite's own box: with a width of 100, local x 30 lands at -30 + 100 =
  // 70.
  if (mFlippedX) {
    Transform flip;
    flip.a = -1;
    flip.tx = mContentSize.width;
    t = transform * flip;
  }
  renderer.drawTexture(mTexture, mRect, local, t, color);
}

bool Sprite::drawWideCopy(Renderer& renderer, const Transform& transform, const Color4B& color) {
  const bool whole = mRect.origin.x == 0 && mRect.origin.y == 0 &&
                     mRect.size.width == static_cast<float>(mTexture->getWidth()) &&
                     mRect.size.height == static_cast<float>(mTexture->getHeight());
  if (!whole || mFlippedX || mTexture->isStandIn()) return false;
  Texture* wide = TextureCache::getInstance()->wideCopyOf(mTexture->getName());
  if (!wide) return false;
  // A copy 1200 wide for a picture 800 wide gets local x from -200 to 1000, so 0 to 800 stays
  // where the picture was.
  const float w = static_cast<float>(wide->getWidth()), h = static_cast<float>(wide->getHeight());
  // Centred on the picture at its scale: the middle of the wide copy is the picture itself.
  const Rect local(-(w - mRect.size.width) / 2.0f, -(h - mRect.size.height) / 2.0f, w, h);
  renderer.beginBleed();
  renderer.drawTexture(wide, Rect(0, 0, w, h), local, transform, color);
  renderer.endBleed();
  return true;
}

}  // namespace eng
