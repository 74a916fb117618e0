/*
 * Keeps two sprites at the same spot and shows one of them at a time, so a press only switches
 * visibility. Clicks go through activate(), which does nothing for a disabled item or an empty
 * callback.
 */
#include "engine/MenuItemImage.h"

#include "engine/Sprite.h"

namespace eng {

MenuItemImage* MenuItemImage::create(const std::string& normalAsset, const std::string& pressedAsset,
                                     Callback callback) {
  auto* item = new MenuItemImage();
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->mNormal = Sprite::create(normalAsset);
  item->mPressed = Sprite::create(pressedAsset.empty() ? normalAsset : pressedAsset);
  for (Sprite* s : {item->mNormal, item->mPressed}) {
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(0, 0));
    item->addChild(s);
  }
  item->mPressed->setVisible(false);
  // The normal picture alone sets the touch area, whatever the pressed one measures.
  item->setContentSize(item->mNormal->getContentSize());
  item->mCallback = std::move(callback);
  item->autorelease();
  return item;
}

bool MenuItemImage::init() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
  return true;
}

void MenuItemImage::selected() {
  mSelected = true;
  mNormal->setVisible(false);
  mPressed->setVisible(true);
}

void MenuItemImage::unselected() {
  mSelected = false;
  mNormal->setVisible(true);
  mPressed->setVisible(false);
}

void MenuItemImage::activate() {
  if (!mEnabled || !mCallback) return;
  retain();
  // A copy is called, so the callback may replace itself through setCallback() while running; the
  // retain covers removal of the item.
  auto callback = mCallback;
  callback(this);
  release();
}

}  // namespace eng
