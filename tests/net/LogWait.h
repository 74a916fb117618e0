// Waiting, bounded, for a line in a log that another process writes.
#pragma once

#include <chrono>
#include <regex>
#include <string>
#include <thread>

#include "common/TextFiles.h"

/// Waits until `path` holds a match of `pattern` or `seconds` pass; the match's first group (or
/// the whole match), or "" on time-out.
inline std::string waitForLog(const std::string& path, const std::string& pattern, double seconds = 20) {
  const std::regex re(pattern);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::smatch m;
    const std::string text = testfiles::readFile(path);
    if (std::regex_search(text, m, re)) return m.size() > 1 ? m[1].str() : m[0].str();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return "";
}
