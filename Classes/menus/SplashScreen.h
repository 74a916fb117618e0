// The six-second title card that opens every run, then gives way to the main menu.
#pragma once

#include "framework/BaseScreen.h"

namespace eng {
class ParticleSystem;
class Sprite;
}  // namespace eng

class SplashScreen : public BaseScreen {
 public:
  static SplashScreen* create();
  BaseLayer* onCreateLayer() override;
  void createEffect();
  void beforeFinish();
  void finisSplash();

  eng::Sprite* mLogo = nullptr;
  eng::Node* mEffect = nullptr;
};
