// The settings store's file on disk (see StoreFile.h).
#include "engine/StoreFile.h"

#include "engine/Log.h"
#include "engine/PercentEncoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace eng {
namespace {

const int kMaxDamagedCopies = 1000;
// Companions SQLite keeps beside the file; a stale WAL left next to a fresh file would be replayed
// into it, so they always move together with the file.
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

}  // namespace

bool StoreFile::exists(const std::string& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0;
}

// SQLite opens and reads a pipe or a device as if it were the file, and a pipe with no writer
// stalls the opening for ever: anything at these paths but a regular file is refused unread.
// "" when the file and its companions are regular files or absent, else what is wrong.
std::string StoreFile::notRegularAmong(const std::string& file) {
  std::vector<std::string> paths = {file};
  for (const char* companion : kCompanions) paths.push_back(file + companion);
  for (const std::string& path : paths) {
    struct stat info;
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      return path + (S_ISDIR(info.st_mode) ? " is a folder" : " is not a regular file");
    }
  }
  return "";
}

bool StoreFile::isFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creates the folder and its missing parents with mode 0700, as the XDG rules ask for data folders.
bool StoreFile::makeFolder(const std::string& folder, std::string& error) {
  for (size_t slash = folder.find('/', 1); ; slash = folder.find('/', slash + 1)) {
    std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) {
      break;
    }
  }
  if (!isFolder(folder)) {
    error = "not a folder";
    return false;
  }
  return true;
}

std::string StoreFile::withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') {
    folder.pop_back();
  }
  return folder;
}

// A "file:" URI for a path, every byte but the plain ones escaped, so '?', '#' or '%' in a
// folder name stay part of the path.
std::string StoreFile::uri(const std::string& path) { return "file:" + percentEncoded(path, "/"); }

bool StoreFile::nonEmpty(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && info.st_size > 0;
}

bool StoreFile::setAside(const std::string& file, const std::string& reason) {
  std::string target;
  for (int n = 1; n <= kMaxDamagedCopies && target.empty(); ++n) {
    std::string candidate = file + ".damaged-" + std::to_string(n);
    bool taken = exists(candidate);
    for (const char* companion : kCompanions) {
      taken = taken || exists(candidate + companion);
    }
    if (!taken) {
      target = candidate;
    }
  }
  if (target.empty()) {
    log("settings store: %s is damaged (%s) and there is no free name to move it to; settings of "
        "this run will not be kept", file.c_str(), reason.c_str());
    return false;
  }
  if (std::rename(file.c_str(), target.c_str()) != 0) {
    log("settings store: %s is damaged (%s) but cannot be moved to %s (%s); settings of this run "
        "will not be kept", file.c_str(), reason.c_str(), target.c_str(), std::strerror(errno));
    return false;
  }
  for (const char* companion : kCompanions) {
    std::string from = file + companion;
    std::string to = target + companion;
    if (exists(from) && std::rename(from.c_str(), to.c_str()) != 0) {
      log("settings store: cannot move %s to %s (%s); settings of this run will not be kept",
          from.c_str(), to.c_str(), std::strerror(errno));
      return false;
    }
  }
  log("settings store: %s is damaged (%s); moved it to %s and starting a fresh store", file.c_str(),
      reason.c_str(), target.c_str());
  return true;
}

}  // namespace eng
