#include "engine/Files.h"

#include "engine/Log.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace eng {
namespace {

std::mutex gFilesMutex;
std::string gAssetsFolder;
std::string gWritableOverride;
std::set<std::string> gReportedMissing;
std::set<std::string> gReportedUncreatable;

bool isSeparator(char c) { return c == '/' || c == '\\'; }

// Backslashes count as separators here too, so "..\\x" cannot slip past on any platform.
bool hasParentComponent(const std::string& name) {
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = start;
    while (end < name.size() && !isSeparator(name[end])) {
      ++end;
    }
    if (end - start == 2 && name.compare(start, 2, "..") == 0) {
      return true;
    }
    start = end + 1;
  }
  return false;
}

bool isAcceptableName(const std::string& name) {
  return !isSeparator(name.front()) && !hasParentComponent(name);
}

std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  if (folder.back() == '/') {
    return folder + name;
  }
  return folder + "/" + name;
}

std::string environment(const char* key) {
  const char* value = std::getenv(key);
  return value ? std::string(value) : std::string();
}

std::string defaultWritableFolder() {
  std::string xdg = environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.front() == '/') {
    return join(xdg, "brimzel");
  }
  std::string home = environment("HOME");
  if (home.empty()) {
    home = ".";
  }
  return join(home, ".local/share/brimzel");
}

// Name rule shared by assets and writable files; logs the rejection so a bad name in a
// resource table is found at once instead of showing up as a silent missing file.
std::string checkedJoin(const std::string& folder, const std::string& name, const char* kind) {
  if (name.empty()) {
    return std::string();
  }
  if (!isAcceptableName(name)) {
    log("%s name rejected: %s", kind, name.c_str());
    return std::string();
  }
  return join(folder, name);
}

}  // namespace

void Files::setAssetsFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gAssetsFolder = path;
}

std::string Files::assetsFolder() {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  return gAssetsFolder;
}

std::string Files::fullPathForAsset(const std::string& name) {
  return checkedJoin(assetsFolder(), name, "asset");
}

bool Files::assetExists(const std::string& name) {
  std::string path = fullPathForAsset(name);
  if (path.empty()) {
    return false;
  }
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

void Files::reportMissingAsset(const std::string& name) {
  bool first;
  {
    std::lock_guard<std::mutex> lock(gFilesMutex);
    first = gReportedMissing.insert(name).second;
  }
  if (first) {
    log("missing asset: %s", name.c_str());
  }
}

void Files::clearMissingAssetReports() {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gReportedMissing.clear();
}

void Files::setWritableFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gWritableOverride = path;
}

std::string Files::writableFolder() {
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(gFilesMutex);
    folder = gWritableOverride.empty() ? defaultWritableFolder() : gWritableOverride;
  }
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    bool first;
    {
      std::lock_guard<std::mutex> lock(gFilesMutex);
      first = gReportedUncreatable.insert(folder).second;
    }
    if (first) {
      log("cannot create writable folder: %s (%s)", folder.c_str(), error.message().c_str());
    }
  }
  return folder;
}

std::string Files::writablePath(const std::string& fileName) {
  return checkedJoin(writableFolder(), fileName, "file");
}

std::string Files::executableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return "";
  return self.parent_path().string();
}

}  // namespace eng
