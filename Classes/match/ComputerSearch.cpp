// The computer's search for side 2's shot.
//
// Index of this file
//   rules        what each kind of match asks of the search
//   the replica  a world of its own that a worker thread tries shots on
//   candidates   the launches a level tries, in order
//   trials       one launch stepped until the ball's fate is known
//   the search   the candidates tried (on replicas or the live pitch) and sorted
#include "match/ComputerSearch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/ShapeCache.h"
#include "match/SearchPool.h"

namespace {

// Tags carried by replica bodies, the same numbers the match's sprites carry.
constexpr uintptr_t kTagNone = 0;
constexpr uintptr_t kTagGoalLeft = MatchPhysics::kTagGoalLeft;
constexpr uintptr_t kTagGoalRight = MatchPhysics::kTagGoalRight;
constexpr uintptr_t kTagBall = MatchPhysics::kTagBall;
constexpr uintptr_t kTagDisc = MatchPhysics::kTagDisc;

// Box2D fills its table of contact kinds lazily at the first contact it ever makes; two
// replicas doing that at once would race, so one contact is made here before any thread runs.
void primeBox2dOnce() {
  static std::once_flag once;
  std::call_once(once, []() {
    b2World world(b2Vec2(0.0f, 0.0f));
    b2CircleShape circle;
    circle.m_radius = 1.0f;
    for (int i = 0; i < 2; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(0.5f * static_cast<float>(i), 0.0f);
      world.CreateBody(&def)->CreateFixture(&circle, 1.0f);
    }
    world.Step(1.0f / 60.0f, 1, 1);
  });
}

}  // namespace

// --- rules -----------------------------------------------------------------------------------

ComputerSearch::Rules ComputerSearch::Rules::quickMatch(Level level, bool skipScoring) {
  Rules rules;
  rules.level = level;
  rules.lookForScore = level != Normal || !skipScoring;
  rules.bands = kQuickMatchBands;
  return rules;
}

ComputerSearch::Rules ComputerSearch::Rules::league(bool lookForScore) {
  Rules rules;
  rules.level = Normal;
  rules.lookForScore = lookForScore;
  rules.bands = kLeagueBands;
  return rules;
}

ComputerSearch::Rules ComputerSearch::Rules::championship(Level level, bool lookForScore) {
  Rules rules;
  rules.level = level;
  rules.lookForScore = lookForScore;
  rules.bands = level == Hard ? kQuickMatchBands : kChampionshipBands;
  return rules;
}

// --- the replica -----------------------------------------------------------------------------

ComputerSearch::ReplicaWorld::ReplicaWorld(const eng::ShapeCache& shapes, const Pitch& pitch)
    : mShapes(shapes), mPitch(pitch) {}

ComputerSearch::ReplicaWorld::~ReplicaWorld() = default;

void ComputerSearch::ReplicaWorld::resetTrialWorld() {
  // A world as new rather than bodies moved back: contacts, their warm-start impulses and the
  // broad phase start as they were built, so no trial leans on the one before. Our Box2D
  // build keeps the world it built and comes back to that; another builds it again.
  mBallDamping = 1;
  mPlayerDamping = 1;
#ifdef B2_WORLD_STATES
  if (mWorld && mWorld->RestoreState()) return;
#endif
  mWorld.reset();
  mWorld = std::make_unique<b2World>(b2Vec2(0.0f, 0.0f));
  mWorld->SetContactListener(this);
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    mDiscs[i] = addBody(b2_dynamicBody, mPitch.discs[i], "player", kTagDisc);
    MatchPhysics::prepareDisc(mDiscs[i]);
  }
  mBall = addBody(b2_dynamicBody, mPitch.ball, "ball", kTagBall);
  MatchPhysics::prepareBall(mBall);
  addBody(b2_staticBody, b2Vec2(600.0f, 320.0f), "stadium", kTagNone);
  addBody(b2_staticBody, b2Vec2(600.0f, 320.0f), "stadium2", kTagNone);
  addBody(b2_staticBody, b2Vec2(mPitch.goalLeftX, 330.0f), "goal_l", kTagGoalLeft);
  addBody(b2_staticBody, b2Vec2(mPitch.goalRightX, 330.0f), "goal_r", kTagGoalRight);
#ifdef B2_WORLD_STATES
  mWorld->SaveState();
#endif
}

