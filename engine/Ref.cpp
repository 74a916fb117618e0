/*
 * Counts references down to deletion and guards the share of them promised to the auto-release
 * pool.
 */
#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace eng {

Ref::~Ref() {
  if (!ENG_ASSERT(mAutoreleaseCount == 0, "~Ref: deleted while the auto-release pool still holds it: one release() "
                                          "too many, as create() already handed its reference to the pool")) {
    // Carrying on: the pool must not release the object it no longer has.
    AutoreleasePool::getInstance()->removeObject(this);
  }
}

void Ref::release() {
  if (!ENG_ASSERT(mReferenceCount > 0, "release: no reference left: every release() needs a retain() (or the "
                                       "reference of new) of its own")) {
    return;
  }
  --mReferenceCount;
  if (mReferenceCount == 0) {
    // No member may be touched after this, as the object is gone.
    delete this;
  }
}

Ref* Ref::autorelease() {
  // With one reference held and one promised, 1 < 1 fails and the pool is left alone; after a
  // retain(), 1 < 2 lets another promise through.
  if (!ENG_ASSERT(mAutoreleaseCount < mReferenceCount, "autorelease: every reference is already handed to the "
                                                       "pool (create() autoreleases): retain() first or drop this "
                                                       "call")) {
    return this;
  }
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

}  // namespace eng
