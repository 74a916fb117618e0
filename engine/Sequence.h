// Runs actions one after another; instant actions fire when the time reaches them.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ActionInterval.h"

namespace eng {

class Sequence : public ActionInterval {
 public:
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  ~Sequence() override;

  void startWithTarget(Node* target) override;
  void stop() override;
  void step(float dt) override;
  void update(float t) override;
  FiniteTimeAction* reverse() const override;

 private:
  /// Brings every part up to `time` seconds from the start, in order.
  void advanceTo(double time);

  std::vector<FiniteTimeAction*> mActions;
  std::vector<double> mStarts;
  int mCurrent = -1;
  bool mCurrentStarted = false;
};

}  // namespace eng
