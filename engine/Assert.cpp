#include "engine/Assert.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/Log.h"

namespace eng {
namespace {

constexpr int kUnresolved = -1;
std::atomic<int> gMode{kUnresolved};

AssertMode buildDefault() {
#if !defined(NDEBUG) || defined(BRIMZEL_ASSERTS_ABORT)
  return AssertMode::Abort;
#else
  return AssertMode::Log;
#endif
}

AssertMode fromEnvironment() {
  const char* value = std::getenv("BRIMZEL_ASSERTS");
  if (!value || !*value) return buildDefault();
  if (std::strcmp(value, "abort") == 0) return AssertMode::Abort;
  if (std::strcmp(value, "log") == 0) return AssertMode::Log;
  log("BRIMZEL_ASSERTS=%s: expected abort or log; using the build's default", value);
  return buildDefault();
}

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

void setAssertMode(AssertMode mode) { gMode.store(static_cast<int>(mode)); }

AssertMode getAssertMode() {
  int mode = gMode.load();
  if (mode == kUnresolved) {
    mode = static_cast<int>(fromEnvironment());
    int expected = kUnresolved;
    // A mode set meanwhile by another thread wins over the one just worked out.
    if (!gMode.compare_exchange_strong(expected, mode)) mode = expected;
  }
  return static_cast<AssertMode>(mode);
}

void assertFailed(const char* condition, const char* message, const char* file, int line) {
  const std::string text = std::string("assert failed: ") + message + " [" + condition + "] at " + baseName(file) +
                           ":" + std::to_string(line);
  if (getAssertMode() == AssertMode::Log) {
    logLine(text);
    return;
  }
  logLine(text);
  // A quiet log keeps lines off stderr; the reason for an abort must still be seen there.
  if (isLogQuiet()) std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace eng
