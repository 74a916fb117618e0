#include "engine/Files.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace eng {
namespace {

std::mutex gFilesMutex;
std::string gAssetsFolder;
std::string gLanguageFolder;
std::string gWritableOverride;
std::string gApplicationName;
bool gReportedNoFolder = false;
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

std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// An absolute HOME wins; without one the password database knows the user's home.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  const passwd* entry = ::getpwuid(::getuid());
  if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
  return "";
}

// Caller holds gFilesMutex.
std::string defaultDataFolderLocked() {
  if (gApplicationName.empty()) return "";
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return withoutTrailingSlash(dataHome) + "/" + gApplicationName;
  std::string home = homeFolder();
  if (home.empty()) return "";
  return withoutTrailingSlash(home) + "/.local/share/" + gApplicationName;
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

void Files::setLanguageFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gLanguageFolder = folder;
}

std::string Files::languageFolder() {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  return gLanguageFolder;
}

std::string Files::fullPathForAsset(const std::string& name) {
  std::string assets, language;
  {
    std::lock_guard<std::mutex> lock(gFilesMutex);
    assets = gAssetsFolder;
    language = gLanguageFolder;
  }
  std::string shared = checkedJoin(assets, name, "asset");
  if (shared.empty() || language.empty() || !isAcceptableName(language)) return shared;
  std::string own = join(join(assets, language), name);
  std::error_code error;
  return std::filesystem::is_regular_file(own, error) ? own : shared;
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

void Files::setApplicationName(const std::string& name) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gApplicationName = name;
}

std::string Files::applicationName() {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  return gApplicationName;
}

std::string Files::defaultDataFolder() {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  return defaultDataFolderLocked();
}

void Files::setWritableFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(gFilesMutex);
  gWritableOverride = path;
}

std::string Files::writableFolder() {
  std::string folder;
  bool firstWithout = false;
  {
    std::lock_guard<std::mutex> lock(gFilesMutex);
    folder = gWritableOverride.empty() ? defaultDataFolderLocked() : gWritableOverride;
    if (folder.empty()) {
      firstWithout = !gReportedNoFolder;
      gReportedNoFolder = true;
    }
  }
  if (folder.empty()) {
    if (firstWithout) log("no writable folder: no application name or no home folder");
    return folder;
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
  std::string folder = writableFolder();
  return folder.empty() ? std::string() : checkedJoin(folder, fileName, "file");
}

bool Files::readRegularFile(const std::string& path, size_t maxBytes, std::string& out,
                            std::string& reason) {
  out.clear();
  // Non-blocking, so opening a pipe with no writer returns at once; the check below refuses it.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    reason = std::string("cannot be read (") + std::strerror(errno) + ")";
    return false;
  }
  struct stat info;
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) {
    reason = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    ok = false;
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    reason = "is larger than " + std::to_string(maxBytes) + " bytes";
    ok = false;
  }
  // The size is checked again while reading: the file may grow after the fstat.
  char buffer[65536];
  while (ok) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      reason = std::string("cannot be read (") + std::strerror(errno) + ")";
      ok = false;
    } else if (got == 0) {
      break;
    } else if (out.size() + static_cast<size_t>(got) > maxBytes) {
      reason = "is larger than " + std::to_string(maxBytes) + " bytes";
      ok = false;
    } else {
      out.append(buffer, static_cast<size_t>(got));
    }
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

std::string Files::executableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return "";
  return self.parent_path().string();
}

}  // namespace eng
