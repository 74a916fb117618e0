// The trials of tests/computer/TrialTrace.h run on Debian's packaged Box2D library, for the
// test that our own build of Box2D moves every body bit for bit as the packaged one does.
// Prints one line per position of the file given (default: the played positions), stepping
// the worlds by the step length given in seconds (default: the match's).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "computer/SearchScenarios.h"
#include "computer/TrialTrace.h"

int main(int argc, char** argv) {
  const std::string path = argc > 1 ? argv[1] : scenarios::playedPositionsFile();
  const auto pitches = scenarios::readPositions(path);
  if (pitches.empty() || scenarios::shapes().shapeCount() == 0) {
    std::fprintf(stderr, "no positions in %s or no shape file\n", path.c_str());
    return 1;
  }
  const float dt = argc > 2 ? std::strtof(argv[2], nullptr) : trialtrace::kDt;
  if (!(dt > 0.0f && dt <= 1.0f)) {
    std::fprintf(stderr, "bad step length %s\n", argv[2]);
    return 1;
  }
  for (const std::string& line : trialtrace::trace(scenarios::shapes(), pitches, dt)) std::printf("%s\n", line.c_str());
  return 0;
}
