// Typing: while a text field has it, the keyboard's text (SDL's text input, so any layout and
// input method), Backspace, Return and Ctrl+V (the clipboard) go to that field, not to the keys
// the screens listen to. Scripts type with the same calls.
#pragma once

#include <functional>
#include <string>

namespace eng {

class TextInput {
 public:
  struct Field {
    std::function<void(const std::string&)> onText;  ///< UTF-8 typed or pasted
    std::function<void()> onErase;                   ///< Backspace
    std::function<void()> onDone;                    ///< Return
  };

  /// `owner` takes the keyboard's text (SDL's text input is started); the one before loses it.
  static void begin(const void* owner, Field field);
  /// `owner` lets go of it (nothing if another has it now).
  static void end(const void* owner);
  static bool active();

  // What the window (or a script) delivers while a field has the text.
  static void deliverText(const std::string& text);
  static void deliverErase();
  static void deliverDone();
  /// The clipboard's text, as if typed (at most 256 bytes of it).
  static void paste();
};

}  // namespace eng
