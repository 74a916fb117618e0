/*
 * Makes auto-released listeners, so whoever keeps one must retain it.
 */
#include "engine/TouchListener.h"

namespace eng {

TouchListener* TouchListener::create() {
  auto* listener = new TouchListener();
  listener->autorelease();
  return listener;
}

}  // namespace eng
