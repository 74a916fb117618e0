// The computer's search on replica worlds: which launches each level tries, when it stops,
// how trials are filed, and that spreading trials over threads changes no choice.
// Labels: threaded
// Runs long
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "computer/SearchScenarios.h"
#include "match/ComputerSearch.h"
#include "match/SearchPool.h"

namespace {

using Pitch = ComputerSearch::Pitch;
using Rules = ComputerSearch::Rules;

// A trial world that notes every launch and runs it on a replica, trials one after another.
class RecordingWorld : public ComputerSearch::TrialWorld {
 public:
  // The replica starts from the same pitch that the test hands to search, so the recorded trials
  // run on the position being searched.
  explicit RecordingWorld(const Pitch& pitch) : mReplica(scenarios::shapes(), pitch) {}
  void resetTrialWorld() override { mReplica.resetTrialWorld(); }
  // The velocity is noted exactly as the search passes it, before the replica moves anything, so
  // tests can compare it with the chosen force for equality.
  void launchTrialDisc(int disc, b2Vec2 velocity) override {
    mLaunches.push_back({disc, velocity});
    mReplica.launchTrialDisc(disc, velocity);
  }
  void stepTrialWorld(float dt) override { mReplica.stepTrialWorld(dt); }
  float trialBallX() const override { return mReplica.trialBallX(); }

  struct Launch {
    int disc;
    b2Vec2 velocity;
  };
  // One entry for each launch in the order made, so the last one belongs to the trial that ended
  // the search.
  std::vector<Launch> mLaunches;

