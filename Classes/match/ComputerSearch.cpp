// The computer's search for side 2's shot.
//
// Index of this file
//   rules        what each kind of match asks of the search
//   the replica  a world of its own that a worker thread tries shots on
//   candidates   the launches a level tries, in order
//   trials       one launch stepped until the ball's fate is known
//   the search   the candidates tried (on replicas or the live pitch) and sorted
//   passing over the best choices   a level's choices in order, for a position that comes back
//   the expert   its turn handed to ExpertSearch and its choice filed as the screens keep it
#include "match/ComputerSearch.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>

#include "engine/ShapeCache.h"
#include "match/ExpertSearch.h"
#include "match/SearchPool.h"

namespace {

// Tags carried by replica bodies, the same numbers the match's sprites carry.
constexpr uintptr_t kTagNone = 0;
constexpr uintptr_t kTagGoalLeft = MatchPhysics::kTagGoalLeft;
constexpr uintptr_t kTagGoalRight = MatchPhysics::kTagGoalRight;
constexpr uintptr_t kTagBall = MatchPhysics::kTagBall;
constexpr uintptr_t kTagDisc = MatchPhysics::kTagDisc;
constexpr float kCanvasWidth = 1200.0f;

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

void ComputerSearch::primeReplicas() {
  // Box2D fills its table of contact kinds lazily at the first contact it ever makes; two
  // replicas doing that at once would race, so one contact is made here before any thread runs.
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

b2Vec2 ComputerSearch::mirroredPoint(b2Vec2 point) { return b2Vec2(kCanvasWidth - point.x, point.y); }

ComputerSearch::Pitch ComputerSearch::mirrored(const Pitch& pitch) {
  Pitch m = pitch;
  for (int i = 0; i < MatchPitch::kDiscCount; ++i) {
    m.discs[i] = mirroredPoint(pitch.discs[(i + MatchPitch::kDiscsPerSide) % MatchPitch::kDiscCount]);
  }
  m.ball = mirroredPoint(pitch.ball);
  m.goalLeftX = kCanvasWidth - pitch.goalRightX;
  m.goalRightX = kCanvasWidth - pitch.goalLeftX;
  return m;
}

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
    recordKind(candidate, KindScore, result);
    return;
  }
  if (rules.level == Easy || outcome.ownGoal) return;
  const Kind kind = sortTrial(outcome.ballX, rules.bands, pitch);
  if (kind == KindOwnGoal) result->indexOwnGoal = candidate.disc;
  recordKind(candidate, kind, result);
}

void ComputerSearch::recordKind(const Candidate& candidate, Kind kind, Result* result) {
  int* index = nullptr;
  b2Vec2* force = nullptr;
  switch (kind) {
    case KindScore:
      index = &result->indexScore;
      force = &result->forceScore;
      break;
    case KindNear:
      index = &result->indexNear;
      force = &result->forceNear;
      break;
    case KindMiddle:
      index = &result->indexMiddle;
      force = &result->forceMiddle;
      break;
    case KindFar:
      index = &result->indexFar;
      force = &result->forceFar;
      break;
    case KindNone:
    case KindOwnGoal:
      return;
  }
  *index = candidate.disc;
  *force = candidate.velocity;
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
             float step, bool score, bool stop)
      : shapes(shapeCache),
        pitch(where),
        list(trials),
        dt(step),
        lookForScore(score),
        stopAtGoal(stop),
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
      if (outcome.scored && stopAtGoal) {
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
  const bool stopAtGoal;  // trials after the first goal are not needed
  const int count;
  std::vector<Outcome> outcomes;  // outcomes[i] is written once, before done[i] is set
  std::unique_ptr<std::atomic<bool>[]> claimed;  // the outcome of trial i is being filed
  std::unique_ptr<std::atomic<bool>[]> done;     // the outcome of trial i is filed
  std::atomic<int> next{0};
  std::atomic<int> firstScore;  // the first trial that scored; count: none yet
};

std::vector<ComputerSearch::Outcome> ComputerSearch::runReplicaTrials(const std::vector<Candidate>& list,
                                                                      const Pitch& pitch, float dt,
                                                                      bool lookForScore, bool stopAtGoal) const {
  primeReplicas();
  // Trials after the first that scores are never read: workers stop taking them and cut
  // short the ones under way. Every trial up to that one runs to its end.
  auto batch = std::make_shared<TrialBatch>(*mShapes, pitch, list, dt, lookForScore, stopAtGoal);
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
  if (rules.level == Expert) return searchExpert(rules, pitch, dt, live);
  Result result;
  // At a kick-off only Easy's trials can change anything (whether its fallback draws).
  if (rules.kickOff && rules.level != Easy) return result;
  if (rules.avoid > 0) return searchAvoiding(rules, pitch, dt, live);
  const std::vector<Candidate> list = candidates(rules.level, pitch);
  const bool haveShapes = mShapes != nullptr && mShapes->shapeCount() > 0;
  const bool onReplicas = haveShapes && (mThreads > 0 || live == nullptr);
  std::vector<Outcome> outcomes;
  if (onReplicas) outcomes = runReplicaTrials(list, pitch, dt, rules.lookForScore, true);
  for (size_t i = 0; i < list.size(); ++i) {
    if (result.indexScore > 0) break;
    if (!onReplicas && live == nullptr) break;
    const Outcome outcome = onReplicas ? outcomes[i] : runTrial(*live, list[i], dt, rules.lookForScore, pitch);
    fileTrial(rules, list[i], outcome, pitch, &result);
  }
  if (rules.level == Easy && result.indexScore == 0) easyFallback(pitch, &result);
  return result;
}

