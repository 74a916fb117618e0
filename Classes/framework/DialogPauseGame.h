// The give-up question during a match, with yes (leave the match) and no (play on).
#pragma once

#include <string>

#include "framework/BaseDialog.h"

class DialogPauseGame : public BaseDialog {
 public:
  static DialogPauseGame* create(const std::string& message, int kind);
  ~DialogPauseGame() override;
  bool init() override;
  void btYesClick();
  void btNoClick();

  std::string mMessage;
  int mKind = 0;
};
