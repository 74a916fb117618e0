// Match records as text: what is written reads back bit for bit; a damaged or hand-edited
// record is refused with the line at fault named; the replays folder keeps the newest 20 of
// the game's own records and touches nothing else.
#include "match/MatchRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "common/TextFiles.h"

namespace {

// Builds the one valid record the tests start from. The damage cases find pieces of its text and
// name its line numbers, so changing a value or adding a field here means going through their find
// strings and expected errors too.
MatchRecord sampleRecord() {
  MatchRecord r;
  // Above 2147483647, so a seed that passed through a signed 32-bit integer would not come back
  // the same. The damage case 4294967296 is the first value too large for 32 bits.
  r.seed = 4000000000u;
  r.kind = "computer";
  r.level1 = MatchRecord::kPerson;
  // In the text the two levels become "levels person hard".
  r.level2 = 2;
  r.avatar1 = "W/Brazil.jpg";
  r.avatar2 = "L/Canada.jpg";
  r.lineUp1 = {{170, 320}, {260, 460}, {260, 180}, {520, 390}, {520, 250}};
  // The last y is a fraction that a float holds exactly, so the read-back test can compare it with
  // 250.5f directly and notice points cut to whole numbers.
  r.lineUp2 = {{1030, 320}, {960, 460}, {960, 180}, {700, 390}, {700, 250.5f}};
  r.pitch = 2;
  // Velocities whose decimal forms are long: they must come back as the same floats.
  r.launches = {{237, 0, 0.1f, 29.6875f}, {536, 5, -46.8573914f, -1.28470862f}, {861, 3, 1.0f / 3.0f, -2e-7f}};
  // A placed launch carries its X and Y after the velocity, here "520 390.125". The other two
  // launches stay unplaced, so both forms of the launch line are covered.
  r.launches[2].placed = true;
  r.launches[2].x = 520.0f;
  r.launches[2].y = 390.125f;
  // What the third move saw: disc 3 on the ball, the ball in front of side 2's goal and over
  // its line, and how far it went.
  MatchRecord::Fact touch, area, goal, travel;
  touch.kind = MatchRecord::Fact::Touch;
  touch.frame = 870;
  touch.who = 3;
  area.kind = MatchRecord::Fact::Area;
  area.frame = 890;
  area.who = 2;
  goal.kind = MatchRecord::Fact::Goal;
  goal.frame = 899;
  goal.who = 1;
  goal.x = 1093.5f;
  // One third has no exact float. It is written as 0.333333343, and nine significant digits are
  // enough to give the same float back.
  goal.y = 1.0f / 3.0f;
  travel.kind = MatchRecord::Fact::Travel;
  travel.frame = 1041;
  travel.metres = 17.7f;
  // The facts belong to the third launch, counted from 1. Their frames run 870, 890, 899, 1041,
  // after that launch's 861 and never backwards, because the parser refuses facts that are out of
  // order. Their text lines, such as "touch 870 3", carry no move number.
  for (MatchRecord::Fact* f : {&touch, &area, &goal, &travel}) {
    f->move = 3;
    r.facts.push_back(*f);
  }
  r.ended = true;
  r.score1 = 1;
  r.score2 = 3;
  // Written in hexadecimal on the end line, which reads "end 1 3 5cbb169d5a802fae 802": the two
  // scores, the hash, the steps.
  r.hash = 0x5cbb169d5a802faeull;
  r.steps = 802;
  return r;
}

// Checks the fields one by one first, so that a failure names the field, then compares the two
// texts whole.
TEST(MatchRecordTest, WhatIsWrittenReadsBackBitForBit) {
  const MatchRecord written = sampleRecord();
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(written.toText(), read, error)) << error << "\n" << written.toText();
  EXPECT_EQ(written.seed, read.seed);
  EXPECT_EQ(written.kind, read.kind);
  EXPECT_EQ(written.level1, read.level1);
  EXPECT_EQ(written.level2, read.level2);
  EXPECT_EQ(written.avatar2, read.avatar2);
  // Stops the test here if points are missing, since the next line reads index 4.
  ASSERT_EQ(5u, read.lineUp2.size());
  EXPECT_EQ(250.5f, read.lineUp2[4].y);
  EXPECT_EQ(written.pitch, read.pitch);
  // The counts must agree before the loop indexes both vectors with the same i.
  ASSERT_EQ(written.launches.size(), read.launches.size());
  for (size_t i = 0; i < written.launches.size(); ++i) {
    EXPECT_TRUE(written.launches[i] == read.launches[i]) << "launch " << i << ": " << read.launches[i].vx << " "
                                                         << read.launches[i].vy;
  }
  EXPECT_TRUE(read.launches[2].placed);
  EXPECT_EQ(390.125f, read.launches[2].y);
  EXPECT_FALSE(read.launches[0].placed);
  EXPECT_TRUE(written.facts == read.facts) << read.toText();
  EXPECT_TRUE(read.ended);
  EXPECT_EQ(3, read.score2);
  EXPECT_EQ(written.hash, read.hash);
  EXPECT_EQ(written.steps, read.steps);
  // Writing the parsed record again also covers written fields that have no check of their own
  // above, such as the first line-up and side 1's avatar.
  EXPECT_EQ(written.toText(), read.toText());
}

