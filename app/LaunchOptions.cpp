/*
 * Turns the command line into option fields in two passes. The first walks the arguments from left
 * to right, checks each value by itself and stops at the first mistake; the second looks at
 * options that exclude or need one another, so the order they were typed in does not matter there.
 * Replay and network options are handed to parsers of their own. A failure is a false result with
 * an error text, and fields filled before it keep their new values.
 */
#include "LaunchOptions.h"

#include "SceneRegistry.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "match/MatchRecord.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>

namespace {

// Digits only: strtol alone would also take leading spaces and a sign.
bool parseLong(const std::string& text, long min, long max, long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  // strtol tells of a number too large for a long through errno and never clears it, so a value
  // left by an earlier call would refuse a good number.
  errno = 0;
  char* end = nullptr;
  long value = std::strtol(text.c_str(), &end, 10);
  // Both bounds are allowed values. On failure `out` keeps what it had.
  if (errno != 0 || *end != '\0' || value < min || value > max) return false;
  out = value;
  return true;
}

// Splits at the first small x: "800x600" gives 800 and 600, while "800x600x2" leaves "600x2" as
// the height, which the digit check refuses. Both sides are read before either is stored, so a bad
// size changes neither output.
bool parseSize(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long lw = 0, lh = 0;
  const long low = eng::Director::kMinWindowSide, high = eng::Director::kMaxWindowSide;
  if (!parseLong(text.substr(0, x), low, high, lw) || !parseLong(text.substr(x + 1), low, high, lh)) return false;
  w = static_cast<int>(lw);
  h = static_cast<int>(lh);
  return true;
}

}  // namespace

// The ranges and defaults quoted in this text are typed in by hand. A change to a limit in parse()
// or to a field's default has to be made here too.
const char* LaunchOptions::usage() {
  return "usage: brimzel [options]\n"
         "  --headless             no window and no sound device; virtual clock (1/60 s a frame, as fast as possible)\n"
         "  --script FILE          run a script of timed input and commands (see README)\n"
         "  --seed N               seed of the engine's random numbers (and of a new season)\n"
         "  --window WxH           window (or headless picture) size in pixels, default 1200x720\n"
         "  --lang CODE            language code instead of the system's (vi or vn: Vietnamese)\n"
         "  --data-dir DIR         folder of the stored settings and the screenshot\n"
         "  --log FILE             also write the log to FILE\n"
         "  --assets DIR           folder of the game's assets\n"
         "  --frames N             quit after N frames\n"
         "  --fps N                frames a second, 10 to 240 (default 60; headless: 1/N s a frame); a match keeps its pace\n"
         "  --scene NAME           start in a scene (listed below) instead of the splash\n"
         "  --match two-player|computer   start straight in a match: the scene two-player or computer-LEVEL\n"
         "  --level LEVEL|A,B      the computer's level for --match computer and --scene demo: easy, normal (default), hard or expert;"
         " A,B for a demo: side 1 at level A, side 2 at level B\n"
         "  --demo-matches N       for --scene demo: N demo matches one after the other\n"
         "  --replay FILE          play a match record again (see the data folder's replays/)\n"
         "  --hash                 log a hash of every body's position at every physics step at the end\n"
         "  --version              print the version and exit\n"
         "  --help                 this text\n";
}

std::string LaunchOptions::helpText() {
  return std::string(usage()) + "\nnetwork match:\n" + NetworkOptions::usage() + "\nscenes (--scene NAME):\n" + SceneRegistry::describe();
}

// Reports the first clash it finds, and asks the network options for their own check when there is
// none. The result is read from `error`, so the caller must pass it in empty.
bool LaunchOptions::validate(std::string& error) const {
  if (!scene.empty() && !match.empty()) {
    error = "--scene and --match both say where to start: give one of them";
  } else if (!replay.replayFile.empty() && (!scene.empty() || !match.empty())) {
    error = "--replay plays its own match: no --scene or --match with it";
  } else if ((replay.hasLevelPair || replay.hasDemoMatches) && scene != "demo") {
    // An empty scene is not "demo" either, so a level pair given beside --replay is refused here
    // as well.
    error = "--level A,B and --demo-matches are for --scene demo";
  } else if (network.active() && (!scene.empty() || !match.empty() || !replay.replayFile.empty())) {
    error = "--host and --join start a network match: no --scene, --match or --replay with them";
  } else {
    network.validate(error);
  }
  return error.empty();
}

