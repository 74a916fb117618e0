// The statistics of one match, worked out from its record alone: what each side did (moves,
// shots, shots on target, ball touches, possession, fouls, the fastest launch, the longest
// move), the goals each disc scored and, for every goal, where its scoring move started and
// where the ball crossed the line. The match's own record gives them at its end, and any saved
// record gives the same figures again.
#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "match/MatchPitch.h"
#include "match/MatchRecord.h"

struct MatchStats {
  /// One side's figures (side 1 is discs 0..4, side 2 discs 5..9).
  struct Side {
    int moves = 0;       ///< launches of the side's discs
    int shots = 0;       ///< moves in which the launched disc touched the ball
    int onTarget = 0;    ///< shots whose move scored or brought the ball in front of the other goal
    int goals = 0;       ///< goals the side scored (own goals of the other side included)
    int ownGoals = 0;    ///< goals the side put into its own goal
    int fouls = 0;       ///< kick-off moves that put the ball over a line
    int touches = 0;     ///< touches of the ball by the side's discs
    int possession = 0;  ///< moves in which the side touched the ball last
    float fastest = 0.0f;  ///< m/s: the fastest launch
    float longest = 0.0f;  ///< m: the farthest the ball went in one of the side's moves
  };
  /// A goal and its scoring move, for the arrow on the small pitch.
  struct Goal {
    int side = 1;        ///< the side that scored
    int scorer = -1;     ///< the disc that touched the ball last before it went in, -1 if none did
    bool ownGoal = false;  ///< the scorer is of the side that conceded
    bool placed = false;   ///< the launch point is known (records of older games lack it)
    eng::Vec2 from;        ///< canvas: where the disc launched in the scoring move stood
    eng::Vec2 crossed;     ///< canvas: where the ball was once it had wholly crossed the line
  };

  Side sides[2];  ///< [0] side 1, [1] side 2
  int goalsByDisc[MatchPitch::kDiscCount] = {};  ///< goals each disc scored for its side (own goals not)
  std::vector<Goal> goals;  ///< in the order they were scored
  /// Moves in which any disc touched the ball: what the possession shares divide.
  int movesWithTouch = 0;
  /// False for a record of an older game, which kept no facts: only the moves, the fastest
  /// launches and the score are known then.
  bool withFacts = true;

  /// Side `side`'s (1 or 2) figures.
  const Side& side(int which) const { return sides[which == 2 ? 1 : 0]; }
  /// Side `side`'s share of the moves in which the ball was touched, 0..1; 0.5 for both when
  /// no move touched it.
  float possessionShare(int which) const;

  /// The figures of the match in `record`: the same record, the same figures.
  static MatchStats of(const MatchRecord& record);
};
