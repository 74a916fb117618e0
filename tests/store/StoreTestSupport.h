// Helpers for the settings store tests: temporary folders, file bytes and captured log lines.
#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace storetest {

/// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::string& path() const { return mPath; }
  std::string file(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

/// Collects every log line while alive (and keeps them off the console).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> lines() const;
  /// The first line containing every one of the given pieces, or "" when none does.
  std::string find(const std::vector<std::string>& pieces) const;
  std::string all() const;

 private:
  static void sink(const std::string& line, void* user);
  mutable std::mutex mMutex;
  std::vector<std::string> mLines;
};

bool fileExists(const std::string& path);
std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);
/// The names in a folder, sorted.
std::vector<std::string> listFolder(const std::string& folder);

}  // namespace storetest
