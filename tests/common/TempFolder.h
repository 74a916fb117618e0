// A fresh folder of its own under the system's temporary folder, removed with everything in it
// when it goes (unless `keep` was called: a failing test keeps what it looked at). The tests, the
// runs of the real binary and the benchmarks all make their folders with it.
#pragma once

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
 public:
  /// `label` goes into the folder's name (characters other than letters, digits, '-' and '_'
  /// become '_'), so a kept folder says which test made it.
  explicit TempFolder(std::string label = "test") {
    for (char& c : label) {
      const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
      if (!plain) c = '_';
    }
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    std::string pattern = ((error ? std::filesystem::path("/tmp") : base) / ("brimzel-" + label + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) {
      mPath = pattern;
    } else {
      std::fprintf(stderr, "cannot make a temporary folder %s\n", pattern.c_str());
    }
  }
  ~TempFolder() {
    if (mKeep || mPath.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(mPath, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The folder; "" when it could not be made.
  const std::string& path() const { return mPath; }
  /// `relative` inside the folder.
  std::string file(const std::string& relative) const { return mPath + "/" + relative; }

  /// Writes `bytes` to `relative` (making its folders) and returns the file's full path.
  std::string write(const std::string& relative, const std::string& bytes) const {
    const std::filesystem::path full = file(relative);
    std::error_code ignored;
    std::filesystem::create_directories(full.parent_path(), ignored);
    std::ofstream(full, std::ios::binary) << bytes;
    return full.string();
  }

  /// Leaves the folder in place at the end, for a person to look at.
  void keep() { mKeep = true; }

 private:
  std::string mPath;
  bool mKeep = false;
};
