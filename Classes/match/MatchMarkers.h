// The turning rings under the discs that show which side may move: one per disc, each turning
// for ever and following its disc.
#pragma once

#include "match/MatchPitch.h"

namespace eng {
class Action;
class Node;
class Sprite;
struct Vec2;
}  // namespace eng

class MatchMarkers {
 public:
  MatchMarkers() = default;
  /// Lets the turning actions go (see release).
  ~MatchMarkers();
  MatchMarkers(const MatchMarkers&) = delete;
  MatchMarkers& operator=(const MatchMarkers&) = delete;

  /// Builds the rings on `layer` (z 0) under `discs`, hidden and turning (360 degrees in 8 s).
  void create(eng::Node* layer, eng::Sprite* const discs[MatchPitch::kDiscCount]);
  /// Shows the rings of the side to move (`turn` 0: side 1, else side 2) and hides the others.
  void showSide(int turn);
  /// Hides the rings of discs first..last-1 except `keep`.
  void hideExcept(int first, int last, int keep);
  /// Puts ring `disc` at `position` (every frame, where its disc is).
  void follow(int disc, const eng::Vec2& position);
  /// Stops the rings turning (the screen leaves).
  void stop();
  /// Lets the retained turning actions go.
  void release();
  /// Ring `disc`, or null before create.
  eng::Sprite* marker(int disc) const;

 private:
  eng::Sprite* mSelectMarkers[MatchPitch::kDiscCount] = {};
  eng::Action* mMarkerActions[MatchPitch::kDiscCount] = {};  ///< retained
};
