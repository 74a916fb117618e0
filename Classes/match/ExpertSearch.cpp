#include "match/ExpertSearch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>

#include "engine/ShapeCache.h"
#include "match/SearchPool.h"

namespace {

// The match's per-frame rules for slow bodies (m/s): a ball slower than kSlowBall stops dead
// unless it is already barely rolling, and a disc slower than kDiscStop stops.
constexpr float kSlowBall = 1.5f;
constexpr float kRollingBall = 0.5f;
constexpr float kDiscStop = 1.0f;

// Values of the ranking (see Ranked::value): classes apart, the ball's standing inside a class.
constexpr double kGoal = ExpertSearch::kGoal;
constexpr double kSafeFrom = ExpertSearch::kSafe;  // a looked-ahead launch no reply scores against
constexpr double kUnexaminedFrom = 1.0;  // not looked ahead: its standing, below every safe one
constexpr double kFoul = 0.5;            // a goal at a kick-off: the kick-off is taken again
constexpr double kConcedingFrom = -1.0;  // some reply scores: the more of them, the worse
constexpr double kOwnGoal = -10.0;
constexpr double kOwnStandingWeight = 0.1;  // beside the worst reply, where the launch itself leaves the ball
constexpr double kTieBreakWeight = 0.01;    // between launches that leave as many goals to the reply

bool slowDown(b2Body* body, bool isBall) {
  const float speed = body->GetLinearVelocity().Length();
  if (isBall) {
    if (speed > kRollingBall && speed < kSlowBall) body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (speed <= kRollingBall) body->SetAngularVelocity(0.0f);
    return speed < kSlowBall;
  }
  if (speed < kDiscStop) {
    body->SetLinearDamping(MatchPhysics::kDiscDamping);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
    return true;
  }
  return false;
}

ComputerSearch::Candidate mirroredLaunch(const ComputerSearch::Candidate& c) {
  ComputerSearch::Candidate m = c;
  m.disc = (c.disc + MatchPitch::kDiscsPerSide) % MatchPitch::kDiscCount;
  m.from = ComputerSearch::mirroredPoint(c.from);
  m.aim = ComputerSearch::mirroredPoint(c.aim);
  m.velocity = b2Vec2(-c.velocity.x, c.velocity.y);
  return m;
}

}  // namespace

ExpertSearch::ExpertSearch(const eng::ShapeCache& shapes, SearchPool& pool, int threads)
    : mShapes(shapes), mPool(pool), mThreads(std::max(1, threads)) {}

// --- launches ---------------------------------------------------------------------------------

std::vector<ExpertSearch::Candidate> ExpertSearch::candidates(const Pitch& pitch) {
  std::vector<Candidate> list = ComputerSearch::candidates(Hard, pitch);
  constexpr double kTurn = 6.283185307179586;
  for (int disc = ComputerSearch::kFirstDisc; disc <= ComputerSearch::kLastDisc; ++disc) {
    for (int k = 0; k < kDirections; ++k) {
      const double angle = kTurn * k / kDirections;
      Candidate c;
      c.disc = disc;
      c.from = pitch.discs[disc];
      c.aim = b2Vec2(c.from.x + static_cast<float>(100.0 * std::cos(angle)),
                     c.from.y + static_cast<float>(100.0 * std::sin(angle)));
      if (ComputerSearch::launchVelocity(c.from, c.aim, &c.velocity)) list.push_back(c);
    }
  }
  return list;
}

std::vector<ExpertSearch::Candidate> ExpertSearch::replies(const Pitch& pitch) {
  std::vector<Candidate> list = ComputerSearch::candidates(Hard, ComputerSearch::mirrored(pitch));
  for (Candidate& c : list) c = mirroredLaunch(c);
  return list;
}

int ExpertSearch::moveSteps(float dt) {
  if (!(dt > 0.0f)) return 0;
  return std::min(kMaxMoveSteps, static_cast<int>(std::ceil(kMoveSeconds / dt)));
}

double ExpertSearch::standing(const Pitch& pitch) {
  const double length = pitch.goalRightX - pitch.goalLeftX;
  // A ball lying behind a goal line without being over it stands as if on the line.
  return length > 0.0 ? std::clamp((pitch.goalRightX - pitch.ball.x) / length, 0.0, 1.0) : 0.5;
}

