// Every registered scene opens by name in the real binary, in each language, shows the screens and dialogs it
// says it shows, makes a picture with something in it and leaves any competition it stored
// consistent; --help names every scene.
#include "app/SceneCheck.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "common/BinaryRun.h"
#include "common/Pictures.h"
#include "common/TextFiles.h"
#include "competition/championship/ChampionshipStore.h"
#include "competition/SeasonStore.h"
#include "engine/Store.h"

namespace {

constexpr int kWidth = 600, kHeight = 360;  // px: half the design canvas, quick to draw

/// The words after "PREFIX:" on the first log line that starts with it, or "?" for no line.
std::string lineAfter(const std::string& log, const std::string& prefix) {
  // The leading newline ties the prefix to the start of a line, so the word inside another line
  // does not count, and neither does a match on the log's very first line. The text starts after
  // the newline, the prefix and the colon: with "stack" found at 10, `from` is 10 + 5 + 2 = 17.
  const size_t at = log.find("\n" + prefix + ":");
  if (at == std::string::npos) return "?";
  const size_t from = at + prefix.size() + 2;
  // On a last line without a newline, `find` gives npos; npos minus `from` is still past the end,
  // so `substr` takes the rest.
  return log.substr(from, log.find('\n', from) - from);
}

std::string joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

/// What is wrong with the league and the championship stored in `data`, or "" (also when the
/// scene stored neither).
std::string storedCompetitionProblems(const std::string& data) {
  // Without a settings file there is nothing to check, and the store is not opened.
  if (!std::filesystem::exists(data + "/settings.db")) return "";
  // The store is one instance for the whole test process, so it is closed again before the next
  // scene's folder needs it. Both competitions are read into locals first, and the checks below
  // work on those.
  eng::Store* store = eng::Store::getInstance();
  if (!store->open(data)) return "the store in " + data + " does not open";
  const SeasonStore::League league = SeasonStore::readLeague();
  const ChampionshipStore::Championship championship = ChampionshipStore::read();
  store->close();
  std::string problems;
  // A league whose `roundTable` is 0 is skipped, while the championship is checked every time. ";
  // " appears only between two problems.
  if (league.roundTable > 0) problems += SeasonStore::checkLeague(league);
  const std::string championshipProblem = ChampionshipStore::check(championship);
  if (!championshipProblem.empty()) problems += (problems.empty() ? "" : "; ") + championshipProblem;
  return problems;
}

TEST_P(SceneTest, OpensByNameShowsItsScreensAndDrawsThem) {
  // A fatal check, because the pointer is dereferenced from the next line on.
  const SceneRegistry::Scene* scene = SceneRegistry::find(GetParam().scene);
  ASSERT_NE(nullptr, scene);
  TempFolder folder("scene-" + scene->name + "-" + GetParam().lang);
  // Once the scene is fully shown: its screens, its dialogs, its picture, then the end.
  const std::string settled = std::to_string(scene->settle);
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before the game starts. With a settle of 1.5 the first three commands are stamped 1.500000 and
  // the quit 1.7.
  std::ofstream(folder.file("script.txt")) << settled << " stack\n"
                                           << settled << " dialogs\n"
                                           << settled << " shot scene.png\n"
                                           << scene->settle + 0.2 << " quit\n";
  // Returns only once the game has ended, so its files can be read below. The picture's relative
  // name lands in `folder`, which the child makes its working directory.
  const binaryrun::Result run = binaryrun::run(
      folder, binaryrun::headless(folder, {"--window", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--lang",
                                           GetParam().lang, "--scene", scene->name, "--script",
                                           folder.file("script.txt")}));
  if (HasFailure()) folder.keep();

  ASSERT_EQ(0, run.status) << run.describe() << "\n" << run.output;
  // The newline after the name keeps a longer scene name with the same beginning from matching.
  EXPECT_NE(std::string::npos, run.log.find("\nscene " + scene->name + "\n")) << run.log;
  // Both lines are split and joined again, so their spacing does not matter. A missing line leaves
  // a "?" in the result, and an empty dialogs line adds nothing.
  const std::string shown =
      joined(binaryrun::words(lineAfter(run.log, "stack") + " " + lineAfter(run.log, "dialogs")));
  EXPECT_EQ(scene->shows, shown) << "screens then dialogs, after " << scene->settle << " s\n" << run.log;

  const pictures::Picture picture(folder.file("scene.png"));
  ASSERT_TRUE(picture.loaded()) << run.log;
  EXPECT_EQ(kWidth, picture.width());
  EXPECT_EQ(kHeight, picture.height());
  // Both start at values that fail the checks below, so a picture that yields no counts cannot
  // pass.
  int distinct = 0;
  double commonest = 1;
  picture.colours(4, distinct, commonest);
  // A blank, single-colour or nearly empty frame fails; every screen of the game has art.
  EXPECT_GE(distinct, 16) << "colours in the picture of " << scene->name;
  EXPECT_LT(commonest, 0.9) << "share of the commonest colour in the picture of " << scene->name;
  EXPECT_EQ("", storedCompetitionProblems(folder.file("data"))) << "after " << scene->name;
  if (HasFailure()) folder.keep();
}

// The competitions' scenes are instantiated in CompetitionSceneTest.cpp.
INSTANTIATE_TEST_SUITE_P(EveryScene, SceneTest, ::testing::ValuesIn(sceneRuns(false)), sceneRunName);

TEST(SceneHelpTest, HelpListsEveryOptionAndEveryScene) {
  TempFolder folder("help");
  const binaryrun::Result run = binaryrun::run(folder, {"--help"});
  ASSERT_EQ(0, run.status) << run.describe() << "\n" << run.output;
  // The spaces around each option make it match as a whole word: a longer option that begins the
  // same way does not count.
  for (const char* option : {"--headless", "--script", "--seed", "--window", "--lang", "--data-dir", "--log",
                             "--assets", "--frames", "--scene", "--match", "--level", "--help", "--version"}) {
    EXPECT_NE(std::string::npos, run.output.find(std::string("  ") + option + " ")) << option << "\n" << run.output;
  }
  // The whole registry is walked here, the competitions' scenes included.
  for (const SceneRegistry::Scene& scene : SceneRegistry::all()) {
    EXPECT_NE(std::string::npos, run.output.find("  " + scene.name + "  ")) << scene.name << "\n" << run.output;
  }
}

// Command-line arguments and the name of the scene they must open.
struct Alias {
  std::vector<std::string> arguments;
  const char* scene;
};
void PrintTo(const Alias& a, std::ostream* os) { *os << a.scene; }

class SceneAliasTest : public ::testing::TestWithParam<Alias> {};

TEST_P(SceneAliasTest, MatchOptionsOpenTheirScene) {
  TempFolder folder("alias");
  std::vector<std::string> arguments = binaryrun::headless(folder);
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  // No script quits this run, so it relies on the frame count to end.
  arguments.insert(arguments.end(), {"--frames", "3"});
  const binaryrun::Result run = binaryrun::run(folder, arguments);
  ASSERT_EQ(0, run.status) << run.describe() << "\n" << run.output;
  EXPECT_NE(std::string::npos, run.log.find(std::string("\nscene ") + GetParam().scene + "\n")) << run.log;
  // Exactly one scene line: opening a second scene besides the expected one fails too.
  EXPECT_EQ(1, testfiles::count(run.log, "\nscene ")) << run.log;
}

// A match against the computer without a level opens the normal one, and the level may come before
// or after the match. The last case names its scene directly.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneAliasTest,
    ::testing::Values(Alias{{"--match", "two-player"}, "two-player"},
                      Alias{{"--match", "computer"}, "computer-normal"},
                      Alias{{"--match", "computer", "--level", "easy"}, "computer-easy"},
                      Alias{{"--level", "hard", "--match", "computer"}, "computer-hard"},
                      Alias{{"--scene", "dialog-exit"}, "dialog-exit"}));

