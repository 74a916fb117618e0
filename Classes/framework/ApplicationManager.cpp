/*
 * Moves screens and dialogs on and off two stacks and pairs each move with the layer work, input
 * changes and reference counting it needs. A pushed screen becomes current, builds its layer and
 * gets onLayerCreated at once or when its slide ends, while the covered screen's layer fades out
 * and is dropped. Screens whose layers are still leaving wait in mHidingScreens or
 * mFinishingScreens, where each entry holds a reference of its own until the closing callback
 * clears it.
 */
#include "framework/ApplicationManager.h"

#include <algorithm>

#include "engine/ActionInterval.h"
#include "engine/CallFunc.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/Sequence.h"
#include "framework/BaseDialog.h"
#include "framework/BaseLayer.h"
#include "framework/BaseScreen.h"

namespace {

bool eraseFirst(std::vector<BaseScreen*>& list, BaseScreen* screen) {
  auto it = std::find(list.begin(), list.end(), screen);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}

}  // namespace

// An entry in a list owns one reference, so a screen that is on the stack and still fading out is
// released twice here. mCurrentScreen owns none and is just cleared.
ApplicationManager::~ApplicationManager() {
  for (BaseScreen* s : mScreens) s->release();
  for (BaseDialog* d : mDialogs) d->release();
  for (BaseScreen* s : mHidingScreens) s->release();
  for (BaseScreen* s : mFinishingScreens) s->release();
  mScreens.clear();
  mDialogs.clear();
  mCurrentScreen = nullptr;
}

bool ApplicationManager::init() {
  if (!eng::Scene::init()) return false;
  schedule([this](float dt) { tick(dt); }, kTickInterval, "manager.tick");
  return true;
}

void ApplicationManager::tick(float dt) {
  if (mCurrentScreen && !mCurrentScreen->stepsOnItsOwnClock()) mCurrentScreen->onUpdate(dt);
}

void ApplicationManager::dropLayer(BaseScreen* screen) {
  BaseLayer* layer = screen->getLayer();
  if (!layer) return;
  // The removal may drop the layer's last reference, yet setLayer must still reach it to clear the
  // exit callback. Clearing the callback before the removal would keep onDestroyLayer from
  // running.
  layer->retain();
  // Leaving the scene runs the screen's onDestroyLayer through the layer's exit callback.
  if (layer->getParent() == this) removeChild(layer, true);
  else layer->cleanup();
  screen->setLayer(nullptr);
  layer->release();
}

void ApplicationManager::rebuildCurrentLayer() {
  BaseScreen* screen = mCurrentScreen;
  if (!screen || !screen->getLayer()) return;
  dropLayer(screen);
  screen->setLayer(screen->onCreateLayer());
  if (!screen->getLayer()) return;
  addChild(screen->getLayer(), 0);
  screen->onLayerCreated();
  // onLayerCreated may have switched the screen's input on, which a screen under a dialog must not
  // have.
  if (!mDialogs.empty()) screen->disableControl();
}

// Cuts a fade-out short and pays back the reference taken on entry to mHidingScreens. The callers'
// screens are still on the stack, whose reference keeps them alive.
void ApplicationManager::completePendingHide(BaseScreen* screen) {
  if (std::find(mHidingScreens.begin(), mHidingScreens.end(), screen) == mHidingScreens.end()) return;
  dropLayer(screen);
  eraseFirst(mHidingScreens, screen);
  screen->release();
}

void ApplicationManager::switchScreen(BaseScreen* screen) { switchScreenWithAni(screen, -1, true); }

void ApplicationManager::switchScreenWithAni(BaseScreen* screen) { switchScreenWithAni(screen, 1, true); }

