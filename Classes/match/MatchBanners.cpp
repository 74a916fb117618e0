#include "match/MatchBanners.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveTo.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "framework/Application.h"
#include "match/MatchClock.h"
#include "resources/Res.h"

namespace {

const eng::Vec2 kHome(600, 600);
const eng::Vec2 kCentre(600, 320);
constexpr float kHomeScale = 2.0f;
constexpr float kArrival = 0.5f;  // s: the way down, halving in size
constexpr int kBannerZ = 100;

}  // namespace

void MatchBanners::create(eng::Node* layer) {
  const Img::Row pictures[kCount] = {Img::GameplayReady, Img::GameplayGoal, Img::GameplayEndmatch, Img::GameplayFoul};
  for (int i = 0; i < kCount; ++i) {
    eng::Sprite* banner = eng::Sprite::create(Res::getImg(pictures[i]));
    banner->setPosition(kHome);
    banner->setScale(kHomeScale);
    banner->setVisible(false);
    layer->addChild(banner, kBannerZ);
    mSprites[i] = banner;
  }
}

void MatchBanners::show(int index, float seconds, MatchClock* clock) {
  eng::Sprite* banner = sprite(index);
  if (!banner) return;
  // One cover per banner on screen: a banner shown again while up keeps the one it has.
  if (!mUp[index]) {
    app::Application::getInstance()->addtrans();
    ++mCoversUp;
    mUp[index] = true;
  }
  banner->stopAllActions();
  banner->setPosition(kHome);
  banner->setScale(kHomeScale);
  banner->setVisible(true);
  banner->runAction(eng::Spawn::create({eng::ScaleBy::create(kArrival, 0.5f), eng::MoveTo::create(kArrival, kCentre)}));
  if (!clock) return;
  // Each banner's end takes down that banner only, and only the showing it was set for: an
  // earlier banner's end must not cut "FULL TIME" (or a banner shown again) short.
  const int showing = ++mShowings[index];
  clock->run(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create([this, index, showing]() {
                                       if (mShowings[index] == showing) hide(index);
                                     })}));
}

void MatchBanners::hide(int index) {
  if (eng::Sprite* banner = sprite(index)) {
    banner->stopAllActions();
    banner->setVisible(false);
    banner->setPosition(kHome);
    banner->setScale(kHomeScale);
  }
  if (mOnHidden) mOnHidden(index);
  if (!mUp[index]) return;
  mUp[index] = false;
  if (mCoversUp > 0) {
    --mCoversUp;
    app::Application::getInstance()->removeTrans();
  }
}

void MatchBanners::hideAll() {
  for (int i = 0; i < kCount; ++i) hide(i);
}

void MatchBanners::dropCovers() {
  while (mCoversUp > 0) {
    --mCoversUp;
    app::Application::getInstance()->removeTrans();
  }
  for (bool& up : mUp) up = false;
}
