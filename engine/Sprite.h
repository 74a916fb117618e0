// A picture (or a region of one) drawn at a node's place; its content size is the region's.
#pragma once

#include <string>

#include "engine/Node.h"

namespace eng {

class SpriteFrame;
class Texture;

class Sprite : public Node {
 public:
  /// The whole asset picture. A missing picture shows a stand-in box (and logs once).
  static Sprite* create(const std::string& assetName);
  /// A region of an asset picture (pixels, top-left origin).
  static Sprite* create(const std::string& assetName, const Rect& rect);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  static Sprite* createWithTexture(Texture* texture);
  ~Sprite() override;
  bool init() override;

  /// Shows another whole asset picture (the content size follows it).
  void setTexture(const std::string& assetName);
  void setTexture(Texture* texture, const Rect& rect);
  void setSpriteFrame(SpriteFrame* frame);
  Texture* getTexture() const { return mTexture; }
  const Rect& getTextureRect() const { return mRect; }
  void setFlippedX(bool flipped) { mFlippedX = flipped; }
  /// Whether a background's wide copy may stand in for the picture (by default it does): a
  /// small copy of a screen's background, such as a thumbnail, is drawn as the picture alone.
  void setWideCopyUsed(bool used) { mWideCopyUsed = used; }

  /// A whole picture that has a wide copy (a screen's background) is drawn with it where
  /// bands show beside the canvas, reaching into them; anything else stays on the canvas.
  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 protected:
  bool drawWideCopy(Renderer& renderer, const Transform& transform, const Color4B& color);

  Texture* mTexture = nullptr;
  Rect mRect;
  bool mFlippedX = false;
  bool mWideCopyUsed = true;
};

}  // namespace eng
