// A modal window above every screen: joins the manager's dialog stack, pops in from a fifth
// of its size over 0.5 s with its buttons off until the pop-in ends, and switches its buttons
// and key input off while another dialog covers it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>

#include "engine/Geometry.h"
#include "framework/BaseLayer.h"

namespace eng {
class Menu;
class MenuItemImage;
class TouchListener;
}  // namespace eng

class BaseDialog : public BaseLayer {
 public:
  static constexpr float kPopInTime = 0.5f;  // s

  static BaseDialog* create();
  ~BaseDialog() override;

  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override { return true; }
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override {}
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override {}
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override {}
  void enableControl() override;
  void disableControl() override;
  /// Leaves the dialog stack (and the scene); the stack's reference was the last one.
  virtual void dismiss();
  /// Joins the dialog stack (and the scene) at once, without the pop-in.
  virtual void show();
  virtual void setCancelAble(bool cancelable) { mCancelable = cancelable; }

  void showWithEnimation();
  void registerTouch();
  void unRegisterTouch();

 protected:
  /// The picture anchored by its bottom-left corner at (0, 0); the dialog takes its size, and
  /// positions inside the dialog are then relative to it. Returns that size.
  eng::Size addBackground(const std::string& asset);
  /// Yes and no of a two-button popup: yes at (its width, 1.5 x its height), no mirrored
  /// across the popup, both corrected for the window's stretch, in one menu at (0, 0).
  void addYesNoButtons(std::function<void()> onYes, std::function<void()> onNo);
  /// Finishes the current screen, the match, and for a competition match (kinds 3 and 4) the
  /// line-up screen it was started from too: a player leaving a match of that kind lands there.
  static void leaveMatch(int kind);
  /// The buttons in one menu at (0, 0), added to the dialog.
  eng::Menu* addButtons(std::initializer_list<eng::MenuItemImage*> buttons);
  /// Builds a dialog made by `new`: its initialisation, then the auto-release pool; null
  /// (and the object gone) if the initialisation fails.
  template <typename Dialog>
  static Dialog* finishCreate(Dialog* dialog) {
    if (!dialog->init()) {
      delete dialog;
      return nullptr;
    }
    dialog->autorelease();
    return dialog;
  }

  eng::TouchListener* mTouchListener = nullptr;
  bool mCancelable = false;
};
