/*
 * Dresses the ball with a shadow, a motion streak and an endless rolling animation cut from one
 * picture. The shadow and streak are children of the layer and move only when follow or
 * restartTrailAt is called; before create those calls do nothing, as roll does before cutFrames.
 * The frames belong to this object, which holds a reference to each from cutFrames until
 * releaseFrames.
 */
#include "match/MatchBallLook.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/MotionStreak.h"
#include "engine/RepeatForever.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "framework/Util.h"
#include "resources/Res.h"

namespace {

constexpr int kRollingFrames = 9;
constexpr float kFrameSide = 40.0f;  // canvas units: each frame's square in the picture

}  // namespace

MatchBallLook::~MatchBallLook() { releaseFrames(); }

void MatchBallLook::create(eng::Node* layer, const eng::Sprite* ball) {
  mBallShadow = eng::Sprite::create(Res::getImg(Img::ShadowBall));
  mBallShadow->setPosition(ball->getPosition());
  Util::reScaleSprite(mBallShadow);
  layer->addChild(mBallShadow, 0);

  mBallStreak = eng::MotionStreak::create(0.5f, 50, 20, eng::Color3B::white(), Res::getImg(Img::ShadowBallRun));
  mBallStreak->setPosition(ball->getPosition());
  layer->addChild(mBallStreak, 0);
}

void MatchBallLook::cutFrames() {
  // Cutting again replaces the old set, so the list never holds a frame twice.
  releaseFrames();
  for (int i = 0; i < kRollingFrames; ++i) {
    // The frames lie side by side in one row: frame 0 starts at x 0, frame 8 at x 320.
    const eng::Rect square(kFrameSide * static_cast<float>(i), 0, kFrameSide, kFrameSide);
    eng::SpriteFrame* frame = eng::SpriteFrame::create(Res::getImg(Img::FrameBall), square);
    if (!frame) continue;
    // Pairs with the release in releaseFrames; a frame skipped above is neither retained nor
    // listed.
    frame->retain();
    mBallFrames.push_back(frame);
  }
}

void MatchBallLook::follow(const eng::Vec2& position) {
  if (mBallShadow) mBallShadow->setPosition(position);
  if (mBallStreak) mBallStreak->setPosition(position);
}

void MatchBallLook::restartTrailAt(const eng::Vec2& position) {
  if (!mBallStreak) return;
  mBallStreak->setPosition(position);
  mBallStreak->reset();
}

void MatchBallLook::roll(eng::Sprite* ball, float frameDelay) const {
  if (mBallFrames.empty()) return;
  eng::Animation* animation = eng::Animation::create(mBallFrames, frameDelay);
  ball->runAction(eng::RepeatForever::create(eng::Animate::create(animation)));
}

void MatchBallLook::releaseFrames() {
  for (eng::SpriteFrame* frame : mBallFrames) frame->release();
  mBallFrames.clear();
}
