// The main menu: quick match (three levels), two players, the competitions and sharing.
#pragma once

#include "framework/BaseScreen.h"

class MenuScreen : public BaseScreen {
 public:
  static MenuScreen* create();
  BaseLayer* onCreateLayer() override;

  /// 0: against the computer (also before a competition), 1: two players.
  static int mGameType;
};
