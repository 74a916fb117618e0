// The pool of objects whose creating reference is dropped at the end of the frame.
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
 public:
  static AutoreleasePool* getInstance();

  void addObject(Ref* object);
  /// Forgets every pooled reference of the object (for an object deleted while pooled).
  void removeObject(Ref* object);
  /// Releases every pooled object once. The frame loop calls it after each frame;
  /// tests that create objects outside the loop call it themselves.
  void drain();
  bool contains(const Ref* object) const;
  size_t size() const { return mObjects.size(); }

 private:
  std::vector<Ref*> mObjects;
  std::vector<Ref*> mDraining;  ///< the batch drain() is releasing
};

}  // namespace eng