// onCreate runs before onCreateLayer, so the layer can be built from prepared state. bringScreen
// passes callOnCreate as false, and the screen then returns with the state it had.
void ApplicationManager::switchScreenWithAni(BaseScreen* screen, int kind, bool callOnCreate) {
  if (!screen) return;
  screen->retain();  // the stack's reference
  BaseScreen* previous = mCurrentScreen;
  if (kind == -1) {
    if (previous) {
      completePendingHide(previous);
      dropLayer(previous);
    }
    mCurrentScreen = screen;
    if (callOnCreate) screen->onCreate();
    screen->setLayer(screen->onCreateLayer());
    mScreens.push_back(screen);
    if (screen->getLayer()) addChild(screen->getLayer(), 0);
    screen->onLayerCreated();
    return;
  }

  screen->createAni();
  mCurrentScreen = screen;
  if (callOnCreate) screen->onCreate();
  screen->setLayer(screen->onCreateLayer());
  mScreens.push_back(screen);
  BaseLayer* layer = screen->getLayer();
  if (layer) addChild(layer, 0);
  if (previous && previous->getLayer() &&
      std::find(mHidingScreens.begin(), mHidingScreens.end(), previous) == mHidingScreens.end()) {
    // This reference keeps the covered screen valid for the callback below, even if it leaves the
    // stack during the fade.
    previous->retain();
    mHidingScreens.push_back(previous);
    // A reveal still running on the covered layer would hand its end to the new screen.
    previous->getLayer()->stopAllActions();
    // The fade-out belongs to the new screen, because the covered one may have been pushed without
    // animation and have no actions.
    previous->getLayer()->runAction(eng::Sequence::create(
        {screen->mHideAction, eng::CallFunc::create([this, previous]() { endAniHideOf(previous); })}));
  } else if (previous) {
    dropLayer(previous);
  }
  if (!layer) return;
  layer->stopAllActions();
  // Sets the starting point before the action runs: kind 1 puts the layer at x = -1200, and the
  // show action brings it to 0 in 0.25 s. onLayerCreated waits for that end.
  screen->onStartAniShow(kind);
  layer->runAction(eng::Sequence::create(
      {screen->mShowAction, eng::CallFunc::create([this, screen]() { endAniShowOf(screen); })}));
}

// Pops the current screen and rebuilds the layer of the one below. With a stack of A and B, where
// B was pushed with animation, B slides out while A fades in using B's reveal action; otherwise B
// is destroyed at once and A appears directly. With no current screen nothing is popped, and the
// top of the stack is shown.
void ApplicationManager::finishCurrentScreen() {
  eng::ActionInterval* reveal = nullptr;
  if (BaseScreen* current = mCurrentScreen) {
    if (current->mShowAction && current->getLayer()) {
      reveal = current->mRevealAction;
      current->retain();
      mFinishingScreens.push_back(current);
      // Its own entry animation (and the onLayerCreated it would bring) is over now.
      current->getLayer()->stopAllActions();
      current->getLayer()->runAction(eng::Sequence::create(
          {current->mFinishAction, eng::CallFunc::create([this, current]() { endAniFinishOf(current); })}));
    } else {
      dropLayer(current);
      current->onDestroy();
    }
    mCurrentScreen = nullptr;
    // The popped entry is expected to be the current screen itself. An animated one lives on
    // through its reference in mFinishingScreens, and its onDestroy waits for the end of the
    // slide.
    BaseScreen* popped = mScreens.back();
    mScreens.pop_back();
    popped->release();
  }
  if (mScreens.empty()) return;

  BaseScreen* top = mScreens.back();
  mCurrentScreen = top;
  // The old layer has to go first, since setLayer keeps the layer it already has and would ignore
  // the new one.
  completePendingHide(top);
  if (top->getLayer()) dropLayer(top);
  top->setLayer(top->onCreateLayer());
  BaseLayer* layer = top->getLayer();
  if (!layer) return;
  addChild(layer, 0);
  if (reveal) {
    layer->stopAllActions();
    top->onStartAniShow(2);
    layer->runAction(eng::Sequence::create({reveal, eng::CallFunc::create([this, top]() { endAniShowOf(top); })}));
  } else {
    top->onLayerCreated();
  }
}

// Moves a screen to the top: bringing A in a stack of A, B, C gives B, C, A. The old entry is
// erased before the push so that the screen never stands there twice, and its reference is
// released only after the push has taken a new one.
void ApplicationManager::bringScreen(BaseScreen* screen) {
  if (!screen || screen == mCurrentScreen) return;
  auto it = std::find(mScreens.begin(), mScreens.end(), screen);
  if (it == mScreens.end()) {
    switchScreenWithAni(screen, 1, true);
    return;
  }
  mScreens.erase(it);
  bool animated = screen->hasAnimations();
  switchScreenWithAni(screen, animated ? 1 : -1, false);
  screen->release();  // the reference of its old place in the stack
}

void ApplicationManager::finishScreen(BaseScreen* screen) {
  if (screen == mCurrentScreen) {
    finishCurrentScreen();
    return;
  }
  for (auto it = mScreens.rbegin(); it != mScreens.rend(); ++it) {
    if (*it == screen) {
      screen->onDestroy();
      // A reverse iterator's base() lies one element further on, so the next one's base() is the
      // element found. The loop must end here, as the erase invalidates its iterators.
      mScreens.erase(std::next(it).base());
      screen->release();
      return;
    }
  }
}

