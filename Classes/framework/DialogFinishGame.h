// The end of a competition: trophy or farewell, Continue and Share.
#pragma once

#include <string>

#include "framework/BaseDialog.h"

class DialogFinishGame : public BaseDialog {
 public:
  /// kind: 1 knocked out, 2 world champion, 3 lost the final, 5 league champion.
  static DialogFinishGame* create(int kind);
  bool init() override;
  void btContinueClick();
  void btShareClick();
  void shareImage(bool succeeded, const std::string& path);

  int mKind = 0;
};
