// A screen of the game: keeps the screen's state (it is not a visual node) and builds a
// fresh layer whenever the screen is shown. The screen manager drives the life cycle:
// createAni, onCreate (once), onCreateLayer, onLayerCreated (after the entry animation),
// then onDestroyLayer / onCreateLayer + onLayerCreated per covering and uncovering, and at
// the end onDestroyLayer, onDestroy.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/KeyListener.h"
#include "engine/PadListener.h"
#include "engine/Ref.h"

namespace eng {
class ActionInterval;
class Event;
class Touch;
class TouchListener;
}  // namespace eng

class BaseDialog;
class BaseLayer;

class BaseScreen : public eng::Ref {
 public:
  BaseScreen() = default;
  ~BaseScreen() override;

  /// The manager's periodic tick (ApplicationManager::kTickInterval), with the time elapsed.
  virtual void onUpdate(float dt) {}
  /// Whether the screen steps itself on a clock of its own instead (a match, whose steps must
  /// not follow the frames): the manager's tick then leaves it alone.
  virtual bool stepsOnItsOwnClock() const { return false; }
  /// Touch and key input on, and the layer's menus and scroll views with them (a dialog over
  /// the screen turns all of it off and on again).
  virtual void enableControl();
  virtual void disableControl();
  virtual void onCreate();
  /// Builds and returns the whole layer from the screen's current state; may run many times.
  virtual BaseLayer* onCreateLayer();
  /// The layer is on screen and its entry animation has ended. Repeating it must do no harm.
  virtual void onLayerCreated();
  /// The layer is leaving the scene (covered or finished); stop input and timers here.
  virtual void onDestroyLayer();
  virtual void onDestroy();
  virtual void onKeyReleased(eng::KeyCode key, eng::Event* event) {}
  /// Whether the screen still hears the back key while dialogs are open over it (its
  /// onKeyReleased then looks at the dialog stack); the screen manager asks when the first
  /// dialog opens. Only a screen whose back key closes dialogs answers true.
  virtual bool keepsBackKeyUnderDialogs() const { return false; }
  virtual void onKeyPressed(eng::KeyCode key, eng::Event* event) {}
  /// A game pad's buttons and sticks, heard with the keys (setKeyPadEnable). What a screen does
  /// not stop (Event::stopPropagation) moves the focus among its buttons (FocusInput).
  virtual void onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event) {}
  virtual void onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event) {}
  virtual void onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event) {}
  /// A pad came or went (heard whenever the screen has a layer).
  virtual void onPadConnection(int pad, bool connected) {}
  virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event) { return true; }
  virtual void onTouchMoved(eng::Touch* touch, eng::Event* event) {}
  virtual void onTouchEnded(eng::Touch* touch, eng::Event* event) {}
  virtual void onTouchCancelled(eng::Touch* touch, eng::Event* event) {}

  BaseLayer* getLayer() const { return mLayer; }
  /// Keeps the first layer given (and calls onDestroyLayer when it leaves the scene);
  /// null clears it.
  void setLayer(BaseLayer* layer);
  /// A non-swallowing touch listener on the layer, once; nothing without a layer.
  void registerTouch();
  void unRegisterTouch();
  void setKeyPadEnable(bool enable);
  bool isKeyPadEnabled() const { return mKeypadEnabled; }
  eng::TouchListener* getTouchListener() const { return mTouchListener; }
  /// Makes the four 0.25 s transition actions once: show, finish, reveal, hide.
  void createAni();
  bool hasAnimations() const { return !mActions.empty(); }
  /// Kind 1: the layer waits just off the left edge; kind 2: it (and its children) start transparent.
  void onStartAniShow(int kind);
  /// Finishes the current screen, whichever screen this is called on.
  void finish();

  void showDialogEndGame(int kind);
  void showDialogExitGame();
  void showDialogPauseGame(const std::string& text, int kind);
  void showDialogFinishGame(int kind);
  void showDialogNotify(const std::string& text);
  /// The desktop options (volumes, full screen, language); `onLanguageChanged` rebuilds the screen.
  void showDialogOptions(std::function<void()> onLanguageChanged);
  /// Any dialog, centred on the canvas, with its pop-in (null: nothing).
  static void showDialog(BaseDialog* dialog);

  eng::ActionInterval* mShowAction = nullptr;
  eng::ActionInterval* mFinishAction = nullptr;
  eng::ActionInterval* mRevealAction = nullptr;
  eng::ActionInterval* mHideAction = nullptr;

 protected:
  /// The screen's own touch and key input alone, without the layer's controls.
  void enableInput();
  void disableInput();

  eng::TouchListener* mTouchListener = nullptr;
  eng::KeyListener* mKeyListener = nullptr;
  eng::PadListener* mPadListener = nullptr;
  bool mKeypadEnabled = false;
  BaseLayer* mLayer = nullptr;
  std::vector<eng::ActionInterval*> mActions;
};
