// The two-player match the tests and the benchmark play: formation 0 for both sides, the
// first two sides of the avatars table, and the moves of the scripted match.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "menus/BaseFormationScreen.h"

namespace scenario {

inline const std::vector<eng::Vec2> kLineUp1 = BaseFormationScreen::lineUpOf(1, 0);
inline const std::vector<eng::Vec2> kLineUp2 = BaseFormationScreen::lineUpOf(2, 0);
inline const char* const kAvatar1 = "W/Brazil.jpg";
inline const char* const kAvatar2 = "L/Canada.jpg";

/// Disc i's starting point.
inline eng::Vec2 startOf(int disc) { return disc <= 4 ? kLineUp1[disc] : kLineUp2[disc - 5]; }

/// A flick: press on the disc's centre, release at centre + drag.
struct Flick {
  int disc;
  eng::Vec2 drag;
};

// The scripted match of tests/data/two_player_match.txt, move by move. Side 1 kicks off
// with a harmless flick of disc 1 into the left board; side 2's keeper steps up out of its
// goal mouth (also as its kick-off after each goal); side 1's keeper drives the ball down
// the middle, between side 2's midfielders, into the empty goal.
inline const Flick kHarmlessKickOff{1, {40, 0}};
inline const Flick kKeeperStepsUp{5, {0, -40}};
inline const Flick kKeeperDrive{0, {-160, 0}};

}  // namespace scenario
