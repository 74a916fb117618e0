// Asset path rules, the missing-asset report, the writable folder, and reading and writing
// whole files that come from or go to outside the game.
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include "common/TextFiles.h"
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace {

// Drives eng::Files mostly through tables that pair an input with its expected path, result, log
// line or reason text. The assets folder, writable folder, application name and missing-asset
// reports are state shared by the whole process, so tests put back the folders and name they set,
// and the tests of the missing-asset report clear it first. Reads, writes and cleanup work on real
// files, links and pipes in a TempFolder, and the writing tests look at the disk afterwards as
// well as at the return value. The write that must fail half-way runs in a child process, because
// its size limit would otherwise stay on the test program.
struct PathCase {
  const char* name;
  const char* expectedRelative;  // nullptr: rejected, full path ""
  const char* expectedLog;       // nullptr: nothing logged
};

TEST(FilesTest, FullPathForAssetFollowsTheNameRules) {
  // Two dots are refused only as a whole path part, so "a..b/c...mp3" passes while "sound/.." does
  // not. A backslash counts as a separator too. The empty name also gives "", but without a log
  // line.
  const PathCase cases[] = {
      {"sound/touch.mp3", "sound/touch.mp3", nullptr},
      {"sound/danger 2.mp3", "sound/danger 2.mp3", nullptr},
      {"fonts/UTM Helve.ttf", "fonts/UTM Helve.ttf", nullptr},
      {"W/Brazil.jpg", "W/Brazil.jpg", nullptr},
      {"brimzel_list_body.plist", "brimzel_list_body.plist", nullptr},
      {"a..b/c...mp3", "a..b/c...mp3", nullptr},
      {"/etc/passwd", nullptr, "asset name rejected: /etc/passwd"},
      {"../secret.txt", nullptr, "asset name rejected: ../secret.txt"},
      {"sound/../../x.mp3", nullptr, "asset name rejected: sound/../../x.mp3"},
      {"sound/..", nullptr, "asset name rejected: sound/.."},
      {"..\\x.mp3", nullptr, "asset name rejected: ..\\x.mp3"},
      {"", nullptr, nullptr},
  };
  eng::Files::setAssetsFolder("/data/assets");
  for (const auto& c : cases) {
    // A new capture per case keeps one name's rejection out of the next comparison.
    LogCapture log;
    std::string expected = c.expectedRelative ? std::string("/data/assets/") + c.expectedRelative
                                              : std::string();
    EXPECT_EQ(expected, eng::Files::fullPathForAsset(c.name)) << "name \"" << c.name << "\"";
    std::vector<std::string> expectedLines;
    if (c.expectedLog) {
      expectedLines.push_back(c.expectedLog);
    }
    EXPECT_EQ(expectedLines, log.lines()) << "name \"" << c.name << "\"\n" << log.dump();
  }
  eng::Files::setAssetsFolder("");
}

TEST(FilesTest, FolderWithTrailingSlashOrNoFolderJoinsCleanly) {
  eng::Files::setAssetsFolder("/data/assets/");
  EXPECT_EQ("/data/assets/W/Brazil.jpg", eng::Files::fullPathForAsset("W/Brazil.jpg"));
  // With no folder set the name comes back unchanged, with no leading slash that would make it
  // absolute.
  eng::Files::setAssetsFolder("");
  EXPECT_EQ("W/Brazil.jpg", eng::Files::fullPathForAsset("W/Brazil.jpg"));
}

TEST(FilesTest, AssetExistsOnlyForRegularFilesUnderTheFolder) {
  TempFolder assets;
  assets.write("sound/danger 2.mp3", "x");
  assets.write("W/Brazil.jpg", "x");
  TempFolder outside;
  outside.write("secret.txt", "x");
  eng::Files::setAssetsFolder(assets.path());
  struct ExistsCase {
    std::string name;
    bool expected;
  };
  // "sound/danger2.mp3" lacks the space of the real name, and "sound" exists but is a folder. The
  // last file exists too, but its absolute path lies outside the assets folder.
  const ExistsCase cases[] = {
      {"sound/danger 2.mp3", true},
      {"W/Brazil.jpg", true},
      {"sound/danger2.mp3", false},
      {"sound", false},
      {"", false},
      {outside.file("secret.txt"), false},
  };
  LogCapture log;
  for (const auto& c : cases) {
    EXPECT_EQ(c.expected, eng::Files::assetExists(c.name)) << "name \"" << c.name << "\"";
  }
  eng::Files::setAssetsFolder("");
}

TEST(FilesTest, MissingAssetIsReportedOncePerName) {
  // Names reported by earlier tests are remembered, and a remembered name would log nothing here.
  eng::Files::clearMissingAssetReports();
  LogCapture log;
  for (int i = 0; i < 3; ++i) {
    eng::Files::reportMissingAsset("sound/danger 2.mp3");
  }
  eng::Files::reportMissingAsset("W/Brazil.jpg");
  std::vector<std::string> expected = {"missing asset: sound/danger 2.mp3",
                                       "missing asset: W/Brazil.jpg"};
  EXPECT_EQ(expected, log.lines()) << log.dump();
}

TEST(FilesTest, MissingAssetReportedFromManyThreadsIsStillOneLine) {
  eng::Files::clearMissingAssetReports();
  LogCapture log;
  std::vector<std::thread> threads;
  // Four threads make 200 reports each, so 800 calls must end in a single line.
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < 200; ++i) {
        eng::Files::reportMissingAsset("sound/boo.mp3");
      }
    });
  }
  for (auto& thread : threads) {
    thread.join();
  }
  EXPECT_EQ(1u, log.count("missing asset: sound/boo.mp3")) << log.dump();
  // The count above checks the exact text; this one shows that no other or garbled line came with
  // it.
  EXPECT_EQ(1u, log.lines().size()) << log.dump();
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  // The old value is copied before the change, because setenv and unsetenv may invalidate the
  // pointer getenv returned. The key is kept as a pointer and must outlive this object, as the
  // literals used here do.
  ScopedEnv(const char* key, std::optional<std::string> value) : mKey(key) {
    if (const char* old = std::getenv(key)) {
      mOld = old;
    }
    set(value);
  }
  // A variable that was not set before is unset again rather than left empty.
  ~ScopedEnv() { set(mOld); }

 private:
  void set(const std::optional<std::string>& value) {
    if (value) {
      setenv(mKey, value->c_str(), 1);
    } else {
      unsetenv(mKey);
    }
  }
  const char* mKey;
  // No value means the variable was unset, which differs from set but empty.
  std::optional<std::string> mOld;
};

