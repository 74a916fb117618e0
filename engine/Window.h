// The surface the game is drawn on: a resizable desktop window, or, headless, an off-screen
// picture of the same size drawn by the same software-capable renderer.
#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

/// What the launcher asks of the drawing context (kept and logged; the SDL renderer needs
/// no depth or stencil buffer of its own).
struct ContextAttributes {
  int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Window {
 public:
  /// Uses the director's settings: headless or not, and the preferred size.
  static Window* create(const std::string& title);
  ~Window();

  static void setContextAttributes(const ContextAttributes& attributes);
  static ContextAttributes getContextAttributes();

  bool isHeadless() const { return mHeadless; }
  const std::string& getTitle() const { return mTitle; }
  SDL_Window* getSdlWindow() const { return mWindow; }
  SDL_Renderer* getSdlRenderer() const { return mRenderer; }
  /// Size of what is drawn, in pixels.
  int getPixelWidth() const;
  int getPixelHeight() const;
  /// Size of the window for mouse coordinates (equals the pixel size unless high-DPI).
  int getWindowWidth() const;
  int getWindowHeight() const;
  /// F11: the window fills its display, borderless; again: back to the size and place it had.
  void toggleFullscreen();
  /// Full screen (the window made borderless and as large as its display) or back to the
  /// window it was; a no-op headless or when already so.
  void setFullscreen(bool on);
  bool isFullscreen() const { return mFullscreen; }
  bool isMinimized() const;
  void present();
  /// The last drawn frame as a new ARGB surface (the caller frees it), or null.
  SDL_Surface* readPixels() const;

 private:
  Window() = default;
  bool mHeadless = false;
  std::string mTitle;
  SDL_Window* mWindow = nullptr;
  SDL_Renderer* mRenderer = nullptr;
  SDL_Surface* mSurface = nullptr;
  bool mFullscreen = false;
  struct {
    int x = 0, y = 0, w = 0, h = 0;
  } mWindowed;  ///< the window's place and size before it filled the display
};

}  // namespace eng
