// A modal window above every screen: joins the manager's dialog stack, pops in from a fifth
// of its size over 0.5 s with its buttons off until the pop-in ends, and switches its buttons
// and key input off while another dialog covers it.
#pragma once

#include "framework/BaseLayer.h"

namespace eng {
class TouchListener;
}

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
  eng::TouchListener* mTouchListener = nullptr;
  bool mCancelable = false;
};
