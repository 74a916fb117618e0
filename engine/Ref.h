// Reference counting shared by every engine object: a new object holds one reference,
// autorelease() hands that reference to the frame's pool, which drops it after the frame.
#pragma once

#include "engine/Assert.h"

namespace eng {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref();

  /// Takes one more reference. The object must still hold one (asserts otherwise).
  void retain() {
    if (!ENG_ASSERT(mReferenceCount > 0, "retain: the object is being deleted: retain() it before its last "
                                         "release(), not after")) {
      return;
    }
    ++mReferenceCount;
  }
  /// Drops one reference; the object is deleted when none is left. A release() with no
  /// reference left asserts and does nothing.
  void release();
  /// The current auto-release pool will release this once when it is drained; it takes one of
  /// the references held (asserts when each is already promised to the pool).
  Ref* autorelease();
  unsigned int getReferenceCount() const { return mReferenceCount; }

 private:
  friend class AutoreleasePool;

  unsigned int mReferenceCount = 1;
  /// How many of the references the auto-release pool will drop.
  unsigned int mAutoreleaseCount = 0;
};

}  // namespace eng
