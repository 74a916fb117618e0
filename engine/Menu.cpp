/*
 * Routes one touch at a time to the menu's items. A touch that begins on a usable item is claimed
 * and tracked until it ends or is cancelled; meanwhile the selected item is the one under the
 * finger, and a release activates it. The listener is registered on entering the scene and removed
 * on leaving it, while press() activates an item directly, without a touch.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/MenuItemImage.h"
#include "engine/Touch.h"
#include "engine/TouchListener.h"

namespace eng {

Menu* Menu::create() {
  auto* menu = new Menu();
  if (!menu->init()) {
    delete menu;
    return nullptr;
  }
  menu->autorelease();
  return menu;
}

Menu* Menu::create(std::initializer_list<MenuItemImage*> items) {
  Menu* menu = create();
  for (MenuItemImage* item : items) menu->addItem(item);
  return menu;
}

Menu::~Menu() {
  if (mListener) {
    Director::getInstance()->getEventDispatcher()->removeTouchListener(mListener);
    mListener->release();
  }
}

bool Menu::init() {
  setContentSize(Director::getInstance()->getDesignSize());
  mListener = TouchListener::create();
  // The menu holds its own reference, so the listener outlives its removal in onExit() and can be
  // added again on the next onEnter().
  mListener->retain();
  mListener->setSwallowTouches(true);
  mListener->onTouchBegan = [this](Touch* t, Event* e) { return touchBegan(t, e); };
  mListener->onTouchMoved = [this](Touch* t, Event* e) { touchMoved(t, e); };
  mListener->onTouchEnded = [this](Touch* t, Event* e) { touchEnded(t, e); };
  mListener->onTouchCancelled = [this](Touch* t, Event* e) { touchCancelled(t, e); };
  return true;
}

void Menu::addItem(MenuItemImage* item) {
  if (item) addChild(item);
}

void Menu::setEnabled(bool enabled) {
  mEnabled = enabled;
  // Tracking goes on, so the menu keeps hold of the touch it has claimed, but a release now clicks
  // nothing.
  if (!enabled && mSelected) {
    mSelected->unselected();
    mSelected = nullptr;
  }
}

void Menu::onEnter() {
  Node::onEnter();
  Director::getInstance()->getEventDispatcher()->addTouchListener(mListener, this);
}

void Menu::onExit() {
  Director::getInstance()->getEventDispatcher()->removeTouchListener(mListener);
  // With the listener gone the end of a touch would not arrive, and a menu left tracking would
  // refuse every touch after it enters again.
  mTracking = false;
  mSelected = nullptr;
  Node::onExit();
}

bool Menu::canPress(const MenuItemImage* item) const {
  if (!item || item->getParent() != this || !mEnabled || !isRunning() || !isShownOnScreen()) return false;
  return item->isVisible() && item->isEnabled();
}

bool Menu::press(MenuItemImage* item) {
  // Refused while a finger is down on the menu, so a key and a touch cannot click at the same
  // time.
  if (!canPress(item) || mTracking) return false;
  // The item's callback may remove the menu from the scene; the extra reference keeps it alive
  // until the call returns.
  retain();
  item->activate();
  release();
  return true;
}

bool Menu::isShownOnScreen() const {
  for (const Node* n = this; n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  return true;
}

MenuItemImage* Menu::itemAt(const Vec2& canvasPoint) const {
  // The top-most item first.
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* item = dynamic_cast<MenuItemImage*>(*it);
    // Items made as focus spots are not touchable: touches pass them by, and press() still reaches
    // them.
    if (!item || !item->isVisible() || !item->isEnabled() || !item->isTouchable()) continue;
    // Testing in the item's own space lets the plain box from 0,0 work when the item is moved,
    // scaled or rotated.
    Vec2 local = item->convertToNodeSpace(canvasPoint);
    Rect box(0, 0, item->getContentSize().width, item->getContentSize().height);
    if (box.containsPoint(local)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(Touch* touch, Event* event) {
  // A second finger is turned down while the first is tracked, and is left for other listeners.
  if (!mEnabled || mTracking || !isShownOnScreen()) return false;
  mSelected = itemAt(touch->getLocation());
  if (!mSelected) return false;
  mTracking = true;
  mSelected->selected();
  return true;
}

void Menu::touchMoved(Touch* touch, Event* event) {
  if (!mTracking) return;
  // Sliding off an item shows its normal picture again; sliding onto another selects that one, so
  // a release there clicks it.
  MenuItemImage* under = mEnabled ? itemAt(touch->getLocation()) : nullptr;
  if (under == mSelected) return;
  if (mSelected) mSelected->unselected();
  mSelected = under;
  if (mSelected) mSelected->selected();
}

void Menu::touchEnded(Touch* touch, Event* event) {
  if (!mTracking) return;
  // Cleared before the item is activated, so its callback finds the menu idle and may itself call
  // press().
  mTracking = false;
  MenuItemImage* item = mSelected;
  mSelected = nullptr;
  if (!item) return;
  item->unselected();
  // A release can arrive with no move before it (a tap on a touch screen, a script): the
  // finger must still be on the item it pressed.
  if (mEnabled && item->isEnabled() && itemAt(touch->getLocation()) == item) {
    retain();
    item->activate();
    release();
  }
}

void Menu::touchCancelled(Touch* touch, Event* event) {
  mTracking = false;
  if (mSelected) mSelected->unselected();
  mSelected = nullptr;
}

}  // namespace eng
