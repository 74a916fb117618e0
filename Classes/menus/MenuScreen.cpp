#include "menus/MenuScreen.h"

#include "engine/Label.h"
#include "engine/Sprite.h"
#include "framework/BaseLayer.h"
#include "resources/Res.h"

int MenuScreen::mGameType = 2;

MenuScreen* MenuScreen::create() {
  auto* screen = new MenuScreen();
  screen->autorelease();
  return screen;
}

BaseLayer* MenuScreen::onCreateLayer() {
  BaseLayer* layer = BaseScreen::onCreateLayer();
  auto* background = eng::Sprite::create(Res::getImg(1));
  background->setPosition(600, 360);
  layer->addChild(background);
  auto* label = eng::Label::createWithTTF("Brimzel", "fonts/UTM HelveBold.ttf", 48);
  label->setPosition(600, 360);
  layer->addChild(label);
  return layer;
}
