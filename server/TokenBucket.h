// A rate limit: so many events a second on average, a burst at once.
#pragma once

#include <cstdint>

class TokenBucket {
 public:
  TokenBucket(double perSecond, double burst) : rate_(perSecond), burst_(burst), tokens_(burst) {}
  /// Takes one token at time `nowMs`; false when there is none left.
  bool take(uint64_t nowMs);

 private:
  double rate_;
  double burst_;
  double tokens_;
  uint64_t lastMs_ = 0;
};