TEST(FilesTest, WritableFolderIsChosenAndCreated) {
  TempFolder base;
  const std::string savedName = eng::Files::applicationName();
  eng::Files::setApplicationName("brimzel");
  struct WritableCase {
    const char* what;
    // nullopt unsets the variable and an empty string sets it to nothing; both must fall back to
    // HOME.
    std::optional<std::string> xdg;
    std::string home;
    std::string override;
    std::string expected;
  };
  // XDG_DATA_HOME counts only when it is an absolute path; otherwise the folder goes under
  // .local/share in HOME. The application name is appended in both cases, but an explicit folder
  // is used exactly as given. The fallback cases use home, home2 and home3, so none can pass on a
  // folder that an earlier case created.
  const WritableCase cases[] = {
      {"XDG_DATA_HOME set", base.file("xdg"), base.file("home"), "",
       base.file("xdg/brimzel")},
      {"XDG_DATA_HOME unset", std::nullopt, base.file("home"), "",
       base.file("home/.local/share/brimzel")},
      {"XDG_DATA_HOME empty", std::string(), base.file("home2"), "",
       base.file("home2/.local/share/brimzel")},
      {"XDG_DATA_HOME relative", std::string("relative/data"), base.file("home3"), "",
       base.file("home3/.local/share/brimzel")},
      {"--data-dir wins", base.file("xdg"), base.file("home"), base.file("custom/deep"),
       base.file("custom/deep")},
  };
  for (const auto& c : cases) {
    // Both variables are in place before the folder is asked for, and they are restored at the end
    // of each round, even though the next round sets them again.
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    eng::Files::setWritableFolder(c.override);
    std::string folder = eng::Files::writableFolder();
    EXPECT_EQ(c.expected, folder) << c.what;
    // Checked on disk because the folder must be created with its missing parents, as for
    // custom/deep.
    EXPECT_TRUE(std::filesystem::is_directory(c.expected)) << c.what << ": " << c.expected;
    EXPECT_EQ(c.expected + "/screenshot.png", eng::Files::writablePath("screenshot.png"))
        << c.what;
  }
  eng::Files::setWritableFolder("");
  eng::Files::setApplicationName(savedName);
}

TEST(FilesTest, WritablePathRejectsNamesThatLeaveTheFolder) {
  TempFolder base;
  eng::Files::setWritableFolder(base.path());
  // Rejection returns an empty path, so a caller has to test for it before opening anything.
  LogCapture log;
  EXPECT_EQ("", eng::Files::writablePath("../screenshot.png"));
  EXPECT_EQ("", eng::Files::writablePath("/tmp/screenshot.png"));
  std::vector<std::string> expected = {"file name rejected: ../screenshot.png",
                                       "file name rejected: /tmp/screenshot.png"};
  EXPECT_EQ(expected, log.lines()) << log.dump();
  eng::Files::setWritableFolder("");
}

