// Our build of Box2D leaves out its profiling clock and statistics counters and nothing else:
// on the played positions every body moves bit for bit as with Debian's packaged library.
// Runs long
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "computer/SearchScenarios.h"
#include "computer/TrialTrace.h"

namespace {

std::vector<std::string> linesOf(FILE* pipe) {
  std::vector<std::string> lines;
  if (!pipe) return {"(the program did not start)"};
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) {
    std::string line(buffer);
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  if (pclose(pipe) != 0) lines.push_back("(the program failed)");
  return lines;
}

// At the match's step, and at the shorter one of a window drawing twice as often.
class Box2dBuild : public ::testing::TestWithParam<float> {};

TEST_P(Box2dBuild, EveryBodyMovesAsWithThePackagedLibrary) {
#ifndef BRIMZEL_PACKAGED_BOX2D_TRACE
  GTEST_SKIP() << "Debian's packaged Box2D (libbox2d-dev) is not installed";
#else
  const float dt = GetParam();
  const std::string path = scenarios::playedPositionsFile();
  const std::vector<ComputerSearch::Pitch> pitches = scenarios::readPositions(path);
  ASSERT_GE(pitches.size(), 300u) << path;
  char step[32];
  std::snprintf(step, sizeof step, "%.9g", static_cast<double>(dt));  // read back as the same float
  // The packaged run goes on beside ours; its few lines wait in the pipe.
  FILE* pipe = popen((std::string(BRIMZEL_PACKAGED_BOX2D_TRACE) + " '" + path + "' " + step).c_str(), "r");
  const std::vector<std::string> ours = trialtrace::trace(scenarios::shapes(), pitches, dt);
  const std::vector<std::string> packaged = linesOf(pipe);
  ASSERT_EQ(ours.size(), packaged.size()) << "the packaged library's run printed other lines";
  int differing = 0;
  for (size_t p = 0; p < ours.size(); ++p) {
    if (ours[p] == packaged[p]) continue;
    if (++differing <= 5) {
      ADD_FAILURE() << "played position " << p << " (" << scenarios::positionLine(pitches[p]) << ")\n ours:     "
                    << ours[p] << "\n packaged: " << packaged[p];
    }
  }
  EXPECT_EQ(0, differing) << "positions whose trials move some body otherwise";
#endif
}

INSTANTIATE_TEST_SUITE_P(StepLengths, Box2dBuild, ::testing::Values(trialtrace::kDt, trialtrace::kWindowDt));

}  // namespace
