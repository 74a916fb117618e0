// Match records on the real binary: every match leaves its record in the data folder, and
// --replay plays it back to the same end (score and the hash of every body at every step),
// the same picture at the same time; an edited record is told apart, a damaged one refused.
#include <gtest/gtest.h>

#include <sched.h>

#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/BinaryRun.h"
#include "common/TempFolder.h"
#include "common/TextFiles.h"

namespace {

using testfiles::count;
using testfiles::readFile;

const std::vector<std::string> kTwoPlayerMatch = {"--match", "two-player", "--script",
                                                  BRIMZEL_TEST_DATA "/two_player_match.txt"};

/// The one line of `text` that starts with `start`, or "".
std::string lineStarting(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(start, 0) == 0) return line;
  }
  return "";
}

class ReplayBinaryTest : public ::testing::Test {
 protected:
  /// Runs the binary headless in the run folder `name` (its data folder inside it) with
  /// `arguments`.
  binaryrun::Result run(const std::string& name, const std::vector<std::string>& arguments) {
    TempFolder& folder = runFolder(name);
    std::vector<std::string> all = {"--window", "320x192", "--hash"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return binaryrun::run(folder, binaryrun::headless(folder, all));
  }
  /// The only record in run folder `name`'s data folder, or "".
  std::string recordOf(const std::string& name) {
    std::string found;
    const std::filesystem::path folder = runFolder(name).file("data/replays");
    if (!std::filesystem::is_directory(folder)) return "";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (!found.empty()) return "";
      found = entry.path().string();
    }
    return found;
  }
  /// Writes `text` into the test's own folder; returns its path.
  std::string write(const std::string& file, const std::string& text) { return mFiles.write(file, text); }
  /// The run folder `name`, made at its first use.
  TempFolder& runFolder(const std::string& name) {
    std::unique_ptr<TempFolder>& folder = mRuns[name];
    if (!folder) folder = std::make_unique<TempFolder>("replay-" + name);
    return *folder;
  }

  TempFolder mFiles{"replay-files"};
  std::map<std::string, std::unique_ptr<TempFolder>> mRuns;
};

struct RecordedMatch {
  const char* name;
  std::vector<std::string> options;
};
void PrintTo(const RecordedMatch& c, std::ostream* os) { *os << c.name; }

class ReplayOfEveryKindTest : public ReplayBinaryTest, public ::testing::WithParamInterface<RecordedMatch> {};

