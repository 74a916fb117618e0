// The full-screen result of a match: both sides, the score and Continue.
#pragma once

#include "framework/BaseDialog.h"

class DialogEndGame : public BaseDialog {
 public:
  /// kind: 1 quick match, 2 two players, 3 championship, 4 league.
  static DialogEndGame* create(int kind);
  ~DialogEndGame() override;
  bool init() override;
  void btContinueClick();

  int mKind = 0;
};