// The turns a clock passed read back in their places among the launches: one of a launch's
// frame before it, one after the last launch at the end.
TEST(MatchRecordTest, PassesAreWrittenAmongTheLaunchesByFrameAndReadBack) {
  MatchRecord written = sampleRecord();
  // The launches are at 237, 536 and 861. So 537 falls between two launches, 861 ties with one,
  // and 2000 lies after the last launch and its last fact at 1041.
  written.passes = {537, 861, 2000};
  const std::string text = written.toText();
  // On the tie at 861 the pass is written before the launch. The parser holds to the same order: a
  // launch with a smaller frame than the pass above it is refused.
  EXPECT_NE(std::string::npos, text.find("\npass 537\npass 861\nlaunch 861 ")) << text;
  EXPECT_NE(std::string::npos, text.find("\npass 2000\nend ")) << text;
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(text, read, error)) << error << "\n" << text;
  EXPECT_EQ(written.passes, read.passes);
  // Pass lines standing between launch lines must not be counted as launches or swallow one.
  EXPECT_EQ(3u, read.launches.size());
  EXPECT_EQ(text, read.toText());
}

// A championship's second leg that was left: what it took from the season and where it was left
// come back as written.
TEST(MatchRecordTest, ASeasonsTermsAndWhereAMatchWasLeftReadBack) {
  MatchRecord written = sampleRecord();
  written.kind = "championship";
  // The chance is accepted for a league or championship match and refused in a quick one, so the
  // kind is changed first.
  written.scoreChance = 3;
  written.stage = 2;
  // A first leg's score is accepted only for a second leg in stage 2, 3 or 4; with stage 1 the
  // parser refuses it.
  written.secondLeg = true;
  written.firstLeg1 = 3;
  written.firstLeg2 = 1;
  // A record closes with either an end line or a left line, and nothing may follow it. The sample
  // is therefore switched from ended to left, at a frame past its last fact at 1041.
  written.ended = false;
  written.left = true;
  written.leftFrame = 1234;
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(written.toText(), read, error)) << error << "\n" << written.toText();
  EXPECT_EQ(3, read.scoreChance);
  EXPECT_EQ(2, read.stage);
  EXPECT_TRUE(read.secondLeg);
  EXPECT_EQ(3, read.firstLeg1);
  EXPECT_EQ(1, read.firstLeg2);
  EXPECT_FALSE(read.ended);
  EXPECT_TRUE(read.left);
  EXPECT_EQ(1234, read.leftFrame);
  EXPECT_EQ(written.hash, read.hash);
  EXPECT_EQ(written.steps, read.steps);
  EXPECT_EQ(written.toText(), read.toText());
  EXPECT_TRUE(read.canBePlayedBack());
  // A championship record without its stage can still be held in memory, but it is refused for
  // playing back, with a message saying why.
  read.stage = 0;
  EXPECT_NE(std::string::npos, read.playBackRefusal().find("recorded by an older version")) << read.playBackRefusal();
}

// One way to spoil the sample's text, and the error expected for it. The name also becomes the
// test's name, so it must be unique and made of letters, digits and underscores.
struct DamageCase {
  const char* name;
  const char* find;     // the text of the sample to change ("" for none)
  const char* replace;  // what stands there instead
  const char* error;    // what the error must contain
};

// GoogleTest finds this function by the argument's type and prints the case's name in its
// messages. Without it the struct would be shown as raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class MatchRecordDamageTest : public ::testing::TestWithParam<DamageCase> {};

