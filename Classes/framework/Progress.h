// The modal "Start new season." overlay: a full-canvas dark cover with a turning spinner,
// raised and taken down through two static operations; at most one exists at a time.
#pragma once

#include <vector>

#include "framework/BaseDialog.h"

namespace eng {
class Sprite;
class SpriteFrame;
}  // namespace eng

class Progress : public BaseDialog {
 public:
  static constexpr float kFrameTime = 0.04f;  // s per spinner frame; nine frames a cycle
  static constexpr int kFrameCount = 9;
  static constexpr float kFrameSize = 120.0f;  // pixels of "loadding.png" per frame
  static constexpr float kSpinnerScale = 4.7f / 6.0f;

  /// Puts the overlay on the dialog stack (no pop-in, at (0, 0)) unless one is showing.
  /// The flag is not used.
  static void show(bool cancelable);
  /// An overlay shown through the dialog base (show() or showWithEnimation()) follows the same
  /// rule: it becomes the one overlay, or does nothing while another is showing.
  void show() override;
  /// Takes the overlay off the dialog stack; nothing when there is none.
  static void hide();
  /// An auto-released, initialised overlay; null when it cannot be made.
  static Progress* create();
  ~Progress() override;

  /// Leaving the scene clears both statics and drops the frames.
  void onExit() override;
  bool init() override;
  /// The end of a spinner cycle: a quarter turn more with the two scales swapped, which keeps
  /// the spinner's proportions on a stretched window.
  void endAnimation();

  float mSpinnerScaleX = 0.0f;
  float mSpinnerScaleY = 0.0f;
  std::vector<eng::SpriteFrame*> mFrames;  // each entry holds one reference
  eng::Sprite* mSpinner = nullptr;         // a child of the overlay

  static bool isShowing;
  static Progress* mInstance;  // not owning

 private:
  void releaseFrames();
};
