#include "framework/DialogPauseGame.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"

DialogPauseGame* DialogPauseGame::create(const std::string& message, int kind) {
  auto* dialog = new DialogPauseGame();
  dialog->mMessage = message;
  dialog->mKind = kind;
  return finishCreate(dialog);
}

DialogPauseGame::~DialogPauseGame() = default;

bool DialogPauseGame::init() {
  if (!BaseDialog::init()) return false;
  const eng::Size popup = addBackground(Res::getImg(Img::BgPopup));

  auto* question = eng::Label::createWithTTF(mMessage, "fonts/UTM Helve.ttf", 34, popup.width / 2,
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