b2Body* ComputerSearch::ReplicaWorld::addBody(b2BodyType type, b2Vec2 canvas, const char* shape,
                                              uintptr_t tag) {
  b2Body* body = MatchPhysics::createBody(*mWorld, type, canvas, tag);
  mShapes.addFixturesToBody(body, shape);
  return body;
}

void ComputerSearch::ReplicaWorld::launchTrialDisc(int disc, b2Vec2 velocity) {
  if (disc >= 0 && disc < MatchPitch::kDiscCount && mDiscs[disc]) mDiscs[disc]->SetLinearVelocity(velocity);
}

void ComputerSearch::ReplicaWorld::stepTrialWorld(float dt) {
  if (mWorld) MatchPhysics::step(*mWorld, dt);
}

float ComputerSearch::ReplicaWorld::trialBallX() const {
  return mBall ? mBall->GetPosition().x * kPtm : mPitch.ball.x;
}

void ComputerSearch::ReplicaWorld::BeginContact(b2Contact* contact) {
  // The match's damping rules, fixture A then B; a trial makes no sound and no animation.
  b2Body* bodies[2] = {contact->GetFixtureA()->GetBody(), contact->GetFixtureB()->GetBody()};
  for (int k = 0; k < 2; ++k) {
    const bool isA = k == 0;
    const uintptr_t tag = bodies[k]->GetUserData().pointer;
    if (tag == kTagBall) {
      mBallDamping = MatchPhysics::ballDampingAfterContact(mBallDamping, isA);
      mBall->SetLinearDamping(static_cast<float>(mBallDamping));
    } else if (tag == kTagDisc) {
      mPlayerDamping = MatchPhysics::discDampingAfterContact(mPlayerDamping, isA);
      bodies[k]->SetLinearDamping(static_cast<float>(mPlayerDamping));
    }
  }
}

// --- candidates ------------------------------------------------------------------------------

bool ComputerSearch::launchVelocity(b2Vec2 from, b2Vec2 aim, b2Vec2* velocity) {
  const float dx = aim.x - from.x;
  const float dy = aim.y - from.y;
  const float length = std::sqrt(dx * dx + dy * dy);
  if (!(length > 0.0f)) return false;
  *velocity = MatchPhysics::fullSpeedAlong(dx, dy, length);
  return true;
}

b2Vec2 ComputerSearch::aimEasy(const Pitch& pitch) { return pitch.ball; }

b2Vec2 ComputerSearch::aimHard(const Pitch& pitch, b2Vec2 from, float offset) {
  const b2Vec2 ball = pitch.ball;
  if (std::fabs(ball.x - from.x) >= std::fabs(ball.y - from.y)) {
    return b2Vec2(ball.x, ball.y - pitch.ballHeight / 2 - pitch.discHeight / 2 + offset);
  }
  return b2Vec2(ball.x - pitch.ballWidth / 2 - pitch.discWidth / 2 + offset, ball.y);
}

std::vector<ComputerSearch::Candidate> ComputerSearch::candidates(Level level, const Pitch& pitch) {
  std::vector<Candidate> list;
  auto add = [&list, &pitch](int disc, b2Vec2 aim) {
    Candidate c;
    c.disc = disc;
    c.from = pitch.discs[disc];
    c.aim = aim;
    if (launchVelocity(c.from, c.aim, &c.velocity)) list.push_back(c);
  };
  if (level == Easy) {
    for (int disc = 6; disc <= kLastDisc; ++disc) add(disc, aimEasy(pitch));
    return list;
  }
  // The offset walks in float steps as it always has, so the last offset of a disc is
  // whatever the rounding makes of R.
  const float range = pitch.ballHeight / 2 + pitch.discHeight / 2;
  const float step = range / 19;
  float offset = 0.0f;
  int disc = kFirstDisc;
  for (;;) {
    offset += step;
    if (offset > range) {
      offset = 0.0f;
      disc += 1;
    }
    if (disc > kLastDisc) break;
    add(disc, aimHard(pitch, pitch.discs[disc], offset));
  }
  return list;
}

// --- trials ----------------------------------------------------------------------------------

ComputerSearch::Outcome ComputerSearch::runTrial(TrialWorld& world, const Candidate& candidate, float dt,
                                                 bool lookForScore, const Pitch& pitch) {
  bool complete = true;
  return runTrialUnlessBeaten(world, candidate, dt, lookForScore, pitch, nullptr, nullptr, 0, &complete);
}

