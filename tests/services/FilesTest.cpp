// Asset path rules, the missing-asset report and the writable folder.
#include "common/LogCapture.h"
#include "common/TempFolder.h"

#include "engine/Files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct PathCase {
  const char* name;
  const char* expectedRelative;  // nullptr: rejected, full path ""
  const char* expectedLog;       // nullptr: nothing logged
};

TEST(FilesTest, FullPathForAssetFollowsTheNameRules) {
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
  EXPECT_EQ(1u, log.lines().size()) << log.dump();
}

// Sets or unsets an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* key, std::optional<std::string> value) : mKey(key) {
    if (const char* old = std::getenv(key)) {
      mOld = old;
    }
    set(value);
  }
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
  std::optional<std::string> mOld;
};

TEST(FilesTest, WritableFolderIsChosenAndCreated) {
  TempFolder base;
  const std::string savedName = eng::Files::applicationName();
  eng::Files::setApplicationName("brimzel");
  struct WritableCase {
    const char* what;
    std::optional<std::string> xdg;
    std::string home;
    std::string override;
    std::string expected;
  };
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
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    eng::Files::setWritableFolder(c.override);
    std::string folder = eng::Files::writableFolder();
    EXPECT_EQ(c.expected, folder) << c.what;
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
  base.write("file", "not a folder");
  std::string blocked = base.file("file/brimzel");
  eng::Files::setWritableFolder(blocked);
  LogCapture log;
  EXPECT_EQ(blocked, eng::Files::writableFolder());
  EXPECT_EQ(blocked, eng::Files::writableFolder());
  auto lines = log.linesStartingWith("cannot create writable folder: " + blocked);
  EXPECT_EQ(1u, lines.size()) << log.dump();
  EXPECT_EQ(1u, log.lines().size()) << log.dump();
  eng::Files::setWritableFolder("");
}

}  // namespace
