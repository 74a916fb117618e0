// Shows the frames of an animation on a sprite, each for its time.
#pragma once

#include "engine/ActionInterval.h"

namespace eng {

class Animation;

class Animate : public ActionInterval {
 public:
  static Animate* create(Animation* animation);
  ~Animate() override;
  void startWithTarget(Node* target) override;
  void update(float t) override;
  Animation* getAnimation() const { return mAnimation; }

 private:
  Animation* mAnimation = nullptr;
  int mShown = -1;
};

}  // namespace eng
