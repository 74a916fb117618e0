/*
 * Swaps two pictures laid over each other to show a button as pressed or not, and runs a callback
 * when it is activated; deciding when either happens is left to the caller.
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
    // Both pictures share the item's bottom-left corner, so swapping them does not shift the
    // button.
    s->setAnchorPoint(Vec2(0, 0));
    s->setPosition(Vec2(0, 0));
    item->addChild(s);
  }
  item->mPressed->setVisible(false);
  // The normal picture alone sets the size, and with it the area that takes touches.
  item->setContentSize(item->mNormal->getContentSize());
  item->mCallback = std::move(callback);
  item->autorelease();
  return item;
}

// Makes an item with a size but no pictures, which is why selected() and unselected() check for
// null.
MenuItemImage* MenuItemImage::createFocusSpot(const Size& size, Callback callback) {
  auto* item = new MenuItemImage();
  if (!item->init()) {
    delete item;
    return nullptr;
  }
  item->setContentSize(size);
  item->mTouchable = false;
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
  if (mNormal) mNormal->setVisible(false);
  if (mPressed) mPressed->setVisible(true);
}

void MenuItemImage::unselected() {
  mSelected = false;
  if (mNormal) mNormal->setVisible(true);
  if (mPressed) mPressed->setVisible(false);
}

void MenuItemImage::activate() {
  if (!mEnabled || !mCallback) return;
  // The callback may remove this item or replace its stored callback, so both the item and a copy
  // of the function are kept until the call returns.
  retain();
  auto callback = mCallback;
  callback(this);
  release();
}

}  // namespace eng
