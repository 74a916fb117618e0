// The desktop program: reads the options, starts the game (in a window or headless), runs it
// until it ends and takes it down again.
#include "GameRun.h"
#include "engine/QuitSignals.h"

int main(int argc, char** argv) {
  // Initialization
  eng::QuitSignals::install();  // first of all: a signal from here on ends the run in order
  GameRun run;
  if (const int status = run.prepare(argc, argv); status != GameRun::kGoOn) return status;
  if (!run.start()) return run.stop(1);

  // Main game loop
  const int status = run.play();

  // De-Initialization
  return run.stop(status);
}
