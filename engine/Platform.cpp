#include "engine/Platform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>

#include "engine/Audio.h"
#include "engine/DisplayLoss.h"
#include "engine/Gamepads.h"
#include "engine/Label.h"
#include "engine/Log.h"

namespace eng {

namespace {

bool gStarted = false;

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value && *value;
}

/// SDL's drivers that draw into memory: chosen by SDL itself, they mean it found no display.
bool isStandIn(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

/// "DISPLAY ':1' or WAYLAND_DISPLAY 'wayland-0'": the displays the environment names.
std::string namedDisplays() {
  std::string named;
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    if (!isSet(variable)) continue;
    if (!named.empty()) named += " or ";
    named += std::string(variable) + " '" + std::getenv(variable) + "'";
  }
  return named;
}

/// The video is up: refuse a stand-in SDL fell back to, and watch a real display.
bool checkDisplay() {
  if (isStandIn(SDL_GetCurrentVideoDriver()) && !isSet("SDL_VIDEODRIVER")) {
    log("no display: cannot open %s", namedDisplays().c_str());
    return false;
  }
  DisplayLoss::watch();
  return true;
}

}  // namespace

std::string Platform::missingDisplay() {
  if (isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER")) return "";
  return "neither DISPLAY nor WAYLAND_DISPLAY is set";
}

bool Platform::start(bool headless) {
  if (gStarted) return true;
  if (!headless) {
    const std::string missing = missingDisplay();
    if (!missing.empty()) {
      log("no display: %s", missing.c_str());
      return false;
    }
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // The quit signals are the launcher's (QuitSignals), in the window and headless alike.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Uint32 flags = SDL_INIT_TIMER | SDL_INIT_EVENTS;
  if (!headless) flags |= SDL_INIT_VIDEO;
  if (SDL_Init(flags) != 0) {
    log("cannot start SDL: %s", SDL_GetError());
    return false;
  }
  if (!headless && !checkDisplay()) {
    SDL_Quit();
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) log("cannot start the font library: %s", TTF_GetError());
  Audio::init(headless);
  Gamepads::start(headless);
  gStarted = true;
  return true;
}

void Platform::stop() {
  if (!gStarted) return;
  Gamepads::stop();
  Audio::shutdown();
  // The fonts belong to the font library: closed before it stops, opened again after a restart.
  Label::forgetFonts();
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  gStarted = false;
}

bool Platform::isStarted() { return gStarted; }

}  // namespace eng