void ApplicationManager::removeScreen(BaseScreen* screen) {
  auto it = std::find(mScreens.begin(), mScreens.end(), screen);
  if (it == mScreens.end()) return;
  mScreens.erase(it);
  // mCurrentScreen holds no reference, so it is cleared before the release that may free the
  // screen.
  if (screen == mCurrentScreen) mCurrentScreen = nullptr;
  screen->release();
}

void ApplicationManager::addDialog(BaseDialog* dialog) {
  if (!dialog) return;  // a dialog that could not be made is never on the stack
  if (mDialogs.empty()) {
    if (mCurrentScreen) {
      // A screen whose back key closes dialogs keeps it, if it had it: its controls may
      // already be off (a button handler, an animation) and then stay off.
      const bool keepBackKey = mCurrentScreen->keepsBackKeyUnderDialogs() && mCurrentScreen->isKeyPadEnabled();
      mCurrentScreen->disableControl();
      if (keepBackKey) mCurrentScreen->setKeyPadEnable(true);
    }
    addtrans();
  } else {
    mDialogs.back()->disableControl();
  }
  dialog->retain();
  mDialogs.push_back(dialog);
  addChild(dialog, kDialogOrder);
}

// Controls pass on only when the top dialog leaves. With A below B, removing A changes no
// controls, while removing B switches A's back on; after the last dialog the screen gets them and
// the cover goes.
void ApplicationManager::removeDialog(BaseDialog* dialog) {
  if (mDialogs.empty() || !dialog) return;
  // Keeps the dialog alive to the end of this method, as the scene and the stack both let go of it
  // below.
  dialog->retain();
  if (dialog->getParent() == this) removeChild(dialog, true);
  auto it = std::find(mDialogs.begin(), mDialogs.end(), dialog);
  if (it != mDialogs.end()) {
    bool wasTop = (it == mDialogs.end() - 1);
    mDialogs.erase(it);
    dialog->release();
    if (wasTop) {
      if (!mDialogs.empty()) {
        mDialogs.back()->enableControl();
      } else {
        if (mCurrentScreen) mCurrentScreen->enableControl();
        removeTrans();
      }
    }
  }
  dialog->release();
}

// Dismissing changes mDialogs, hence the copy, and the references keep its entries valid. The
// search skips a dialog that an earlier dismissal has already taken off the stack.
void ApplicationManager::dismissAllDialogs() {
  std::vector<BaseDialog*> open = mDialogs;
  for (BaseDialog* d : open) d->retain();
  for (BaseDialog* d : open) {
    if (std::find(mDialogs.begin(), mDialogs.end(), d) != mDialogs.end()) d->dismiss();
  }
  for (BaseDialog* d : open) d->release();
}

void ApplicationManager::addtrans() {
  eng::DrawNode* cover = eng::DrawNode::create();
  cover->drawSolidRect(eng::Vec2(0, 0), eng::Vec2(1200, 720), eng::Color4F(0, 0, 0, 0.2f));
  addChild(cover, kDimCoverOrder, kDimCoverTag);
}

void ApplicationManager::removeTrans() { removeChildByTag(kDimCoverTag, true); }

void ApplicationManager::endAniHide() { endAniHideOf(mHidingScreens.empty() ? nullptr : mHidingScreens.front()); }

void ApplicationManager::endAniShow() { endAniShowOf(mCurrentScreen); }

void ApplicationManager::endAniFinish() {
  endAniFinishOf(mFinishingScreens.empty() ? nullptr : mFinishingScreens.front());
}

void ApplicationManager::endAniHideOf(BaseScreen* screen) {
  eng::log("endAniHide");
  if (!screen || std::find(mHidingScreens.begin(), mHidingScreens.end(), screen) == mHidingScreens.end()) return;
  screen->retain();
  dropLayer(screen);
  eraseFirst(mHidingScreens, screen);
  // One release is for the entry in mHidingScreens, the other for the reference taken above.
  screen->release();
  screen->release();
}

void ApplicationManager::endAniShowOf(BaseScreen* screen) {
  eng::log("endAniShow");
  // Only the screen whose entry this was, and only while it is still the current one.
  if (screen && screen == mCurrentScreen) screen->onLayerCreated();
}

void ApplicationManager::endAniFinishOf(BaseScreen* screen) {
  eng::log("endAniFinish");
  if (!screen || std::find(mFinishingScreens.begin(), mFinishingScreens.end(), screen) == mFinishingScreens.end()) {
    return;
  }
  screen->retain();
  // The layer must leave the scene before onDestroy, which only forgets it and clears its exit
  // callback.
  dropLayer(screen);
  screen->onDestroy();
  eraseFirst(mFinishingScreens, screen);
  screen->release();
  screen->release();
}
