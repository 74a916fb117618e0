// Runs the frame loop: input, actions and timers, drawing and the auto-release pool, at a
// fixed frame interval. Headless, the clock is virtual: each frame advances exactly one
// interval and frames run as fast as they can.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Renderer.h"

struct SDL_Keysym;

namespace eng {

class ActionManager;
class Application;
class EventDispatcher;
class FocusNavigator;
class Scene;
class Scheduler;
class Window;

class Director {
 public:
  static Director* getInstance();

  // --- set-up (the launcher, before the game starts) ------------------------------------
  void setHeadless(bool headless) { mHeadless = headless; }
  bool isHeadless() const { return mHeadless; }
  /// The window sizes the game accepts, per side in pixels (from the command line or stored).
  static constexpr int kMinWindowSide = 64;
  static constexpr int kMaxWindowSide = 16384;
  void setPreferredWindowSize(int width, int height);
  int getPreferredWidth() const { return mPreferredWidth; }
  int getPreferredHeight() const { return mPreferredHeight; }
  /// Headless only: draw a frame only when a screen capture wants it. Nothing else can see a
  /// headless frame, so scripted runs and tests skip the software rasteriser's cost.
  void setDrawOnlyForCaptures(bool onlyForCaptures) { mDrawOnlyForCaptures = onlyForCaptures; }
  /// In the window too, every frame is exactly one frame interval of game time (frames still
  /// come at the real-time pace, so a slow machine plays slower instead of in longer steps): a
  /// replay in the window then shows each moment as the headless run it replays did.
  void setFixedClock(bool fixed) { mFixedClock = fixed; }
  bool isFixedClock() const { return mFixedClock; }
  /// Quit after this many frames (0: no limit).
  void setMaxFrames(long frames) { mMaxFrames = frames; }
  /// Called at the start of every frame with the frame number and the clock (scripts).
  void setFrameHook(std::function<void(long frame, double time)> hook) { mFrameHook = std::move(hook); }
  void setLanguageOverride(const std::string& code) { mLanguageOverride = code; }
  /// The picture the window shows as its icon (an asset name; "" for none; ignored headless).
  void setWindowIcon(const std::string& asset) { mWindowIcon = asset; }
  const std::string& getWindowIcon() const { return mWindowIcon; }
  /// Open the window in full screen (ignored headless).
  void setStartFullscreen(bool on) { mStartFullscreen = on; }
  bool getStartFullscreen() const { return mStartFullscreen; }
  /// Called when the player resizes the window (with its new size in screen units) or switches
  /// full screen (F11, Alt+Enter, or setFullscreen; the size is then 0 x 0). A full-screen
  /// window's size is the screen's, so it is never reported.
  void setWindowChangeHook(std::function<void(int width, int height, bool fullscreen)> hook) {
    mWindowChangeHook = std::move(hook);
  }
  /// Called at the end of every frame's updates, before drawing. A worker thread that must keep
  /// up with the frames (as it would in real time) registers here to let the headless clock,
  /// which runs far faster, wait for it. `owner` names it for removal.
  void addFrameEndHook(const void* owner, std::function<void()> hook);
  void removeFrameEndHook(const void* owner);
  void setApplication(Application* application) { mApplication = application; }
  Application* getApplication() const { return mApplication; }

  // --- window and canvas ----------------------------------------------------------------
  Window* getWindow() const { return mWindow.get(); }
  /// Full screen on or off at once; false (and nothing done) without a window.
  bool setFullscreen(bool on);
  bool isFullscreen() const;
  /// Takes ownership of the window and makes its renderer the one everything draws with.
  void setWindow(Window* window);
  /// The design canvas. By default it keeps its shape on a window of another shape (scaled
  /// evenly to fit, centred, backgrounds reaching into the bands beside it); with
  /// CanvasFit::Stretch it is stretched to the window on each axis (exact fit).
  void setDesignResolutionSize(float width, float height);
  Size getDesignSize() const { return mDesignSize; }
  void setCanvasFit(CanvasFit fit);
  CanvasFit getCanvasFit() const { return mCanvasFit; }
  /// Window pixels per design unit, horizontally and vertically (the same two numbers unless
  /// the canvas is stretched).
  float getScaleX() const;
  float getScaleY() const;
  void setDisplayStats(bool display) { mDisplayStats = display; }
  Renderer* getRenderer() const { return mRenderer.get(); }
  /// Canvas point of a window point (window units from the top-left), through the same
  /// placement the picture is drawn with, so a touch lands on what is drawn under it.
  Vec2 windowToCanvas(float x, float y) const;

