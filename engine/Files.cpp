/*
 * Turns asset names and writable file names into full paths, and reads, replaces and tidies up
 * whole files through POSIX calls. The folder settings and the records of what was already logged
 * are shared state behind one mutex; functions copy what they need under it, then log and create
 * folders after letting go. Both kinds of name pass through checkedJoin, where an empty result
 * means refusal. The reading, writing and clean-up functions take ready paths and use none of that
 * state, but removeStaleTemporaries depends on the way writeWholeFile names its temporaries.
 */
#include "engine/Files.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

namespace eng {
namespace {

// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& filesMutex() {
  // C++ runs this initialiser once, even when two threads arrive here together.
  static auto* mutex = new std::mutex();
  return *mutex;
}
// Everything from here to gReportedUncreatable is read and written under filesMutex(). The mutex
// is not recursive, so code holding it must not call a public function that takes it again.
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
  // Walks the components one by one: "a/../b" stops at the second, while "a..b" is a single
  // component of four characters and passes.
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

// The name must not be empty, since front() has no meaning then; both callers test for that first.
bool isAcceptableName(const std::string& name) {
  return !isSeparator(name.front()) && !hasParentComponent(name);
}

// An empty folder gives the bare name, which the system resolves against the working folder.
std::string join(const std::string& folder, const std::string& name) {
  if (folder.empty()) {
    return name;
  }
  if (folder.back() == '/') {
    return folder + name;
  }
  return folder + "/" + name;
}

// The size test keeps a lone "/" from shrinking to nothing; "/data//" becomes "/data".
std::string withoutTrailingSlash(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

// An absolute HOME wins; without one the password database knows the user's home.
std::string homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  // getpwuid answers from storage shared by the whole process, so the path is copied into the
  // returned string at once.
  const passwd* entry = ::getpwuid(::getuid());
  if (entry && entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
  return "";
}

// Caller holds filesMutex().
std::string defaultDataFolderLocked() {
  // Without a name the result would be the parent folder that other applications share.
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
  // Has to come before isAcceptableName, which looks at the first character.
  if (name.empty()) {
    return std::string();
  }
  if (!isAcceptableName(name)) {
    log("%s name rejected: %s", kind, name.c_str());
    return std::string();
  }
  return join(folder, name);
}

// Why a path that is there is not a file to read or replace: the words follow the path.
std::string notAFile(mode_t mode) {
  // The mode may come from lstat or fstat. The link wording can come up only after lstat, because
  // open has already followed a link by the time fstat looks.
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISLNK(mode)) return "is a symbolic link";
  return "is not a regular file";
}

// Reads errno, so call it straight after the call that failed, before another one can overwrite
// the value.
std::string failure(const char* what) { return std::string(what) + " (" + std::strerror(errno) + ")"; }

// A temporary older than this (or this far ahead of the clock) belongs to no write still going.
constexpr time_t kStaleSeconds = 60;

// write may take fewer bytes than offered: if 4 of 10 go through, the next turn offers the other
// 6. Empty input succeeds without a write.
bool writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

// Puts the finished temporary in place. Keeping an existing file needs a rename that refuses to
// replace; where the file system has none, a hard link does the same.
bool moveIntoPlace(const std::string& temporary, const std::string& path, bool keepExisting) {
  if (!keepExisting) return ::rename(temporary.c_str(), path.c_str()) == 0;
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0) return true;
  // These three errors mean that the flag is not supported here. Others, EEXIST among them, are
  // final, and errno stays set for the caller's reason.
  if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return false;
  // link fails with EEXIST when the path is taken. After it succeeds both names lead to the same
  // file, so the temporary one can go.
  if (::link(temporary.c_str(), path.c_str()) != 0) return false;
  ::unlink(temporary.c_str());
  return true;
}

// The rename reaches the disk only with its folder.
void syncFolder(const std::string& folder) {
  // Failures are not reported, because the new file is already in place under its name by now.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void Files::setAssetsFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(filesMutex());
  gAssetsFolder = path;
}

std::string Files::assetsFolder() {
  std::lock_guard<std::mutex> lock(filesMutex());
  return gAssetsFolder;
}

void Files::setLanguageFolder(const std::string& folder) {
  std::lock_guard<std::mutex> lock(filesMutex());
  gLanguageFolder = folder;
}

std::string Files::languageFolder() {
  std::lock_guard<std::mutex> lock(filesMutex());
  return gLanguageFolder;
}

std::string Files::fullPathForAsset(const std::string& name) {
  std::string assets, language;
  {
    // Both folders are copied under one lock, so they match each other, and the disk is looked at
    // without holding it.
    std::lock_guard<std::mutex> lock(filesMutex());
    assets = gAssetsFolder;
    language = gLanguageFolder;
  }
  std::string shared = checkedJoin(assets, name, "asset");
  // A non-empty shared path proves that the name passed the checks, so it can be joined again
  // below. An unacceptable language folder falls back to the shared asset without a log line.
  if (shared.empty() || language.empty() || !isAcceptableName(language)) return shared;
  // With assets "A", language "vi" and name "W/x.jpg", "A/vi/W/x.jpg" is tried first and
  // "A/W/x.jpg" is the fallback.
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
    std::lock_guard<std::mutex> lock(filesMutex());
    // insert tells whether the name was new, so of two threads reporting it together just one
    // logs.
    first = gReportedMissing.insert(name).second;
  }
  if (first) {
    log("missing asset: %s", name.c_str());
  }
}

