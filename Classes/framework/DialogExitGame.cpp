/*
 * Builds a popup with a title and two buttons: yes ends the director, no only closes the popup.
 * Both handlers switch the controls off before doing anything else.
 */
#include "framework/DialogExitGame.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Util.h"
#include "resources/Res.h"

DialogExitGame* DialogExitGame::create() {
  auto* dialog = new DialogExitGame();
  return finishCreate(dialog);
}

DialogExitGame::~DialogExitGame() = default;

bool DialogExitGame::init() {
  if (!BaseDialog::init()) return false;
  const eng::Size popup = addBackground(Res::getImg(Img::BgPopup));

  addYesNoButtons([this]() { btExitOk(); }, [this]() { btExitNot(); });

  auto* title = eng::Label::createWithTTF(Res::getString(Text::ExitGame), "fonts/UTM Helve.ttf", 34);
  // Measured from the background size that addBackground returned, so the title stays 30 units
  // above the popup's middle.
  title->setPosition(eng::Vec2(popup.width / 2, popup.height / 2 + 30));
  addChild(title);
  return true;
}

void DialogExitGame::btExitOk() {
  disableControl();
  eng::Director::getInstance()->end();
  dismiss();
}

void DialogExitGame::btExitNot() {
  disableControl();
  Util::playTouchSound();
  dismiss();
}
