// A digest (FNV-1a) of a competition as it reads from the store, so that two reads can be
// compared in one number: the crash scenarios compare what the store holds after a kill with
// the state each batch announced.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "competition/Club.h"

class RecordDigest {
 public:
  void number(int value);
  /// Its length first, so that the boundaries between texts count.
  void text(const std::string& value);
  /// A club's id, name and logo, then `values` (the fields the competition reads), in order.
  void club(const ClubRecord& club, std::initializer_list<int> values);
  uint64_t value() const { return mHash; }

 private:
  void mix(const void* data, size_t size);

  uint64_t mHash = 1469598103934665603ull;
};