 private:
  ComputerSearch::ReplicaWorld mReplica;
};

constexpr float kDt = scenarios::kSearchDt;
using scenarios::sequentialSearch;

// Dividing a zero direction by its length would give NaN, which slips through many comparisons, so
// both components are tested directly.
bool isFinite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

TEST(ComputerSearchCandidates, EasyTriesDiscsSixToNineAtTheBallAndNeverDiscFive) {
  for (const scenarios::Scenario& s : scenarios::typical()) {
    const auto list = ComputerSearch::candidates(Easy, s.pitch);
    ASSERT_EQ(4u, list.size()) << s.name;
    for (size_t k = 0; k < list.size(); ++k) {
      // Easy makes one launch per disc, in disc order: entry 0 is disc 6 and entry 3 is disc 9.
      EXPECT_EQ(static_cast<int>(k) + 6, list[k].disc) << s.name;
      EXPECT_EQ(s.pitch.ball.x, list[k].aim.x) << s.name;
      EXPECT_EQ(s.pitch.ball.y, list[k].aim.y) << s.name;
      // The length is recomputed from two rounded components, so it is compared within float
      // tolerance, whereas the aim must match exactly.
      EXPECT_FLOAT_EQ(ComputerSearch::kLaunchSpeed, list[k].velocity.Length()) << s.name;
    }
  }
}

TEST(ComputerSearchCandidates, HardWalksTheOffsetAcrossTheBallDiscByDisc) {
  const Pitch pitch = scenarios::kickOff();
  const auto list = ComputerSearch::candidates(Hard, pitch);
  // The distance between the two centres when ball and disc just touch, which is the furthest
  // offset from the ball's centre at which a disc can still meet it.
  const float range = pitch.ballHeight / 2 + pitch.discHeight / 2;  // 56
  int perDisc[10] = {};
  for (const auto& c : list) perDisc[c.disc] += 1;
  // Disc 5 starts one step in; 6..9 start at offset 0. The float walk decides the last step.
  EXPECT_EQ(0, perDisc[4]);
  // Starting one step earlier gives discs 6 to 9 one launch more than disc 5. With 18 for disc 5
  // they have 19 each, 94 in all.
  for (int disc = 6; disc <= 9; ++disc) EXPECT_EQ(perDisc[5] + 1, perDisc[disc]) << "disc " << disc;
  // The offset grows by repeated float addition, so rounding may admit or drop the last step. Both
  // counts are accepted.
  EXPECT_GE(perDisc[5], 18);
  EXPECT_LE(perDisc[5], 19);
  // Disc 6 (960, 460) is more beside the ball than above it: aims below the ball, rising.
  const ComputerSearch::Candidate& first6 = list[static_cast<size_t>(perDisc[5])];
  // Disc 5's launches come first, so their number is also the index of disc 6's first one: with 18
  // of them, entry 18.
  EXPECT_EQ(6, first6.disc);
  EXPECT_FLOAT_EQ(600.0f, first6.aim.x);
  // Offset 0 lies at the lower edge of the range: 320 - 56 gives an aim at y 264, with x staying
  // on the ball's 600.
  EXPECT_FLOAT_EQ(320.0f - range, first6.aim.y);
  for (size_t k = 1; k < list.size(); ++k) {
    // Discs may repeat but not go back. The order matters because the first scoring trial ends the
    // search, so it decides which goal is chosen.
    EXPECT_LE(list[k - 1].disc, list[k].disc) << "trial " << k;
  }
  // Normal tries exactly Hard's launches.
  const auto normal = ComputerSearch::candidates(Normal, pitch);
  ASSERT_EQ(list.size(), normal.size());
  for (size_t k = 0; k < list.size(); ++k) {
    // Equality of the floats is intended: both levels must make the very same launches, not merely
    // similar ones.
    EXPECT_EQ(list[k].disc, normal[k].disc) << "trial " << k;
    EXPECT_EQ(list[k].velocity.x, normal[k].velocity.x) << "trial " << k;
    EXPECT_EQ(list[k].velocity.y, normal[k].velocity.y) << "trial " << k;
  }
}

TEST(ComputerSearchCandidates, AnAimOnTheDiscsOwnCentreIsLeftOut) {
  Pitch pitch = scenarios::midfield();
  pitch.discs[7] = pitch.ball;  // the disc stands on the point Easy aims at
  const auto list = ComputerSearch::candidates(Easy, pitch);
  // One of Easy's four candidates is dropped rather than replaced, so discs 6, 8 and 9 remain.
  ASSERT_EQ(3u, list.size());
  for (const auto& c : list) {
    EXPECT_NE(7, c.disc);
    EXPECT_TRUE(isFinite(c.velocity));
  }
  // Recognisable values show that launchVelocity writes nothing to its output when it returns
  // false. A caller has to check the result before using the velocity.
  b2Vec2 untouched(1.0f, 2.0f);
  EXPECT_FALSE(ComputerSearch::launchVelocity(b2Vec2(5, 5), b2Vec2(5, 5), &untouched));
  EXPECT_EQ(1.0f, untouched.x);
  EXPECT_EQ(2.0f, untouched.y);
}

TEST(ComputerSearchTrials, EasyNeverLaunchesDiscFiveInItsTrials) {
  std::vector<Pitch> pitches;
  for (const auto& s : scenarios::typical()) pitches.push_back(s.pitch);
  // Ten seeded positions are added to the hand-made ones, so the rule is not tested on tidy
  // layouts alone, and a failure can be repeated from its seed.
  for (uint32_t seed = 1; seed <= 10; ++seed) pitches.push_back(scenarios::randomPitch(seed));
  for (size_t p = 0; p < pitches.size(); ++p) {
    RecordingWorld world(pitches[p]);
    sequentialSearch().search(Rules::quickMatch(Easy, false), pitches[p], kDt, &world);
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(world.mLaunches.empty()) << "position " << p;
    for (const auto& launch : world.mLaunches) {
      EXPECT_GE(launch.disc, 6) << "position " << p;
      EXPECT_LE(launch.disc, 9) << "position " << p;
    }
  }
}

TEST(ComputerSearchTrials, TheFirstScoringTrialEndsTheSearchAndIsTheChoice) {
  const Pitch pitch = scenarios::ballNearLeftGoal();
  for (Level level : {Easy, Normal, Hard}) {
    RecordingWorld world(pitch);
    const auto result = sequentialSearch().search(Rules::quickMatch(level, false), pitch, kDt, &world);
    const auto list = ComputerSearch::candidates(level, pitch);
    // The index is the number of the chosen disc, and 0 means no choice of that kind. This works
    // because the computer's discs here start at 5.
    ASSERT_GT(result.indexScore, 0) << "level " << level << ": " << scenarios::describe(result);
    // Each counted trial makes one launch, so a trial counted but not run, or run but not counted,
    // shows up here.
    ASSERT_EQ(static_cast<size_t>(result.trials), world.mLaunches.size()) << "level " << level;
    // The position has to offer a goal before the last candidate. Otherwise a search that stops
    // and one that goes on would make the same number of launches.
    EXPECT_LT(world.mLaunches.size(), list.size()) << "level " << level << ": trials went on after the goal";
    const auto& last = world.mLaunches.back();
    EXPECT_EQ(result.indexScore, last.disc) << "level " << level;
    // Exact equality: the force returned must be the one that scored in the trial, since a
    // slightly different launch could end elsewhere.
    EXPECT_EQ(result.forceScore.x, last.velocity.x) << "level " << level;
    EXPECT_EQ(result.forceScore.y, last.velocity.y) << "level " << level;
  }
}

TEST(ComputerSearchTrials, NormalSkippingGoalsNeverRecordsAScoringTrial) {
  const Pitch pitch = scenarios::ballNearLeftGoal();
  // A control search with goals looked for. Without it, the zero expected below could simply mean
  // that this position has no goal to find.
  const auto looking = sequentialSearch().search(Rules::quickMatch(Normal, false), pitch, kDt, nullptr);
  ASSERT_GT(looking.indexScore, 0) << "the position must offer a goal: " << scenarios::describe(looking);
  RecordingWorld world(pitch);
  // The flag set to true makes Normal ignore goals, so no trial can end the search early and the
  // whole candidate list has to be launched.
  const auto skipping = sequentialSearch().search(Rules::quickMatch(Normal, true), pitch, kDt, &world);
  EXPECT_EQ(0, skipping.indexScore) << scenarios::describe(skipping);
  EXPECT_EQ(ComputerSearch::candidates(Normal, pitch).size(), world.mLaunches.size())
      << "without goals looked for every trial is made";
}

TEST(ComputerSearchTrials, ABallThatStaysBehindTheLineFilesNoKind) {
  // The ball deep in side 1's goal: no trial gets it out, and goals are not looked for.
  Pitch pitch = scenarios::midfield();
  // At x 95 the ball is below the quick match's limit of 130, up to which a final position is
  // filed under no kind.
  pitch.ball = b2Vec2(95.0f, 330.0f);
  const auto result = sequentialSearch().search(Rules::quickMatch(Normal, true), pitch, kDt, nullptr);
  // No index is negative, so a sum of 0 means that all four are 0.
  EXPECT_EQ(0, result.indexScore + result.indexNear + result.indexMiddle + result.indexFar)
      << scenarios::describe(result);
  // Shows that the empty result comes from trials that were run and filed nowhere, not from a
  // search that made none.
  EXPECT_GT(result.trials, 0);
}

TEST(ComputerSearchTrials, EasysRandomFallbackSkipsADiscStandingOnTheBall) {
  Pitch pitch = scenarios::midfield();
  pitch.discs[7] = pitch.ball;
  // Find a seed whose first draw makes the fallback pick disc 7.
  long seed = 1;
  // The fallback draws a disc from 5 to 9 as the remainder by 5 plus 5, so a remainder of 2 gives
  // disc 7. Searching for the seed avoids relying on one particular number.
  for (;; ++seed) {
    srand48(seed);
    if (lrand48() % 5 + 5 == 7) break;
  }
  // The loop has used up the first draw of this seed. Seeding again hands that same draw to the
  // search.
  srand48(seed);
  RecordingWorld world(pitch);
  const auto result = sequentialSearch().search(Rules::quickMatch(Easy, false), pitch, kDt, &world);
  // A scoring trial would end the search before the fallback, and the check on disc 7 would then
  // say nothing.
  ASSERT_EQ(0, result.indexScore) << "the check needs a turn without a goal";
  EXPECT_EQ(0, result.indexNear) << "disc 7 has no direction to the ball";
  for (const auto& launch : world.mLaunches) {
    EXPECT_NE(7, launch.disc);
    EXPECT_TRUE(isFinite(launch.velocity));
  }
}

TEST(ComputerSearchSorting, TheBandsOfEachMatchFileTheBallsFinalCentre) {
  struct Case {
    const char* match;
    ComputerSearch::Bands bands;
    float x;
    ComputerSearch::Kind kind;
  };
  using CS = ComputerSearch;
  // The values sit on both sides of each edge. In the quick match 130 is still no kind, 299.5 is
  // near, 300 is already middle and 700 is far, while 1070 is the last far value before an own
  // goal. The league and the championship have no near band: middle starts at 200 and 230, far at
  // 400 and 450. Halves are exact in a float, so no rounding blurs an edge.
  const Case cases[] = {
      {"quick", CS::kQuickMatchBands, 129.0f, CS::KindNone},   {"quick", CS::kQuickMatchBands, 130.0f, CS::KindNone},
      {"quick", CS::kQuickMatchBands, 131.0f, CS::KindNear},   {"quick", CS::kQuickMatchBands, 299.5f, CS::KindNear},
      {"quick", CS::kQuickMatchBands, 300.0f, CS::KindMiddle}, {"quick", CS::kQuickMatchBands, 699.5f, CS::KindMiddle},
      {"quick", CS::kQuickMatchBands, 700.0f, CS::KindFar},    {"quick", CS::kQuickMatchBands, 1070.0f, CS::KindFar},
      {"quick", CS::kQuickMatchBands, 1070.5f, CS::KindOwnGoal},
      {"league", CS::kLeagueBands, 150.0f, CS::KindNone},      {"league", CS::kLeagueBands, 200.0f, CS::KindMiddle},
      {"league", CS::kLeagueBands, 399.5f, CS::KindMiddle},    {"league", CS::kLeagueBands, 400.0f, CS::KindFar},
      {"championship", CS::kChampionshipBands, 229.0f, CS::KindNone},
      {"championship", CS::kChampionshipBands, 230.0f, CS::KindMiddle},
      {"championship", CS::kChampionshipBands, 449.0f, CS::KindMiddle},
      {"championship", CS::kChampionshipBands, 450.0f, CS::KindFar},
  };
  // A default pitch is enough here, because sortTrial receives the ball's final x as a separate
  // argument.
  const Pitch pitch;
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, ComputerSearch::sortTrial(c.x, c.bands, pitch)) << c.match << " match, ball at x " << c.x;
  }
}

