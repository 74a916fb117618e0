// The trials of tests/computer/TrialTrace.h run on Debian's packaged Box2D library, for the
// test that our own build of Box2D moves every body bit for bit as the packaged one does.
// Prints one line per position of the file given (default: the played positions).
#include <cstdio>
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
  for (const std::string& line : trialtrace::trace(scenarios::shapes(), pitches)) std::printf("%s\n", line.c_str());
  return 0;
}
