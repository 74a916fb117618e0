/*
 * Starts SDL first and then the picture, font and audio libraries, and stops them in reverse; one
 * flag makes a second start or stop do nothing, and only a failure of SDL itself makes the start
 * fail.
 */
#include "engine/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "engine/Audio.h"
#include "engine/Log.h"

namespace eng {

namespace {
bool gStarted = false;
}

bool Platform::start(bool headless) {
  if (gStarted) return true;
  // Keeps SDL from adding mouse events to touches, so one tap is not handled twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
  if (!headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    log("cannot start SDL: %s", SDL_GetError());
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) log("cannot start the font library: %s", TTF_GetError());
  Audio::init(headless);
  gStarted = true;
  return true;
}

void Platform::stop() {
  if (!gStarted) return;
  Audio::shutdown();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  gStarted = false;
}

bool Platform::isStarted() { return gStarted; }

}  // namespace eng