TEST(ComputerSearchRules, EachMatchLooksForGoalsAndSortsAsItsRulesSay) {
  struct Case {
    const char* what;
    Rules rules;
    Level level;
    bool look;
    float middleFrom;
    bool hasNear;
  };
  // The second argument of the two factories works in opposite directions: for quickMatch true
  // makes Normal skip goals and leaves Easy and Hard looking, while for championship true means
  // that goals are looked for. The final also sorts with a near band and a middle from 300, unlike
  // the other championship row.
  const Case cases[] = {
      {"quick easy", Rules::quickMatch(Easy, true), Easy, true, 300, true},
      {"quick normal, a < 5", Rules::quickMatch(Normal, true), Normal, false, 300, true},
      {"quick normal, a >= 5", Rules::quickMatch(Normal, false), Normal, true, 300, true},
      {"quick hard", Rules::quickMatch(Hard, true), Hard, true, 300, true},
      {"league, no chance", Rules::league(false), Normal, false, 200, false},
      {"league, chance", Rules::league(true), Normal, true, 200, false},
      {"championship normal", Rules::championship(Normal, true), Normal, true, 230, false},
      {"championship final", Rules::championship(Hard, false), Hard, false, 300, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.level, c.rules.level) << c.what;
    EXPECT_EQ(c.look, c.rules.lookForScore) << c.what;
    EXPECT_EQ(c.middleFrom, c.rules.bands.middleFrom) << c.what;
    EXPECT_EQ(c.hasNear, c.rules.bands.hasNear) << c.what;
  }
}