// Spoils a fresh copy of the sample's text, then checks three things: parsing fails, the error
// contains the expected words, and the record passed in is unchanged.
TEST_P(MatchRecordDamageTest, IsRefusedNamingTheLine) {
  const DamageCase& c = GetParam();
  std::string text = sampleRecord().toText();
  // Looks at the first character: an empty find string means that the replacement stands for the
  // whole record, not for a piece of it.
  if (*c.find) {
    const size_t at = text.find(c.find);
    // Guards the cases against a changed sample. If the text to spoil is no longer there, the test
    // fails here with that text, instead of parsing an undamaged record.
    ASSERT_NE(std::string::npos, at) << c.find;
    // Changes the first match only, so a find string must be long enough to meet the intended line
    // first. "launch 861", for example, picks the third launch.
    text.replace(at, std::string(c.find).size(), c.replace);
  } else {
    text = c.replace;
  }
  MatchRecord read;
  // A mark that differs from the sample's seed. If parse filled the target before it had accepted
  // the whole text, the 77 would be gone.
  read.seed = 77;
  std::string error;
  EXPECT_FALSE(MatchRecord::parse(text, read, error)) << text;
  EXPECT_NE(std::string::npos, error.find(c.error)) << "expected '" << c.error << "' in: " << error;
  EXPECT_EQ(77u, read.seed) << "a refused record leaves the target alone";
}

