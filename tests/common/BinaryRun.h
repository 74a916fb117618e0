// Runs the real game binary in a temporary folder and gathers what it left behind: its exit
// status, its output (stdout and stderr together) and its log. The one place the tests start the
// program, whether they wait for it (`run`), start several side by side, or signal or kill one
// on the way (`Child`); no shell is involved, so arguments reach it exactly as given.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "common/TextFiles.h"

extern char** environ;

namespace binaryrun {

/// A run of the binary has this long before it is stopped as hung.
constexpr unsigned kTimeLimit = 300;  // s of real time

struct Result {
  /// The exit status, or -1 when the program did not exit normally (see `signal`).
  int status = -1;
  /// The signal that ended the program, or 0.
  int signal = 0;
  std::string output;
  std::string log;

  /// "exit 2" or "killed by signal 14 (the time limit)", for failure messages.
  std::string describe() const {
    if (status >= 0) return "exit " + std::to_string(status);
    return "killed by signal " + std::to_string(signal) + (signal == SIGALRM ? " (the time limit)" : "");
  }
};

/// The options every test run gets, then `more`: headless, the settings in `folder`/data and the
/// log in `folder`/game.log (where `Child` reads it).
inline std::vector<std::string> headless(const TempFolder& folder, const std::vector<std::string>& more = {}) {
  std::vector<std::string> arguments = {"--headless", "--data-dir", folder.file("data"), "--log", folder.file("game.log")};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

/// What a run starts with besides its arguments: changes to the test's own environment, and
/// signals that are already pending when the program starts.
struct Start {
  /// Variables set for the run (replacing the test's value).
  std::map<std::string, std::string> environment;
  /// Variables the run does not get at all.
  std::vector<std::string> unset;
  /// Blocked and sent before the exec, so they are there from the program's first instruction
  /// and arrive the moment it unblocks them, however early that is.
  std::vector<int> pendingSignals;
  /// A program the binary runs under, by its words (the first a full path): the binary's path
  /// and arguments follow them, e.g. a network namespace's set-up that ends in exec "$@".
  std::vector<std::string> runUnder;
};

/// One run of the binary, started by the constructor in `folder` (relative paths, such as
/// screenshots, land there), its output in `folder`/output.txt. The log of an earlier run in the
/// same folder is removed first, so `finish` gives this run's own. A run still going when the
/// Child goes is killed and reaped.
class Child {
 public:
  Child(const TempFolder& folder, const std::vector<std::string>& arguments, const Start& start = {})
      : mFolder(folder) {
    std::remove(folder.file("game.log").c_str());
    std::vector<std::string> words = start.runUnder;
    words.push_back(BRIMZEL_BINARY);
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<std::string> variables = environmentFor(start);
    std::vector<char*> argv, envp;
    for (std::string& word : words) argv.push_back(word.data());
    for (std::string& variable : variables) envp.push_back(variable.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    const std::string output = folder.file("output.txt");
    mPid = ::fork();
    if (mPid == 0) {
      const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(127);
      ::dup2(out, STDOUT_FILENO);
      ::dup2(out, STDERR_FILENO);
      ::close(out);
      ::alarm(kTimeLimit);  // survives the exec: a hung game ends by SIGALRM
      sendPending(start.pendingSignals);
      ::execve(argv[0], argv.data(), envp.data());
      ::_exit(127);
    }
  }
  ~Child() {
    if (mPid <= 0 || mEnded) return;
    ::kill(mPid, SIGKILL);
    ::waitpid(mPid, &mRaw, 0);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool started() const { return mPid > 0; }
  void signal(int number) {
    if (started() && !mEnded) ::kill(mPid, number);
  }

  /// Waits up to `seconds` of real time for the end; true once the run has ended.
  bool endsWithin(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!reaped(WNOHANG) && std::chrono::steady_clock::now() < end) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return mEnded || reaped(WNOHANG);
  }

  /// Waits for the end (the time limit bounds it) and gathers what the run left.
  Result finish() {
    Result result;
    if (reaped(0)) {
      if (WIFEXITED(mRaw)) result.status = WEXITSTATUS(mRaw);
      if (WIFSIGNALED(mRaw)) result.signal = WTERMSIG(mRaw);
    }
    result.output = testfiles::readFile(mFolder.file("output.txt"));
    result.log = testfiles::readFile(mFolder.file("game.log"));
    return result;
  }

 private:
  /// True once the run has ended and been reaped; `options` 0 waits, WNOHANG does not.
  bool reaped(int options) {
    if (!mEnded && mPid > 0) mEnded = ::waitpid(mPid, &mRaw, options) == mPid;
    return mEnded;
  }

  /// The test's environment with the start's changes, as "NAME=value" words.
  static std::vector<std::string> environmentFor(const Start& start) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) {
      const std::string variable = *v;
      const std::string name = variable.substr(0, variable.find('='));
      const bool unset = std::find(start.unset.begin(), start.unset.end(), name) != start.unset.end();
      if (!unset && !start.environment.count(name)) variables.push_back(variable);
    }
    for (const auto& [name, value] : start.environment) variables.push_back(name + "=" + value);
    return variables;
  }

  static void sendPending(const std::vector<int>& signals) {
    sigset_t mask;
    sigemptyset(&mask);
    for (int number : signals) sigaddset(&mask, number);
    ::sigprocmask(SIG_BLOCK, &mask, nullptr);
    for (int number : signals) ::kill(::getpid(), number);
  }

  const TempFolder& mFolder;
  pid_t mPid = -1;
  int mRaw = 0;
  bool mEnded = false;
};

/// Runs the binary with `arguments` in `folder` and waits for its end.
inline Result run(const TempFolder& folder, const std::vector<std::string>& arguments) {
  return Child(folder, arguments).finish();
}

/// The words of a line split at spaces and tabs.
inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> found;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string::npos) {
    const size_t end = line.find_first_of(" \t", at);
    found.push_back(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
    at = end;
  }
  return found;
}

}  // namespace binaryrun
