// Whole championships played through the game's screens, headless, by the computer on both
// sides (side 1 at the given level), the store checked after every match and every new stage;
// championships follow one another until one is won or the count runs out. Prints each
// championship's scores and how it ended, and the time taken.
//   build/<you>/bench/bench_championship_harness [championships] [easy|normal|hard] [seed]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/competition/ChampionshipHarness.h"
#include "common/HeadlessGame.h"
#include "competition/championship/ChampionshipScenario.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "menus/MenuScreen.h"
#include "resources/ResDefault.h"

// Starts the headless game on a fresh temporary folder, then for each run writes a new
// championship to the store, opens its screen and lets the harness play it to the end. Each report
// adds to the running totals, and the screens are closed again before the next run begins. The
// loop goes through the full count whatever the results, and the exit code is 0 only when no
// report carried a problem.
int main(int argc, char** argv) {
  const int championships = argc > 1 ? std::atoi(argv[1]) : 10;
  const char* levelName = argc > 2 ? argv[2] : "hard";
  const uint32_t seed = argc > 3 ? static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10)) : 1u;
  // Any word other than easy or normal selects Hard.
  const Level level = std::strcmp(levelName, "easy") == 0 ? Easy : std::strcmp(levelName, "normal") == 0 ? Normal : Hard;
  eng::setLogQuiet(true);
  // A writable array, because mkdtemp replaces the X characters in place.
  char folder[] = "/tmp/brimzel_championship_harness_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  headlessgame::Settings settings;
  settings.dataDir = folder;
  if (!headlessgame::start(settings)) return 1;
  eng::Random::seed(seed);
  app::Application* application = app::Application::getInstance();
  application->switchScreen(MenuScreen::create());

  int failures = 0, titles = 0, finals = 0, matches = 0;
  const auto begun = std::chrono::steady_clock::now();
  for (int run = 0; run < championships; ++run) {
    // Each run gets its own seed: seed 2 and run 3 give 2003. From 1000 runs on, the values
    // overlap those of the next seed.
    if (!championship::writeChampionship(1, 0, seed * 1000 + run, Nation::France)) return 1;
    application->switchScreen(ChampiosGroupScreen::create());
    championshipharness::runSeconds(0.6);
    const championshipharness::Report report = championshipharness::playChampionship(level);
    std::string scores;
    for (const std::string& score : report.scores) scores += score + " ";
    std::printf("championship %2d: %-9s %s%s\n", run + 1,
                report.finish == ChampionshipRules::kChampion    ? "champion"
                : report.finish == ChampionshipRules::kRunnerUp ? "runner-up"
                                                                : "out",
                scores.c_str(), report.problem.empty() ? "" : ("  PROBLEM: " + report.problem).c_str());
    // Counts championships with a problem, so a run adds at most one.
    failures += report.problem.empty() ? 0 : 1;
    matches += report.matches;
    finals += report.stagesReached == ChampionshipRules::kFinal ? 1 : 0;
    titles += report.finish == ChampionshipRules::kChampion ? 1 : 0;
    application->dismissAllDialogs();
    // Time has to run after each finish before the stack is counted again; the loop ends once a
    // single screen is left.
    while (application->getScreens().size() > 1) {
      application->getCurrentScreen()->finish();
      championshipharness::runSeconds(0.6);
    }
  }
  // Taken before the shutdown, so neither startup nor cleanup counts towards the time per match.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
  headlessgame::stop();
  std::system((std::string("rm -rf '") + folder + "'").c_str());
  std::printf("championships %d at %s, matches %d, finals %d, titles %d, problems %d, %.1f s (%.2f s a match)\n",
              championships, levelName, matches, finals, titles, failures, seconds,
              matches ? seconds / matches : 0.0);
  return failures == 0 ? 0 : 1;
}
