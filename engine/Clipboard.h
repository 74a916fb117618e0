// The desktop's clipboard (text only).
#pragma once

#include <string>

namespace eng {

class Clipboard {
 public:
  /// Puts the text on the clipboard; false when there is no window (headless) or it fails.
  static bool setText(const std::string& text);
};

}  // namespace eng