TEST(ComputerSearchThreads, SpreadingTheTrialsOverThreadsChangesNoChoice) {
  std::vector<Pitch> pitches;
  for (const auto& s : scenarios::typical()) pitches.push_back(s.pitch);
  for (uint32_t seed = 100; seed < 136; ++seed) pitches.push_back(scenarios::randomPitch(seed));
  // The mix includes Easy, which may draw a random fallback, rules that stop at a goal, and a
  // Normal that makes every trial, so each way of ending a search is spread over threads.
  const Rules rules[] = {Rules::quickMatch(Easy, false), Rules::quickMatch(Normal, true),
                         Rules::quickMatch(Normal, false), Rules::quickMatch(Hard, false),
                         Rules::league(true), Rules::championship(Normal, true)};
  ComputerSearch one(&scenarios::shapes());
  one.setThreads(1);
  // Declared before the search that uses it, so it is destroyed after that search.
  SearchPool eight(8);  // eight threads whatever the machine
  ComputerSearch many(&scenarios::shapes());
  many.setPool(&eight);
  many.setThreads(8);
  int scored = 0;
  for (size_t p = 0; p < pitches.size(); ++p) {
    for (const Rules& r : rules) {
      // Easy's fallback draws from the process-wide generator. Both searches need the same seed,
      // or they could differ for a reason that has nothing to do with threads.
      srand48(7);
      const auto a = one.search(r, pitches[p], kDt, nullptr);
      srand48(7);
      const auto b = many.search(r, pitches[p], kDt, nullptr);
      // The comparison adds 1 for a search that found a goal and 0 otherwise.
      scored += a.indexScore > 0;
      EXPECT_TRUE(scenarios::sameChoice(a, b)) << "position " << p << ", level " << r.level << ", goals looked for "
                                               << r.lookForScore << "\n one thread:    " << scenarios::describe(a)
                                               << "\n eight threads: " << scenarios::describe(b);
    }
  }
  // Stopping at the first goal is part of what is compared, so some searches must stop early.
  EXPECT_GT(scored, 5);
}

