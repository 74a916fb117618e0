// The six-second title card that opens every run: the logo shrinks into place, a flower
// effect sweeps across, a spinning ball and a fire effect appear, then the main menu takes
// over. It answers no touch and no key.
#pragma once

#include "framework/BaseScreen.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class SplashScreen : public BaseScreen {
 public:
  static constexpr int kEffectTag = 1;
  static constexpr float kEffectAt = 2.0f;        // s after the layer is built
  static constexpr float kFadeOutAfter = 1.5f;    // s after the effect
  static constexpr float kFinishAfter = 2.5f;     // s after the fade-out starts

  static SplashScreen* create();

  /// Builds the layer and starts the timeline that ends with finisSplash.
  BaseLayer* onCreateLayer() override;
  /// At 2 s: the flower effect sweeps from the left to the right.
  void createEffect();
  /// At 3.5 s: the flower fades, the spinning ball and the fire appear.
  void beforeFinish();
  /// At 6 s: the main menu replaces the splash.
  void finisSplash();

  eng::Sprite* mLogo = nullptr;   // not owning: the layer holds it
  eng::Node* mEffect = nullptr;   // not owning
};