// Starts at 1 to pass over the program's name. An option may come twice: "--seed 1 --seed 2" ends
// with seed 2.
bool LaunchOptions::parse(int argc, char** argv, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    std::string option = argv[i];
    // Moves the loop's own index on, so that the value is not read as an option in the next round.
    // The next argument is taken as it stands, even one that begins with a dash.
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = option + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // A file or folder option given "" is a mistake, not "use the default".
    auto path = [&](std::string& out, const char* what) {
      if (!value(out)) return false;
      if (out.empty()) {
        error = option + " needs " + what + ", not ''";
        return false;
      }
      return true;
    };
    std::string v;
    if (option == "--headless") {
      headless = true;
    } else if (option == "--help" || option == "-h") {
      help = true;
    } else if (option == "--version") {
      version = true;
    } else if (option == "--script") {
      if (!path(scriptFile, "a file")) return false;
      std::error_code ignored;
      // With an error code passed in, the check does not throw. A path that cannot be looked up
      // counts as no folder and gets through here, to be dealt with when the script is loaded.
      if (std::filesystem::is_directory(scriptFile, ignored)) {
        error = "--script needs a file, not the folder " + eng::quoted(scriptFile, 256);
        return false;
      }
    } else if (option == "--seed") {
      long n = 0;
      if (!value(v)) return false;
      if (!parseLong(v, 0, 4294967295L, n)) {
        error = "--seed needs a whole number from 0 to 4294967295, not " + eng::quoted(v);
        return false;
      }
      // 0 is a seed like the others, so a flag of its own has to tell "seed 0" from "no seed
      // given".
      hasSeed = true;
      seed = static_cast<unsigned int>(n);
    } else if (option == "--window") {
      if (!value(v)) return false;
      if (!parseSize(v, windowWidth, windowHeight)) {
        error = "--window needs WIDTHxHEIGHT (64 to 16384 each), not " + eng::quoted(v);
        return false;
      }
      hasWindowSize = true;
    } else if (option == "--lang") {
      // Uses value() and not path(): an empty language is accepted and means the stored option's
      // language.
      if (!value(language)) return false;
    } else if (option == "--data-dir") {
      if (!path(dataDir, "a folder")) return false;
    } else if (option == "--log") {
      if (!path(logFile, "a file")) return false;
    } else if (option == "--assets") {
      if (!path(assetsDir, "a folder")) return false;
    } else if (option == "--frames") {
      long n = 0;
      if (!value(v)) return false;
      // 0 is refused because the session reads a frame limit of 0 as no limit.
      if (!parseLong(v, 1, 1000000000L, n)) {
        error = "--frames needs a whole number above 0, not " + eng::quoted(v);
        return false;
      }
      frames = n;
    } else if (option == "--fps") {
      long n = 0;
      if (!value(v)) return false;
      // The lower bound also keeps the rate from being 0, which GameRun divides by: 50 gives
      // frames of 1 / 50 = 0.02 s.
      if (!parseLong(v, 10, 240, n)) {
        error = "--fps needs a whole number from 10 to 240, not " + eng::quoted(v);
        return false;
      }
      framesPerSecond = static_cast<int>(n);
    } else if (option == "--scene") {
      if (!value(scene)) return false;
    } else if (option == "--match") {
      if (!value(match)) return false;
      if (match != "two-player" && match != "computer") {
        error = "--match needs two-player or computer, not " + eng::quoted(match);
        return false;
      }
    } else if (option == "--level") {
      if (!value(v)) return false;
      // The comma picks the form: "easy,hard" goes to the replay options as a pair, "hard" sets
      // the single level. A name that yields kPerson is turned away, since it is no strength of
      // the computer.
      if (v.find(',') != std::string::npos) {
        if (!replay.parseLevelPair(v, error)) return false;
      } else if (!MatchRecord::levelFromName(v, level) || level == MatchRecord::kPerson) {
        error = "--level needs easy, normal, hard or expert, not " + eng::quoted(v);
        return false;
      }
    } else if (ReplayOptions::isOption(option)) {
      if (!replay.parse(argc, argv, i, error)) return false;
    } else if (NetworkOptions::isOption(option)) {
      if (!network.parse(argc, argv, i, error)) return false;
    } else {
      error = "unknown option " + eng::quoted(option);
      return false;
    }
  }
  return true;
}
