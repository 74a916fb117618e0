// Match records on the real binary: every match leaves its record in the data folder, and
// --replay plays it back to the same end (score and the hash of every body at every step),
// the same picture at the same time; an edited record is told apart, a damaged one refused.
// Runs long
#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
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
#include "common/VirtualDisplay.h"
#include "engine/Store.h"
#include "framework/GameOptions.h"

namespace {

using testfiles::count;
using testfiles::readFile;
using virtualdisplay::VirtualDisplay;

const std::vector<std::string> kTwoPlayerMatch = {"--match", "two-player", "--script",
                                                  BRIMZEL_TEST_DATA "/two_player_match.txt"};

/// The one line of `text` that starts with `start`, or "".
std::string lineStarting(const std::string& text, const std::string& start) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // rfind with position 0 can only match at the very start, so this is a prefix test that
    // doesn't scan the rest of the line.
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
    const std::vector<std::string> records = recordsOf(name);
    return records.size() == 1 ? records.front() : "";
  }
  /// Every record in run folder `name`'s data folder, oldest first.
  std::vector<std::string> recordsOf(const std::string& name) {
    std::vector<std::string> found;
    const std::filesystem::path folder = runFolder(name).file("data/replays");
    if (!std::filesystem::is_directory(folder)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }
  /// Plays the record at `path` headless in run folder `name` (with `more` options); expects it
  /// judged the same match as recorded, and returns the run.
  binaryrun::Result expectSameMatch(const std::string& name, const std::string& path,
                                    const std::vector<std::string>& more = {}) {
    std::vector<std::string> options = {"--replay", path};
    options.insert(options.end(), more.begin(), more.end());
    const binaryrun::Result replayed = run(name, options);
    EXPECT_EQ(0, replayed.status) << replayed.output << "\n" << readFile(path);
    EXPECT_NE(std::string::npos, replayed.log.find("replay: the same match as recorded\n"))
        << replayed.log << "\n" << readFile(path);
    return replayed;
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
  const char* seed;
  std::vector<std::string> options;
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const RecordedMatch& c, std::ostream* os) { *os << c.name; }

// The second base adds only GetParam, so these tests keep the folders and helpers of the plain
// fixture.
class ReplayOfEveryKindTest : public ReplayBinaryTest, public ::testing::WithParamInterface<RecordedMatch> {};

TEST_P(ReplayOfEveryKindTest, EndsAsTheRecordedMatchDid) {
  std::vector<std::string> options = {"--seed", GetParam().seed};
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
    ::testing::Values(RecordedMatch{"computer", "5", {"--match", "computer", "--level", "hard", "--script",
                                                      BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      RecordedMatch{"two_player", "5", {"--match", "two-player", "--script",
                                                        BRIMZEL_TEST_DATA "/two_player_match.txt"}},
                      RecordedMatch{"demo", "5", {"--scene", "demo", "--level", "normal,hard"}},
                      // Competition matches were recorded for reading only: they took the
                      // computer's chance (and a championship's stage and first leg) from the
                      // stored season. Seed 6: the second leg, 3 : 0 in the first, goes on to 0 : 4.
                      RecordedMatch{"league", "6", {"--scene", "league-match", "--script",
                                                    BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      RecordedMatch{"championship_second_leg", "6",
                                    {"--scene", "championship-second-leg", "--script",
                                     BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      // The expert's search is played again on whatever threads the replay has.
                      RecordedMatch{"computer_expert", "5", {"--match", "computer", "--level", "expert", "--script",
                                                             BRIMZEL_TEST_DATA "/quick_match_side1.txt"}},
                      RecordedMatch{"demo_expert", "5", {"--scene", "demo", "--level", "expert,hard"}}),
    [](const ::testing::TestParamInfo<RecordedMatch>& testCase) { return std::string(testCase.param.name); });

// Window matches stepped the world by each frame's real length, so no two runs of the same
// launches were the same match. The match steps on its own clock now: played in a real window at
// an uneven pace (23 frames a second, two or three ticks a frame, and whatever the X server adds),
// its record replays headless, at 60 and at 37 frames a second, to the same bodies at every step.
TEST_F(ReplayBinaryTest, AWindowMatchAtAnUnevenFrameRateReplaysHeadlessToTheLastBit) {
  VirtualDisplay display;
  SKIP_WITHOUT(display);
  // Side 1 kicks off into the board, side 2's keeper steps up; the game is closed mid-move.
  const std::string script = write("window.txt", "3.6 drag 260 460 300 460 0.3\n7.4 drag 1030 320 1030 280 0.3\n"
                                                 "8.2 quit\n");
  TempFolder& folder = runFolder("window");
  binaryrun::Child game(folder,
                        {"--match", "two-player", "--fps", "23", "--window", "320x192", "--script", script,
                         "--data-dir", folder.file("data"), "--log", folder.file("game.log")},
                        virtualdisplay::startWith({{"DISPLAY", display.name()}}));
  const binaryrun::Result played = game.finish();
  ASSERT_EQ(0, played.status) << played.describe() << "\n" << played.log;
  const std::string path = recordOf("window");
  ASSERT_FALSE(path.empty()) << played.log;
  const std::string record = readFile(path);
  EXPECT_LE(1, count(record, "\nlaunch ")) << record;
  const std::string left = lineStarting(record, "left ");
  ASSERT_FALSE(left.empty()) << "a match closed mid-move keeps where it was:\n" << record;

  // left FRAME SCORE1 SCORE2 HASH STEPS
  std::istringstream words(left);
  std::string word, frame, hash;
  long steps = 0;
  words >> word >> frame >> word >> word >> hash >> steps;
  EXPECT_GT(steps, 100) << "the bodies should have moved for a while: " << left;
  for (const char* fps : {"60", "37"}) {
    const binaryrun::Result replayed = expectSameMatch(std::string("headless-") + fps, path, {"--fps", fps});
    EXPECT_NE(std::string::npos, replayed.log.find("hash " + hash + " after " + std::to_string(steps) + " steps"))
        << replayed.log;
  }
}

// A match left before its end (the game closed, a demo stopped as stuck) keeps the frame it was
// left at, its score and hash: the replay stops there and compares. Such demo records used to
// be judged "another number of launches", since the computer went on playing in the replay.
TEST_F(ReplayBinaryTest, AMatchLeftBeforeItsEndReplaysToWhereItWasLeft) {
  const binaryrun::Result recorded = run("recorded", {"--seed", "6", "--scene", "demo", "--frames", "1500"});
  ASSERT_EQ(0, recorded.status) << recorded.output;
  const std::string path = recordOf("recorded");
  ASSERT_FALSE(path.empty()) << recorded.log;
  const std::string record = readFile(path);
  ASSERT_FALSE(lineStarting(record, "left ").empty()) << record;
  ASSERT_GE(count(record, "\nlaunch "), 3) << "the computers should have played a few moves:\n" << record;
  expectSameMatch("replayed", path);

  // The same record told it was left later than it was: the replay sees the computer play on.
  std::string later = record;
  const size_t at = later.find("\nleft ") + 6;
  later.insert(at, "1");
  const binaryrun::Result edited = run("edited", {"--replay", write("later.txt", later)});
  EXPECT_EQ(1, edited.status) << edited.output;
  EXPECT_NE(std::string::npos, edited.log.find("replay: not the match recorded")) << edited.log;
}

// Every demo match after the first of a --demo-matches run was recorded with its launches one
// frame early (and drew the computer's coin from numbers the menu's effects shared), so none of
// them replayed.
TEST_F(ReplayBinaryTest, EveryDemoMatchOfASoakRunReplays) {
  const binaryrun::Result recorded = run("recorded", {"--seed", "4", "--scene", "demo", "--demo-matches", "3"});
  ASSERT_EQ(0, recorded.status) << recorded.output;
  const std::vector<std::string> records = recordsOf("recorded");
  ASSERT_EQ(3u, records.size()) << recorded.log;
  for (size_t i = 0; i < records.size(); ++i) expectSameMatch("replayed-" + std::to_string(i), records[i]);
}

// A Normal quick match started from the menu did not replay: Normal's coin came from the
// engine's random numbers, which the menu's flower effects drew from while the match slid in.
TEST_F(ReplayBinaryTest, ANormalQuickMatchStartedFromTheMenuReplays) {
  // "1 Player", Normal, Play; side 1 sweeps the pitch with short upward flicks (see
  // quick_match_side1.txt) while the computer plays its turns; the game is closed after them.
  std::string script = "7.0 tap 900 475\n9.5 tap 970 553\n11.0 tap 600 60\n";
  for (int sweep = 0; sweep < 3; ++sweep) {
    for (int column = 0; column < 13; ++column) {
      for (int row = 0; row < 8; ++row) {
        const double t = 15.0 + sweep * 5.2 + column * 0.4 + row * 0.05;
        const int x = 170 + 75 * column, y = 80 + 75 * row;
        script += std::to_string(t) + " drag " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(x) + " " + std::to_string(y - 80) + " 0.02\n";
      }
    }
  }
  script += "32 quit\n";
  const std::string file = write("menu_normal.txt", script);
  for (const char* seed : {"1", "2", "3"}) {
    const std::string name = std::string("recorded-") + seed;
    const binaryrun::Result recorded = run(name, {"--seed", seed, "--script", file});
    ASSERT_EQ(0, recorded.status) << recorded.output;
    const std::string path = recordOf(name);
    ASSERT_FALSE(path.empty()) << recorded.log;
    const std::string record = readFile(path);
    ASSERT_NE(std::string::npos, record.find("levels person normal")) << record;
    ASSERT_GE(count(record, "\nlaunch "), 4) << "side 1 and the computer should have played:\n" << record;
    expectSameMatch(std::string("replayed-") + seed, path);
  }
}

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

struct ClockedMatch {
  const char* name;
  std::vector<std::string> options;
  const char* launchAfterPass;  ///< the record's line that follows the first pass
};
void PrintTo(const ClockedMatch& c, std::ostream* os) { *os << c.name; }

class TurnClockReplayTest : public ReplayBinaryTest, public ::testing::WithParamInterface<ClockedMatch> {
 protected:
  /// The player chose the turn clock in the options of run folder `name`.
  void chooseTurnClock(const std::string& name) {
    eng::Store* store = eng::Store::getInstance();
    ASSERT_TRUE(store->open(runFolder(name).file("data")));
    store->setIntegerForKey(GameOptions::kTurnClockKey, 1);
    store->flush();
    store->close();
  }
};

// With the turn clock chosen, side 1's person lets the kick-off's 20 s run out (the ready
// banner's 3 s and 1200 ticks): the turn passes without a shot, the other side plays, and the
// record keeps the pass at its tick, so the replay passes it there too; without its pass line
// the record is not the match.
TEST_P(TurnClockReplayTest, ATurnThatRanOutPassesAtTheSameTickInTheReplay) {
  const ClockedMatch& c = GetParam();
  chooseTurnClock("recorded");
  std::vector<std::string> options = {"--seed", "3", "--frames", "2400"};
  options.insert(options.end(), c.options.begin(), c.options.end());
  // Side 2's person (a two-player match) flicks disc 8 a second after side 1's pass.
  if (c.options[1] == "two-player") options.insert(options.end(), {"--script", write("side2.txt", "24.0 drag 700 390 780 390 0.2\n")});
  const binaryrun::Result recorded = run("recorded", options);
  ASSERT_EQ(0, recorded.status) << recorded.output;
  EXPECT_NE(std::string::npos, recorded.log.find("turn clock: side 1 ran out of time at frame 1381\n")) << recorded.log;
  const std::string path = recordOf("recorded");
  ASSERT_FALSE(path.empty()) << recorded.log;
  const std::string record = readFile(path);
  const size_t pass = record.find("\npass 1381\n");
  ASSERT_NE(std::string::npos, pass) << record;
  EXPECT_EQ(record.find(std::string("\npass 1381\n") + c.launchAfterPass), pass) << record;
  expectSameMatch("replayed", path);

  std::string edited = record;
  edited.erase(pass, 10);
  const binaryrun::Result without = run("without", {"--replay", write("without.txt", edited)});
  EXPECT_EQ(1, without.status) << without.output;
  EXPECT_NE(std::string::npos, without.log.find("replay: not the match recorded")) << without.log;
}

INSTANTIATE_TEST_SUITE_P(
    Matches, TurnClockReplayTest,
    ::testing::Values(
        ClockedMatch{"two_player", {"--match", "two-player"}, "launch 1439 8 "},
        // The computer thinks after side 1's pass as after a move of side 1's.
        ClockedMatch{"computer", {"--match", "computer", "--level", "easy"}, "launch 1500 "}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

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
                      // An older game's league record holds nothing of what the match took
                      // from its season.
                      DamagedFile{"league_match_of_an_older_game",
                                  "brimzel match record 1\nseed 3\nkind league\nlevels person normal\n"
                                  "side1 W/Brazil.jpg\nside2 L/Canada.jpg\n"
                                  "lineup1 170 320 260 460 260 180 520 390 520 250\n"
                                  "lineup2 1030 320 960 460 960 180 700 390 700 250\npitch 0\n",
                                  "record.txt: a league match recorded by an older version of the game cannot be "
                                  "played back: the record does not hold what the match took from its season"}),
    [](const ::testing::TestParamInfo<DamagedFile>& testCase) { return std::string(testCase.param.name); });

}  // namespace