// Arguments the program must refuse, and a part of the output that must explain the refusal.
struct BadStart {
  std::vector<std::string> arguments;
  const char* message;
};
void PrintTo(const BadStart& b, std::ostream* os) {
  for (const std::string& a : b.arguments) *os << a << " ";
}

class SceneBadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(SceneBadStartTest, ExitsWithStatusTwoAndSaysWhy) {
  TempFolder folder("bad-start");
  // The shared options come first, so the case's own arguments end the command line. No script or
  // frame count is given: the program has to stop by itself.
  std::vector<std::string> arguments = binaryrun::headless(folder);
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  const binaryrun::Result run = binaryrun::run(folder, arguments);
  EXPECT_EQ(2, run.status) << run.describe() << "\n" << run.output;
  EXPECT_NE(std::string::npos, run.output.find(GetParam().message)) << run.output;
  EXPECT_NE(std::string::npos, run.output.find("scenes (--scene NAME):")) << "the usage follows\n" << run.output;
}

// The bare "--scene" depends on being the last argument, since anything after it could be taken
// for its value.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneBadStartTest,
    ::testing::Values(BadStart{{"--scene", "no-such-scene"}, "unknown scene 'no-such-scene'; the scenes are: "},
                      BadStart{{"--scene", "menu", "--match", "two-player"}, "give one of them"},
                      BadStart{{"--scene"}, "--scene needs a value"}));

}  // namespace
