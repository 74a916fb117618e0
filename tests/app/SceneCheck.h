// A registered scene opened by name in the real binary, in one of the game's two languages: the
// table of runs and the test that checks one (SceneTest.cpp), shared with the competitions' scenes,
// which also run under ThreadSanitizer (CompetitionSceneTest.cpp).
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"

/// A scene in one of the game's two languages.
struct SceneRun {
  std::string scene;
  std::string lang;
};
inline void PrintTo(const SceneRun& run, std::ostream* os) { *os << run.scene << " (" << run.lang << ")"; }

class SceneTest : public ::testing::TestWithParam<SceneRun> {};

/// The league's and the championship's scenes: they open over a stored competition.
inline bool isCompetitionScene(const std::string& name) {
  return name.rfind("league-", 0) == 0 || name.rfind("championship-", 0) == 0;
}

/// Every registered scene that is (`competitions`) or is not one of the competitions', in each
/// language.
inline std::vector<SceneRun> sceneRuns(bool competitions) {
  std::vector<SceneRun> runs;
  for (const SceneRegistry::Scene& scene : SceneRegistry::all()) {
    if (isCompetitionScene(scene.name) != competitions) continue;
    for (const char* lang : {"en", "vi"}) runs.push_back({scene.name, lang});
  }
  return runs;
}

/// "league_set_up_en" for the league's set-up in English.
inline std::string sceneRunName(const ::testing::TestParamInfo<SceneRun>& param) {
  std::string name = param.param.scene + "_" + param.param.lang;
  for (char& c : name) {
    if (c == '-') c = '_';
  }
  return name;
}
