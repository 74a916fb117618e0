/*
 * Makes autoreleased pad listeners: whoever keeps one must retain it.
 */
#include "engine/PadListener.h"

namespace eng {

PadListener* PadListener::create() {
  auto* listener = new PadListener();
  listener->autorelease();
  return listener;
}

}  // namespace eng