ExpertSearch::Ending ExpertSearch::play(ComputerSearch::ReplicaWorld& world, const Candidate& launch, float dt,
                                        int maxSteps, const Pitch& pitch) {
  Ending ending;
  world.resetTrialWorld();
  world.launchTrialDisc(launch.disc, launch.velocity);
  b2Body* ball = world.ball();
  for (int step = 0; step < maxSteps && ball; ++step) {
    world.stepTrialWorld(dt);
    ending.steps += 1;
    const float x = ball->GetPosition().x * ComputerSearch::kPtm;
    if (x < pitch.goalLeftX - pitch.ballRadius) {
      ending.intoLeftGoal = true;
      break;
    }
    if (x > pitch.goalRightX + pitch.ballRadius) {
      ending.intoRightGoal = true;
      break;
    }
    bool resting = slowDown(ball, true);
    for (int i = 0; i < MatchPitch::kDiscCount; ++i) resting = slowDown(world.disc(i), false) && resting;
    if (resting) break;
  }
  ending.after = pitch;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    const b2Vec2 p = world.disc(i)->GetPosition();
    ending.after.discs[i] = b2Vec2(p.x * ComputerSearch::kPtm, p.y * ComputerSearch::kPtm);
  }
  if (ball) {
    const b2Vec2 p = ball->GetPosition();
    ending.after.ball = b2Vec2(p.x * ComputerSearch::kPtm, p.y * ComputerSearch::kPtm);
  }
  return ending;
}

// --- playing many launches at once ------------------------------------------------------------

// One call's launches, shared by the threads that play them and kept alive by the last of them,
// as the search's own trials are: a helper the system stopped may come back after the call.
struct ExpertSearch::Batch {
  Batch(const eng::ShapeCache& shapeCache, const std::vector<Pitch>& positions, const std::vector<Job>& list,
        float step)
      : shapes(shapeCache),
        starts(positions),
        jobs(list),
        dt(step),
        steps(moveSteps(step)),
        count(static_cast<int>(list.size())),
        endings(list.size()),
        claimed(new std::atomic<bool>[list.size()]),
        done(new std::atomic<bool>[list.size()]) {
    for (int i = 0; i < count; ++i) {
      claimed[i] = false;
      done[i] = false;
    }
  }

  /// Jobs are taken in order, each played on a replica of its start built by this thread. Once
  /// none is left a helper is done, while the caller (worker 0) plays again the jobs still under
  /// way, so it never waits for a stopped helper; whichever run ends first files the ending,
  /// the same either way.
  void work(int worker) {
    std::unique_ptr<ComputerSearch::ReplicaWorld> replica;
    int built = -1;
    for (;;) {
      int i = next.fetch_add(1);
      if (i >= count) {
        if (worker > 0) return;
        i = unfinished();
        if (i < 0) return;
      }
      const Job& job = jobs[i];
      if (job.start != built) {
        replica = std::make_unique<ComputerSearch::ReplicaWorld>(shapes, starts[job.start]);
        built = job.start;
      }
      const Ending ending = play(*replica, job.launch, dt, steps, starts[job.start]);
      if (claimed[i].exchange(true)) continue;
      endings[i] = ending;
      done[i].store(true, std::memory_order_release);
    }
  }

  /// The first job without an ending yet, or -1 (only the caller asks).
  int unfinished() {
    while (scan < count && done[scan].load(std::memory_order_acquire)) ++scan;
    return scan < count ? scan : -1;
  }

  const eng::ShapeCache shapes;
  const std::vector<Pitch> starts;
  const std::vector<Job> jobs;
  const float dt;
  const int steps;
  const int count;
  std::vector<Ending> endings;                   // endings[i] is written once, before done[i] is set
  std::unique_ptr<std::atomic<bool>[]> claimed;  // the ending of job i is being filed
  std::unique_ptr<std::atomic<bool>[]> done;     // the ending of job i is filed
  std::atomic<int> next{0};
  int scan = 0;  // the caller's: every job before it is done
};

