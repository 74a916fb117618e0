// A settings file that can be read but not written: its values are played with, changes are not kept.
#include "engine/Store.h"
#include "store/StoreTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>


namespace {

// Which of the two, the file or its folder, denies writing to the other user. Either one is enough
// to make the store read-only.
struct ReadOnlyCase {
  const char* name;
  bool fileReadOnly;
  bool folderReadOnly;
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) { *os << c.name; }

// What the store in the child saw, one line each, or the first thing that went wrong.
std::string useStoreAsAnotherUser(const std::string& folder) {
  // The work is done in a child process because a root process that gives up its user cannot take
  // it back, and the parent must still restore the permissions afterwards. The child sends what it
  // saw through this pipe.
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return "no pipe";
  // The caller must have closed the store before this point, since an open SQLite connection must
  // not be carried across a fork.
  pid_t child = ::fork();
  // The child leaves only through _exit, so it never runs the rest of the tests. The group is
  // changed before the user, because without root the group could no longer be changed. Exit
  // status 3 means the user change failed, 4 that the report was not written whole.
  if (child == 0) {
    ::close(pipeEnds[0]);
    // Permissions bind everyone but root: a root run reads as the unprivileged "nobody".
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    std::string out;
    {
      // The inner block ends the capture before _exit, which runs no destructors.
      LogCapture log;
      eng::Store* store = eng::Store::getInstance();
      const bool onDisk = store->open(folder);
      out += std::string("onDisk=") + (onDisk ? "1" : "0") + "\n";
      out += "Score1=" + std::to_string(store->getIntegerForKey("Score1")) + "\n";
      out += "Name1=" + store->getStringForKey("Name1") + "\n";
      out += std::string("Final=") + (store->getBoolForKey("Final") ? "1" : "0") + "\n";
      store->setIntegerForKey("Score1", 9);
      out += "Score1 after a change=" + std::to_string(store->getIntegerForKey("Score1")) + "\n";
      store->flush();
      store->close();
      // This line comes last so that the caller can cut the report at "log=" and compare the part
      // before it exactly.
      out += "log=" + log.find({"cannot write", "changes will not be kept"}) + "\n";
    }
    ssize_t written = ::write(pipeEnds[1], out.data(), out.size());
    ::_exit(written == static_cast<ssize_t>(out.size()) ? 0 : 4);
  }
  ::close(pipeEnds[1]);
  std::string seen;
  char buffer[4096];
  // Reading ends when the last write end is closed, so the parent had to close its own first. It
  // reads before it waits, since a child blocked on a full pipe would never exit.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child failed, status " + std::to_string(status);
  return seen;
}

class StoreReadOnlyTest : public ::testing::TestWithParam<ReadOnlyCase> {};

// Such a file was once ignored whole: every value read as 0 and a new season began.
TEST_P(StoreReadOnlyTest, ValuesAreReadAndChangesAreNotKept) {
  const ReadOnlyCase& c = GetParam();
  TempFolder base;
  // A folder inside the temporary one, so its permissions can be changed apart from those of the
  // base.
  const std::string folder = base.file("data");
  eng::Store* store = eng::Store::getInstance();
  {
    LogCapture log;
    ASSERT_TRUE(store->open(folder)) << log.dump();
    store->setIntegerForKey("Score1", 3);
    store->setStringForKey("Name1", "Usa");
    store->setBoolForKey("Final", true);
    store->flush();
    store->close();
  }
  const std::string file = folder + "/settings.db";
  const std::string before = storetest::readBytes(file);
  // The other user must be able to pass through the base folder to reach the data at all.
  ASSERT_EQ(0, ::chmod(base.path().c_str(), 0755));
  // Whatever is not read-only in this case is opened to everyone, so that only the permission
  // under test stands in the way. With 0666 in a 0555 folder, for example, the file is writable
  // but SQLite cannot create its companion files.
  ASSERT_EQ(0, ::chmod(file.c_str(), c.fileReadOnly ? 0444 : 0666));
  ASSERT_EQ(0, ::chmod(folder.c_str(), c.folderReadOnly ? 0555 : 0777));

  const std::string seen = useStoreAsAnotherUser(folder);
  ::chmod(folder.c_str(), 0700);
  ::chmod(file.c_str(), 0600);
  // The opening reports 0 although the three values are read from the file; the changed score 9
  // lives in memory only.
  EXPECT_EQ(
      "onDisk=0\nScore1=3\nName1=Usa\nFinal=1\nScore1 after a change=9\n",
      seen.substr(0, seen.find("log=")))
      << seen;
  EXPECT_NE(std::string::npos, seen.find("log=settings store: cannot write " + file)) << seen;
  // Together with the 9 above, this shows that the change reached the running store and not the
  // file.
  EXPECT_TRUE(storetest::readBytes(file) == before) << "the read-only file was changed";
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreReadOnlyTest,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", true, false},
                                           ReadOnlyCase{"ReadOnlyFolder", false, true},
                                           ReadOnlyCase{"ReadOnlyFileAndFolder", true, true}),
                         [](const ::testing::TestParamInfo<ReadOnlyCase>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
