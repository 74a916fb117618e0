// Scenes by name: every screen or state that a test, a benchmark or a reviewer wants to open
// straight away (`--scene NAME`) is registered here once, with a line for --help and the
// screens it shows, so that one test opens every scene there is.
//
// Registering a scene is one line in any source of the launcher (app/scenes/ holds the game's
// own), run at start-up by a namespace-scope constant:
//
//   const bool kRegistered = SceneRegistry::add({"league-standings", "the league standings after
//       matchday 5", "MenuScreen PremierLeagueListScoreScreen",
//       SceneSteps::overTheMenu([] { return PremierLeagueListScoreScreen::create(); }), 1.0f,
//       [] { return writeSeasonAtMatchday(5); }});
//
// or several at once with addAll({{...}, {...}}). The fields, in that order (the last two
// may be left out):
//   name         what --scene takes: lower-case words and digits joined by '-'
//   description  one line for --help
//   shows        the screen stack then the dialog stack, bottom first, by class name, once the
//                scene is fully shown ("MenuScreen PlayWithComScreen DialogPauseGame"); the
//                scene test checks it
//   open         opens the scene on the first frame (the language is chosen, the splash is on
//                screen); SceneSteps has the usual ways: over the main menu, a step once a
//                screen has arrived, the back key. Returns false when the scene cannot open
//                (the run then ends with status 1).
//   settle       seconds of the frame clock from the start until the scene is fully shown
//                (slides, pop-ins and delays over); the scene test takes its screenshot then.
//                Default 1 s.
//   prepare      optional; runs on the first frame just before `open`, with the store of
//                --data-dir open: write the stored state the scene's screens read when they
//                are made (a season at some matchday). Returns false when that state cannot
//                be written; the run then ends with status 1.
// The registry is the launcher's: the engine and the game's screens know nothing of it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class SceneRegistry {
 public:
  /// Written as a brace list in field order; `settle` and `prepare` may be left out.
  struct Scene {
    std::string name;
    std::string description;
    std::string shows;
    std::function<bool()> open;
    float settle = 1.0f;  // s
    std::function<bool()> prepare = nullptr;
  };

  /// Registers a scene (normally while the program starts). A scene without a proper name,
  /// description, `shows` or `open`, or with a name already taken, is a programming error:
  /// the program stops at once with a line saying what to change.
  static bool add(Scene scene);
  static bool addAll(std::initializer_list<Scene> scenes);

  /// The scene of that name, or null.
  static const Scene* find(const std::string& name);
  /// Every scene, sorted by name.
  static const std::vector<Scene>& all();
  /// The names, sorted, joined by ", " (for error messages).
  static std::string names();
  /// One line per scene, "  NAME  DESCRIPTION", names in one column (for --help).
  static std::string describe();

 private:
  static std::vector<Scene>& scenes();
};
