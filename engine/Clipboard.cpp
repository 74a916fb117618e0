/*
 * Hands text to SDL's clipboard, but only once the Director has a window with an SDL window behind
 * it.
 */
#include "engine/Clipboard.h"

#include <SDL.h>

#include "engine/Director.h"
#include "engine/Window.h"

namespace eng {

bool Clipboard::setText(const std::string& text) {
  Window* window = Director::getInstance()->getWindow();
  if (!window || !window->getSdlWindow()) return false;
  return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace eng