ComputerSearch::Outcome ComputerSearch::runTrialUnlessBeaten(TrialWorld& world, const Candidate& candidate,
                                                             float dt, bool lookForScore, const Pitch& pitch,
                                                             const std::atomic<int>* firstScore,
                                                             const std::atomic<bool>* done, int index,
                                                             bool* complete) {
  Outcome outcome;
  *complete = false;
  world.resetTrialWorld();
  world.launchTrialDisc(candidate.disc, candidate.velocity);
  for (int i = 0; i < kTrialSteps; ++i) {
    if (firstScore && firstScore->load(std::memory_order_relaxed) < index) return outcome;
    if (done && done->load(std::memory_order_relaxed)) return outcome;
    world.stepTrialWorld(dt);
    outcome.steps += 1;
    // The ball's centre, not the whole ball as the referee counts a goal.
    const float x = world.trialBallX();
    if (x > pitch.goalRightX) {
      outcome.ownGoal = true;
      break;
    }
    if (x < pitch.goalLeftX && lookForScore) {
      outcome.scored = true;
      break;
    }
  }
  outcome.ballX = world.trialBallX();
  *complete = true;
  return outcome;
}

ComputerSearch::Kind ComputerSearch::sortTrial(float x, const Bands& bands, const Pitch& pitch) {
  if (x > pitch.goalRightX) return KindOwnGoal;
  if (bands.hasNear && x > pitch.goalLeftX && x < bands.middleFrom) return KindNear;
  if (x >= bands.middleFrom && x < bands.farFrom) return KindMiddle;
  if (x >= bands.farFrom && x <= pitch.goalRightX) return KindFar;
  return KindNone;
}

void ComputerSearch::fileTrial(const Rules& rules, const Candidate& candidate, const Outcome& outcome,
                               const Pitch& pitch, Result* result) {
  result->trials += 1;
  result->hasLast = true;
  result->last = candidate;
  result->indexOwnGoal = outcome.ownGoal ? candidate.disc : 0;
  if (outcome.scored) {
    result->indexScore = candidate.disc;
    result->forceScore = candidate.velocity;
    return;
  }
  if (rules.level == Easy || outcome.ownGoal) return;
  switch (sortTrial(outcome.ballX, rules.bands, pitch)) {
    case KindOwnGoal:
      result->indexOwnGoal = candidate.disc;
      break;
    case KindNear:
      result->indexNear = candidate.disc;
      result->forceNear = candidate.velocity;
      break;
    case KindMiddle:
      result->indexMiddle = candidate.disc;
      result->forceMiddle = candidate.velocity;
      break;
    case KindFar:
      result->indexFar = candidate.disc;
      result->forceFar = candidate.velocity;
      break;
    case KindNone:
      break;
  }
}

// --- the search ------------------------------------------------------------------------------

ComputerSearch::ComputerSearch(const eng::ShapeCache* shapes) : mShapes(shapes), mThreads(defaultThreads()) {}

void ComputerSearch::setThreads(int threads) { mThreads = std::max(0, threads); }

int ComputerSearch::defaultThreads() { return SearchPool::usableCpus(); }

// One search's trials, shared by the threads that run them and kept alive by the last of them:
// a helper the system stopped in the middle of a trial may come back after the search is over.
// The batch therefore holds its own copy of the shapes, the position and the candidates.
struct ComputerSearch::TrialBatch {
  TrialBatch(const eng::ShapeCache& shapeCache, const Pitch& where, const std::vector<Candidate>& trials,
             float step, bool score)
      : shapes(shapeCache),
        pitch(where),
        list(trials),
        dt(step),
        lookForScore(score),
        count(static_cast<int>(trials.size())),
        outcomes(trials.size()),
        claimed(new std::atomic<bool>[trials.size()]),
        done(new std::atomic<bool>[trials.size()]),
        firstScore(count) {
    for (int i = 0; i < count; ++i) {
      claimed[i] = false;
      done[i] = false;
    }
  }

