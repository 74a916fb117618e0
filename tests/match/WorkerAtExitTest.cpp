// A process that exits while a match's sound worker waits ends at once, as it must when Xlib
// calls exit() because the X server went away: nothing the worker waits on may be destroyed
// under it. Each case runs in a child process, watched for 10 s. (Not under ThreadSanitizer:
// the children fork and exit.)
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "match/MatchSoundWorker.h"

namespace {

/// How a child process holds its worker when it calls exit(): as a match screen does (on the
/// heap, never destroyed by exit), or as an object that exit() destroys.
enum class Holder { Heap, Static };

/// The heap case's worker; a global, so the leak check at exit sees it held.
MatchSoundWorker* sHeldLikeAScreen = nullptr;

/// Runs `holder`'s case in a child process and answers whether exit() ended it within 10 s.
bool exitsPromptly(Holder holder) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    MatchSoundWorker* worker = nullptr;
    if (holder == Holder::Heap) {
      sHeldLikeAScreen = new MatchSoundWorker();
      worker = sHeldLikeAScreen;
    } else {
      static MatchSoundWorker destroyedByExit;
      worker = &destroyedByExit;
    }
    worker->start(false);
    while (!worker->isIdle()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the worker is asleep in its wait
    std::exit(0);
  }
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = 0;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(child, SIGKILL);
  waitpid(child, &status, 0);
  return false;
}

TEST(WorkerAtExitTest, ExitWhileTheWorkerWaitsEndsTheProcess) {
  EXPECT_TRUE(exitsPromptly(Holder::Heap)) << "exit() hung with a match's worker waiting";
  EXPECT_TRUE(exitsPromptly(Holder::Static)) << "exit() hung destroying a worker that waits";
}

}  // namespace