TEST(ComputerSearchThreads, ASearchNeverWaitsForHelpersTheSystemHasStopped) {
  // Every helper of the pool is held inside an earlier run, as if the system had stopped it in
  // the middle of a trial: the search must finish on its caller alone, with the same choice.
  SearchPool pool(4);
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
  std::atomic<int> held{0};
  // Worker 0 is the calling thread and workers 1 to 3 are the helpers. run has to return once the
  // caller's part is done, although the helpers are still inside: they are released only further
  // down, by this same thread.
  pool.run(4, [&](int worker) {
    if (worker == 0) {
      // The caller goes on once the helpers are all in.
      for (int i = 0; i < 5000 && held.load() < 3; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      // The wait before this is bounded at 5000 sleeps of a millisecond, so helpers that do not
      // start make the count below fail instead of hanging the test.
      return;
    }
    // Counted before the wait begins, since the caller watches this number to know that a helper
    // is occupied.
    held += 1;
    std::unique_lock<std::mutex> lock(mutex);
    // The condition is checked again after each wake-up, so a spurious one does not free the
    // helper, and a release that came before the wait is not missed.
    released.wait(lock, [&]() { return release; });
  });
  EXPECT_EQ(3, held.load());  // (the pool is joined at the end: no early return before the release)
  ComputerSearch stuck(&scenarios::shapes());
  stuck.setPool(&pool);
  stuck.setThreads(4);
  ComputerSearch one(&scenarios::shapes());
  one.setThreads(1);
  for (const auto& s : scenarios::typical()) {
    // Hard can stop at a goal, while this Normal makes every trial, so the caller alone must
    // manage both a short search and a full one.
    for (const Rules& r : {Rules::quickMatch(Hard, false), Rules::quickMatch(Normal, true)}) {
      const auto expected = one.search(r, s.pitch, kDt, nullptr);
      // All three helpers are still blocked here. If the search waited for one of them, this call
      // would not return.
      const auto got = stuck.search(r, s.pitch, kDt, nullptr);
      EXPECT_TRUE(scenarios::sameChoice(expected, got)) << s.name << ", level " << r.level << "\n expected: "
                                                        << scenarios::describe(expected)
                                                        << "\n got:      " << scenarios::describe(got);
    }
  }
  {
    // The flag changes under the helpers' mutex. Otherwise a helper could find it false, miss the
    // notification and then sleep on.
    std::lock_guard<std::mutex> lock(mutex);
    release = true;
  }
  released.notify_all();
}

TEST(ComputerSearchRules, AtAKickOffOnlyEasyMakesTrials) {
  const Pitch pitch = scenarios::kickOff();
  for (Level level : {Easy, Normal, Hard}) {
    Rules rules = Rules::quickMatch(level, false);
    // The factory has no argument for a kick-off, so the flag is set on a copy made for each
    // level.
    rules.kickOff = true;
    RecordingWorld world(pitch);
    srand48(11);
    const auto result = sequentialSearch().search(rules, pitch, kDt, &world);
    // The first value left in the generator after the search. It reveals how many draws the search
    // made without looking inside it.
    const long nextDraw = lrand48();
    srand48(11);
    if (level == Easy) {
      // Its four trials and then, with no goal, its fallback's draw, as without the flag.
      EXPECT_EQ(4u, world.mLaunches.size());
      // A goal would end the search without the fallback's draw, and the replay below would then
      // be one draw out.
      ASSERT_EQ(0, result.indexScore);
      // Replays the fallback's single draw. For Easy the final check therefore compares the second
      // number of the seed, and for Normal and Hard the first.
      lrand48();
    } else {
      EXPECT_TRUE(world.mLaunches.empty()) << "level " << level;
      EXPECT_EQ(0, result.trials) << "level " << level;
    }
    EXPECT_EQ(lrand48(), nextDraw) << "level " << level << ": the search drew another number of times";
  }
}

TEST(ComputerSearchReplica, ABodyOnTheSavedPositionStartsEveryTrialAfresh) {
  const Pitch pitch = scenarios::midfield();
  ComputerSearch::ReplicaWorld world(scenarios::shapes(), pitch);
  const auto list = ComputerSearch::candidates(Hard, pitch);
  // The same trial twice, with another trial in between, ends on the same float.
  const auto first = ComputerSearch::runTrial(world, list[30], kDt, true, pitch);
  // A different launch in between leaves the bodies elsewhere and moving. Anything the reset
  // failed to restore could then change the repeated trial.
  ComputerSearch::runTrial(world, list[60], kDt, true, pitch);
  const auto again = ComputerSearch::runTrial(world, list[30], kDt, true, pitch);
  // Equality to the last bit is required: the ball's final x is compared with band edges, so even
  // a tiny drift could file the same launch differently.
  EXPECT_EQ(first.ballX, again.ballX);
  EXPECT_EQ(first.steps, again.steps);
  // The last trial left the bodies where they ended, so the replica is reset before its starting
  // state is inspected.
  world.resetTrialWorld();
  for (int i = 0; i < 10; ++i) {
    // Bodies use the pitch's coordinates divided by 32, so x 960 becomes 30. Dividing by a power
    // of two is exact in a float, which allows a comparison without tolerance.
    EXPECT_EQ(pitch.discs[i].x / 32.0f, world.disc(i)->GetPosition().x) << "disc " << i;
    EXPECT_EQ(pitch.discs[i].y / 32.0f, world.disc(i)->GetPosition().y) << "disc " << i;
    EXPECT_EQ(0.0f, world.disc(i)->GetLinearVelocity().Length()) << "disc " << i;
  }
}

// A static the pool's jobs use, as the physics' default callbacks are: built before main, gone
// at exit. Once armed its end takes a while, so a helper still in a job sees it gone.
struct ExitSentinel {
  std::atomic<bool> alive{true};
  std::atomic<bool> armed{false};
  ~ExitSentinel() {
    alive = false;
    if (armed) std::this_thread::sleep_for(std::chrono::milliseconds(600));
  }
} gExitSentinel;

TEST(ComputerSearchThreads, AtExitAHelperStillInAJobFinishesItBeforeTheStaticsAreGone) {
  if (SearchPool::shared().threads() < 2) GTEST_SKIP() << "one CPU: the pool has no helper";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The search returns on its caller while a helper still plays a trial it started (the caller
  // found it done elsewhere); then the game ends. The helper must not step on a world whose
  // statics exit has destroyed: exit waits for it.
  EXPECT_EXIT(
      {
        gExitSentinel.armed = true;
        std::atomic<bool> started{false};
        SearchPool::shared().run(2, [&started](int worker) {
          if (worker == 0) {
            for (int i = 0; i < 2000 && !started; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
          }
          started = true;
          std::this_thread::sleep_for(std::chrono::milliseconds(200));
          if (!gExitSentinel.alive) _exit(3);
        });
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

