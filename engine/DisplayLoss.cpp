#include "engine/DisplayLoss.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstring>

#include <unistd.h>

#include "engine/Log.h"
#include "engine/Store.h"

namespace eng {

namespace {

void (*gLastWords)(int status) = nullptr;

/// Xlib's fatal-error handler: it must not return (Xlib would call exit() then).
int onConnectionLost(Display* display) {
  const char* name = display ? DisplayString(display) : nullptr;
  DisplayLoss::endRun(std::string("the connection to the X server ") + (name ? name : "") + " is gone");
}

}  // namespace

void DisplayLoss::watch() {
  const char* driver = SDL_GetCurrentVideoDriver();
  // The handler is Xlib's one global: SDL loads the same libX11 this engine is linked with.
  if (driver && std::strcmp(driver, "x11") == 0) XSetIOErrorHandler(onConnectionLost);
}

void DisplayLoss::setLastWords(void (*lastWords)(int status)) { gLastWords = lastWords; }

void DisplayLoss::endRun(const std::string& reason) {
  log("display lost: %s", reason.c_str());
  Store::getInstance()->flush();
  if (gLastWords) gLastWords(kExitStatus);
  ::_exit(kExitStatus);
}

}  // namespace eng
