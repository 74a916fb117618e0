// A short message in a dark rounded box near the bottom of the canvas: it fades in, stays for
// its duration and fades out. Messages raised while one is on screen wait their turn.
#pragma once

#include <string>
#include <vector>

#include "engine/Node.h"

namespace eng {
class Scene;
}

class Toast : public eng::Node {
 public:
  static constexpr int kOrder = 10000;    // above every screen and dialog
  static constexpr int kTag = 8785768;
  static constexpr float kFadeTime = 0.3f;  // s, each way

  /// Raises a message on `scene` (the root scene) for `duration` seconds fully shown, so it
  /// is on screen for 0.6 s more. While another toast shows, this one waits in
  /// mListWait4Show and follows the ones before it. A null scene is logged and dropped.
  static void show(eng::Scene* scene, const std::string& text, float duration);
  /// An auto-released toast holding the three values; it builds nothing yet.
  static Toast* create(eng::Scene* scene, const std::string& text, float duration);
  ~Toast() override;

  /// Builds the label and the box, attaches the toast to its scene and starts the fades.
  void show();
  /// The end of the fades: the toast leaves its scene and the next waiting one starts.
  void endShow();

  /// Forgets the waiting toasts and the showing flag (tests start from a fresh root scene).
  static void clearQueue();

  eng::Scene* mScene = nullptr;  // not owning
  std::string mText;
  float mDuration = 0.0f;  // s

  /// Oldest first; each entry holds one reference.
  static std::vector<Toast*> mListWait4Show;
  static bool mIsShowing;
};
