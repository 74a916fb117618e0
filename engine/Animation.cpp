/*
 * Builds an autoreleased list that holds a reference to each frame until the destructor releases
 * it.
 */
#include "engine/Animation.h"

#include "engine/SpriteFrame.h"

namespace eng {

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned int loops) {
  auto* animation = new Animation();
  for (SpriteFrame* frame : frames) {
    // Null frames are dropped, so they add nothing to getDuration().
    if (!frame) continue;
    frame->retain();
    animation->mFrames.push_back(frame);
  }
  animation->mDelay = delayPerFrame;
  animation->mLoops = loops == 0 ? 1 : loops;
  animation->autorelease();
  return animation;
}

Animation::~Animation() {
  for (SpriteFrame* frame : mFrames) frame->release();
}

}  // namespace eng
