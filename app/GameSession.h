// One start and one stop of the game in this process, for the program and its tests alike: the
// engine and its libraries, the settings store and the player's stored options, the launch
// handler and the root scene; the stop takes them down again in the order the program ships.
#pragma once

#include <memory>
#include <string>

class AppLauncher;

class GameSession {
 public:
  /// The picture the window shows as its icon: the desktop icon's art, made with the assets.
  static constexpr const char* kWindowIcon = "icon.png";

  /// What differs between the program's runs and the tests'. The defaults are the program's.
  struct Settings {
    /// No window and no sound device; the clock is virtual (each frame exactly `frameTime`).
    bool headless = false;
    /// The window's (or, headless, the picture's) size in pixels. Headless, a width of 0
    /// makes no picture at all: the cheapest frames, for benchmarks of the game alone.
    int width = 1200;
    int height = 720;
    /// The size was asked for (--window): it wins over the size the window had last time.
    bool sizeGiven = false;
    /// Seconds of game time per frame.
    double frameTime = 1.0 / 60.0;
    /// Headless: draw only the frames a screen capture wants (nothing else can see them).
    bool drawOnlyForCaptures = true;
    /// Quit after this many frames (0: no limit).
    long maxFrames = 0;
    /// The folder of the game's assets.
    std::string assetsFolder;
    /// Names the default data folder; "" leaves it unnamed (tests keep away from the player's).
    std::string applicationName;
    /// The folder of the settings store and of written files; "" for the default one.
    std::string dataDir;
    /// A language code that wins over the stored option; "" for the stored option's (which
    /// may be the system's).
    std::string language;
    /// Seeds the engine's random numbers before the launch, whose first screen may draw some.
    bool hasSeed = false;
    unsigned int seed = 0;
    /// The launch opens the splash screen, as a player's run starts; false leaves the root
    /// scene bare (tests push the screens they look at).
    bool opensFirstScreen = true;
    /// Installs the desktop stand-ins of the host activity (advertisements, sharing).
    bool desktopHost = true;
  };

  GameSession();
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Starts everything in order: the director's settings, the files and the store, the stored
  /// options (language, sound, and the window's size and full screen), the platform (with a
  /// window, only on a display: else a log line suggests --headless), the host stand-ins, and
  /// the launch (the window, the canvas, the root scene, the first screen). False, with a log
  /// line, when the game cannot start; `stop` then takes down what was started.
  bool start(const Settings& settings);
  /// The frame loop, until the game ends (a closed window, a quit signal, a script's quit, the
  /// frame limit). Returns the frames run.
  long run();
  /// Takes everything down: the screens in order (a match joins its sound worker), the root
  /// scene, the released objects, then the store (its pending writes committed) and the
  /// platform. Safe to call when `start` failed or was never called.
  void stop();

 private:
  void prepareEngine(const Settings& settings);
  void applyStoredOptions(const Settings& settings);
  bool startPlatform(const Settings& settings);
  bool launch(const Settings& settings);

  bool mActive = false;
  std::unique_ptr<AppLauncher> mLauncher;
};