TEST(FilesTest, UncreatableWritableFolderIsLoggedOnceAndStillReturned) {
  TempFolder base;
  // A regular file stands where the parent folder would have to be, so creation fails whatever
  // rights the user has.
  base.write("file", "not a folder");
  std::string blocked = base.file("file/brimzel");
  eng::Files::setWritableFolder(blocked);
  // Capturing starts after the folder is set, so the expected line has to come from writableFolder
  // itself.
  LogCapture log;
  EXPECT_EQ(blocked, eng::Files::writableFolder());
  EXPECT_EQ(blocked, eng::Files::writableFolder());
  // Only the start of the line is compared, which leaves the text after the path open.
  auto lines = log.linesStartingWith("cannot create writable folder: " + blocked);
  EXPECT_EQ(1u, lines.size()) << log.dump();
  EXPECT_EQ(1u, log.lines().size()) << log.dump();
  eng::Files::setWritableFolder("");
}

// Every file the game was asked to read from outside: a pipe or a folder once hung or was
// read as "empty", an endless device was read whole before its size was checked.
TEST(FilesTest, ReadRegularFileRefusesWhatIsNoFileWithoutReadingIt) {
  TempFolder folder;
  folder.write("small.txt", "four");
  folder.write("large.txt", std::string(2000, 'x'));
  const std::string fifo = folder.file("pipe");
  // Nothing ever opens this pipe for writing, so a plain blocking open for reading would wait
  // forever.
  ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
  std::filesystem::create_directories(folder.file("sub"));
  struct ReadCase {
    std::string path;
    bool read;
    const char* reason;
  };
  const ReadCase cases[] = {
      {folder.file("small.txt"), true, ""},
      {folder.file("large.txt"), false, "is larger than 1000 bytes"},
      {folder.file("sub"), false, "is a folder"},
      {fifo, false, "is not a regular file"},
      {"/dev/zero", false, "is not a regular file"},
      {folder.file("missing.txt"), false, "cannot be read (No such file or directory)"},
  };
  for (const ReadCase& c : cases) {
    // The buffer starts filled to show that a refused read empties it instead of leaving old bytes
    // for the caller to take as content.
    std::string bytes = "left over", reason;
    // The limit is 1000 bytes: the 4-byte file passes and the 2000-byte one is refused. /dev/zero
    // never ends, so it has to be turned away by its type and not by counting what was read.
    EXPECT_EQ(c.read, eng::Files::readRegularFile(c.path, 1000, bytes, reason)) << c.path;
    EXPECT_EQ(c.reason, reason) << c.path;
    EXPECT_EQ(c.read ? "four" : "", bytes) << c.path;
  }
}

/// Names in `folder`, to see that a write left nothing of its own behind.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  // The iterator also lists names that start with a dot, so a hidden temporary would show up.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory order is unspecified, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FilesTest, WriteWholeFileReplacesOnlyRegularFilesAndLeavesNoTemporary) {
  TempFolder folder;
  folder.write("old.png", "old");
  folder.write("kept.txt", "kept");
  std::filesystem::create_directories(folder.file("sub"));
  // The link points at a regular file, so a check that followed links would accept it and let
  // kept.txt be overwritten.
  std::filesystem::create_symlink(folder.file("kept.txt"), folder.file("link.png"));
  using Existing = eng::Files::Existing;
  struct WriteCase {
    std::string path;
    Existing existing;
    bool written;
    const char* reason;
  };
  // Keep writes only where nothing exists yet. Replace accepts a missing or regular file but
  // refuses folders, links and devices, and does not create the missing folder "none".
  const WriteCase cases[] = {
      {folder.file("new.png"), Existing::Keep, true, ""},
      {folder.file("old.png"), Existing::Replace, true, ""},
      {folder.file("kept.txt"), Existing::Keep, false, "already exists"},
      {folder.file("sub"), Existing::Replace, false, "is a folder"},
      {folder.file("link.png"), Existing::Replace, false, "is a symbolic link"},
      {folder.file("none/x.png"), Existing::Replace, false, "cannot be written (No such file or directory)"},
      // A device stays what it is, even for a program running as root.
      {"/dev/full", Existing::Replace, false, "is not a regular file"},
  };
  for (const WriteCase& c : cases) {
    std::string reason;
    EXPECT_EQ(c.written, eng::Files::writeWholeFile(c.path, "new bytes", c.existing, reason)) << c.path;
    EXPECT_EQ(c.reason, reason) << c.path;
  }
  EXPECT_EQ("new bytes", testfiles::readFile(folder.file("new.png")));
  EXPECT_EQ("new bytes", testfiles::readFile(folder.file("old.png")));
  EXPECT_EQ("kept", testfiles::readFile(folder.file("kept.txt"))) << "neither kept.txt nor the link's target changed";
  EXPECT_TRUE(std::filesystem::is_symlink(folder.file("link.png")));
  struct stat device;
  // Still being a character device shows that no regular file was moved into its place.
  ASSERT_EQ(0, ::stat("/dev/full", &device));
  EXPECT_TRUE(S_ISCHR(device.st_mode));
  // Exactly the four starting entries plus new.png: neither a temporary nor the folder "none" was
  // left behind.
  const std::vector<std::string> expected = {"kept.txt", "link.png", "new.png", "old.png", "sub"};
  EXPECT_EQ(expected, namesIn(folder.path()));
}

