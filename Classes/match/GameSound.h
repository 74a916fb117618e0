// The sound requests a match screen posts to its sound worker; the worker turns each one
// into a sound of the sound table (some pick one of three at random, some cut commentary).
#pragma once

enum GameSound {
  SOUND_MUSIC = 0,       ///< the ready banner comes up: the looping crowd background
  SOUND_WHISTLE = 1,     ///< kick-off, restart after a goal or foul, end of the match
  SOUND_GOAL = 2,        ///< the ball went into the right goal (side 1 scored)
  SOUND_DANGER = 3,      ///< a fast ball hit in front of a goal (once per match)
  SOUND_SHOT = 4,        ///< never requested
  // 5 has no name and no sound
  SOUND_TOUCH = 6,       ///< a contact involving the ball
  SOUND_START = 7,       ///< the kick-off, just after the whistle
  SOUND_CROWD = 8,       ///< a slow ball away from the goals on every 6th move since a goal
  SOUND_BOO = 9,         ///< the ball went into the left goal (side 2 scored)
  SOUND_NEAR_MISS = 10,  ///< a slow ball in front of the right goal after side 1's move
  SOUND_FOUL = 11,       ///< a kick-off foul
  SOUND_OWN_AREA = 12,   ///< a slow ball in front of the goal of the side that just moved
  SOUND_THREAT = 13,     ///< a slow ball in front of the left goal after side 2's move
  SOUND_NONE = 14,       ///< no request (also wakes the worker so that it can end)
};
