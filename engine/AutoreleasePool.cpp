/*
 * Holds references to be dropped later: addObject queues one entry per call, and drain moves the
 * queue into a second list and releases from there, so entries added meanwhile wait for its next
 * pass.
 */
#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace eng {

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return &pool;
}

void AutoreleasePool::addObject(Ref* object) {
  ++object->mAutoreleaseCount;
  mObjects.push_back(object);
}

void AutoreleasePool::removeObject(Ref* object) {
  mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), object), mObjects.end());
  // drain may be walking this list, so the slots are nulled; erasing them would shift the elements
  // under its loop.
  std::replace(mDraining.begin(), mDraining.end(), object, static_cast<Ref*>(nullptr));
  object->mAutoreleaseCount = 0;
}

void AutoreleasePool::drain() {
  // Releasing can delete objects whose destructors autorelease others: loop until empty.
  while (!mObjects.empty()) {
    mDraining.swap(mObjects);
    for (Ref*& slot : mDraining) {
      Ref* object = slot;
      if (!object) continue;  // deleted meanwhile by a release() too many
      slot = nullptr;
      --object->mAutoreleaseCount;
      object->release();
    }
    mDraining.clear();
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace eng