  /// Trials are taken in order. Once none is left to take, a helper (worker > 0) is done, while
  /// the caller (worker 0) runs again the trials still under way that the choice needs, first
  /// the first of them: whichever run ends first files the outcome, the same either way since a
  /// trial depends on nothing but its launch. So the caller never waits for a helper the system
  /// has stopped, and returns when every trial the choice needs has its outcome.
  void work(int worker) {
    ReplicaWorld replica(shapes, pitch);
    for (;;) {
      int i = next.fetch_add(1);
      if (i >= count || i > firstScore.load()) {
        if (worker > 0) return;
        i = unfinished();
        if (i < 0) return;
      }
      bool complete = false;
      const Outcome outcome =
          runTrialUnlessBeaten(replica, list[i], dt, lookForScore, pitch, &firstScore, &done[i], i, &complete);
      if (!complete || claimed[i].exchange(true)) continue;
      outcomes[i] = outcome;
      if (outcome.scored) {
        int seen = firstScore.load();
        while (i < seen && !firstScore.compare_exchange_weak(seen, i)) {
        }
      }
      // After firstScore: whoever sees every needed trial done sees the first goal among them.
      done[i].store(true, std::memory_order_release);
    }
  }

  /// The first needed trial (up to the first that scores) without an outcome yet, or -1.
  int unfinished() const {
    const int last = std::min(firstScore.load(), count - 1);
    for (int i = 0; i <= last; ++i) {
      if (!done[i].load(std::memory_order_acquire)) return i;
    }
    return -1;
  }

  const eng::ShapeCache shapes;
  const Pitch pitch;
  const std::vector<Candidate> list;
  const float dt;
  const bool lookForScore;
  const int count;
  std::vector<Outcome> outcomes;  // outcomes[i] is written once, before done[i] is set
  std::unique_ptr<std::atomic<bool>[]> claimed;  // the outcome of trial i is being filed
  std::unique_ptr<std::atomic<bool>[]> done;     // the outcome of trial i is filed
  std::atomic<int> next{0};
  std::atomic<int> firstScore;  // the first trial that scored; count: none yet
};

std::vector<ComputerSearch::Outcome> ComputerSearch::runReplicaTrials(const std::vector<Candidate>& list,
                                                                      const Pitch& pitch, float dt,
                                                                      bool lookForScore) const {
  primeBox2dOnce();
  // Trials after the first that scores are never read: workers stop taking them and cut
  // short the ones under way. Every trial up to that one runs to its end.
  auto batch = std::make_shared<TrialBatch>(*mShapes, pitch, list, dt, lookForScore);
  SearchPool& pool = mPool ? *mPool : SearchPool::shared();
  pool.run(std::min(mThreads, batch->count), [batch](int w) { batch->work(w); });
  // The caller's work() has returned: every trial up to the first goal is done. Later ones
  // may still be written by a late helper and are not read.
  std::vector<Outcome> outcomes(list.size());
  const int last = std::min(batch->firstScore.load(), batch->count - 1);
  for (int i = 0; i <= last; ++i) outcomes[i] = batch->outcomes[i];
  return outcomes;
}

ComputerSearch::Result ComputerSearch::search(const Rules& rules, const Pitch& pitch, float dt,
                                              TrialWorld* live) const {
  Result result;
  // At a kick-off only Easy's trials can change anything (whether its fallback draws).
  if (rules.kickOff && rules.level != Easy) return result;
  const std::vector<Candidate> list = candidates(rules.level, pitch);
  const bool haveShapes = mShapes != nullptr && mShapes->shapeCount() > 0;
  const bool onReplicas = haveShapes && (mThreads > 0 || live == nullptr);
  std::vector<Outcome> outcomes;
  if (onReplicas) outcomes = runReplicaTrials(list, pitch, dt, rules.lookForScore);
  for (size_t i = 0; i < list.size(); ++i) {
    if (result.indexScore > 0) break;
    if (!onReplicas && live == nullptr) break;
    const Outcome outcome = onReplicas ? outcomes[i] : runTrial(*live, list[i], dt, rules.lookForScore, pitch);
    fileTrial(rules, list[i], outcome, pitch, &result);
  }
  if (rules.level == Easy && result.indexScore == 0) {
    // No goal found: a random side 2 disc (5 included) shot at the ball.
    Candidate c;
    c.disc = static_cast<int>(lrand48() % MatchPitch::kDiscsPerSide) + kFirstDisc;
    c.from = pitch.discs[c.disc];
    c.aim = aimEasy(pitch);
    result.hasLast = true;
    result.last = c;
    if (launchVelocity(c.from, c.aim, &c.velocity)) {
      result.indexNear = c.disc;
      result.forceNear = c.velocity;
      result.last = c;
    }
  }
  return result;
}
