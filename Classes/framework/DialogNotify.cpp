/*
 * Shows a wrapped message over a single yes button. The button's handler finishes the current
 * screen first and then dismisses the dialog, so this is a notice that ends what lies below it.
 */
#include "framework/DialogNotify.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "resources/Res.h"

DialogNotify* DialogNotify::create(const std::string& message) {
  auto* dialog = new DialogNotify();
  // Set before finishCreate, since init builds the label from it.
  dialog->mMessage = message;
  return finishCreate(dialog);
}

DialogNotify::~DialogNotify() = default;

bool DialogNotify::init() {
  if (!BaseDialog::init()) return false;
  const eng::Size popup = addBackground(Res::getImg(Img::BgPopup));

  // The text wraps at half the popup's width, so a popup 600 wide gives lines of up to 300.
  auto* message = eng::Label::createWithTTF(mMessage, "fonts/UTM Helve.ttf", 30, popup.width / 2,
                                            eng::TextAlignment::Center);
  message->setPosition(eng::Vec2(popup.width / 2, popup.height / 2 + 30));
  Util::reScaleSprite(message);
  addChild(message);

  auto* yes = eng::MenuItemImage::create(Res::getImg(Img::BtYes), Res::getImg(Img::BtYesClick),
                                         [this](eng::Node*) { btYesClick(); });
  yes->setPosition(eng::Vec2(popup.width / 2, 1.5f * yes->getContentSize().height));
  Util::reScaleSprite(yes);
  addButtons({yes});
  return true;
}

void DialogNotify::btYesClick() {
  disableControl();
  Util::playTouchSound();
  app::Application::getInstance()->finishCurrentScreen();
  dismiss();
}
