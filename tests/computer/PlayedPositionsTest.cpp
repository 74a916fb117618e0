// On the positions of played matches, a search spread over helper threads chooses exactly what
// its trials one after another choose, at every level and rule, on pools of every size.
// (Not labelled threaded: it takes half a minute under ThreadSanitizer, where
// ComputerSearchThreads covers the pool.)
// Runs long
#include <gtest/gtest.h>

#include <stdlib.h>

#include <vector>

#include "computer/SearchScenarios.h"
#include "match/ComputerSearch.h"
#include "match/SearchPool.h"

namespace {

using Pitch = ComputerSearch::Pitch;
using Rules = ComputerSearch::Rules;
constexpr float kDt = scenarios::kSearchDt;

TEST(PlayedPositions, TheChoiceIsTheSequentialOneOnPoolsOfEverySize) {
  const std::vector<Pitch> pitches = scenarios::readPositions(scenarios::playedPositionsFile());
  ASSERT_GE(pitches.size(), 300u) << scenarios::playedPositionsFile();
  const Rules rules[] = {Rules::quickMatch(Hard, false),   Rules::quickMatch(Normal, true),
                         Rules::quickMatch(Easy, false),   Rules::quickMatch(Normal, false),
                         Rules::league(true),              Rules::championship(Hard, false)};
  // Pools of a few sizes, whatever the machine has; the shared one is the game's.
  SearchPool two(2), three(3), eight(8);
  SearchPool* pools[] = {&two, &three, &eight, &SearchPool::shared()};
  int scored = 0, fallbacks = 0;
  for (size_t p = 0; p < pitches.size(); ++p) {
    const Rules& r = rules[p % 6];
    SearchPool* pool = pools[p / 6 % 4];
    // The reference: every trial one after another, each on a fresh replica.
    ComputerSearch::ReplicaWorld replica(scenarios::shapes(), pitches[p]);
    srand48(static_cast<long>(p));
    const auto sequential = scenarios::sequentialSearch().search(r, pitches[p], kDt, &replica);
    ComputerSearch pooled(&scenarios::shapes());
    pooled.setPool(pool);
    pooled.setThreads(pool->threads());
    srand48(static_cast<long>(p));
    const auto spread = pooled.search(r, pitches[p], kDt, nullptr);
    scored += sequential.indexScore > 0;
    fallbacks += r.level == Easy && sequential.indexScore == 0;
    EXPECT_TRUE(scenarios::sameChoice(sequential, spread))
        << "played position " << p << " (" << scenarios::positionLine(pitches[p]) << "), level " << r.level
        << ", goals looked for " << r.lookForScore << ", " << pool->threads() << " threads"
        << "\n one after another: " << scenarios::describe(sequential)
        << "\n on the pool:       " << scenarios::describe(spread);
  }
  // Both ways a search ends must be among them: at a goal, and Easy's random fallback.
  EXPECT_GT(scored, 10);
  EXPECT_GT(fallbacks, 10);
}

}  // namespace
