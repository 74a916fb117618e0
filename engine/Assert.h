// Checks of the rules that code calling the engine must keep. A broken rule is a programming
// error, reported in one line that says what went wrong and what to do about it.
#pragma once

/// ENG_ASSERT(condition, "what went wrong: what to do") checks a rule of the engine's callers.
/// It is for programming errors only: input from outside (files, scripts, options, the store)
/// gets a clear error of its own and never asserts. When the condition is false it reports
///
///     assert failed: addChild: the child already has a parent: call removeFromParent() on it
///     first [child->getParent() == nullptr] at Node.cpp:120
///
/// (one line) and then, by the assert mode:
///   - Abort: the line goes to stderr and the log, then the process aborts (a core dump and a
///     debugger stop at the caller);
///   - Log: the line goes to the log and the program carries on, the engine leaving the
///     offending call undone.
///
/// Which mode holds, first match wins:
///   1. setAssertMode(), e.g. by a test that checks the logging;
///   2. the environment variable BRIMZEL_ASSERTS=abort or BRIMZEL_ASSERTS=log (CTest sets
///      abort for every test, so the test programs and the game binaries they start abort);
///   3. the build: Abort in debug builds (no NDEBUG) and where BRIMZEL_ASSERTS_ABORT is
///      defined (the sanitizer builds), Log in release builds.
/// The test programs also switch to Abort when they start, so they abort when run by hand.
///
/// The expression's value is the condition, so a call that must stay safe in release builds
/// keeps its guard in the same place:
///     if (!ENG_ASSERT(child != nullptr, "addChild(nullptr): check that create() succeeded")) return;
#define ENG_ASSERT(condition, message) \
  ::eng::assertHolds(static_cast<bool>(condition), #condition, message, __FILE__, __LINE__)

namespace eng {

enum class AssertMode { Abort, Log };

/// Overrides the environment and the build's default for the rest of the run. Thread-safe.
void setAssertMode(AssertMode mode);
/// The mode a failing assert uses now.
AssertMode getAssertMode();

/// Reports a failed assert as described above; returns only in Log mode.
void assertFailed(const char* condition, const char* message, const char* file, int line);

inline bool assertHolds(bool holds, const char* condition, const char* message, const char* file, int line) {
  if (!holds) assertFailed(condition, message, file, line);
  return holds;
}

}  // namespace eng
