// How hard the computer plays side 2: the level picks which launches it tries (Easy, Normal,
// Hard) and, with the match's other settings, whether it looks for scoring shots. Expert, beyond
// the three, plays many more launches to the end of their move and weighs the replies each
// leaves the other side.
#pragma once

enum Level {
  Easy = 0,
  Normal = 1,
  Hard = 2,
  Expert = 3,
};
