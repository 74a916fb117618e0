// Collects the engine's log lines while alive, so a test can check exactly what was logged.
#pragma once

#include "engine/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

class LogCapture {
 public:
  LogCapture() {
    eng::setLogQuiet(true);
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

  /// Lines logged since the last call, so one call's output can be checked on its own.
  std::vector<std::string> takeLines() {
    std::lock_guard<std::mutex> lock(mMutex);
    std::vector<std::string> taken;
    taken.swap(mLines);
    return taken;
  }

  std::vector<std::string> linesStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    for (const auto& line : lines()) {
      if (line.compare(0, prefix.size(), prefix) == 0) {
        found.push_back(line);
      }
    }
    return found;
  }

  size_t count(const std::string& line) const {
    auto all = lines();
    return static_cast<size_t>(std::count(all.begin(), all.end(), line));
  }

  /// Every line, one per row, for failure messages.
  std::string dump() const {
    std::string text;
    for (const auto& line : lines()) {
      text += "  | " + line + "\n";
    }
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
