/*
 * Folds integers and strings byte by byte into one running 64-bit hash, so the order of the calls
 * matters as much as the values.
 */
#include "competition/RecordDigest.h"

void RecordDigest::mix(const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) mHash = (mHash ^ bytes[i]) * 1099511628211ull;
}

void RecordDigest::number(int value) { mix(&value, sizeof value); }

void RecordDigest::text(const std::string& value) {
  // Without the length, "ab" then "c" would hash the same as "a" then "bc".
  number(static_cast<int>(value.size()));
  mix(value.data(), value.size());
}

void RecordDigest::club(const ClubRecord& club, std::initializer_list<int> values) {
  number(club.mId);
  text(club.mName);
  text(club.mLogoFile);
  for (int v : values) number(v);
}
