// Runs actions side by side on the same node; lasts as long as the longest.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"

namespace eng {

class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  ~Spawn() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;

 private:
  void advanceTo(double time);

  std::vector<FiniteTimeAction*> mActions;
  std::vector<bool> mFinished;
};

}  // namespace eng
