#include "menus/SplashScreen.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "resources/Res.h"

SplashScreen* SplashScreen::create() {
  auto* screen = new SplashScreen();
  screen->autorelease();
  return screen;
}

BaseLayer* SplashScreen::onCreateLayer() {
  BaseLayer* layer = BaseScreen::onCreateLayer();
  auto* background = eng::Sprite::create(Res::getImg(0));
  background->setPosition(600, 360);
  layer->addChild(background);
  mLogo = eng::Sprite::create(Res::getImg(13));
  mLogo->setPosition(600, 370);
  layer->addChild(mLogo);
  layer->runAction(eng::Sequence::create({eng::DelayTime::create(6.0f), eng::CallFunc::create([this]() { finisSplash(); })}));
  return layer;
}

void SplashScreen::createEffect() {}
void SplashScreen::beforeFinish() {}
void SplashScreen::finisSplash() { app::Application::getInstance()->finishSplash(); }
