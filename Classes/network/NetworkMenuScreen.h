// Where a match of two players begins: on this device (as before), hosting a network match, or
// joining one.
#pragma once

#include "framework/BaseScreen.h"

class NetworkMenuScreen : public BaseScreen {
 public:
  static NetworkMenuScreen* create();

  BaseLayer* onCreateLayer() override;
  void onLayerCreated() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

  void btPlayHereClick();
  void btHostClick();
  void btJoinClick();
  void btBackClick();

 private:
  NetworkMenuScreen() = default;
  bool mReady = false;
};
