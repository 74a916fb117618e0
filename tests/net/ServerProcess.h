// The real brimzel-server for a test: started on a free loopback port, its log kept in a file,
// stopped with SIGTERM at the end (its exit status then says whether it stopped cleanly).
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "common/TempFolder.h"
#include "common/TextFiles.h"

class ServerProcess {
 public:
  /// Starts the server with `--address 127.0.0.1 --port 0` and `extra`; port() is 0 when it did
  /// not say within 5 s which port it listens on.
  ServerProcess(const TempFolder& folder, const std::vector<std::string>& extra) : log_(folder.file("server.log")) {
    std::vector<std::string> words{BRIMZEL_SERVER_BINARY, "--address", "127.0.0.1", "--port", "0", "--stats-seconds", "0"};
    words.insert(words.end(), extra.begin(), extra.end());
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 2);
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    const std::regex listening("listening on 127\\.0\\.0\\.1:([0-9]+)");
    for (int i = 0; i < 500 && port_ == 0; ++i) {
      std::smatch m;
      const std::string text = log();
      if (std::regex_search(text, m, listening)) port_ = static_cast<uint16_t>(std::stoi(m[1]));
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  ~ServerProcess() { stop(); }

  uint16_t port() const { return port_; }
  std::string log() const { return testfiles::readFile(log_); }
  /// Still running (not crashed)?
  bool running() const {
    int status = 0;
    return pid_ > 0 && ::waitpid(pid_, &status, WNOHANG) == 0;
  }
  /// SIGTERM, then the exit status (-1 when it did not exit by itself within 5 s).
  int stop() {
    if (pid_ <= 0) return status_;
    ::kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = 0;
        return status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
    pid_ = 0;
    return status_ = -1;
  }

 private:
  std::string log_;
  pid_t pid_ = 0;
  uint16_t port_ = 0;
  int status_ = -1;
};
