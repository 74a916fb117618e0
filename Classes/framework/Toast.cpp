#include "framework/Toast.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "framework/Util.h"
#include "resources/Res.h"

std::vector<Toast*> Toast::mListWait4Show;
bool Toast::mIsShowing = false;

namespace {

constexpr float kMaxLineWidth = 960.0f;
constexpr float kFontSize = 30.0f;
const eng::Vec2 kPlace(600, 150);
const eng::Rect kBoxCentre(5, 5, 2, 2);

eng::Sequence* fadeInOut(float duration, eng::FiniteTimeAction* last = nullptr) {
  std::vector<eng::FiniteTimeAction*> steps = {eng::FadeIn::create(Toast::kFadeTime), eng::DelayTime::create(duration),
                                               eng::FadeOut::create(Toast::kFadeTime)};
  if (last) steps.push_back(last);
  return eng::Sequence::create(steps);
}

}  // namespace

void Toast::show(eng::Scene* scene, const std::string& text, float duration) {
  if (!scene) {
    eng::log("toast without a scene: %s", text.c_str());
    return;
  }
  Toast* toast = create(scene, text, duration);
  if (mIsShowing) {
    toast->retain();
    mListWait4Show.push_back(toast);
  } else {
    toast->show();
  }
}

Toast* Toast::create(eng::Scene* scene, const std::string& text, float duration) {
  auto* toast = new Toast();
  toast->mScene = scene;
  toast->mText = text;
  toast->mDuration = duration;
  toast->autorelease();
  return toast;
}

Toast::~Toast() = default;

void Toast::show() {
  mIsShowing = true;
  // A wrapped label is as wide as its wrap width, even for one short line, and the box is
  // sized from the label: wrap only a text that needs it.
  auto* label = eng::Label::createWithTTF(mText, "fonts/UTM Helve.ttf", kFontSize, 0, eng::TextAlignment::Center);
  if (label->getContentSize().width > kMaxLineWidth) label->setMaxLineWidth(kMaxLineWidth);
  label->setTextColor(eng::Color4B(255, 255, 255, 255));
  Util::reScaleSprite(label);

  const eng::Size& text = label->getContentSize();
  const eng::Size box(text.width * label->getScaleX() + 20, text.height * label->getScaleY() + 10);
  auto* background = eng::NineSliceSprite::create(Res::getImg(Img::BgBlackRound), kBoxCentre);
  background->setContentSize(box);
  background->setAnchorPoint(eng::Vec2(0, 0));
  background->setPosition(eng::Vec2(0, 0));

  setAnchorPoint(eng::Vec2(0.5f, 0.5f));
  setContentSize(box);
  label->setPosition(eng::Vec2(box.width / 2, box.height / 2 + 5));
  addChild(background);
  addChild(label);
  setPosition(kPlace);
  mScene->addChild(this, kOrder, kTag);

  for (eng::Node* part : {static_cast<eng::Node*>(background), static_cast<eng::Node*>(label)}) {
    part->stopAllActions();
    part->setOpacity(1);
  }
  label->runAction(fadeInOut(mDuration));
  background->runAction(fadeInOut(mDuration, eng::CallFunc::create([this]() { endShow(); })));
}

void Toast::endShow() {
  // Leaving the scene drops the scene's reference, which may be the last one; the rest of
  // this handler (and the action that called it) still needs the toast.
  retain();
  removeFromParentAndCleanup(true);
  if (mListWait4Show.empty()) {
    mIsShowing = false;
  } else {
    Toast* next = mListWait4Show.front();
    mListWait4Show.erase(mListWait4Show.begin());
    next->show();
    next->release();  // the scene holds it now
  }
  release();
}

void Toast::clearQueue() {
  for (Toast* toast : mListWait4Show) toast->release();
  mListWait4Show.clear();
  mIsShowing = false;
}
