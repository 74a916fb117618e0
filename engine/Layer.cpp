#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace eng {

Layer* Layer::create() {
  auto* layer = new Layer();
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

Layer::~Layer() { setKeyboardEnabled(false); }

bool Layer::init() {
  // Like a screen: positioned by its bottom-left corner, scaled about its centre, and its
  // own opacity is not multiplied into its children's.
  setContentSize(Director::getInstance()->getDesignSize());
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setCascadeOpacityEnabled(false);
  return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
  EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
  if (!enabled) {
    if (mKeyListener) {
      dispatcher->removeKeyListener(mKeyListener);
      mKeyListener = nullptr;
    }
    return;
  }
  if (mKeyListener) return;
  mKeyListener = KeyListener::create();
  mKeyListener->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
  mKeyListener->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
  dispatcher->addKeyListener(mKeyListener, this);
}

}  // namespace eng
