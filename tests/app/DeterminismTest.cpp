// The same seed and script give the same match, seen and heard: copies of the real binary run
// side by side (so they compete for the machine), every copy's audio lines and the hash of every
// body's position at every step must agree, and where the table keeps the match's expected hash
// every copy must end on it, so a change that moves every copy the same way fails too. (How to
// renew a stored hash when the physics changes on purpose: the README, "Determinism".)
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TempFolder.h"

namespace {

constexpr int kCopies = 8;

struct DeterminismCase {
  const char* name;
  std::vector<std::string> options;  // after --seed 11, with the script
  const char* script;                // in the test data
  /// The run's "hash H after N steps" line as recorded, or null where the moves come from the
  /// computer's random draws, which may change with how the game draws its numbers.
  const char* expectedHash;
};

void PrintTo(const DeterminismCase& c, std::ostream* os) { *os << c.name; }

// The recorded matches: a scripted two-player match, and the scripted side 1 against Hard (whose
// search draws no random number) and against Easy (whose fallback does).
const DeterminismCase kMatches[] = {
    {"two_player", {"--match", "two-player"}, "two_player_match.txt", "hash 7450c0966a10b18f after 872 steps"},
    {"computer_hard", {"--match", "computer", "--level", "hard"}, "quick_match_side1.txt",
     "hash ead6c1119e331599 after 802 steps"},
    {"computer_easy", {"--match", "computer", "--level", "easy"}, "quick_match_side1.txt", nullptr},
};

/// The lines of `log` that must not depend on the machine: the audio calls and the hash.
std::string heardAndSeen(const std::string& log) {
  std::istringstream in(log);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("audio ", 0) == 0 || line.rfind("hash ", 0) == 0) kept += line + "\n";
  }
  return kept;
}

/// The "hash ..." line of `log`, or "".
std::string hashLine(const std::string& log) {
  const size_t at = log.find("\nhash ");
  return at == std::string::npos ? "" : log.substr(at + 1, log.find('\n', at + 1) - at - 1);
}

class DeterminismTest : public ::testing::TestWithParam<DeterminismCase> {};

TEST_P(DeterminismTest, CopiesRunSideBySideHearAndSeeTheSameMatch) {
  const DeterminismCase& c = GetParam();
  std::vector<std::string> options = {"--seed", "11", "--hash", "--window", "320x192"};
  options.insert(options.end(), c.options.begin(), c.options.end());
  options.insert(options.end(), {"--script", std::string(BRIMZEL_TEST_DATA "/") + c.script});
  std::vector<std::unique_ptr<TempFolder>> folders;
  std::vector<std::unique_ptr<binaryrun::Child>> copies;
  for (int i = 0; i < kCopies; ++i) {
    folders.push_back(std::make_unique<TempFolder>(std::string("determinism-") + c.name));
    copies.push_back(std::make_unique<binaryrun::Child>(*folders.back(), binaryrun::headless(*folders.back(), options)));
  }

  std::string first;
  for (int i = 0; i < kCopies; ++i) {
    const binaryrun::Result run = copies[static_cast<size_t>(i)]->finish();
    ASSERT_EQ(0, run.status) << "copy " << i << ": " << run.describe() << "\n" << run.output;
    const std::string lines = heardAndSeen(run.log);
    if (c.expectedHash) {
      EXPECT_EQ(c.expectedHash, hashLine(run.log)) << "copy " << i << " ended on another hash than recorded";
    }
    if (i == 0) {
      first = lines;
      ASSERT_NE(std::string::npos, first.find("audio play")) << "the match should be heard";
      ASSERT_NE(std::string::npos, first.find("hash ")) << "the run should end with its hash";
      ASSERT_EQ(std::string::npos, first.find("after 0 steps")) << "the world should have been stepped";
      continue;
    }
    EXPECT_EQ(first, lines) << "copy " << i << " heard or saw another match than copy 0";
  }
}

INSTANTIATE_TEST_SUITE_P(Matches, DeterminismTest, ::testing::ValuesIn(kMatches),
                         [](const ::testing::TestParamInfo<DeterminismCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
