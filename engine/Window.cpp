#include "engine/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Texture.h"

namespace eng {

namespace {

ContextAttributes gAttributes;

/// A window larger than the screen's usable area shrinks to fit it, keeping its shape.
void fitToDisplay(int& width, int& height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  const float room = 0.95f;
  const float scale = std::min({1.0f, room * static_cast<float>(usable.w) / static_cast<float>(width),
                                room * static_cast<float>(usable.h) / static_cast<float>(height)});
  if (scale >= 1.0f) return;
  width = std::max(64, static_cast<int>(static_cast<float>(width) * scale));
  height = std::max(64, static_cast<int>(static_cast<float>(height) * scale));
}

/// The picture the window manager shows for the window (the title bar, the task switcher); a
/// missing or unreadable picture leaves the system's default there, after a log line.
void setIcon(SDL_Window* window, const std::string& asset) {
  if (asset.empty()) return;
  if (!Files::assetExists(asset)) {
    Files::reportMissingAsset(asset);
    return;
  }
  SDL_Surface* icon = IMG_Load(Files::fullPathForAsset(asset).c_str());
  if (!icon) {
    log("window icon %s cannot be read: %s", asset.c_str(), IMG_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace

void Window::setContextAttributes(const ContextAttributes& attributes) { gAttributes = attributes; }
ContextAttributes Window::getContextAttributes() { return gAttributes; }

Window* Window::create(const std::string& title) {
  Director* director = Director::getInstance();
  auto* window = new Window();
  window->mTitle = title;
  window->mHeadless = director->isHeadless();
  const int width = director->getPreferredWidth();
  const int height = director->getPreferredHeight();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  if (window->mHeadless) {
    window->mSurface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (window->mSurface) window->mRenderer = SDL_CreateSoftwareRenderer(window->mSurface);
  } else {
    int w = width, h = height;
    fitToDisplay(w, h);
    window->mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->mWindow) {
      setIcon(window->mWindow, director->getWindowIcon());
      window->mRenderer = SDL_CreateRenderer(window->mWindow, -1, SDL_RENDERER_ACCELERATED);
      if (!window->mRenderer) window->mRenderer = SDL_CreateRenderer(window->mWindow, -1, SDL_RENDERER_SOFTWARE);
    }
  }
  if (!window->mRenderer) {
    log("cannot create the %s: %s", window->mHeadless ? "off-screen surface" : "window", SDL_GetError());
    delete window;
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(window->mRenderer, SDL_BLENDMODE_BLEND);
  if (director->getStartFullscreen()) window->setFullscreen(true);
  return window;
}

Window::~Window() {
  if (mRenderer) {
    Texture::forgetRenderer(mRenderer);
    SDL_DestroyRenderer(mRenderer);
  }
  if (mWindow) SDL_DestroyWindow(mWindow);
  if (mSurface) SDL_FreeSurface(mSurface);
}

int Window::getPixelWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return w;
}

int Window::getPixelHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mRenderer, &w, &h);
  return h;
}

int Window::getWindowWidth() const {
  if (!mWindow) return getPixelWidth();
  int w = 0, h = 0;
  SDL_GetWindowSize(mWindow, &w, &h);
  return w;
}

int Window::getWindowHeight() const {
  if (!mWindow) return getPixelHeight();
  int w = 0, h = 0;
  SDL_GetWindowSize(mWindow, &w, &h);
  return h;
}

void Window::toggleFullscreen() { setFullscreen(!mFullscreen); }

void Window::setFullscreen(bool on) {
  if (!mWindow || on == mFullscreen) return;
  // Full screen is the window itself made borderless and as large as its display, not the
  // video system's full-screen state: without a window manager nothing resizes the window
  // for that state, yet SDL then reports the display's size as the window's (and keeps it
  // after leaving), so the picture was drawn too large and clicks missed.
  if (!on) {
    SDL_SetWindowBordered(mWindow, SDL_TRUE);
    SDL_SetWindowSize(mWindow, mWindowed.w, mWindowed.h);
    SDL_SetWindowPosition(mWindow, mWindowed.x, mWindowed.y);
    mFullscreen = false;
    return;
  }
  SDL_Rect display;
  const int index = SDL_GetWindowDisplayIndex(mWindow);
  if (index < 0 || SDL_GetDisplayBounds(index, &display) != 0 || display.w <= 0 || display.h <= 0) {
    log("full screen: cannot tell the display's size: %s", SDL_GetError());
    return;
  }
  SDL_GetWindowPosition(mWindow, &mWindowed.x, &mWindowed.y);
  SDL_GetWindowSize(mWindow, &mWindowed.w, &mWindowed.h);
  SDL_SetWindowBordered(mWindow, SDL_FALSE);
  SDL_SetWindowPosition(mWindow, display.x, display.y);
  SDL_SetWindowSize(mWindow, display.w, display.h);
  SDL_RaiseWindow(mWindow);
  mFullscreen = true;
}

bool Window::isMinimized() const { return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_MINIMIZED); }

void Window::present() {
  if (mRenderer) SDL_RenderPresent(mRenderer);
}

SDL_Surface* Window::readPixels() const {
  const int w = getPixelWidth(), h = getPixelHeight();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) != 0) {
    SDL_FreeSurface(surface);
    return nullptr;
  }
  // What the window shows is opaque; the alpha channel only holds what blending left there
  // (translucent pictures drawn over the cleared frame wear it down to 248..254), which would
  // make a saved screenshot see-through.
  for (int y = 0; y < h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < w; ++x) row[x] |= 0xFF000000u;
  }
  return surface;
}

}  // namespace eng
