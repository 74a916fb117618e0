// Tokens come back at the sustained rate, up to the burst.
#include "server/TokenBucket.h"

bool TokenBucket::take(uint64_t nowMs) {
  if (nowMs > lastMs_) {
    tokens_ += static_cast<double>(nowMs - lastMs_) * rate_ / 1000.0;
    if (tokens_ > burst_) tokens_ = burst_;
    lastMs_ = nowMs;
  }
  if (tokens_ < 1.0) return false;
  tokens_ -= 1.0;
  return true;
}
