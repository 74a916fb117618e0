// A batch of writes is one transaction of its own: committed whole after any pending writes,
// or, on a failed write to the file, not at all, with the last committed values still read.
// Labels: threaded
#include "engine/Store.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <string>


namespace {

class StoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(store->open(folder.path())) << log.dump(); }
  void TearDown() override { store->close(); }

  eng::Store::Batch numbered(int value, int keys) {
    eng::Store::Batch batch;
    for (int k = 0; k < keys; ++k) batch.setInteger("Key" + std::to_string(k), value);
    batch.setString("Name", "round " + std::to_string(value));
    batch.setBool("Final", value % 2 == 1);
    return batch;
  }

  LogCapture log;
  TempFolder folder;
  eng::Store* store = eng::Store::getInstance();
};

TEST_F(StoreBatchTest, PendingWritesAndTheBatchAreTwoTransactionsAndSurviveAReopen) {
  store->setIntegerForKey("Pending", 5);
  const long before = store->transactionCount();
  ASSERT_TRUE(store->commit(numbered(3, 40)));
  EXPECT_EQ(before + 2, store->transactionCount()) << "the pending write, then the batch";
  store->close();
  ASSERT_TRUE(store->open(folder.path()));
  EXPECT_EQ(5, store->getIntegerForKey("Pending"));
  EXPECT_EQ(3, store->getIntegerForKey("Key39"));
  EXPECT_EQ("round 3", store->getStringForKey("Name"));
  EXPECT_TRUE(store->getBoolForKey("Final"));
}

TEST_F(StoreBatchTest, AFailedWriteLeavesTheLastCommittedValues) {
  ASSERT_TRUE(store->commit(numbered(1, 200)));
  rlimit old{};
  ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &old));
  auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tiny = old;
  tiny.rlim_cur = 1024;  // as a full disk: no file may grow past 1 KiB
  ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &tiny));
  const bool stored = store->commit(numbered(2, 200));
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldSignal);

  EXPECT_FALSE(stored);
  EXPECT_NE("", log.find({"settings store: cannot save a batch of 202 writes"})) << log.dump();
  for (const char* key : {"Key0", "Key199"}) EXPECT_EQ(1, store->getIntegerForKey(key)) << key;
  EXPECT_EQ("round 1", store->getStringForKey("Name"));
  // Nothing is left open: the next batch commits on its own.
  ASSERT_TRUE(store->commit(numbered(4, 200)));
  store->close();
  ASSERT_TRUE(store->open(folder.path()));
  EXPECT_EQ(4, store->getIntegerForKey("Key199"));
  EXPECT_EQ("", log.find({"damaged"})) << log.dump();
}

}  // namespace