std::vector<ExpertSearch::Ending> ExpertSearch::playAll(const std::vector<Pitch>& starts,
                                                        const std::vector<Job>& jobs, float dt) const {
  if (jobs.empty()) return {};
  ComputerSearch::primeReplicas();
  auto batch = std::make_shared<Batch>(mShapes, starts, jobs, dt);
  mPool.run(std::min(mThreads, batch->count), [batch](int worker) { batch->work(worker); });
  // The caller's work() has returned: every job is done, and no helper writes an ending again.
  return batch->endings;
}

// --- the ranking ------------------------------------------------------------------------------

std::vector<ExpertSearch::Ranked> ExpertSearch::rank(const Pitch& pitch, float dt, bool kickOff) const {
  const std::vector<Candidate> list = candidates(pitch);
  std::vector<Job> jobs;
  for (const Candidate& c : list) jobs.push_back({0, c});
  const std::vector<Ending> endings = playAll({pitch}, jobs, dt);
  std::vector<Ranked> ranked(list.size());
  bool goal = false;
  for (size_t i = 0; i < list.size(); ++i) {
    Ranked& r = ranked[i];
    r.candidate = list[i];
    r.ending = endings[i];
    if (r.ending.intoLeftGoal) {
      r.value = kickOff ? kFoul : kGoal;
      goal = goal || !kickOff;
    } else if (r.ending.intoRightGoal) {
      r.value = kickOff ? kFoul : kOwnGoal;
    } else {
      r.value = kUnexaminedFrom + 0.99 * standing(r.ending.after);
    }
  }
  // With a goal in hand the replies do not matter: the other side kicks off next. Otherwise the
  // most promising are looked at, and a second lot when every one of them leaves a goal.
  if (!goal) {
    std::vector<size_t> open;
    for (size_t i = 0; i < ranked.size(); ++i) {
      if (ranked[i].value >= kUnexaminedFrom && ranked[i].value < kSafeFrom) open.push_back(i);
    }
    std::stable_sort(open.begin(), open.end(),
                     [&ranked](size_t a, size_t b) { return ranked[a].value > ranked[b].value; });
    for (int round = 0; round < kLookAheadRounds && !open.empty(); ++round) {
      const size_t take = std::min(open.size(), static_cast<size_t>(kLookedAhead));
      const std::vector<size_t> ahead(open.begin(), open.begin() + static_cast<long>(take));
      open.erase(open.begin(), open.begin() + static_cast<long>(take));
      lookAhead(ranked, ahead, dt);
      if (std::any_of(ahead.begin(), ahead.end(), [&ranked](size_t i) { return ranked[i].safe(); })) break;
    }
  }
  std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) { return a.value > b.value; });
  return ranked;
}

void ExpertSearch::lookAhead(std::vector<Ranked>& ranked, const std::vector<size_t>& ahead, float dt) const {
  std::vector<Pitch> starts;
  std::vector<Job> jobs;
  std::vector<size_t> firstJob;
  for (size_t k = 0; k < ahead.size(); ++k) {
    starts.push_back(ranked[ahead[k]].ending.after);
    firstJob.push_back(jobs.size());
    for (const Candidate& reply : replies(starts.back())) jobs.push_back({static_cast<int>(k), reply});
  }
  firstJob.push_back(jobs.size());
  const std::vector<Ending> endings = playAll(starts, jobs, dt);
  for (size_t k = 0; k < ahead.size(); ++k) {
    Ranked& r = ranked[ahead[k]];
    const double own = standing(r.ending.after);
    double worst = 1.0;
    int scoring = 0;
    for (size_t j = firstJob[k]; j < firstJob[k + 1]; ++j) {
      const Ending& e = endings[j];
      if (e.intoRightGoal) ++scoring;
      if (!e.intoLeftGoal) worst = std::min(worst, standing(e.after));
    }
    const size_t replyCount = std::max<size_t>(1, firstJob[k + 1] - firstJob[k]);
    r.lookedAhead = true;
    r.scoringReplies = scoring;
    const double scoringShare = static_cast<double>(scoring) / static_cast<double>(replyCount);
    r.value = scoring > 0 ? kConcedingFrom - scoringShare + kTieBreakWeight * own
                          : kSafeFrom + worst + kOwnStandingWeight * own;
  }
}
