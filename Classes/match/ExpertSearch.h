// The expert computer's choice of shot: many more launches than Hard tries, each played on a
// replica to the end of its move, and for the most promising of them every reply Hard would
// try from where they leave the bodies, so it takes the shot that leaves the other side least.
#pragma once

#include <vector>

#include "match/ComputerSearch.h"

class SearchPool;

class ExpertSearch {
 public:
  using Candidate = ComputerSearch::Candidate;
  using Pitch = ComputerSearch::Pitch;

  static constexpr int kDirections = 32;      ///< launches all around each disc, besides Hard's
  static constexpr int kLookedAhead = 6;      ///< the most promising launches whose replies are played
  static constexpr int kLookAheadRounds = 2;  ///< lots of kLookedAhead looked at while none is safe
  static constexpr float kMoveSeconds = 4.0f; ///< s: a move and the wait before the next side thinks
  static constexpr int kMaxMoveSteps = 240;   ///< world steps of one launch at most, whatever the step
  /// Kick-offs drawn from: the best few that leave no goal to the reply, so two experts do not
  /// play the same match every time.
  static constexpr int kKickOffChoices = 4;

  /// Where a launch played to the end of its move (or to rest) leaves the match. Goals are the
  /// referee's: the whole ball over a line.
  struct Ending {
    bool intoLeftGoal = false;   ///< over side 1's line: side 2 scored
    bool intoRightGoal = false;  ///< over side 2's line: side 1 scored
    Pitch after;                 ///< every body where it stopped, at rest
    int steps = 0;
  };

  /// One of side 2's launches with what it leads to. `value` orders them, in classes: a goal
  /// (kGoal); looked ahead and no reply scores (kSafe plus the ball's standing after the worst
  /// reply and a tenth of its standing after the launch); not looked ahead (1 to 2, its standing
  /// after the launch); a foul at a kick-off (0.5); some reply scores (below -1, the more replies
  /// the lower); an own goal (-10).
  struct Ranked {
    Candidate candidate;
    Ending ending;
    bool lookedAhead = false;
    int scoringReplies = 0;
    double value = 0.0;
    bool safe() const { return value >= kSafe && value < kGoal; }
  };
  static constexpr double kGoal = 10.0;
  static constexpr double kSafe = 2.0;

  /// `threads` (at least 1) of `pool` play the launches; the ranking is the same for any number.
  ExpertSearch(const eng::ShapeCache& shapes, SearchPool& pool, int threads);

  /// Side 2's launches from `pitch`, best first; ties keep the candidates' order. At a kick-off
  /// a goal either way is a foul, which is ranked below every shot that leaves no goal to the reply.
  std::vector<Ranked> rank(const Pitch& pitch, float dt, bool kickOff) const;

  /// Side 2's launches: Hard's, then kDirections directions at full speed around each disc 5..9.
  static std::vector<Candidate> candidates(const Pitch& pitch);
  /// Side 1's replies from `pitch`: Hard's launches as side 1 sees the pitch from its own end.
  static std::vector<Candidate> replies(const Pitch& pitch);
  /// The launch played from a reset of `world` until every body rests, a goal, or `maxSteps`
  /// steps of dt, with the match's per-step rules for slow bodies (a slow ball or disc stops).
  static Ending play(ComputerSearch::ReplicaWorld& world, const Candidate& launch, float dt, int maxSteps,
                     const Pitch& pitch);
  /// How well side 2 stands with the ball where `pitch` has it: 1 on side 1's goal line, 0 on its own.
  static double standing(const Pitch& pitch);
  /// World steps of one move at step dt.
  static int moveSteps(float dt);

 private:
  struct Job {
    int start;  ///< index of the position it is played from
    Candidate launch;
  };
  struct Batch;
  /// Every job played on replicas of its start position, spread over the threads, in job order.
  std::vector<Ending> playAll(const std::vector<Pitch>& starts, const std::vector<Job>& jobs, float dt) const;
  /// The replies to each launch in `ahead` (indices into `ranked`), filed into their values.
  void lookAhead(std::vector<Ranked>& ranked, const std::vector<size_t>& ahead, float dt) const;

  const eng::ShapeCache& mShapes;
  SearchPool& mPool;
  int mThreads;
};
