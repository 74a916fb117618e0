// A list of sprite frames with the time each is shown.
#pragma once

#include <vector>

#include "engine/Ref.h"

namespace eng {

class SpriteFrame;

class Animation : public Ref {
 public:
  static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned int loops = 1);
  ~Animation() override;

  const std::vector<SpriteFrame*>& getFrames() const { return mFrames; }
  float getDelayPerFrame() const { return mDelay; }
  unsigned int getLoops() const { return mLoops; }
  // Covers all loops: 4 frames at 0.1 s played twice last 0.8 s, and an empty list gives 0.
  float getDuration() const { return mDelay * static_cast<float>(mFrames.size()) * static_cast<float>(mLoops); }

 private:
  // Entries are non-null, and each holds one reference.
  std::vector<SpriteFrame*> mFrames;
  float mDelay = 0.1f;
  // At least 1, since create() turns 0 into 1.
  unsigned int mLoops = 1;
};

}  // namespace eng
