/*
 * Implements the screen's side of the life cycle that the manager drives: holding the current
 * layer, switching input with it and owning the transition actions. Touch, key and pad listeners
 * are attached to the layer, so input needs a layer first. The layer's exit callback leads to
 * onDestroyLayer, which switches the input off again. The layer is borrowed, not retained, while
 * listeners and actions are retained here and must be released.
 */
#include "framework/BaseScreen.h"

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveTo.h"
#include "engine/TouchListener.h"
#include "framework/Application.h"
#include "framework/BaseDialog.h"
#include "framework/BaseLayer.h"
#include "framework/DialogEndGame.h"
#include "framework/DialogExitGame.h"
#include "framework/DialogFinishGame.h"
#include "framework/DialogNotify.h"
#include "framework/DialogOptions.h"
#include "framework/DialogPauseGame.h"
#include "platform/GameUtil.h"

namespace {

/// Every game dialog is centred on the canvas by its content size, then pops in.
void showCentred(BaseDialog* dialog) {
  if (!dialog) return;
  const eng::Size& size = dialog->getContentSize();
  // The canvas is 1200 x 720 with its centre at (600, 360), so a dialog of 600 x 400 gets its
  // corner at (300, 160).
  dialog->setPosition(eng::Vec2(600 - size.width / 2, 360 - size.height / 2));
  dialog->showWithEnimation();
}

}  // namespace

BaseScreen::~BaseScreen() {
  // The callback holds a bare pointer to this screen, and a layer that outlives the screen must
  // not call it.
  if (mLayer) mLayer->setOnExitCallback(nullptr);
  unRegisterTouch();
  setKeyPadEnable(false);
  for (eng::ActionInterval* action : mActions) action->release();
  mActions.clear();
}

void BaseScreen::enableControl() {
  enableInput();
  if (mLayer) mLayer->enableControl();
}

void BaseScreen::disableControl() {
  disableInput();
  if (mLayer) mLayer->disableControl();
}

void BaseScreen::enableInput() {
  registerTouch();
  setKeyPadEnable(true);
}

void BaseScreen::disableInput() {
  unRegisterTouch();
  setKeyPadEnable(false);
}

// setLayer ignores a new layer while an old one is held, so the screen starts with none.
void BaseScreen::onCreate() { setLayer(nullptr); }

BaseLayer* BaseScreen::onCreateLayer() { return BaseLayer::create(); }

// Repeating this is harmless because registerTouch and setKeyPadEnable return early when their
// input is already on.
void BaseScreen::onLayerCreated() { enableInput(); }

void BaseScreen::onDestroyLayer() { disableInput(); }

void BaseScreen::onDestroy() {
  setLayer(nullptr);
  for (eng::ActionInterval* action : mActions) action->release();
  mActions.clear();
  // These pointers share the objects just released through mActions. The manager tests mShowAction
  // to choose an animated finish, so none may be left dangling.
  mShowAction = mFinishAction = mRevealAction = mHideAction = nullptr;
}

// The first layer wins until null clears it. Clearing also removes the exit callback, so
// onDestroyLayer does not run for a layer that leaves the scene later.
void BaseScreen::setLayer(BaseLayer* layer) {
  if (!layer) {
    if (mLayer) mLayer->setOnExitCallback(nullptr);
    mLayer = nullptr;
    return;
  }
  if (mLayer) return;
  mLayer = layer;
  layer->setOnExitCallback([this]() { onDestroyLayer(); });
}

void BaseScreen::registerTouch() {
  if (mTouchListener || !mLayer) return;
  mTouchListener = eng::TouchListener::createFor(this, false);
  mTouchListener->retain();
  eng::Director::getInstance()->getEventDispatcher()->addTouchListener(mTouchListener, mLayer);
}

void BaseScreen::unRegisterTouch() {
  if (!mTouchListener) return;
  eng::Director::getInstance()->getEventDispatcher()->removeTouchListener(mTouchListener);
  mTouchListener->release();
  mTouchListener = nullptr;
}

