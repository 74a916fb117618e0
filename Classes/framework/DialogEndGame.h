// The full-screen result of a match: both sides, the score and Continue.
#pragma once

#include "framework/BaseDialog.h"

namespace eng {
class MenuItemImage;
}

class DialogEndGame : public BaseDialog {
 public:
  /// kind: 1 quick match, 2 two players, 3 championship, 4 league.
  static DialogEndGame* create(int kind);
  ~DialogEndGame() override;
  bool init() override;
  void btContinueClick();
  /// Opens the match's statistics above this dialog, which stays open under them.
  void btStatsClick();

  /// The Stats button, null when the match below shows no statistics.
  eng::MenuItemImage* statsButton() const { return mStatsButton; }

  int mKind = 0;

 private:
  eng::MenuItemImage* mStatsButton = nullptr;
};
