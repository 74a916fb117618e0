#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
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

}  // namespace

void logLine(const std::string& line) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (!gQuiet) {
    std::fprintf(stderr, "%s\n", line.c_str());
  }
  if (gLogFile) {
    std::fprintf(gLogFile, "%s\n", line.c_str());
    std::fflush(gLogFile);
  }
  if (gSink) {
    gSink(line, gSinkUser);
  }
}

void log(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  logLine(std::string(buffer.data()));
}

bool setLogFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(logMutex());
  if (gLogFile) {
    std::fclose(gLogFile);
    gLogFile = nullptr;
  }
  if (path.empty()) {
    return true;
  }
  gLogFile = std::fopen(path.c_str(), "a");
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
