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
  setContentSize(Director::getInstance()->getDesignSize());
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
