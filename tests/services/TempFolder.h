// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brimzel-services-XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    mPath = made ? std::string(made) : std::string();
  }
  ~TempFolder() {
    std::error_code ignored;
    if (!mPath.empty()) {
      std::filesystem::remove_all(mPath, ignored);
    }
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return mPath; }

  std::string pathOf(const std::string& relative) const { return mPath + "/" + relative; }

  /// Writes a file (creating its folders) and returns its full path.
  std::string write(const std::string& relative, const std::string& bytes) const {
    std::filesystem::path full = pathOf(relative);
    std::filesystem::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary);
    out << bytes;
    return full.string();
  }

 private:
  std::string mPath;
};
