// The end of a competition: trophy or farewell over a turning light, Continue, and Share,
// which sends a screenshot of this dialog to the host's share route.
#pragma once

#include <string>

#include "framework/BaseDialog.h"

class DialogFinishGame : public BaseDialog {
 public:
  static constexpr const char* kScreenshotFile = "screenshot.png";  // in the writable folder

  /// kind: 1 knocked out, 2 world champion, 3 lost the final, 5 league champion.
  static DialogFinishGame* create(int kind);
  ~DialogFinishGame() override;
  bool init() override;
  /// Stops the music and closes the dialog; no screen is finished.
  void btContinueClick();
  /// Stops the music and captures the screen into kScreenshotFile; shareImage follows
  /// after the next frame is drawn, with the buttons off meanwhile.
  void btShareClick();
  /// A capture that succeeded goes to GameUtil::shareScore; a failed one raises the
  /// "Share fail! Please try again." toast for 2 s. The buttons come back either way.
  void shareImage(bool succeeded, const std::string& path);

  int mKind = 0;
};
