// Timed input and commands for headless (or windowed) runs: a text file of lines
// "SECONDS COMMAND ARGS...", run on the frame clock; '#' starts a comment.
#pragma once

#include <string>
#include <vector>

class ScriptRunner {
 public:
  struct Command {
    double time = 0.0;
    std::string name;
    std::vector<float> numbers;
    std::string text;
    int line = 0;
  };

  /// Reads and checks the whole script; on the first bad line returns false with
  /// "script line N: ..." in `error`.
  bool load(const std::string& path, std::string& error);
  bool parse(const std::string& content, std::string& error);
  const std::vector<Command>& commands() const { return mCommands; }

  /// Called at the start of every frame: runs what is due at `time` seconds.
  void onFrame(double time);
  bool finished() const { return mNext >= mCommands.size() && mDrags.empty(); }

 private:
  struct Drag {
    double start, end;
    float x1, y1, x2, y2;
  };
  void run(const Command& command, double time);
  void stepDrags(double time);

  std::vector<Command> mCommands;
  size_t mNext = 0;
  std::vector<Drag> mDrags;
};
