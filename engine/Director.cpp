/*
 * Runs the program frame by frame: mainLoop calls runFrame until the ending flag is set. A frame
 * takes input first, then advances actions, timers and focus by one time step, runs the frame-end
 * hooks, draws the running scene and last drains the autorelease pool. Window coordinates are
 * turned into canvas ones before touches reach the event dispatcher. Headless runs take a fixed
 * step, read no SDL events here and never sleep, so game time does not depend on the speed of the
 * machine. The window and renderer may be absent, in which case nothing is drawn and the preferred
 * size stands in for the window's.
 */
#include "engine/Director.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/ActionManager.h"
#include "engine/Application.h"
#include "engine/Assert.h"
#include "engine/AutoreleasePool.h"
#include "engine/EventDispatcher.h"
#include "engine/FocusNavigator.h"
#include "engine/Gamepads.h"
#include "engine/Log.h"
#include "engine/PngFile.h"
#include "engine/QuitSignals.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/TextInput.h"
#include "engine/Scheduler.h"
#include "engine/Window.h"

namespace eng {

namespace {

// Several keys share one code: Escape, Backspace and Android's back key are all Back. Backspace
// gets here on a press only when no text field is active, since typingKey takes it first.
KeyCode keyCodeOf(SDL_Keycode key, Uint16 modifiers) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_TAB:
      return (modifiers & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_u:
      return KeyCode::U;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_r:
      return KeyCode::R;
    default:
      return KeyCode::Other;
  }
}

/// Finger ids from a touch screen start above the mouse's 0.
constexpr int kFirstFingerId = 1000;

}  // namespace

// The instance is never deleted, so it can still be used while static objects are being destroyed
// at exit.
Director* Director::getInstance() {
  static Director* instance = new Director();
  return instance;
}

// The helpers exist from the start, but the window and renderer come later through setWindow,
// which is why the methods below test for them.
Director::Director()
    : mScheduler(new Scheduler()),
      mActionManager(new ActionManager()),
      mEventDispatcher(new EventDispatcher()),
      mFocus(new FocusNavigator()) {}

// Both sides are kept at 1 or more, so 0 or a negative size becomes 1. Scales and touch positions
// are worked out from this size while there is no window.
void Director::setPreferredWindowSize(int width, int height) {
  mPreferredWidth = std::max(1, width);
  mPreferredHeight = std::max(1, height);
}

// Takes ownership of the window and builds a renderer on it; null drops both.
void Director::setWindow(Window* window) {
  mWindow.reset(window);
  mRenderer.reset(window ? new Renderer(window->getSdlRenderer(), mDesignSize, mCanvasFit) : nullptr);
}

// True means the window is in the mode asked for, even if it already was; the hook is called only
// on an actual switch. Without a window or when headless nothing changes and the result is false.
bool Director::setFullscreen(bool on) {
  if (!mWindow || mHeadless) return false;
  if (mWindow->isFullscreen() != on) {
    mWindow->setFullscreen(on);
    // The size at this moment is the one being left; the resize that follows reports the new one.
    if (mWindowChangeHook) mWindowChangeHook(0, 0, on);
  }
  return true;
}

bool Director::isFullscreen() const { return mWindow && mWindow->isFullscreen(); }

// Reports sizes of an ordinary window only. A fullscreen size is held back, so a hook that
// remembers the size never takes the screen's for the window's.
void Director::reportWindowChange() {
  if (!mWindowChangeHook || !mWindow || mHeadless || mWindow->isFullscreen()) return;
  mWindowChangeHook(mWindow->getWindowWidth(), mWindow->getWindowHeight(), mWindow->isFullscreen());
}

// The renderer is replaced, not adjusted, so a pointer to the old one must not be kept across this
// call. Without a window the size is just stored for setWindow to use.
void Director::setDesignResolutionSize(float width, float height) {
  mDesignSize = Size(width, height);
  if (mWindow) mRenderer.reset(new Renderer(mWindow->getSdlRenderer(), mDesignSize, mCanvasFit));
}

void Director::setCanvasFit(CanvasFit fit) {
  mCanvasFit = fit;
  if (mRenderer) mRenderer->setFit(fit);
}

// Measured in output pixels, unlike windowToCanvas, which works in window units; the two differ on
// a high-DPI screen.
float Director::getScaleX() const {
  const float w = mWindow ? static_cast<float>(mWindow->getPixelWidth()) : static_cast<float>(mPreferredWidth);
  const float h = mWindow ? static_cast<float>(mWindow->getPixelHeight()) : static_cast<float>(mPreferredHeight);
  return placeCanvas(mDesignSize, w, h, mCanvasFit).scaleX;
}

