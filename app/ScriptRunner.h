// Timed input and commands for headless (or windowed) runs: a text file of lines
// "SECONDS COMMAND ARGS...", run on the frame clock; '#' starts a comment.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class ScriptRunner {
 public:
  /// A script is read whole; a larger file (or anything that is not a regular file, such as a
  /// folder, a pipe or /dev/zero) is refused.
  static constexpr size_t kMaxScriptBytes = 4 * 1024 * 1024;
  /// Times and drag lengths: seconds from 0 to this (about 116 days of frames).
  static constexpr double kMaxSeconds = 1e7;
  /// Coordinates: canvas units on either side of the origin (the canvas is 1200 x 720).
  static constexpr double kMaxCoordinate = 1e5;
  /// A file name (of `shot`): no longer than a path the system takes. Errors quote a word of
  /// the script by its start and length when it is long.
  static constexpr size_t kMaxFileNameBytes = 4096;

  /// The pads a script may name (`pad A 2`): the first this many virtual pads it plugs in.
  static constexpr int kMaxPads = 4;
  /// A pad button pressed by `pad BUTTON` is let go this long after: SDL reads a virtual pad
  /// once a frame, so a press and a release in one frame would be no press at all.
  static constexpr double kPadTapSeconds = 0.05;

  struct Command {
    double time = 0.0;
    std::string name;
    std::vector<float> numbers;
    std::string text;
    int line = 0;
  };

  /// Reads and checks the whole script; on the first bad line returns false with
  /// "script line N: ..." in `error` (a number that is not finite or beyond the limits above is
  /// a bad line), on a file that cannot be read with "script PATH REASON".
  bool load(const std::string& path, std::string& error);
  bool parse(const std::string& content, std::string& error);
  const std::vector<Command>& commands() const { return mCommands; }

  /// Called at the start of every frame: runs what is due at `time` seconds.
  void onFrame(double time);
  bool finished() const { return mNext >= mCommands.size() && mDrags.empty() && mPadReleases.empty(); }

 private:
  struct Drag {
    double start, end;
    float x1, y1, x2, y2;
  };
  struct PadRelease {
    double at;
    int pad;
    int button;
  };
  void run(const Command& command, double time);
  void stepDrags(double time);
  /// The keys and pads: "key NAME", "pad BUTTON [PAD]", "padaxis AXIS VALUE [PAD]", ...
  bool parseInput(const std::vector<std::string>& words, Command& c, std::string& why) const;
  void runInput(const Command& command, double time);
  void stepPadReleases(double time);

  std::vector<Command> mCommands;
  size_t mNext = 0;
  std::vector<Drag> mDrags;
  std::vector<PadRelease> mPadReleases;
  std::vector<int> mPads;  ///< the engine's numbers of the pads plugged in, by the script's (1, 2, ...)
};