/// In a child process: writes 5000 bytes where files may hold 1000; true when the write says
/// it failed, for the reason the system gives.
bool writeUnderAFileSizeLimit(const std::string& path) {
  ::signal(SIGXFSZ, SIG_IGN);
  // Crossing the limit raises SIGXFSZ, which by default ends the process. With the signal ignored,
  // the write fails with EFBIG instead, and that is the "File too large" checked below.
  const rlimit limit{1000, 1000};
  ::setrlimit(RLIMIT_FSIZE, &limit);
  std::string reason;
  // The first 1000 of the 5000 bytes still fit, so the failure comes after part of the data could
  // be written.
  const bool written = eng::Files::writeWholeFile(path, std::string(5000, 'p'), eng::Files::Existing::Replace, reason);
  return !written && reason == "cannot be written (File too large)";
}

// A full disk once left a 0-byte file that was then reported as written; a file size limit
// makes the same write fail here.
TEST(FilesTest, AWriteThatFailsHalfWayKeepsTheOldFileAndLeavesNothingElse) {
  TempFolder folder;
  folder.write("shot.png", "the old picture");
  // EXPECT_EXIT runs the statement in a child process and the result comes back as the exit code,
  // 0 for the expected failure. _Exit ends the child without running exit handlers or static
  // destructors.
  EXPECT_EXIT(std::_Exit(writeUnderAFileSizeLimit(folder.file("shot.png")) ? 0 : 1),
      ::testing::ExitedWithCode(0), "");
  EXPECT_EQ("the old picture", testfiles::readFile(folder.file("shot.png")));
  EXPECT_EQ(std::vector<std::string>{"shot.png"}, namesIn(folder.path()));
}

TEST(FilesTest, StaleTemporariesOfThePrefixAreRemovedAndNothingElse) {
  TempFolder folder;
  const auto now = std::filesystem::file_time_type::clock::now();
  struct TemporaryCase {
    const char* name;
    std::chrono::seconds age;  // negative: ahead of the clock
    bool removed;
  };
  // Removal needs a leading dot, the prefix, the .tmp ending and a time far enough from now. Five
  // seconds is too recent, since such a file may still be being written, while 120 seconds either
  // way counts as stale. The last three names each miss part of the pattern.
  const TemporaryCase cases[] = {
      {".match-0000000000000003-7.txt.12-0.tmp", std::chrono::seconds(120), true},
      {".match-0000000000000004-7.txt.tmp", std::chrono::seconds(-120), true},
      {".match-0000000000000005-7.txt.12-1.tmp", std::chrono::seconds(5), false},
      {"match-0000000000000001-7.txt", std::chrono::seconds(120), false},
      {".screenshot.png.12-2.tmp", std::chrono::seconds(120), false},
      {".match-notes.txt", std::chrono::seconds(120), false},
  };
  for (const TemporaryCase& c : cases) {
    folder.write(c.name, "x");
    // A negative age moves the time forward: now minus -120 seconds is two minutes ahead.
    std::filesystem::last_write_time(folder.file(c.name), now - c.age);
  }
  // Its name and age both fit, so only its being a folder keeps it.
  std::filesystem::create_directories(folder.file(".match-folder.tmp"));
  std::filesystem::last_write_time(folder.file(".match-folder.tmp"), now - std::chrono::seconds(120));
  // The prefix is given without the leading dot, and the result is the number of files removed.
  EXPECT_EQ(2, eng::Files::removeStaleTemporaries(folder.path(), "match-"));
  for (const TemporaryCase& c : cases) {
    EXPECT_EQ(!c.removed, std::filesystem::exists(folder.file(c.name))) << c.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.file(".match-folder.tmp")));
}

}  // namespace