// The sample's lines: 1 header, 2 seed, 3 kind, 4 levels, 5 side1, 6 side2, 7 lineup1,
// 8 lineup2, 9 pitch, 10-12 launches, 13-16 the facts of the third move, 17 end.
INSTANTIATE_TEST_SUITE_P(
    Records, MatchRecordDamageTest,
    ::testing::Values(
        DamageCase{"empty", "", "", "line 1: the record is empty"},
        DamageCase{"not_a_record", "", "<html>\n", "line 1: not a match record"},
        DamageCase{"binary", "", "\x89PNG\r\n\x1a\n", "line 1: not a match record"},
        DamageCase{"seed_not_a_number", "seed 4000000000", "seed four", "line 2: seed needs a whole number"},
        DamageCase{"seed_too_large", "seed 4000000000", "seed 4294967296", "line 2: seed needs"},
        DamageCase{"unknown_kind", "kind computer", "kind cup", "line 3: kind needs"},
        DamageCase{"level_misspelt", "levels person hard", "levels person hardest", "line 4: levels needs"},
        DamageCase{"avatar_with_space", "side2 L/Canada.jpg", "side2 L/Can ada.jpg", "line 6: 'side2' needs"},
        DamageCase{"avatar_of_65_characters", "side1 W/Brazil.jpg", "side1 W/xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx.jpg",
                   "line 5: 'side1' is longer than 64 characters"},
        DamageCase{"four_points", "lineup1 170 320 260 460 260 180 520 390 520 250",
                   "lineup1 170 320 260 460 260 180 520 390", "line 7: 'lineup1' needs 5 points"},
        DamageCase{"point_off_the_canvas", "lineup2 1030 320", "lineup2 1030 3200", "line 8: 'lineup2' needs"},
        DamageCase{"point_nan", "lineup2 1030 320", "lineup2 nan 320", "line 8: 'lineup2' needs"},
        DamageCase{"launch_disc_10", "launch 536 5", "launch 536 10", "line 11: launch needs"},
        DamageCase{"launch_short", "launch 536 5 -46.8573914 -1.28470862", "launch 536 5 -46.8573914",
                   "line 11: launch needs"},
        DamageCase{"launch_infinite", "launch 536 5 -46.8573914", "launch 536 5 -inf", "line 11: launch needs"},
        DamageCase{"launch_too_fast", "launch 536 5 -46.8573914", "launch 536 5 -460.8573914",
                   "line 11: launch is faster than"},
        DamageCase{"launch_back_in_time", "launch 861", "launch 500", "line 12: launch frames must grow"},
        // A replay waits for each launch's frame: this one kept it waiting for a quarter of an hour.
        DamageCase{"launch_past_a_day_of_play", "launch 861", "launch 1000000000",
                   "line 12: launch at frame 1000000000 is past the end of any match a record holds (frame 5184000"},
        DamageCase{"pass_without_its_frame", "launch 861", "pass\nlaunch 861", "line 12: pass needs the FRAME"},
        DamageCase{"pass_back_before_a_launch", "launch 861", "pass 536\nlaunch 861",
                   "line 12: pass frames must not go back (frame 536 after 537)"},
        DamageCase{"launch_before_its_pass", "launch 861", "pass 900\nlaunch 861",
                   "line 13: a launch comes before the pass it follows"},
        DamageCase{"duplicate_seed", "kind computer\n", "kind computer\nseed 5\n", "line 4: 'seed' comes twice"},
        DamageCase{"unknown_line", "pitch 2\n", "pitch 2\nspeed 3\n", "line 10: unknown line 'speed'"},
        DamageCase{"bad_hash", "5cbb169d5a802fae", "5cbb169d5a802fzz", "line 17: end needs"},
        DamageCase{"after_the_end", "802\n", "802\nlaunch 9000 1 1 1\n", "line 18: nothing may follow"},
        DamageCase{"a_fact_after_the_end", "802\n", "802\ntouch 9000 1\n", "line 18: nothing may follow"},
        DamageCase{"launch_place_half_given", "520 390.125", "520", "line 12: launch needs FRAME DISC VX VY [X Y]"},
        DamageCase{"launch_place_far_off", "520 390.125", "520 1e9", "line 12: launch needs"},
        DamageCase{"touch_of_disc_10", "touch 870 3", "touch 870 10", "line 13: touch needs FRAME DISC"},
        DamageCase{"area_of_side_3", "area 890 2", "area 890 3", "line 14: area needs FRAME SIDE"},
        DamageCase{"goal_without_its_point", "goal 899 1 1093.5 0.333333343", "goal 899 1 1093.5",
                   "line 15: goal needs FRAME SIDE X Y"},
        DamageCase{"travel_backwards", "travel 1041 17.7000008", "travel 1041 -1", "line 16: travel needs"},
        DamageCase{"a_fact_back_in_time", "area 890", "area 869", "line 14: facts must come in the order"},
        DamageCase{"a_launch_before_its_facts", "launch 861", "launch 240", "line 12: launch frames must grow"},
        DamageCase{"a_fact_in_a_first_version_record", "match record 2", "match record 1",
                   "line 12: launch needs FRAME DISC VX VY (frame"},
        DamageCase{"cut_short", "side2 L/Canada.jpg\n", "side2 L/Canada.jpg\n#", "'lineup1' line"},
        DamageCase{"two_player_with_a_computer", "kind computer", "kind two-player", "a two-player match has two persons"},
        DamageCase{"computer_against_the_computer", "levels person hard", "levels easy hard",
                   "levels: a computer match has a person against the computer"},
        DamageCase{"left_without_its_hash", "end 1 3 5cbb169d5a802fae 802", "left 900 1 3 802", "line 17: left needs"},
        DamageCase{"after_left", "end 1 3 5cbb169d5a802fae 802", "left 900 1 3 5cbb169d5a802fae 802\nlaunch 950 1 1 1",
                   "line 18: nothing may follow the 'left' line"},
        DamageCase{"a_fact_after_left", "end 1 3 5cbb169d5a802fae 802", "left 1100 1 3 5cbb169d5a802fae 802\ntouch 1200 1",
                   "line 18: nothing may follow the 'left' line"},
        DamageCase{"chance_of_eleven_tenths", "pitch 2\n", "pitch 2\nchance 11\n", "line 10: chance needs"},
        DamageCase{"chance_in_a_quick_match", "pitch 2\n", "pitch 2\nchance 3\n",
                   "line 10: only a league or championship match has a chance"},
        DamageCase{"stage_six", "kind computer\n", "kind championship\nstage 6\n", "line 4: stage needs"},
        DamageCase{"first_leg_of_a_group_match", "kind computer\n", "kind championship\nstage 1\nfirstleg 2 1\n",
                   "line 5: only a second leg of a knockout round (stage 2, 3 or 4) has a first leg"}),
    [](const ::testing::TestParamInfo<DamageCase>& testCase) { return std::string(testCase.param.name); });

