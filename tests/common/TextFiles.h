// Reading what a run of the real binary left behind: its log, its output, its screenshots.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace testfiles {

/// The whole file (binary-safe); "" when it cannot be read.
inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// How often `part` stands in `text`, counting non-overlapping places.
inline int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

}  // namespace testfiles
