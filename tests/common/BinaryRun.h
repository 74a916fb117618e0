// Runs the real game binary in a fresh temporary folder and gathers what it left behind: its
// exit status, its output (stdout and stderr together) and its log. The one place the tests
// start the program; no shell is involved, so arguments reach it exactly as given.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TextFiles.h"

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

/// A temporary folder of its own for each run, removed at the end unless `keep` was called
/// (a failing test keeps it to look at).
class Folder {
 public:
  explicit Folder(const std::string& label) {
    static std::atomic<int> counter{0};
    mPath = ::testing::TempDir() + "brimzel-run-" + std::to_string(::getpid()) + "-" +
            std::to_string(counter++) + "-" + label;
    std::filesystem::remove_all(mPath);
    std::filesystem::create_directories(mPath);
  }
  ~Folder() {
    if (!mKeep) {
      std::error_code ignored;
      std::filesystem::remove_all(mPath, ignored);
    }
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  const std::string& path() const { return mPath; }
  std::string file(const std::string& name) const { return mPath + "/" + name; }
  void keep() { mKeep = true; }

 private:
  std::string mPath;
  bool mKeep = false;
};

/// The options every test run gets: headless, the settings and the log inside `folder`.
inline std::vector<std::string> headless(const Folder& folder) {
  return {"--headless", "--data-dir", folder.file("data"), "--log", folder.file("game.log")};
}

/// Runs the binary with `arguments` in `folder` (relative paths, such as screenshots, land
/// there). The log is read from "game.log" in the folder, where `headless` puts it.
inline Result run(const Folder& folder, const std::vector<std::string>& arguments) {
  Result result;
  const std::string output = folder.file("output.txt");
  std::vector<std::string> words = {BRIMZEL_BINARY};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = ::fork();
  if (child == 0) {
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || ::chdir(folder.path().c_str()) != 0) ::_exit(127);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(out, STDERR_FILENO);
    ::close(out);
    ::alarm(kTimeLimit);  // survives the exec: a hung game ends by SIGALRM
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int raw = 0;
  if (child > 0 && ::waitpid(child, &raw, 0) == child) {
    if (WIFEXITED(raw)) result.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) result.signal = WTERMSIG(raw);
  }
  result.output = testfiles::readFile(output);
  result.log = testfiles::readFile(folder.file("game.log"));
  return result;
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