// A side of 800,000 characters once took 3.8 GB to draw; an error quoting such a line whole
// would be as long.
TEST(MatchRecordTest, AHugeWordIsRefusedWithAShortError) {
  // Long enough that an error repeating the word would be unmistakable, whether the word is a
  // known line's value or an unknown line's name.
  const std::string huge(800000, 'x');
  struct HugeCase {
    std::string find, replace, error;
  };
  const HugeCase cases[] = {
      {"side1 W/Brazil.jpg", "side1 W/" + huge, "line 5: 'side1' is longer than 64 characters"},
      {"pitch 2\n", "pitch 2\n" + huge + "\n", "line 10: unknown line '" + std::string(64, 'x') + "...' (800000 bytes)"},
  };
  for (const HugeCase& c : cases) {
    std::string text = sampleRecord().toText();
    text.replace(text.find(c.find), c.find.size(), c.replace);
    MatchRecord read;
    std::string error;
    EXPECT_FALSE(MatchRecord::parse(text, read, error));
    // Compares the whole message, unlike the damage cases: a search for a part would also pass if
    // the huge word followed it.
    EXPECT_EQ(c.error, error);
  }
}

TEST(MatchRecordTest, TheLongestSideAndTheLastFrameARecordHoldsAreRead) {
  MatchRecord written = sampleRecord();
  // Exactly at the limit: 2 characters of "W/", 58 of y and 4 of ".jpg" make 64. The damage case
  // with 65 is refused.
  written.avatar1 = "W/" + std::string(58, 'y') + ".jpg";
  // The accented letter takes two bytes in UTF-8, so this name is 65 bytes long but 2 + 28 + 1 +
  // 29 + 4 = 64 characters. It is read only if the limit counts characters, not bytes.
  written.avatar2 = "L/" + std::string(28, 'y') + "\xc3\xa2" + std::string(29, 'y') + ".jpg";  // 64 with an accent
  // The limit itself is still allowed; one frame more is refused, as the last test of the file
  // shows for saving.
  written.launches.back().frame = MatchRecord::kMaxFrames;
  written.facts.clear();  // the sample's come before that frame
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(written.toText(), read, error)) << error;
  EXPECT_EQ(written.avatar1, read.avatar1);
  EXPECT_EQ(written.avatar2, read.avatar2);
  EXPECT_EQ(MatchRecord::kMaxFrames, read.launches.back().frame);
}

TEST(MatchRecordTest, CommentsBlankLinesAndWindowsLineEndsAreRead) {
  std::string text = sampleRecord().toText();
  // Puts an empty line, a comment line and a line of blanks in front of the pitch line.
  text.insert(text.find("pitch"), "\n# a person's note\n   \n");
  // The 14 is the length of "kind computer" with its newline, so the new line end takes the place
  // of the old one.
  text.replace(text.find("kind computer\n"), 14, "kind computer   # quick match\r\n");
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(text, read, error)) << error;
  // The kind must come back without the blanks and the comment that followed it on its line.
  EXPECT_EQ("computer", read.kind);
  EXPECT_EQ(3u, read.launches.size());
}

TEST(MatchRecordTest, TheFolderKeepsTheNewestTwentyAndNoHalfWrittenFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::path(::testing::TempDir()) / ("brimzel-records-" + std::to_string(::getpid()));
  // The folder is not made again here, so the first save has to create it.
  fs::remove_all(folder);
  std::vector<std::string> paths;
  MatchRecord r = sampleRecord();
  // Each record gets its own seed, 0 to 24, so the one loaded at the end can be told from the
  // others.
  for (uint32_t i = 0; i < 25; ++i) {
    r.seed = i;
    const std::string path = MatchRecord::save(r, folder.string());
    // Save reports failure by an empty path.
    ASSERT_FALSE(path.empty());
    paths.push_back(path);
  }
  std::vector<std::string> present;
  for (const auto& entry : fs::directory_iterator(folder)) present.push_back(entry.path().string());
  EXPECT_EQ(static_cast<size_t>(MatchRecord::kKeptRecords), present.size()) << "no temporary file is left either";
  for (size_t i = 0; i < paths.size(); ++i) {
    // Of 25 records the newest 20 stay: 0 to 4 must be gone, 5 to 24 must be there.
    EXPECT_EQ(i >= 5, fs::exists(paths[i])) << "record " << i << " " << paths[i];
  }
  MatchRecord back;
  std::string error;
  ASSERT_TRUE(MatchRecord::load(paths.back(), back, error)) << error;
  EXPECT_EQ(24u, back.seed);
  fs::remove_all(folder);
}

