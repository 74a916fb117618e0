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
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

DialogExitGame::~DialogExitGame() = default;

bool DialogExitGame::init() {
  if (!BaseDialog::init()) return false;
  auto* background = eng::Sprite::create(Res::getImg(4));
  background->setAnchorPoint(eng::Vec2(0, 0));
  background->setPosition(eng::Vec2(0, 0));
  addChild(background);
  const eng::Size popup = background->getContentSize();
  setContentSize(popup);

  auto* yes = eng::MenuItemImage::create(Res::getImg(36), Res::getImg(37), [this](eng::Node*) { btExitOk(); });
  auto* no = eng::MenuItemImage::create(Res::getImg(34), Res::getImg(35), [this](eng::Node*) { btExitNot(); });
  const eng::Size button = yes->getContentSize();
  yes->setPosition(eng::Vec2(button.width, 1.5f * button.height));
  no->setPosition(eng::Vec2(popup.width - yes->getPositionX(), yes->getPositionY()));
  Util::reScaleSprite(yes);
  Util::reScaleSprite(no);
  auto* menu = eng::Menu::create({yes, no});
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);

  auto* title = eng::Label::createWithTTF(Res::getString(11), "fonts/UTM Helve.ttf", 34);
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
  eng::Audio::play(Res::getSound(2), false, 1.0f);
  dismiss();
}
