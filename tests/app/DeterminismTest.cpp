// The same seed and script give the same match, seen and heard: copies of the real binary run
// side by side (so they compete for the machine) and every copy's audio lines and the hash of
// every body's position at every step must agree.
#include "common/TextFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using testfiles::readFile;

constexpr int kCopies = 8;

struct DeterminismCase {
  const char* name;
  const char* options;  // after --headless --seed N
  const char* script;   // in the test data
};

void PrintTo(const DeterminismCase& c, std::ostream* os) { *os << c.name; }

/// The lines of `log` that must not depend on the machine: the audio calls and the hash.
std::string heardAndSeen(const std::string& log) {
  std::istringstream in(log);
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("audio ", 0) == 0 || line.rfind("hash ", 0) == 0) kept += line + "\n";
  }
  return kept;
}

class DeterminismTest : public ::testing::TestWithParam<DeterminismCase> {
 protected:
  void SetUp() override {
    mDir = ::testing::TempDir() + "brimzel-determinism-" + std::to_string(::getpid()) + "-" + GetParam().name;
    std::system(("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + mDir + "'").c_str()); }

  /// Copy `copy`'s command line: its own folder, log and data.
  std::string command(int copy) const {
    const std::string dir = mDir + "/" + std::to_string(copy);
    return "mkdir -p '" + dir + "' && cd '" + dir + "' && '" BRIMZEL_BINARY "' --headless --seed 11 --hash " +
           "--window 320x192 --data-dir '" + dir + "/data' --log '" + dir + "/game.log' " + GetParam().options +
           " --script '" BRIMZEL_TEST_DATA "/" + GetParam().script + "' >'" + dir + "/out.txt' 2>&1";
  }
  std::string mDir;
};

TEST_P(DeterminismTest, CopiesRunSideBySideHearAndSeeTheSameMatch) {
  std::vector<int> status(kCopies, -1);
  std::vector<std::thread> copies;
  for (int i = 0; i < kCopies; ++i) {
    copies.emplace_back([this, i, &status]() { status[static_cast<size_t>(i)] = std::system(command(i).c_str()); });
  }
  for (std::thread& t : copies) t.join();

  std::string first;
  for (int i = 0; i < kCopies; ++i) {
    const std::string dir = mDir + "/" + std::to_string(i);
    ASSERT_TRUE(WIFEXITED(status[static_cast<size_t>(i)]) && WEXITSTATUS(status[static_cast<size_t>(i)]) == 0)
        << "copy " << i << ":\n" << readFile(dir + "/out.txt");
    const std::string lines = heardAndSeen(readFile(dir + "/game.log"));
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

INSTANTIATE_TEST_SUITE_P(
    Matches, DeterminismTest,
    ::testing::Values(DeterminismCase{"computer_hard", "--match computer --level hard", "quick_match_side1.txt"},
                      DeterminismCase{"computer_easy", "--match computer --level easy", "quick_match_side1.txt"},
                      DeterminismCase{"two_player", "--match two-player", "two_player_match.txt"}),
    [](const ::testing::TestParamInfo<DeterminismCase>& testCase) { return std::string(testCase.param.name); });

}  // namespace