float Director::getScaleY() const {
  const float w = mWindow ? static_cast<float>(mWindow->getPixelWidth()) : static_cast<float>(mPreferredWidth);
  const float h = mWindow ? static_cast<float>(mWindow->getPixelHeight()) : static_cast<float>(mPreferredHeight);
  return placeCanvas(mDesignSize, w, h, mCanvasFit).scaleY;
}

Vec2 Director::windowToCanvas(float x, float y) const {
  const float w = mWindow ? static_cast<float>(mWindow->getWindowWidth()) : static_cast<float>(mPreferredWidth);
  const float h = mWindow ? static_cast<float>(mWindow->getWindowHeight()) : static_cast<float>(mPreferredHeight);
  // In window units; on a high-DPI screen the pixel placement is this one times the pixel ratio.
  const CanvasPlacement p = placeCanvas(mDesignSize, w, h, mCanvasFit);
  // Window y grows downwards and canvas y upwards, hence the subtraction from the height. With a
  // design height of 600, scale 2 and no offset, window point (400, 300) becomes canvas point
  // (200, 450).
  return {(x - p.offsetX) / p.scaleX, mDesignSize.height - (y - p.offsetY) / p.scaleY};
}

void Director::runWithScene(Scene* scene) {
  if (!ENG_ASSERT(scene != nullptr, "runWithScene(nullptr): the scene's create() failed")) return;
  if (mRunningScene == scene) return;
  // The new scene is retained before the old one is let go, so it survives even if the old scene
  // held the only other reference to it.
  scene->retain();
  if (mRunningScene) {
    mRunningScene->onExit();
    mRunningScene->cleanup();
    mRunningScene->release();
  }
  // Set before onEnter, so code run from there already finds the new scene as the running one.
  mRunningScene = scene;
  scene->onEnter();
}

// An owner has one hook at most: adding again replaces the earlier one and moves it to the end of
// the order.
void Director::addFrameEndHook(const void* owner, std::function<void()> hook) {
  removeFrameEndHook(owner);
  mFrameEndHooks.emplace_back(owner, std::move(hook));
}

void Director::removeFrameEndHook(const void* owner) {
  mFrameEndHooks.erase(std::remove_if(mFrameEndHooks.begin(), mFrameEndHooks.end(),
                                      [owner](const auto& h) { return h.first == owner; }),
                       mFrameEndHooks.end());
}

void Director::startAnimation() {
  // Only a real restart sets the flag; calling this while already animating leaves the measured
  // time step alone.
  if (!mAnimating) mFirstFrameAfterRestart = true;
  mAnimating = true;
}

// Minimizing a window can bring both a minimize and a focus-lost event; the flag lets the first
// through and ignores the second. With an application set, stopping the animation is left to it.
void Director::enterBackground() {
  if (mInBackground) return;
  mInBackground = true;
  if (mApplication) mApplication->applicationDidEnterBackground();
  else stopAnimation();
}

void Director::enterForeground() {
  if (!mInBackground) return;
  mInBackground = false;
  if (mApplication) mApplication->applicationWillEnterForeground();
  else startAnimation();
}

void Director::takeQuitRequest() {
  if (const int signal = QuitSignals::take()) {
    log("quit requested (%s)", QuitSignals::name(signal));
    end();
  }
}

/// Backspace, Return and Ctrl+V belong to a text field that has the keyboard; true when `key`
/// was one of them (and was handed to it).
bool Director::typingKey(const SDL_Keysym& key) {
  // The comma runs the call first and then yields true, whatever the text field did with the key.
  if (key.sym == SDLK_BACKSPACE) return TextInput::deliverErase(), true;
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return TextInput::deliverDone(), true;
  if (key.sym == SDLK_v && (key.mod & KMOD_CTRL)) return TextInput::paste(), true;
  return false;
}

