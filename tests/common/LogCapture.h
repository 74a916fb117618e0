// Collects the engine's log lines while it lives, so a test can check exactly what was logged;
// the lines stay off the terminal meanwhile unless asked. Lines may come from any thread (the
// sound worker and the store's writer log too), hence the lock.
#pragma once

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Log.h"

class LogCapture {
 public:
  /// `quiet`: keep the lines off the terminal while capturing (the default).
  explicit LogCapture(bool quiet = true) {
    eng::setLogQuiet(quiet);
    eng::setLogSink(&LogCapture::collect, this);
  }
  ~LogCapture() {
    eng::setLogSink(nullptr, nullptr);
    eng::setLogQuiet(false);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> lines() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mLines;
  }

  /// Every line, indented, one a line: what a failing check prints.
  std::string all() const {
    std::string text;
    for (const std::string& line : lines()) text += "  " + line + "\n";
    return text.empty() ? "  (no log lines)\n" : text;
  }

  /// Lines logged since the last call, so one call's output can be checked on its own.
  std::vector<std::string> takeLines() {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> taken;
    taken.swap(mLines);
    return taken;
  }

  void clear() {
    std::lock_guard<std::mutex> lock(mMutex);
    mLines.clear();
  }

  std::vector<std::string> linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : lines()) {
      if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
    }
    return found;
  }

  /// How many lines are exactly `line`.
  size_t count(const std::string& line) const {
    const auto all = lines();
    return static_cast<size_t>(std::count(all.begin(), all.end(), line));
  }

  /// How many lines contain `part`.
  int countContaining(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mMutex);
    int n = 0;
    for (const auto& line : mLines) n += line.find(part) != std::string::npos;
    return n;
  }

  /// The first line containing every one of `pieces`, or "" when none does.
  std::string find(const std::vector<std::string>& pieces) const {
    for (const std::string& line : lines()) {
      const bool all = std::all_of(pieces.begin(), pieces.end(),
                                   [&line](const std::string& piece) { return line.find(piece) != std::string::npos; });
      if (all) return line;
    }
    return "";
  }

  /// Every line, one a row, for failure messages.
  std::string dump() const {
    std::string text;
    for (const auto& line : lines()) text += "  | " + line + "\n";
    return text.empty() ? "  (no lines)\n" : text;
  }

 private:
  static void collect(const std::string& line, void* user) {
    auto* self = static_cast<LogCapture*>(user);
    std::lock_guard<std::mutex> lock(self->mMutex);
    self->mLines.push_back(line);
  }

  mutable std::mutex mMutex;
  std::vector<std::string> mLines;
};
