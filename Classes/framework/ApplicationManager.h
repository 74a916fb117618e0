// The root scene and screen manager: a stack of screens (only the top one has a layer and
// input), a stack of dialogs above them behind a dim cover, the animated transitions
// between screens, and the periodic tick that reaches the current screen.
#pragma once

#include <vector>

#include "engine/Scene.h"

class BaseDialog;
class BaseScreen;

class ApplicationManager : public eng::Scene {
 public:
  static constexpr int kDimCoverTag = 7658;
  static constexpr int kDimCoverOrder = 999;
  static constexpr int kDialogOrder = 1000;
  static constexpr float kTickInterval = 0.02f;  // s
  static constexpr float kTransitionTime = 0.25f;  // s

  ~ApplicationManager() override;
  bool init() override;

  /// Forwards the elapsed seconds to the current screen's onUpdate (unless it steps on its own clock).
  virtual void tick(float dt);
  /// Pushes a dialog; the first one takes the controls of the current screen (all but the
  /// back key of a screen that keeps it under dialogs).
  virtual void addDialog(BaseDialog* dialog);
  virtual void removeDialog(BaseDialog* dialog);

  /// Pushes a screen with no animation.
  void switchScreen(BaseScreen* screen);
  /// Pushes a screen sliding in from the left.
  void switchScreenWithAni(BaseScreen* screen);
  /// kind -1: no animation; otherwise animated, kind handed to onStartAniShow.
  void switchScreenWithAni(BaseScreen* screen, int kind, bool callOnCreate);
  /// Pops the current screen (sliding out to the right) and shows the one below.
  void finishCurrentScreen();
  void bringScreen(BaseScreen* screen);
  void finishScreen(BaseScreen* screen);
  void removeScreen(BaseScreen* screen);
  /// Builds the current screen's layer again from its state (after a change of language, say),
  /// with no animation; below an open dialog the screen's controls stay off.
  void rebuildCurrentLayer();
  /// Dismisses every open dialog, bottom first, walking a copy of the stack.
  void dismissAllDialogs();

  void addtrans();
  void removeTrans();
  /// Completion handlers of the transitions (the animations call the per-screen forms).
  void endAniHide();
  void endAniShow();
  void endAniFinish();

  BaseScreen* getCurrentScreen() const { return mCurrentScreen; }
  const std::vector<BaseScreen*>& getScreens() const { return mScreens; }

  BaseScreen* mCurrentScreen = nullptr;
  std::vector<BaseScreen*> mScreens;
  std::vector<BaseDialog*> mDialogs;
  std::vector<BaseScreen*> mHidingScreens;
  std::vector<BaseScreen*> mFinishingScreens;

 private:
  void endAniHideOf(BaseScreen* screen);
  void endAniShowOf(BaseScreen* screen);
  void endAniFinishOf(BaseScreen* screen);
  /// Takes a screen's layer off the scene (its onDestroyLayer runs) and forgets it.
  void dropLayer(BaseScreen* screen);
  /// A screen about to be shown again whose old layer is still fading out loses it now.
  void completePendingHide(BaseScreen* screen);
};
