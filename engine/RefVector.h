// A list of engine objects that holds one reference to each entry: what a screen keeps its
// records in, so they live exactly as long as the list (or another holder) keeps them.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace eng {

/// `T` derives from Ref. Null entries are never stored; indexes outside the list give null.
template <typename T>
class RefVector {
 public:
  RefVector() = default;
  RefVector(const RefVector& other) {
    for (T* item : other.mItems) pushBack(item);
  }
  RefVector& operator=(const RefVector& other) {
    if (this != &other) {
      RefVector copy(other);
      std::swap(mItems, copy.mItems);
    }
    return *this;
  }
  ~RefVector() { clear(); }

  /// Takes a reference to `item` and appends it; a null item is ignored.
  void pushBack(T* item) {
    if (!item) return;
    item->retain();
    mItems.push_back(item);
  }
  /// Drops every entry's reference.
  void clear() {
    std::vector<T*> items;
    std::swap(items, mItems);
    for (T* item : items) item->release();
  }
  /// Drops entry `index` (nothing outside the list).
  void erase(size_t index) {
    if (index >= mItems.size()) return;
    T* item = mItems[index];
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(index));
    item->release();
  }
  /// Exchanges two entries (nothing when either is outside the list).
  void swap(size_t a, size_t b) {
    if (a < mItems.size() && b < mItems.size()) std::swap(mItems[a], mItems[b]);
  }

  size_t size() const { return mItems.size(); }
  bool empty() const { return mItems.empty(); }
  T* at(size_t index) const { return index < mItems.size() ? mItems[index] : nullptr; }
  T* front() const { return mItems.empty() ? nullptr : mItems.front(); }
  typename std::vector<T*>::const_iterator begin() const { return mItems.begin(); }
  typename std::vector<T*>::const_iterator end() const { return mItems.end(); }

 private:
  std::vector<T*> mItems;
};

}  // namespace eng
