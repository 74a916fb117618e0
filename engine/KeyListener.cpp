/*
 * Hands out new listeners already autoreleased; a keeper must retain them.
 */
#include "engine/KeyListener.h"

namespace eng {

KeyListener* KeyListener::create() {
  auto* listener = new KeyListener();
  listener->autorelease();
  return listener;
}

}  // namespace eng
