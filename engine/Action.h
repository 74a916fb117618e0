// Base of everything that changes a node over time on the frame clock.
#pragma once

#include "engine/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  /// Binds the action to its node and rewinds it; the action manager calls it.
  virtual void startWithTarget(Node* target);
  /// Unbinds the action; it will not be stepped again until restarted.
  virtual void stop();
  virtual bool isDone() const { return true; }
  /// Advances by dt seconds of the frame clock.
  virtual void step(float dt) {}
  /// Applies the state at progress t (0 start .. 1 end).
  virtual void update(float t) {}

  Node* getTarget() const { return mTarget; }
  void setTag(int tag) { mTag = tag; }
  int getTag() const { return mTag; }

 protected:
  Node* mTarget = nullptr;
  int mTag = -1;
};

/// An action with a known length (instant actions have length 0).
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return mDuration; }
  /// The action that undoes this one (same length); null when there is none.
  virtual FiniteTimeAction* reverse() const { return nullptr; }

 protected:
  float mDuration = 0.0f;
};

}  // namespace eng
