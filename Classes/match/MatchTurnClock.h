// The turn clock of a match played on one device, when the player chose it in the options: a
// person's turn lasts 20 s of the match's ticks, shown as a ring around the discs of the side
// to move; when they run out the turn passes without a shot. On ticks, not on the wall clock,
// so the same match passes at the same tick in a window at any frame rate and headless.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "match/TurnClockRing.h"

namespace eng {
class Node;
}

class MatchTurnClock {
 public:
  /// Ticks of a turn: 20 s.
  static constexpr long kTurnTicks = 20 * 60;

  void setOn(bool on) { mOn = on; }
  bool isOn() const { return mOn; }
  /// Before each tick, whether a person's turn is open (it waits for their launch): true when
  /// it has been open for kTurnTicks at `tick`. The next open turn then starts afresh.
  bool ranOut(bool open, long tick);
  /// Draws the ring on `layer` around `discs` (canvas points) for the turn open at `tick`,
  /// or hides it when no turn is open. The ring is added to the layer the first time.
  void show(eng::Node* layer, const std::vector<eng::Vec2>& discs, long tick);
  /// The layer went: so did the ring.
  void detach() { mRing.detach(); mRingAttached = false; }

 private:
  bool mOn = false;
  long mOpenedAt = -1;  ///< the tick the open turn opened at, -1 while none is open
  TurnClockRing mRing;
  bool mRingAttached = false;
};
