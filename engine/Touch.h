// One finger on the screen (the mouse is finger 0), located on the design canvas.
#pragma once

#include "engine/Geometry.h"

namespace eng {

class Touch {
 public:
  Touch(int id, const Vec2& location) : mId(id), mLocation(location), mStart(location), mPrevious(location) {}

  int getId() const { return mId; }
  /// Canvas point now.
  Vec2 getLocation() const { return mLocation; }
  Vec2 getStartLocation() const { return mStart; }
  Vec2 getPreviousLocation() const { return mPrevious; }
  void moveTo(const Vec2& location) {
    mPrevious = mLocation;
    mLocation = location;
  }

 private:
  int mId;
  Vec2 mLocation;
  Vec2 mStart;
  Vec2 mPrevious;
};

/// Passed beside a touch or a key; a listener may stop it reaching listeners below.
class Event {
 public:
  void stopPropagation() { mStopped = true; }
  bool isStopped() const { return mStopped; }

 private:
  bool mStopped = false;
};

}  // namespace eng