TEST(MatchRecordTest, AnUnwritableFolderGivesNoPath) {
  // A plain file stands where the parent folder should be, so the replays folder cannot be
  // created, whatever rights the user running the test has.
  const std::string file = ::testing::TempDir() + "brimzel-not-a-folder-" + std::to_string(::getpid());
  // The stream is a temporary, so the file is written and closed by the end of this statement.
  std::ofstream(file) << "x";
  EXPECT_EQ("", MatchRecord::save(sampleRecord(), file + "/replays"));
  std::filesystem::remove(file);
}

/// A fresh folder for the records of one test, removed at the end.
class RecordFolderTest : public ::testing::Test {
 protected:
  // The test's name is part of the path because tests run in one process share its id. The base
  // folder also gives the tests room for files beside the replays folder.
  void SetUp() override {
    mBase = std::filesystem::path(::testing::TempDir()) /
            ("brimzel-records-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(mBase);
    std::filesystem::create_directories(mBase / "replays");
  }
  void TearDown() override { std::filesystem::remove_all(mBase); }
  std::string replays() const { return (mBase / "replays").string(); }
  std::string in(const std::string& folder, const std::string& name) const { return folder + "/" + name; }
  // Creates the file or overwrites it, and closes it before returning, so a following save sees it
  // complete.
  void put(const std::string& path, const std::string& text = "a file") const { std::ofstream(path) << text; }
  // Lists what is in the folder, hidden files, links and folders included. The names are sorted
  // because a directory is read in no fixed order.
  std::vector<std::string> names(const std::string& folder) const {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }
  std::filesystem::path mBase;
};

// Older games named records by the time; with the clock set back a new record was named as
// the oldest and deleted at once, while the log said it was saved.
TEST_F(RecordFolderTest, ARecordSavedAfterTheClockWasSetBackIsTheNewest) {
  std::vector<std::string> older;
  for (int i = 0; i < MatchRecord::kKeptRecords; ++i) {
    older.push_back("match-" + std::to_string(1900000000000000LL + i) + "-7.txt");  // written in a later year
    // The content is "a file", which is no valid record. These files count as records by their
    // names alone.
    put(in(replays(), older.back()));
  }
  const std::string path = MatchRecord::save(sampleRecord(), replays());
  ASSERT_FALSE(path.empty());
  MatchRecord back;
  std::string error;
  EXPECT_TRUE(MatchRecord::load(path, back, error)) << error;
  // The highest number present ends in 019, so the new record gets 020. The second number in the
  // name is its seed.
  EXPECT_EQ(in(replays(), "match-1900000000000020-4000000000.txt"), path) << "numbered after the newest";
  // The 20 old files and the new one make 21, so exactly one has to go.
  EXPECT_FALSE(std::filesystem::exists(in(replays(), older.front()))) << "the oldest made room";
  EXPECT_EQ(static_cast<size_t>(MatchRecord::kKeptRecords), names(replays()).size());
}

// Trimming once deleted any match-*.txt (a player's own notes among them) and followed a
// symbolic link.
TEST_F(RecordFolderTest, TrimmingDeletesOnlyTheGamesOwnRecords) {
  const std::string outside = (mBase / "outside.txt").string();
  put(outside, "a player's file");
  // Near misses of a record's name: words where digits belong, an extra ending, a leading dot.
  const std::vector<std::string> foreign = {"match-0000-mine.txt", "match-notes.txt", "match-0000000000000001-x.txt",
                                            "match-0000000000000002-5.txt.bak", ".match-0000000000000003-5.txt"};
  for (const std::string& name : foreign) put(in(replays(), name));
  // This name has the full form of a record and the lowest number, so trimming by name alone would
  // choose the link first. The folder on the next line is the same trap.
  std::filesystem::create_symlink(outside, in(replays(), "match-0000000000000000-9.txt"));
  std::filesystem::create_directory(in(replays(), "match-0000000000000000-8.txt"));
  // Three records more than are kept, so trimming has work to do while the foreign files are
  // present.
  for (int i = 0; i < MatchRecord::kKeptRecords + 3; ++i) ASSERT_NE("", MatchRecord::save(sampleRecord(), replays()));
  const std::vector<std::string> present = names(replays());
  for (const std::string& name : foreign) {
    EXPECT_TRUE(std::find(present.begin(), present.end(), name) != present.end()) << name << " was deleted";
  }
  EXPECT_TRUE(std::filesystem::is_symlink(in(replays(), "match-0000000000000000-9.txt")));
  EXPECT_TRUE(std::filesystem::is_directory(in(replays(), "match-0000000000000000-8.txt")));
  // The link's target must be unharmed as well, not just the link.
  EXPECT_EQ("a player's file", testfiles::readFile(outside));
  // 5 foreign files, the link, the folder and 20 records make 27.
  EXPECT_EQ(foreign.size() + 2 + MatchRecord::kKeptRecords, present.size());
  // The 23 saves are numbered 1 to 23 and the last 20 stay, which makes 4 the first. It also shows
  // that the foreign files' numbers are not counted: going on from their 3 would have given other
  // names.
  EXPECT_TRUE(std::find(present.begin(), present.end(), "match-0000000000000004-4000000000.txt") != present.end())
      << "the first kept of the 23 written";
}

TEST_F(RecordFolderTest, AReplaysFolderThatIsASymbolicLinkIsRefusedUntouched) {
  const std::string elsewhere = (mBase / "elsewhere").string();
  std::filesystem::create_directory(elsewhere);
  // There are 25 files with record names, more than are kept, so a trim that went through the link
  // would show in the count.
  for (int i = 0; i < MatchRecord::kKeptRecords + 5; ++i) put(in(elsewhere, "match-" + std::to_string(1000000000000000LL + i) + "-1.txt"));
  const std::string linked = (mBase / "linked").string();
  std::filesystem::create_directory_symlink(elsewhere, linked);
  EXPECT_EQ("", MatchRecord::save(sampleRecord(), linked));
  EXPECT_EQ(static_cast<size_t>(MatchRecord::kKeptRecords + 5), names(elsewhere).size());
}

TEST_F(RecordFolderTest, StaleTemporariesAreRemovedAndAWriteGoingOnIsNot) {
  // Taken from the clock that file times use, so it can be set as a file's time after the
  // subtraction.
  const auto now = std::filesystem::file_time_type::clock::now();
  put(in(replays(), ".match-1798923447186724-3.txt.tmp"));  // what a kill left to an older game
  // Set five minutes back to make it look abandoned. The other temporary keeps its fresh time and
  // must survive.
  std::filesystem::last_write_time(in(replays(), ".match-1798923447186724-3.txt.tmp"), now - std::chrono::minutes(5));
  put(in(replays(), ".match-0000000000000001-3.txt.99-0.tmp"));  // another copy of the game writing now
  const std::string path = MatchRecord::save(sampleRecord(), replays());
  ASSERT_NE("", path);
  // Written in the sorted order that names returns: the dot comes before the letter m.
  const std::vector<std::string> expected = {".match-0000000000000001-3.txt.99-0.tmp", std::filesystem::path(path).filename()};
  EXPECT_EQ(expected, names(replays()));
}

TEST_F(RecordFolderTest, RecordsSavedAtTheSameTimeAllKeepTheirOwnFile) {
  // One vector for each thread, so the two never write to the same one.
  std::vector<std::string> paths[2];
  auto saveTen = [this](std::vector<std::string>& into) {
    // Each call has its own record. Both threads use the seeds 0 to 9, so the seed cannot keep the
    // names apart; the number in front of it has to.
    MatchRecord r = sampleRecord();
    for (uint32_t i = 0; i < 10; ++i) {
      r.seed = i;
      into.push_back(MatchRecord::save(r, replays()));
    }
  };
  // std::thread copies its arguments, and std::ref makes the lambda fill this vector instead of a
  // copy.
  std::thread other(saveTen, std::ref(paths[1]));
  saveTen(paths[0]);
  // The other thread's paths may be read only after this join.
  other.join();
  std::set<std::string> distinct;
  for (const auto& side : paths) {
    for (const std::string& path : side) {
      EXPECT_NE("", path);
      distinct.insert(path);
    }
  }
  EXPECT_EQ(20u, distinct.size());
  // Twenty is just the number of records kept, so trimming removes none and a missing file means
  // that one save overwrote another's.
  EXPECT_EQ(20u, names(replays()).size());
}

TEST_F(RecordFolderTest, AMatchLongerThanARecordHoldsIsNotSaved) {
  MatchRecord r = sampleRecord();
  // One frame past the last that parse accepts, so a saved file could not be loaded again.
  r.launches.back().frame = MatchRecord::kMaxFrames + 1;
  EXPECT_EQ("", MatchRecord::save(r, replays()));
  // The listing includes hidden files, so this also shows that no temporary was left behind.
  EXPECT_TRUE(names(replays()).empty());
}

}  // namespace
