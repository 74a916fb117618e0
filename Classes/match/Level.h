// How hard the computer plays side 2: the level picks which launches it tries (Easy, Normal,
// Hard) and, with the match's other settings, whether it looks for scoring shots.
#pragma once

enum Level {
  Easy = 0,
  Normal = 1,
  Hard = 2,
};