TEST_P(ReplayOfEveryKindTest, EndsAsTheRecordedMatchDid) {
  std::vector<std::string> options = {"--seed", "5"};
  options.insert(options.end(), GetParam().options.begin(), GetParam().options.end());
  const binaryrun::Result recorded = run("recorded", options);
  ASSERT_EQ(0, recorded.status) << recorded.output;
  const std::string path = recordOf("recorded");
  ASSERT_FALSE(path.empty()) << "one record expected:\n" << recorded.log;
  const std::string record = readFile(path);
  const std::string end = lineStarting(record, "end ");
  ASSERT_FALSE(end.empty()) << "the match should have been played to its end:\n" << record;
  const std::string hash = lineStarting(recorded.log, "hash ");
  ASSERT_FALSE(hash.empty()) << recorded.log;
  EXPECT_NE(std::string::npos, end.find(hash.substr(5, 16))) << "the record ends on the run's hash: " << end;
  // What the figures are worked out from: the replay must see every one of them again.
  EXPECT_NE(std::string::npos, record.find("\ntouch ")) << record;
  EXPECT_NE(std::string::npos, record.find("\ngoal ")) << record;
  EXPECT_NE(std::string::npos, record.find("\ntravel ")) << record;

  const binaryrun::Result replayed = run("replayed", {"--replay", path});
  EXPECT_EQ(0, replayed.status) << replayed.output;
  EXPECT_NE(std::string::npos, replayed.log.find("replay: the same match as recorded\n")) << replayed.log;
  EXPECT_EQ(hash, lineStarting(replayed.log, "hash ")) << "every body at every step";
  EXPECT_EQ("", recordOf("replayed")) << "a replay writes no record of its own";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ReplayOfEveryKindTest,
    ::testing::Values(RecordedMatch{"computer", {"--match", "computer", "--level", "hard", "--script",
                                                 BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      RecordedMatch{"two_player", {"--match", "two-player", "--script",
                                                   BRIMZEL_TEST_DATA "/two_player_match.txt"}},
                      RecordedMatch{"demo", {"--scene", "demo", "--level", "normal,hard"}},
                      // The expert's search is played again on whatever threads the replay has.
                      RecordedMatch{"computer_expert", {"--match", "computer", "--level", "expert", "--script",
                                                        BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      RecordedMatch{"demo_expert", {"--scene", "demo", "--level", "expert,hard"}}),
    [](const ::testing::TestParamInfo<RecordedMatch>& testCase) { return std::string(testCase.param.name); });

TEST_F(ReplayBinaryTest, AnExpertMatchRecordedOnEveryCpuIsReplayedOnOne) {
  // The search pool has a thread for every CPU the process may use, and the game inherits the
  // CPUs of the thread that starts it.
  const binaryrun::Result recorded = run("recorded", {"--seed", "9", "--scene", "demo", "--level", "hard,expert"});
  ASSERT_EQ(0, recorded.status) << recorded.output;
  const std::string path = recordOf("recorded");
  ASSERT_FALSE(lineStarting(readFile(path), "end ").empty()) << readFile(path);
  cpu_set_t all, one;
  ASSERT_EQ(0, sched_getaffinity(0, sizeof all, &all));
  CPU_ZERO(&one);
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
    if (!CPU_ISSET(cpu, &all)) continue;
    CPU_SET(cpu, &one);
    break;
  }
  ASSERT_EQ(0, sched_setaffinity(0, sizeof one, &one));
  const binaryrun::Result replayed = run("replayed", {"--replay", path});
  ASSERT_EQ(0, sched_setaffinity(0, sizeof all, &all));
  EXPECT_EQ(0, replayed.status) << replayed.output;
  EXPECT_NE(std::string::npos, replayed.log.find("replay: the same match as recorded\n")) << replayed.log;
  EXPECT_EQ(lineStarting(recorded.log, "hash "), lineStarting(replayed.log, "hash "));
}

TEST_F(ReplayBinaryTest, AShotOfTheReplayIsTheShotOfTheRecordedRun) {
  // The two-player script takes match_goal.png during the first goal's banner.
  const binaryrun::Result recorded = run("recorded", kTwoPlayerMatch);
  ASSERT_EQ(0, recorded.status) << recorded.output;
  const std::string script = write("shot.txt", "13.6 shot match_goal.png\n13.7 quit\n");
  const binaryrun::Result replayed = run("replayed", {"--replay", recordOf("recorded"), "--script", script});
  ASSERT_EQ(0, replayed.status) << replayed.output;
  const std::string before = readFile(runFolder("recorded").file("match_goal.png"));
  ASSERT_FALSE(before.empty());
  EXPECT_TRUE(before == readFile(runFolder("replayed").file("match_goal.png"))) << "the pictures differ";
}

TEST_F(ReplayBinaryTest, AnEditedLaunchIsNotTheMatchRecorded) {
  const binaryrun::Result recorded = run("recorded", kTwoPlayerMatch);
  ASSERT_EQ(0, recorded.status) << recorded.output;
  std::string record = readFile(recordOf("recorded"));
  // The first goal's drive goes a little slower and to one side.
  const size_t drive = record.find(" 46.875 0 ");
  ASSERT_NE(std::string::npos, drive) << record;
  record.replace(drive, 10, " 40 5 ");
  const binaryrun::Result replayed = run("replayed", {"--replay", write("edited.txt", record)});
  EXPECT_EQ(1, replayed.status) << replayed.output;
  EXPECT_NE(std::string::npos, replayed.log.find("replay: not the match recorded")) << replayed.log;
}

TEST_F(ReplayBinaryTest, ARecordWhoseFactsWereEditedIsNotTheMatchRecorded) {
  const binaryrun::Result recorded = run("recorded", kTwoPlayerMatch);
  ASSERT_EQ(0, recorded.status) << recorded.output;
  std::string record = readFile(recordOf("recorded"));
  // The first goal's touch given to another disc of the side: other figures, the same launches.
  const size_t touch = record.find("\ntouch ");
  ASSERT_NE(std::string::npos, touch) << record;
  const size_t disc = record.find('\n', touch + 1) - 1;
  record[disc] = record[disc] == '4' ? '3' : '4';
  const binaryrun::Result replayed = run("replayed", {"--replay", write("edited.txt", record)});
  EXPECT_EQ(1, replayed.status) << replayed.output;
  EXPECT_NE(std::string::npos, replayed.log.find("replay: not the match recorded: fact ")) << replayed.log;
}

struct DamagedFile {
  const char* name;
  const char* text;  // nullptr: no file at all
  const char* message;
};
void PrintTo(const DamagedFile& c, std::ostream* os) { *os << c.name; }

class ReplayDamagedTest : public ReplayBinaryTest, public ::testing::WithParamInterface<DamagedFile> {};

TEST_P(ReplayDamagedTest, IsRefusedWithStatusTwoNamingTheLine) {
  const DamagedFile& c = GetParam();
  const std::string path = c.text ? write("record.txt", c.text) : mFiles.file("missing.txt");
  const binaryrun::Result r = run("run", {"--replay", path});
  EXPECT_EQ(2, r.status) << r.output;
  EXPECT_NE(std::string::npos, r.output.find(c.message)) << r.output;
  EXPECT_EQ(0, count(r.output, "exit ")) << "refused before the game starts";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ReplayDamagedTest,
    ::testing::Values(DamagedFile{"missing", nullptr, "cannot read the match record"},
                      DamagedFile{"picture", "\x89PNG\r\n\x1a\n", "record.txt line 1: not a match record"},
                      DamagedFile{"cut_short", "brimzel match record 1\nseed 3\nkind demo\nlevels easy hard\nside1 W/",
                                  "record.txt line 6: the record ends without its 'side2' line"},
                      DamagedFile{"hand_edited",
                                  "brimzel match record 1\nseed 3\nkind two-player\nlevels person person\n"
                                  "side1 W/Brazil.jpg\nside2 L/Canada.jpg\n"
                                  "lineup1 170 320 260 460 260 180 520 390 520 250\n"
                                  "lineup2 1030 320 960 460 960 180 700 390 700 250\npitch 0\n"
                                  "launch 245 1 -12.5 0\nlaunch 485 12 0 12.5\n",
                                  "record.txt line 11: launch needs FRAME DISC VX VY"},
                      // Accepted once, and the replay waited a quarter of an hour for it.
                      DamagedFile{"launch_far_ahead",
                                  "brimzel match record 1\nseed 3\nkind two-player\nlevels person person\n"
                                  "side1 W/Brazil.jpg\nside2 L/Canada.jpg\n"
                                  "lineup1 170 320 260 460 260 180 520 390 520 250\n"
                                  "lineup2 1030 320 960 460 960 180 700 390 700 250\npitch 0\n"
                                  "launch 1000000000 1 -12.5 0\n",
                                  "record.txt line 10: launch at frame 1000000000 is past the end of any match"},
                      DamagedFile{"league_match",
                                  "brimzel match record 1\nseed 3\nkind league\nlevels person normal\n"
                                  "side1 W/Brazil.jpg\nside2 L/Canada.jpg\n"
                                  "lineup1 170 320 260 460 260 180 520 390 520 250\n"
                                  "lineup2 1030 320 960 460 960 180 700 390 700 250\npitch 0\n",
                                  "record.txt: a league match cannot be played back"}),
    [](const ::testing::TestParamInfo<DamagedFile>& testCase) { return std::string(testCase.param.name); });

}  // namespace
