#include "framework/DialogPauseGame.h"

#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/Util.h"
#include "resources/Res.h"

DialogPauseGame* DialogPauseGame::create(const std::string& message, int kind) {
  auto* dialog = new DialogPauseGame();
  dialog->mMessage = message;
  dialog->mKind = kind;
  if (!dialog->init()) {
    delete dialog;
    return nullptr;
  }
  dialog->autorelease();
  return dialog;
}

DialogPauseGame::~DialogPauseGame() = default;

bool DialogPauseGame::init() {
  if (!BaseDialog::init()) return false;
  auto* background = eng::Sprite::create(Res::getImg(4));
  background->setAnchorPoint(eng::Vec2(0, 0));
  background->setPosition(eng::Vec2(0, 0));
  addChild(background);
  const eng::Size popup = background->getContentSize();
  setContentSize(popup);

  auto* question = eng::Label::createWithTTF(mMessage, "fonts/UTM Helve.ttf", 34, popup.width / 2,
                                             eng::TextAlignment::Center);
  question->setPosition(eng::Vec2(popup.width / 2, popup.height / 2 + 30));
  addChild(question);

  auto* yes = eng::MenuItemImage::create(Res::getImg(36), Res::getImg(37), [this](eng::Node*) { btYesClick(); });
  auto* no = eng::MenuItemImage::create(Res::getImg(34), Res::getImg(35), [this](eng::Node*) { btNoClick(); });
  const eng::Size button = yes->getContentSize();
  yes->setPosition(eng::Vec2(button.width, 1.5f * button.height));
  no->setPosition(eng::Vec2(popup.width - yes->getPositionX(), yes->getPositionY()));
  Util::reScaleSprite(yes);
  Util::reScaleSprite(no);
  auto* menu = eng::Menu::create({yes, no});
  menu->setPosition(eng::Vec2(0, 0));
  addChild(menu);
  return true;
}

void DialogPauseGame::btYesClick() {
  disableControl();
  eng::Audio::play(Res::getSound(2), false, 1.0f);
  app::Application* manager = app::Application::getInstance();
  // A competition match sits on its line-up screen, which is left as well.
  if (mKind == 3 || mKind == 4) manager->finishCurrentScreen();
  manager->finishCurrentScreen();
  dismiss();
}

void DialogPauseGame::btNoClick() {
  disableControl();
  eng::Audio::play(Res::getSound(2), false, 1.0f);
  dismiss();
}