void Director::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        end();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          syncOutputSize();
          reportWindowChange();
        } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          enterBackground();
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
          enterForeground();
        }
        break;
      case SDL_TEXTINPUT:
        TextInput::deliverText(e.text.text);
        break;
      case SDL_KEYDOWN: {
        bool altEnter = e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT);
        // The text field comes before the shortcuts and before the repeat check, so holding
        // Backspace goes on erasing. Alt+Enter is left out so that it still switches fullscreen
        // while typing.
        if (TextInput::active() && !altEnter && typingKey(e.key.keysym)) break;
        if (e.key.keysym.sym == SDLK_F11 || altEnter) {
          if (!e.key.repeat && mWindow) setFullscreen(!mWindow->isFullscreen());
          break;
        }
        if (!e.key.repeat) mEventDispatcher->keyPressed(keyCodeOf(e.key.keysym.sym, e.key.keysym.mod));
        break;
      }
      case SDL_KEYUP:
        // The press of these keys went to the text field, so the dispatcher must not see a release
        // on its own.
        if (TextInput::active() && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN)) break;
        if (e.key.keysym.sym == SDLK_F11 || e.key.keysym.sym == SDLK_RETURN) {
          if (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.mod & KMOD_ALT)) break;
        }
        mEventDispatcher->keyReleased(keyCodeOf(e.key.keysym.sym, e.key.keysym.mod));
        break;
      case SDL_MOUSEBUTTONDOWN:
        // SDL also makes mouse events out of touches. They are skipped because the finger events
        // below already deliver the same touch.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        // A click shows that the window is in use, even if its focus event has not come yet.
        enterForeground();
        mMouseDown = true;
        mEventDispatcher->touchBegan(0, windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mMouseDown) break;
        mEventDispatcher->touchMoved(0, windowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only after a press seen here, so the dispatcher gets no end without a
        // beginning.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mMouseDown) break;
        mMouseDown = false;
        mEventDispatcher->touchEnded(0, windowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // A finger comes in 0..1 of the window on each axis.
        const float w = mWindow ? static_cast<float>(mWindow->getWindowWidth()) : static_cast<float>(mPreferredWidth);
        const float h = mWindow ? static_cast<float>(mWindow->getWindowHeight()) : static_cast<float>(mPreferredHeight);
        // On a window 800 wide, a finger at 0.5 is at window x 400, which is then converted like a
        // mouse position.
        const Vec2 p = windowToCanvas(e.tfinger.x * w, e.tfinger.y * h);
        // SDL's finger ids are 64-bit; the remainder makes them fit an int. Finger 7 becomes touch
        // 1007, clear of the mouse's 0.
        int id = kFirstFingerId + static_cast<int>(e.tfinger.fingerId % 100000);
        if (e.type == SDL_FINGERDOWN) mEventDispatcher->touchBegan(id, p);
        else if (e.type == SDL_FINGERMOTION) mEventDispatcher->touchMoved(id, p);
        else mEventDispatcher->touchEnded(id, p);
        break;
      }
      default:
        Gamepads::handleEvent(e, *mEventDispatcher);
        break;
    }
  }
}

// Compares pixels, not window units, and touches the renderer only when the size differs, so it is
// cheap to call on every frame.
void Director::syncOutputSize() {
  if (!mRenderer || !mWindow) return;
  const int w = mWindow->getPixelWidth();
  const int h = mWindow->getPixelHeight();
  if (w != mRenderer->getOutputWidth() || h != mRenderer->getOutputHeight()) mRenderer->setOutputSize(w, h);
}

// Captures are served only by a frame that gets drawn: while the window is minimized they stay
// queued.
void Director::drawFrame() {
  if (!mRenderer || !mWindow) return;
  if (mWindow->isMinimized()) return;
  // Every frame, not only on a size event: a size change may come without one (or with one
  // that told a size the window never took), and drawing for the wrong size cuts the picture.
  syncOutputSize();
  if (mHeadless && mDrawOnlyForCaptures && mCaptures.empty()) return;
  mRenderer->resetDrawCalls();
  mRenderer->clear(Color4B(0, 0, 0, 255));
  if (mRunningScene) mRunningScene->visit(*mRenderer, Transform(), 255);
  mFocus->draw(*mRenderer);
  // The pixels are read before present(), because SDL does not promise what the back buffer holds
  // afterwards.
  handleCaptures();
  mWindow->present();
}

void Director::handleCaptures() {
  if (mCaptures.empty()) return;
  std::vector<Capture> captures;
  // The queue is emptied before any callback runs. A callback that asks for another capture
  // therefore queues it for a later frame and does not change the list being walked.
  captures.swap(mCaptures);
  for (Capture& c : captures) {
    bool ok = false;
    if (SDL_Surface* surface = mWindow ? mWindow->readPixels() : nullptr) {
      std::string reason;
      ok = PngFile::save(surface, c.path, reason);
      if (!ok) log("screen capture: %s %s", c.path.c_str(), reason.c_str());
      SDL_FreeSurface(surface);
    } else {
      log("screen capture: nothing to read for %s", c.path.c_str());
    }
    if (c.callback) c.callback(ok, c.path);
  }
}