  // --- loop -------------------------------------------------------------------------------
  void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
  double getAnimationInterval() const { return mAnimationInterval; }
  void runWithScene(Scene* scene);
  Scene* getRunningScene() const { return mRunningScene; }
  /// Stops frames: no updates, actions or timers until startAnimation.
  void stopAnimation() { mAnimating = false; }
  /// Restarts frames; the first frame after it counts one interval, not the time stopped.
  void startAnimation();
  bool isAnimating() const { return mAnimating; }
  /// Ends the loop after the current frame.
  void end() { mEnding = true; }
  bool isEnding() const { return mEnding; }
  /// Runs frames until end() or the frame limit. Returns the number of frames run.
  long mainLoop();
  /// One frame (tests drive the engine with this).
  void runFrame();
  long getFrameCount() const { return mFrames; }
  /// Seconds on the frame clock since start (virtual when headless).
  double getTotalTime() const { return mTotalTime; }

  Scheduler* getScheduler() const { return mScheduler.get(); }
  ActionManager* getActionManager() const { return mActionManager.get(); }
  EventDispatcher* getEventDispatcher() const { return mEventDispatcher.get(); }
  /// The focus keys and pads move among the buttons (drawn over the scene, updated each frame).
  FocusNavigator* getFocusNavigator() const { return mFocus.get(); }

  // --- services ---------------------------------------------------------------------------
  /// After the next frame is drawn, writes it as a PNG to `path` and calls back with
  /// success and the full path.
  void captureScreen(std::function<void(bool, const std::string&)> callback, const std::string& path);
  /// Two-letter lower-case language code: the override, else the system locale, else "en".
  std::string getCurrentLanguageCode() const;
  /// Window events and the background / foreground calls of the application.
  void enterBackground();
  void enterForeground();
  bool isInBackground() const { return mInBackground; }

  /// Drops the scene, the window and every service (end of the run or of a test).
  void reset();

 private:
  Director();
  void pollEvents();
  static bool typingKey(const SDL_Keysym& key);
  /// Ends the run when a signal asked to quit (QuitSignals), in the window and headless alike.
  void takeQuitRequest();
  void drawFrame();
  /// The renderer draws for the window's real output size (asked of SDL's renderer).
  void syncOutputSize();
  void handleCaptures();

  bool mHeadless = false;
  bool mDrawOnlyForCaptures = false;
  int mPreferredWidth = 1200;
  int mPreferredHeight = 720;
  long mMaxFrames = 0;
  std::function<void(long, double)> mFrameHook;
  std::vector<std::pair<const void*, std::function<void()>>> mFrameEndHooks;
  std::string mLanguageOverride;
  bool mStartFullscreen = false;
  std::string mWindowIcon;
  std::function<void(int, int, bool)> mWindowChangeHook;
  void reportWindowChange();
  Application* mApplication = nullptr;
  std::unique_ptr<Window> mWindow;
  std::unique_ptr<Renderer> mRenderer;
  Size mDesignSize{1200, 720};
  CanvasFit mCanvasFit = CanvasFit::KeepShape;
  bool mDisplayStats = false;
  double mAnimationInterval = 1.0 / 60.0;
  Scene* mRunningScene = nullptr;
  bool mAnimating = true;
  bool mFixedClock = false;
  bool mFirstFrameAfterRestart = true;
  bool mEnding = false;
  bool mInBackground = false;
  long mFrames = 0;
  double mTotalTime = 0.0;
  unsigned long long mLastTicks = 0;
  bool mMouseDown = false;
  std::unique_ptr<Scheduler> mScheduler;
  std::unique_ptr<ActionManager> mActionManager;
  std::unique_ptr<EventDispatcher> mEventDispatcher;
  std::unique_ptr<FocusNavigator> mFocus;
  struct Capture {
    std::function<void(bool, const std::string&)> callback;
    std::string path;
  };
  std::vector<Capture> mCaptures;
};

}  // namespace eng