void BaseScreen::setKeyPadEnable(bool enable) {
  if (enable == mKeypadEnabled) return;
  mKeypadEnabled = enable;
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  // Listeners are taken down before any are made, and the pointers are reset, so there is at most
  // one of each kind.
  if (mKeyListener) {
    dispatcher->removeKeyListener(mKeyListener);
    mKeyListener->release();
    mKeyListener = nullptr;
  }
  if (mPadListener) {
    dispatcher->removePadListener(mPadListener);
    mPadListener->release();
    mPadListener = nullptr;
  }
  if (!enable || !mLayer) return;
  mKeyListener = eng::KeyListener::create();
  mKeyListener->retain();
  mKeyListener->onKeyPressed = [this](eng::KeyCode k, eng::Event* e) { onKeyPressed(k, e); };
  mKeyListener->onKeyReleased = [this](eng::KeyCode k, eng::Event* e) { onKeyReleased(k, e); };
  dispatcher->addKeyListener(mKeyListener, mLayer);
  // The pads are heard with the keys: a screen's controls are both.
  mPadListener = eng::PadListener::create();
  mPadListener->retain();
  mPadListener->onButtonPressed = [this](int pad, eng::PadButton b, eng::Event* e) { onPadButtonPressed(pad, b, e); };
  mPadListener->onButtonReleased = [this](int pad, eng::PadButton b, eng::Event* e) { onPadButtonReleased(pad, b, e); };
  mPadListener->onAxisMoved = [this](int pad, eng::PadAxis a, float v, eng::Event* e) { onPadAxisMoved(pad, a, v, e); };
  mPadListener->onConnection = [this](int pad, bool connected) { onPadConnection(pad, connected); };
  dispatcher->addPadListener(mPadListener, mLayer);
}

void BaseScreen::createAni() {
  if (!mActions.empty()) return;
  mShowAction = eng::MoveTo::create(0.25f, eng::Vec2(0, 0));
  mFinishAction = eng::MoveTo::create(0.25f, eng::Vec2(1200, 0));
  mRevealAction = eng::FadeIn::create(0.25f);
  mHideAction = eng::FadeOut::create(0.25f);
  for (eng::ActionInterval* action : {mShowAction, mFinishAction, mRevealAction, mHideAction}) {
    // mActions holds the one reference to each action, and the named pointers only point at them.
    // Keeping them lets a screen brought back to the top use the same actions again.
    action->retain();
    mActions.push_back(action);
  }
}

void BaseScreen::onStartAniShow(int kind) {
  if (!mLayer) return;
  if (kind == 1) {
    mLayer->setPositionX(-1200);
  } else if (kind == 2) {
    mLayer->setOpacity(0);
    // BaseLayer's setOpacity reaches only the children and leaves the layer's own opacity alone,
    // so the base version is called for the layer itself.
    mLayer->eng::Node::setOpacity(0);
  }
}

void BaseScreen::finish() { app::Application::getInstance()->finishCurrentScreen(); }

// Call this while the match is still the current screen: the dialog reads the sides and the score
// from that screen as it is built.
void BaseScreen::showDialogEndGame(int kind) {
  GameUtil::randomAd();
  showCentred(DialogEndGame::create(kind));
}

void BaseScreen::showDialogExitGame() { showCentred(DialogExitGame::create()); }

void BaseScreen::showDialogPauseGame(const std::string& text, int kind) {
  showCentred(DialogPauseGame::create(text, kind));
}

void BaseScreen::showDialogFinishGame(int kind) { showCentred(DialogFinishGame::create(kind)); }

void BaseScreen::showDialogNotify(const std::string& text) { showCentred(DialogNotify::create(text)); }

void BaseScreen::showDialog(BaseDialog* dialog) { showCentred(dialog); }

void BaseScreen::showDialogOptions(std::function<void()> onLanguageChanged) {
  showCentred(DialogOptions::create(std::move(onLanguageChanged)));
}