void Director::captureScreen(std::function<void(bool, const std::string&)> callback, const std::string& path) {
  if (!mWindow) {
    // Nothing is drawn without a window: report the failure on the next frame, as a capture would.
    mScheduler->performFunctionInMainThread([callback, path]() {
      if (callback) callback(false, path);
    });
    return;
  }
  mCaptures.push_back({std::move(callback), path});
}

// The time step is the fixed interval when headless, on a fixed clock, on the first frame and on
// the first one after a restart; otherwise it is the time since the previous frame, cut to 0.25 s.
// A stall of 3 s thus moves the game on by 0.25 s.
void Director::runFrame() {
  if (mFrameHook) mFrameHook(mFrames, mTotalTime);
  if (!mHeadless) {
    pollEvents();
  } else {
    Gamepads::pumpPadEvents(*mEventDispatcher);  // only the virtual pads a script plugged in
  }
  takeQuitRequest();

  double dt = mAnimationInterval;
  unsigned long long now = SDL_GetPerformanceCounter();
  if (!mHeadless && !mFixedClock && mLastTicks != 0 && !mFirstFrameAfterRestart) {
    dt = static_cast<double>(now - mLastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
    dt = std::min(dt, 0.25);  // a stall (debugger, slow disk) is not a leap in game time
  }
  mLastTicks = now;
  // While stopped, only these updates are skipped: input, frame-end hooks and drawing go on.
  if (mAnimating) {
    mFirstFrameAfterRestart = false;
    mActionManager->update(static_cast<float>(dt));
    mScheduler->update(static_cast<float>(dt));
    mFocus->update(static_cast<float>(dt));
  }
  if (!mFrameEndHooks.empty()) {
    // A copy is walked because a hook may add or remove hooks. One removed during this pass still
    // runs in it if its turn had not come, so its owner must still be alive then.
    auto hooks = mFrameEndHooks;
    for (auto& hook : hooks) hook.second();
  }
  drawFrame();
  // Drained after drawing, so objects created during the frame last at least until it has been
  // shown.
  AutoreleasePool::getInstance()->drain();
  ++mFrames;
  mTotalTime += (mHeadless || mFixedClock) ? mAnimationInterval : dt;
  // A limit of 0 means none. With a limit of 3, end() is called at the close of the third frame.
  if (mMaxFrames > 0 && mFrames >= mMaxFrames) end();
}

// Returns the frames run by this call alone, which is 0 if the ending flag was already set.
long Director::mainLoop() {
  long start = mFrames;
  while (!mEnding) {
    unsigned long long frameStart = SDL_GetPerformanceCounter();
    runFrame();
    if (!mHeadless) {
      double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
      double wait = mAnimationInterval - spent;
      // Sleeps for what is left of the interval, cut to whole milliseconds: with an interval of
      // 16.7 ms and 5 ms spent, it waits 11 ms.
      if (wait > 0.0005) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
  }
  return mFrames - start;
}

// The override wins, then the first of the three variables that is set and not empty. Only the
// leading letters count, in lower case: "de_DE.UTF-8" gives "de".
std::string Director::getCurrentLanguageCode() const {
  std::string code = mLanguageOverride;
  if (code.empty()) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* value = std::getenv(name);
      if (value && *value) {
        code = value;
        break;
      }
    }
  }
  std::string letters;
  for (char c : code) {
    if (!std::isalpha(static_cast<unsigned char>(c)) || letters.size() == 2) break;
    letters += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  if (letters.size() != 2) return "en";  // "C", "POSIX" or nothing at all
  return letters;
}

void Director::reset() {
  if (mRunningScene) {
    mRunningScene->onExit();
    mRunningScene->cleanup();
    mRunningScene->release();
    mRunningScene = nullptr;
  }
  // Drained while the renderer and window still exist, so objects destroyed here can still rely on
  // them.
  AutoreleasePool::getInstance()->drain();
  // Pending captures are dropped without calling their callbacks.
  mCaptures.clear();
  mFocus->reset();
  // The renderer goes first, as it was built on the window's SDL renderer.
  mRenderer.reset();
  mWindow.reset();
  mEnding = false;
  mAnimating = true;
  mInBackground = false;
  mFrames = 0;
  mTotalTime = 0.0;
  mFrameHook = nullptr;
  mFrameEndHooks.clear();
  mMaxFrames = 0;
  mDrawOnlyForCaptures = false;
  mCanvasFit = CanvasFit::KeepShape;
}

}  // namespace eng
