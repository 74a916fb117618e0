// A turn opens at the first tick it is seen open, and closes with a launch or its pass.
#include "match/MatchTurnClock.h"

bool MatchTurnClock::ranOut(bool open, long tick) {
  if (!mOn || !open) {
    mOpenedAt = -1;
    return false;
  }
  if (mOpenedAt < 0) mOpenedAt = tick;
  if (tick - mOpenedAt < kTurnTicks) return false;
  mOpenedAt = -1;
  return true;
}

void MatchTurnClock::show(eng::Node* layer, const std::vector<eng::Vec2>& discs, long tick) {
  if (!mOn || mOpenedAt < 0 || !layer) return mRing.hide();
  if (!mRingAttached) {
    mRing.attach(layer);
    mRingAttached = true;
  }
  const float left = 1.0f - static_cast<float>(tick - mOpenedAt) / static_cast<float>(kTurnTicks);
  mRing.show(discs, left < 0.0f ? 0.0f : left);
}
