/*
 * Runs the splash from one action sequence on its layer: after each delay a callback adds to the
 * scene, and the last one hands a new MenuScreen to the application. The delays add up: 2 + 1.5 +
 * 2.5 = 6 s. The callbacks hold the screen as a raw pointer and work on mLayer and mEffect, so the
 * screen has to stay alive while the sequence runs.
 */
#include "menus/SplashScreen.h"

#include "engine/Audio.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeTo.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystem.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "framework/BaseLayer.h"
#include "framework/Util.h"
#include "menus/MenuScreen.h"
#include "resources/Res.h"

namespace {

constexpr float kLogoStartScale = 10.0f;
// Equal to kEffectAt, so the logo has settled just as the flower starts.
constexpr float kLogoShrinkTime = 2.0f;  // s
const eng::Vec2 kEffectStart(200, 360);
const eng::Vec2 kEffectEnd(1000, 360);
const eng::Vec2 kBallPlace(1000, 370);
constexpr float kBallTurnTime = 0.3f;  // s per full turn
constexpr float kBallFadeTime = 2.0f;  // s

}  // namespace

SplashScreen* SplashScreen::create() {
  auto* screen = new SplashScreen();
  screen->autorelease();
  return screen;
}

BaseLayer* SplashScreen::onCreateLayer() {
  BaseLayer* layer = BaseScreen::onCreateLayer();
  eng::Audio::play(Res::getSound(Snd::Splash), false, 1.0f);

  auto* background = eng::Sprite::create(Res::getImg(Img::SplashBg));
  background->setPosition(600, 360);
  layer->addChild(background);

  mLogo = eng::Sprite::create(Res::getImg(Img::BrimzelLogo));
  mLogo->setPosition(600, 370);
  // Set before reScaleSprite, as setting the scale afterwards would overwrite its correction.
  // ScaleBy then multiplies by 1/10, so the 10 comes down to 1.
  mLogo->setScale(kLogoStartScale);
  Util::reScaleSprite(mLogo);
  // A relative shrink keeps the corrected proportions all the way down.
  mLogo->runAction(eng::ScaleBy::create(kLogoShrinkTime, 1.0f / kLogoStartScale));
  layer->addChild(mLogo);

  layer->runAction(eng::Sequence::create({eng::DelayTime::create(kEffectAt), eng::CallFunc::create([this]() {
                                            createEffect();
                                          }),
                                          eng::DelayTime::create(kFadeOutAfter), eng::CallFunc::create([this]() {
                                            beforeFinish();
                                          }),
                                          eng::DelayTime::create(kFinishAfter), eng::CallFunc::create([this]() {
                                            finisSplash();
                                          })}));
  return layer;
}

void SplashScreen::createEffect() {
  if (!mLayer) return;
  eng::ParticleSystem* flower = eng::ParticleSystem::createFlower();
  mEffect = flower;
  flower->setPosition(kEffectStart);
  flower->setTag(kEffectTag);
  // 800 points in 1 s: the flower is at rest by 3 s, half a second before beforeFinish fades it.
  flower->runAction(eng::MoveTo::create(1.0f, kEffectEnd));
  mLayer->addChild(flower);
}

void SplashScreen::beforeFinish() {
  if (!mLayer) return;
  if (mEffect) mEffect->runAction(eng::FadeTo::create(1.0f, 0));

  auto* ball = eng::Sprite::create(Res::getImg(Img::FrameBall), eng::Rect(0, 0, 40, 40));
  ball->setPosition(kBallPlace);
  // Starts transparent for the fade-in, which runs from 3.5 s to 5.5 s and so ends before the menu
  // comes.
  ball->setOpacity(0);
  ball->setScale(2.0f);
  ball->runAction(eng::FadeIn::create(kBallFadeTime));
  ball->runAction(eng::RepeatForever::create(eng::RotateBy::create(kBallTurnTime, 360)));
  // Order 1 keeps the ball in front of the fire, which is added later at the same spot with the
  // default order.
  mLayer->addChild(ball, 1);

  eng::ParticleSystem* fire = eng::ParticleSystem::createFire();
  fire->setPosition(kBallPlace);
  mLayer->addChild(fire);
}

void SplashScreen::finisSplash() {
  mEffect = nullptr;
  mLogo = nullptr;
  app::Application::getInstance()->finishSplash(MenuScreen::create());
}
