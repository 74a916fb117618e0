#include "engine/AutoreleasePool.h"

#include <algorithm>

#include "engine/Ref.h"

namespace eng {

AutoreleasePool* AutoreleasePool::getInstance() {
  static AutoreleasePool pool;
  return &pool;
}

void AutoreleasePool::addObject(Ref* object) { mObjects.push_back(object); }

void AutoreleasePool::drain() {
  // Releasing can delete objects whose destructors autorelease others: loop until empty.
  while (!mObjects.empty()) {
    std::vector<Ref*> objects;
    objects.swap(mObjects);
    for (Ref* object : objects) {
      object->release();
    }
  }
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace eng
