/*
 * Shows the question it was given, wrapped to half the popup's width, and acts on the answer. Both
 * answers turn the controls off and dismiss the dialog; only yes calls leaveMatch first, with the
 * kind handed to create.
 */
#include "framework/DialogPauseGame.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

// A string and not a char, because this character takes two bytes in UTF-8.
constexpr const char* kNoBreakSpace = "\u00a0";

/// The text with each score ("0 - 4": a digit, a space, a dash, a space, a digit) held together
/// by no-break spaces, so that wrapping breaks the question around the score, never inside it.
std::string keepScoresTogether(const std::string& text) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Tested at the space after the first digit. In "0 - 4" that is i = 1, with '0' before it and
    // '4' at i + 3. The bounds checks come before the reads they protect.
    const bool score = text.compare(i, 3, " - ") == 0 && i > 0 && isDigit(text[i - 1]) && i + 3 < text.size() &&
                       isDigit(text[i + 3]);
    if (!score) {
      out += text[i];
      continue;
    }
    out += std::string(kNoBreakSpace) + "-" + kNoBreakSpace;
    // Skips the dash and the second space; the loop's own increment passes the first. The digit
    // after them is then copied as ordinary text.
    i += 2;
  }
  return out;
}

}  // namespace

DialogPauseGame* DialogPauseGame::create(const std::string& message, int kind) {
  auto* dialog = new DialogPauseGame();
  // The message must be in place before init runs, which builds the label from it.
  dialog->mMessage = message;
  dialog->mKind = kind;
  return finishCreate(dialog);
}

DialogPauseGame::~DialogPauseGame() = default;

bool DialogPauseGame::init() {
  if (!BaseDialog::init()) return false;
  const eng::Size popup = addBackground(Res::getImg(Img::BgPopup));

  auto* question = eng::Label::createWithTTF(keepScoresTogether(mMessage), "fonts/UTM Helve.ttf", 34, popup.width / 2,
                                             eng::TextAlignment::Center);
  question->setPosition(eng::Vec2(popup.width / 2, popup.height / 2 + 30));
  addChild(question);

  addYesNoButtons([this]() { btYesClick(); }, [this]() { btNoClick(); });
  return true;
}

void DialogPauseGame::btYesClick() {
  disableControl();
  Util::playTouchSound();
  leaveMatch(mKind);
  dismiss();
}

void DialogPauseGame::btNoClick() {
  disableControl();
  Util::playTouchSound();
  dismiss();
}
