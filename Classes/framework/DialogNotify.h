// A message with one yes button, which finishes the current screen.
#pragma once

#include <string>

#include "framework/BaseDialog.h"

class DialogNotify : public BaseDialog {
 public:
  static DialogNotify* create(const std::string& message);
  ~DialogNotify() override;
  bool init() override;
  void btYesClick();

  std::string mMessage;
};
