/*
 * Sends a line to as many as three outputs: stderr unless quiet, the log file if one is open, and
 * the sink if one is set. log() formats its arguments and passes the result to logLine(). The
 * settings are shared by all threads, so they are read and changed under one mutex, which also
 * keeps the file from being closed during a write.
 */
#include "engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace eng {
namespace {

// Never destroyed: a thread still running while the process exits may still take it.
std::mutex& logMutex() {
  static auto* mutex = new std::mutex();
  return *mutex;
}
FILE* gLogFile = nullptr;
bool gQuiet = false;
LogSink gSink = nullptr;
void* gSinkUser = nullptr;

// Opening a pipe for writing waits for a reader; without blocking it fails at once or opens,
// and the check then refuses it either way.
FILE* openRegularForAppending(const std::string& path, std::string& reason) {
  int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ENXIO) reason = "is not a regular file";  // a pipe that no one reads
    else if (errno == EISDIR) reason = "is a folder";
    else reason = std::string("cannot be opened (") + std::strerror(errno) + ")";
    return nullptr;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "is not a regular file";
    ::close(fd);
    return nullptr;
  }
  ::fcntl(fd, F_SETFL, O_APPEND);  // a regular file: back to ordinary blocking writes
  // Once this succeeds the FILE owns the descriptor and fclose() closes both; on failure the
  // descriptor must still be closed here.
  FILE* file = ::fdopen(fd, "a");
  if (!file) {
    reason = std::string("cannot be opened (") + std::strerror(errno) + ")";
    ::close(fd);
  }
  return file;
}

}  // namespace

void logLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (!gQuiet) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (gLogFile) {
    std::fprintf(gLogFile, "%s\n", line.c_str());
    // Flushed per line, so what was logged is not left in the buffer if the process then crashes.
    std::fflush(gLogFile);
  }
  // The sink runs with the mutex held, and the mutex is not recursive: a sink that logs would lock
  // up.
  if (gSink) {
    gSink(line, gSinkUser);
  }
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The first vsnprintf() only measures but uses up its argument list, so it gets a copy. "n=%d"
  // with 12 measures 4, and the buffer takes 5 for the terminator.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  logLine(std::string(buffer.data()));
}

std::string quoted(const std::string& text, size_t shown) {
  if (text.size() <= shown) return "'" + text + "'";
  // Steps back over UTF-8 continuation bytes (10xxxxxx). For "aéb", 4 bytes, with 2 shown, the cut
  // falls inside the é and moves back to 1, giving 'a...' (4 bytes).
  size_t cut = shown;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return "'" + text.substr(0, cut) + "...' (" + std::to_string(text.size()) + " bytes)";
}

bool setLogFile(const std::string& path, std::string* reason) {
  std::lock_guard<std::mutex> lock(logMutex());
  // The current file is closed first, so if the new one is refused there is no log file at all.
  if (gLogFile) {
    std::fclose(gLogFile);
    gLogFile = nullptr;
  }
  if (path.empty()) {
    return true;
  }
  std::string why;
  gLogFile = openRegularForAppending(path, why);
  if (!gLogFile && reason) *reason = why;
  return gLogFile != nullptr;
}

void setLogQuiet(bool quiet) {
  std::lock_guard<std::mutex> lock(logMutex());
  gQuiet = quiet;
}

bool isLogQuiet() {
  std::lock_guard<std::mutex> lock(logMutex());
  return gQuiet;
}

void setLogSink(LogSink sink, void* user) {
  std::lock_guard<std::mutex> lock(logMutex());
  gSink = sink;
  gSinkUser = user;
}

}  // namespace eng
