/*
 * Maps progress to a frame index counted across all loops and touches the sprite only when that
 * index changes. The animation stays retained until the destructor.
 */
#include "engine/Animate.h"

#include <algorithm>

#include "engine/Animation.h"
#include "engine/Sprite.h"

namespace eng {

Animate* Animate::create(Animation* animation) {
  if (!animation) return nullptr;
  auto* action = new Animate();
  action->mAnimation = animation;
  animation->retain();
  action->initWithDuration(animation->getDuration());
  action->autorelease();
  return action;
}

Animate::~Animate() {
  if (mAnimation) mAnimation->release();
}

void Animate::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  mShown = -1;
}

void Animate::update(float t) {
  auto* sprite = dynamic_cast<Sprite*>(mTarget);
  const auto& frames = mAnimation->getFrames();
  if (!sprite || frames.empty()) return;
  const int total = static_cast<int>(frames.size() * mAnimation->getLoops());
  // With 4 frames and 2 loops, t = 0.5 gives index 4, shown as frame 0; min() keeps t = 1 at index
  // 7 instead of 8.
  int index = std::min(total - 1, static_cast<int>(t * static_cast<float>(total) + 1e-4f));
  if (index == mShown) return;
  mShown = index;
  sprite->setSpriteFrame(frames[static_cast<size_t>(index) % frames.size()]);
}

}  // namespace eng
