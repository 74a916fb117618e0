// A writer killed without warning loses nothing it had flushed and leaves a healthy file.
#include "engine/Store.h"
#include "engine/Log.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ostream>
#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>


namespace {

const int kMaxKeys = 5000;  // the child never runs longer than this, even if nobody kills it

std::string keyFor(int n) { return "Win" + std::to_string(n); }
std::string textFor(int n) { return "Đội " + std::to_string(n) + std::string(n % 40, 'x'); }

enum class Death { KillsItself, KilledByParent };

struct Crash {
  const char* name;
  Death death;
  int flushedBeforeDeath;  // confirmations seen before the process dies
};

// The child: one key pair per batch, a flush, then the batch number down the pipe. A batch it
// reports is on disk; what follows may be half-written when the kill lands.
[[noreturn]] void runWriter(const std::string& folder, int pipeOut, const Crash& crash) {
  eng::setLogQuiet(true);
  eng::Store* store = eng::Store::getInstance();
  store->open(folder);
  for (int n = 0; n < kMaxKeys; ++n) {
    store->setIntegerForKey(keyFor(n).c_str(), n * 7 - 3);
    store->setStringForKey(("Name" + std::to_string(n)).c_str(), textFor(n));
    if (crash.death == Death::KillsItself && n == crash.flushedBeforeDeath) {
      ::raise(SIGKILL);  // dies with this batch written but not flushed
    }
    store->flush();
    int32_t done = n;
    if (::write(pipeOut, &done, sizeof done) != sizeof done) {
      ::_exit(3);
    }
  }
  ::_exit(0);
}

// The parent: collects confirmations, kills the child after enough of them, returns what it saw.
std::set<int> watchWriter(pid_t child, int pipeIn, const Crash& crash, int& status) {
  std::set<int> confirmed;
  int32_t done = 0;
  while (::read(pipeIn, &done, sizeof done) == sizeof done) {
    confirmed.insert(done);
    if (crash.death == Death::KilledByParent &&
        static_cast<int>(confirmed.size()) == crash.flushedBeforeDeath) {
      ::kill(child, SIGKILL);
    }
  }
  ::waitpid(child, &status, 0);
  return confirmed;
}

void PrintTo(const Crash& crash, std::ostream* out) { *out << crash.name; }

class StoreCrashTest : public ::testing::TestWithParam<Crash> {
 protected:
  void TearDown() override { store->close(); }
  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
};

TEST_P(StoreCrashTest, EveryFlushedKeySurvivesTheKill) {
  const Crash& crash = GetParam();
  store->close();  // no connection may cross the fork
  int fds[2];
  ASSERT_EQ(0, ::pipe(fds));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(fds[0]);
    runWriter(folder.path(), fds[1], crash);
  }
  ::close(fds[1]);
  int status = 0;
  std::set<int> confirmed = watchWriter(child, fds[0], crash, status);
  ::close(fds[0]);

  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
      << crash.name << ": the writer should have been killed, status " << status;
  ASSERT_GE(static_cast<int>(confirmed.size()), crash.flushedBeforeDeath) << crash.name;
  ASSERT_LT(static_cast<int>(confirmed.size()), kMaxKeys) << crash.name << ": killed too late";

  ASSERT_TRUE(store->open(folder.path())) << crash.name << "\n" << log.dump();
  EXPECT_EQ("", log.find({"damaged"})) << crash.name << "\n" << log.dump();
  int lost = 0;
  for (int n : confirmed) {
    int value = store->getIntegerForKey(keyFor(n).c_str(), INT32_MIN);
    std::string text = store->getStringForKey(("Name" + std::to_string(n)).c_str(), "(missing)");
    if (value != n * 7 - 3 || text != textFor(n)) {
      ++lost;
      ADD_FAILURE() << crash.name << ": flushed batch " << n << " reads " << value << " / [" << text
                    << "], expected " << n * 7 - 3 << " / [" << textFor(n) << "]";
    }
  }
  EXPECT_EQ(0, lost) << crash.name << ": of " << confirmed.size() << " flushed batches";
  // The store still takes writes after the crash.
  store->setIntegerForKey("AfterCrash", 1);
  store->flush();
  EXPECT_EQ(1, store->getIntegerForKey("AfterCrash"));
}

INSTANTIATE_TEST_SUITE_P(Kills, StoreCrashTest,
                         ::testing::Values(Crash{"kills_itself_with_writes_pending", Death::KillsItself, 40},
                                           Crash{"killed_by_parent_while_writing", Death::KilledByParent, 40},
                                           Crash{"killed_by_parent_after_one_flush", Death::KilledByParent, 1}),
                         [](const ::testing::TestParamInfo<Crash>& testCase) { return testCase.param.name; });

}  // namespace
