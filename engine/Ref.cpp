#include "engine/Ref.h"

#include "engine/AutoreleasePool.h"

namespace eng {

void Ref::release() {
  if (mReferenceCount == 0) {
    return;
  }
  --mReferenceCount;
  if (mReferenceCount == 0) {
    delete this;
  }
}

Ref* Ref::autorelease() {
  AutoreleasePool::getInstance()->addObject(this);
  return this;
}

}  // namespace eng
