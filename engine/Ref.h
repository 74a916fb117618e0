// Reference counting shared by every engine object: a new object holds one reference,
// autorelease() hands that reference to the frame's pool, which drops it after the frame.
#pragma once

namespace eng {

class Ref {
 public:
  Ref() = default;
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++mReferenceCount; }
  /// Drops one reference; the object is deleted when none is left.
  void release();
  /// The current auto-release pool will release this once when it is drained.
  Ref* autorelease();
  unsigned int getReferenceCount() const { return mReferenceCount; }

 private:
  unsigned int mReferenceCount = 1;
};

}  // namespace eng
