// Asks "Exit game?" with yes and no.
#pragma once

#include "framework/BaseDialog.h"

class DialogExitGame : public BaseDialog {
 public:
  static DialogExitGame* create();
  ~DialogExitGame() override;
  bool init() override;
  void btExitOk();
  void btExitNot();
};