void ComputerSearch::easyFallback(const Pitch& pitch, Result* result) {
  // No goal found: a random side 2 disc (5 included) shot at the ball.
  Candidate c;
  c.disc = static_cast<int>(lrand48() % MatchPitch::kDiscsPerSide) + kFirstDisc;
  c.from = pitch.discs[c.disc];
  c.aim = aimEasy(pitch);
  result->hasLast = true;
  result->last = c;
  if (launchVelocity(c.from, c.aim, &c.velocity)) {
    result->indexNear = c.disc;
    result->forceNear = c.velocity;
    result->last = c;
  }
}

// --- passing over the best choices -----------------------------------------------------------

bool ComputerSearch::allOutcomes(const Rules& rules, const std::vector<Candidate>& list, const Pitch& pitch,
                                 float dt, TrialWorld* live, std::vector<Outcome>* outcomes) const {
  const bool haveShapes = mShapes != nullptr && mShapes->shapeCount() > 0;
  if (haveShapes && (mThreads > 0 || live == nullptr)) {
    *outcomes = runReplicaTrials(list, pitch, dt, rules.lookForScore, false);
    return true;
  }
  if (live == nullptr) return false;
  outcomes->clear();
  for (const Candidate& c : list) outcomes->push_back(runTrial(*live, c, dt, rules.lookForScore, pitch));
  return true;
}

void ComputerSearch::fileChoice(const Candidate& candidate, Kind kind, Result* result) {
  result->indexScore = result->indexNear = result->indexMiddle = result->indexFar = 0;
  result->hasLast = true;
  result->last = candidate;
  recordKind(candidate, kind == KindNone || kind == KindOwnGoal ? KindFar : kind, result);
}

std::vector<ComputerSearch::Choice> ComputerSearch::choices(const Rules& rules, const Pitch& pitch, float dt,
                                                            TrialWorld* live) const {
  std::vector<Choice> order;
  const std::vector<Candidate> list = candidates(rules.level, pitch);
  std::vector<Outcome> outcomes;
  if (!allOutcomes(rules, list, pitch, dt, live, &outcomes)) return order;
  for (size_t i = 0; i < list.size(); ++i) {
    if (outcomes[i].scored) order.push_back({list[i], KindScore, false});
  }
  if (rules.level == Easy) {
    // Easy's own launches all go at the ball's centre, which only pens a ball in a corner
    // further in: past them come the expert's, best first.
    order.push_back({Candidate(), KindNear, true});
    if (mShapes == nullptr || mShapes->shapeCount() == 0) return order;
    const ExpertSearch expert(*mShapes, mPool ? *mPool : SearchPool::shared(), std::max(1, mThreads));
    for (const ExpertSearch::Ranked& r : expert.rank(pitch, dt, false)) {
      order.push_back({r.candidate, expertKind(r.ending.intoLeftGoal, r.ending.after.ball.x, pitch), false});
    }
    return order;
  }
  for (Kind kind : {KindNear, KindMiddle, KindFar}) {
    for (size_t i = list.size(); i-- > 0;) {
      const Outcome& o = outcomes[i];
      if (o.scored || o.ownGoal || sortTrial(o.ballX, rules.bands, pitch) != kind) continue;
      order.push_back({list[i], kind, false});
    }
  }
  return order;
}

ComputerSearch::Result ComputerSearch::searchAvoiding(const Rules& rules, const Pitch& pitch, float dt,
                                                      TrialWorld* live) const {
  Result result;
  const std::vector<Choice> order = choices(rules, pitch, dt, live);
  result.trials = static_cast<int>(candidates(rules.level, pitch).size());
  if (order.empty()) return result;
  const Choice& pick = order[static_cast<size_t>(rules.avoid) % order.size()];
  if (pick.easyFallback) {
    easyFallback(pitch, &result);
  } else {
    fileChoice(pick.launch, pick.kind, &result);
  }
  return result;
}

// --- the expert ------------------------------------------------------------------------------

ComputerSearch::Result ComputerSearch::searchExpert(const Rules& rules, const Pitch& pitch, float dt,
                                                    TrialWorld* live) const {
  if (mShapes == nullptr || mShapes->shapeCount() == 0) {
    // No replicas to play launches to their end on: Hard's search in the live world.
    Rules hard = rules;
    hard.level = Hard;
    return search(hard, pitch, dt, live);
  }
  const ExpertSearch expert(*mShapes, mPool ? *mPool : SearchPool::shared(), std::max(1, mThreads));
  const std::vector<ExpertSearch::Ranked> ranked = expert.rank(pitch, dt, rules.kickOff);
  Result result;
  result.trials = static_cast<int>(ranked.size());
  if (ranked.empty()) return result;
  size_t choice = static_cast<size_t>(rules.avoid) % ranked.size();
  if (rules.kickOff) {
    // A kick-off always starts from the same position: one of the best few, by the match's draw.
    size_t safe = 0;
    while (safe < ranked.size() && safe < static_cast<size_t>(ExpertSearch::kKickOffChoices) && ranked[safe].safe()) {
      ++safe;
    }
    choice = static_cast<size_t>(lrand48()) % std::max<size_t>(1, safe);
  }
  const ExpertSearch::Ranked& pick = ranked[choice];
  const Kind kind = expertKind(pick.ending.intoLeftGoal, pick.ending.after.ball.x, pitch);
  fileChoice(pick.candidate, rules.kickOff ? KindMiddle : kind, &result);
  return result;
}

ComputerSearch::Kind ComputerSearch::expertKind(bool scores, float ballX, const Pitch& pitch) {
  return scores ? KindScore : sortTrial(ballX, kQuickMatchBands, pitch);
}
