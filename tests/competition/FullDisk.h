// A full disk for as long as it lives: no file of the process may grow past 1 KiB, so every
// write of the store's pages fails as it would with no room left (and SIGXFSZ is ignored).
#pragma once

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

class FullDisk {
 public:
  FullDisk() {
    EXPECT_EQ(0, getrlimit(RLIMIT_FSIZE, &mOld));
    mOldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = mOld;
    tiny.rlim_cur = 1024;
    EXPECT_EQ(0, setrlimit(RLIMIT_FSIZE, &tiny));
  }
  ~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &mOld);
    std::signal(SIGXFSZ, mOldSignal);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

 private:
  rlimit mOld{};
  void (*mOldSignal)(int) = SIG_DFL;
};
