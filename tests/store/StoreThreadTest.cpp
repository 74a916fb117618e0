// A worker thread fills the store while the main thread reads and writes its own keys.
// Labels: threaded
#include "engine/Store.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>


namespace {

const int kWorkerKeys = 1500;
const int kFlushEvery = 100;  // like the results worker: a batch of writes, then a flush

std::string workerKey(int n) { return "IdPre" + std::to_string(n); }
std::string workerText(int n) { return "LogoPre" + std::to_string(n); }

TEST(StoreThreads, WorkerWritesAndMainThreadReadsAgree) {
  TempFolder folder;
  LogCapture log;
  eng::Store* store = eng::Store::getInstance();
  ASSERT_TRUE(store->open(folder.path())) << log.dump();

  std::atomic<bool> done{false};
  std::atomic<int> workerBadReads{0};
  std::thread worker([&] {
    for (int n = 0; n < kWorkerKeys; ++n) {
      store->setIntegerForKey(workerKey(n).c_str(), n + 1);
      store->setStringForKey(workerText(n).c_str(), "W/" + std::to_string(n) + ".jpg");
      // The results worker reads what it wrote back into its records, as the main thread reads.
      if (store->getIntegerForKey(workerKey(n).c_str(), -1) != n + 1) {
        ++workerBadReads;
      }
      if (n % kFlushEvery == kFlushEvery - 1) {
        store->flush();
      }
    }
    store->flush();
    done = true;
  });

  // Every read is either not there yet (the default) or exactly what the worker wrote.
  int badReads = 0;
  int ownKeys = 0;
  for (int round = 0; !done && round < 200000; ++round) {
    int n = round % kWorkerKeys;
    int value = store->getIntegerForKey(workerKey(n).c_str(), -1);
    if (value != -1 && value != n + 1 && ++badReads <= 5) {
      ADD_FAILURE() << "key " << workerKey(n) << " read " << value << ", expected -1 or " << n + 1;
    }
    if (round % 10 == 0) {
      store->setIntegerForKey(("Main" + std::to_string(ownKeys)).c_str(), ownKeys);
      ++ownKeys;
    }
  }
  worker.join();
  store->flush();
  EXPECT_EQ(0, badReads);
  EXPECT_EQ(0, workerBadReads.load()) << "the worker read back other values than it wrote";

  store->close();
  ASSERT_TRUE(store->open(folder.path())) << log.dump();
  int missing = 0;
  for (int n = 0; n < kWorkerKeys; ++n) {
    int value = store->getIntegerForKey(workerKey(n).c_str(), -1);
    std::string text = store->getStringForKey(workerText(n).c_str(), "(missing)");
    if ((value != n + 1 || text != "W/" + std::to_string(n) + ".jpg") && ++missing <= 5) {
      ADD_FAILURE() << "worker key " << n << " reads " << value << " / " << text;
    }
  }
  for (int n = 0; n < ownKeys; ++n) {
    int value = store->getIntegerForKey(("Main" + std::to_string(n)).c_str(), -1);
    if (value != n && ++missing <= 10) {
      ADD_FAILURE() << "main key " << n << " reads " << value << ", expected " << n;
    }
  }
  EXPECT_EQ(0, missing) << "of " << kWorkerKeys << " worker keys and " << ownKeys << " main keys";
  store->close();
}

}  // namespace
