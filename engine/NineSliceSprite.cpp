/*
 * Draws one picture as up to nine pieces, so that its corners hold their size while the rest
 * stretches to the content. create() loads the texture and fits the centre rectangle inside it;
 * draw() works out the cuts afresh on each call from that rectangle and the current content size,
 * so a resize needs no other step. The node holds a reference to the texture from create() until
 * its destructor.
 */
#include "engine/NineSliceSprite.h"

#include <algorithm>

#include "engine/FilterLevels.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

namespace eng {

NineSliceSprite* NineSliceSprite::create(const std::string& assetName, const Rect& centre) {
  auto* sprite = new NineSliceSprite();
  if (!sprite->init()) {
    delete sprite;
    return nullptr;
  }
  sprite->mTexture = TextureCache::getInstance()->addImage(assetName);
  sprite->mTexture->retain();
  const float w = static_cast<float>(sprite->mTexture->getWidth());
  const float h = static_cast<float>(sprite->mTexture->getHeight());
  Rect c = centre;
  // Keeps the centre inside the picture, so the cuts in draw() never run backwards. The origin
  // goes first, as the size limit depends on it: in a picture 100 wide, x 90 and width 30 become
  // 90 and 10.
  c.origin.x = std::min(std::max(0.0f, c.origin.x), w);
  c.origin.y = std::min(std::max(0.0f, c.origin.y), h);
  c.size.width = std::min(std::max(0.0f, c.size.width), w - c.origin.x);
  c.size.height = std::min(std::max(0.0f, c.size.height), h - c.origin.y);
  sprite->mCentre = c;
  sprite->setContentSize(Size(w, h));
  sprite->autorelease();
  return sprite;
}

NineSliceSprite::~NineSliceSprite() {
  if (mTexture) mTexture->release();
}

bool NineSliceSprite::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void NineSliceSprite::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  if (!mTexture) return;
  const float tw = static_cast<float>(mTexture->getWidth());
  const float th = static_cast<float>(mTexture->getHeight());
  // Picture columns / rows (top-left origin) and where they land in the content (y up).
  const float px[4] = {0, mCentre.getMinX(), mCentre.getMaxX(), tw};
  const float py[4] = {0, mCentre.getMinY(), mCentre.getMaxY(), th};
  const float left = px[1], right = tw - px[2], top = py[1], bottom = th - py[2];
  const float W = mContentSize.width, H = mContentSize.height;
  // When the content is smaller than the fixed parts, the fixed parts shrink in proportion.
  const float fx = (left + right) > W && (left + right) > 0 ? W / (left + right) : 1.0f;
  // With top and bottom 20 each and H 20, fy is 0.5: both rows get 10 and the middle row, left
  // with no height, is skipped.
  const float fy = (top + bottom) > H && (top + bottom) > 0 ? H / (top + bottom) : 1.0f;
  const float cx[4] = {0, left * fx, W - right * fx, W};
  // Runs downwards from H while py grows, so row 0 is the top in both; a row's lower edge is
  // therefore cy[row + 1].
  const float cy[4] = {H, H - top * fy, bottom * fy, 0};
  const Color4B color(mColor.r, mColor.g, mColor.b, opacity);
  // The outer columns and rows drawn (a piece of no size is not): turned, only their outer
  // sides fade out, and the inner edges meet the next piece.
  int firstCol = 3, lastCol = -1, firstRow = 3, lastRow = -1;
  for (int i = 0; i < 3; ++i) {
    if (px[i + 1] > px[i] && cx[i + 1] > cx[i]) {
      firstCol = std::min(firstCol, i);
      lastCol = i;
    }
    if (py[i + 1] > py[i] && cy[i] > cy[i + 1]) {
      firstRow = std::min(firstRow, i);
      lastRow = i;
    }
  }
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      float sw = px[col + 1] - px[col], sh = py[row + 1] - py[row];
      float dw = cx[col + 1] - cx[col], dh = cy[row] - cy[row + 1];
      if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) continue;
      const unsigned outline = (col == firstCol ? kSideLeft : 0u) | (col == lastCol ? kSideRight : 0u) |
                               (row == firstRow ? kSideTop : 0u) | (row == lastRow ? kSideBottom : 0u);
      renderer.drawTexture(mTexture, Rect(px[col], py[row], sw, sh), Rect(cx[col], cy[row + 1], dw, dh), transform,
                           color, outline);
    }
  }
}

}  // namespace eng