void Files::clearMissingAssetReports() {
  std::lock_guard<std::mutex> lock(filesMutex());
  gReportedMissing.clear();
}

void Files::setApplicationName(const std::string& name) {
  std::lock_guard<std::mutex> lock(filesMutex());
  gApplicationName = name;
}

std::string Files::applicationName() {
  std::lock_guard<std::mutex> lock(filesMutex());
  return gApplicationName;
}

std::string Files::defaultDataFolder() {
  std::lock_guard<std::mutex> lock(filesMutex());
  return defaultDataFolderLocked();
}

void Files::setWritableFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(filesMutex());
  gWritableOverride = path;
}

std::string Files::writableFolder() {
  std::string folder;
  bool firstWithout = false;
  {
    std::lock_guard<std::mutex> lock(filesMutex());
    // Needs the Locked variant: defaultDataFolder() would take the mutex a second time.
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
  // A folder that already exists is no error here.
  std::filesystem::create_directories(folder, error);
  if (error) {
    bool first;
    {
      std::lock_guard<std::mutex> lock(filesMutex());
      // Remembered by path, so a different folder that fails later still gets its own line.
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
  // The empty folder is caught here because join would turn it into a path in the working folder.
  // The folder is created before the name is checked, even if the name is then rejected.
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
  // Asks about the open descriptor and not the path, so the answer holds for the very file read
  // below, even if the path is replaced meanwhile.
  bool ok = ::fstat(fd, &info) == 0;
  if (!ok) {
    reason = std::string("cannot be read (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(info.st_mode)) {
    reason = notAFile(info.st_mode);
    ok = false;
  } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
    reason = "is larger than " + std::to_string(maxBytes) + " bytes";
    ok = false;
  }
  // The size is checked again while reading: the file may grow after the fstat.
  char buffer[65536];
  while (ok) {
    // Never more than one byte past the cap, which is enough to tell that the file is larger.
    const size_t room = maxBytes - out.size() + 1;
    // With a cap of 10 and 10 bytes already read, room is 1: getting a byte means the file is too
    // large, getting none means it ended exactly at the cap.
    ssize_t got = ::read(fd, buffer, std::min(sizeof buffer, room));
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
  // Drops what was read before a failure, so the caller does not see part of a file.
  if (!ok) out.clear();
  return ok;
}

bool Files::writeWholeFile(const std::string& path, const std::string& bytes, Existing existing,
                           std::string& reason) {
  struct stat info;
  // lstat looks at a link itself, so the link is refused instead of being replaced by the rename.
  // If lstat fails, the open below reports a real problem such as a missing folder.
  if (::lstat(path.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) {
      reason = notAFile(info.st_mode);
      return false;
    }
    // This is an early answer that saves the writing; moveIntoPlace decides again for a file that
    // appears later.
    if (existing == Existing::Keep) {
      reason = "already exists";
      return false;
    }
  }
  const std::filesystem::path whole(path);
  // The temporary sits in the target's own folder because a rename cannot cross file systems.
  const std::string folder = whole.has_parent_path() ? whole.parent_path().string() : std::string(".");
  // The process id keeps processes apart and the counter keeps calls within one process apart, as
  // in ".save.dat.123-0.tmp".
  static std::atomic<unsigned> counter{0};
  const std::string temporary = folder + "/." + whole.filename().string() + "." + std::to_string(::getpid()) +
                                "-" + std::to_string(counter++) + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  // Returns without the unlink below, since a file already under the temporary name was not made
  // by this call.
  if (fd < 0) {
    reason = failure("cannot be written");
    return false;
  }
  // The bytes must be on disk before the rename; otherwise a power loss could leave the final name
  // on an incomplete file.
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  if (!ok) reason = failure("cannot be written");
  // close can still report a write error. It runs after an earlier failure too, to release the
  // descriptor, but then keeps the first reason.
  if (::close(fd) != 0 && ok) {
    reason = failure("cannot be written");
    ok = false;
  }
  if (ok && !moveIntoPlace(temporary, path, existing == Existing::Keep)) {
    reason = errno == EEXIST ? std::string("already exists") : failure("cannot be put in place");
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  syncFolder(folder);
  return true;
}

int Files::removeStaleTemporaries(const std::string& folder, const std::string& prefix) {
  std::error_code error;
  int removed = 0;
  const time_t now = std::time(nullptr);
  // A folder that cannot be opened gives an empty loop and a result of 0.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    // The 5 is the leading dot plus ".tmp", so prefix "save" needs at least 9 characters. Testing
    // the length first also keeps size() - 4 from wrapping round.
    if (name.size() < prefix.size() + 5 || name.compare(0, prefix.size() + 1, "." + prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
      continue;
    }
    struct stat info;
    const std::string full = entry.path().string();
    if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // Taken as a distance, so a file dated 90 seconds ahead has age 90 and is removed like one 90
    // seconds old.
    const time_t age = now > info.st_mtime ? now - info.st_mtime : info.st_mtime - now;
    if (age > kStaleSeconds && ::unlink(full.c_str()) == 0) ++removed;
  }
  return removed;
}

std::string Files::executableFolder() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || self.empty()) return "";
  return self.parent_path().string();
}

}  // namespace eng
