// Match records as text: what is written reads back bit for bit; a damaged or hand-edited
// record is refused with the line at fault named; the replays folder keeps the newest 20.
#include "match/MatchRecord.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

// The record behind every test here. The damage cases search its text for exact pieces and expect
// fixed line numbers, so a changed value, or one more or fewer launch, means adjusting those cases
// too.
MatchRecord sampleRecord() {
  MatchRecord r;
  // Above the largest signed 32-bit number, 2147483647, but within the unsigned range, so a reader
  // that went through a signed int would fail.
  r.seed = 4000000000u;
  r.kind = "computer";
  r.level1 = MatchRecord::kPerson;
  // Written as "hard" in the levels line. Side 2 has to be a computer level or a person to suit
  // the kind: a two-player record with this level is refused.
  r.level2 = 2;
  r.avatar1 = "W/Brazil.jpg";
  r.avatar2 = "L/Canada.jpg";
  r.lineUp1 = {{170, 320}, {260, 460}, {260, 180}, {520, 390}, {520, 250}};
  // The half in the last point shows that coordinates keep their fraction.
  r.lineUp2 = {{1030, 320}, {960, 460}, {960, 180}, {700, 390}, {700, 250.5f}};
  r.pitch = 2;
  // Velocities whose decimal forms are long: they must come back as the same floats.
  r.launches = {{237, 0, 0.1f, 29.6875f}, {536, 5, -46.8573914f, -1.28470862f}, {861, 3, 1.0f / 3.0f, -2e-7f}};
  r.ended = true;
  r.score1 = 1;
  r.score2 = 3;
  // Written as hexadecimal digits, and large enough to need all 64 bits of the field's width but
  // the top one.
  r.hash = 0x5cbb169d5a802faeull;
  r.steps = 802;
  return r;
}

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
  ASSERT_EQ(5u, read.lineUp2.size());
  EXPECT_EQ(250.5f, read.lineUp2[4].y);
  EXPECT_EQ(written.pitch, read.pitch);
  ASSERT_EQ(written.launches.size(), read.launches.size());
  for (size_t i = 0; i < written.launches.size(); ++i) {
    // Exact comparison without a tolerance: a velocity off by its last bit would send a replayed
    // match another way.
    EXPECT_TRUE(written.launches[i] == read.launches[i]) << "launch " << i << ": " << read.launches[i].vx << " "
                                                         << read.launches[i].vy;
  }
  EXPECT_TRUE(read.ended);
  EXPECT_EQ(3, read.score2);
  EXPECT_EQ(written.hash, read.hash);
  EXPECT_EQ(written.steps, read.steps);
  // Writing the read record again also covers fields not compared one by one above, such as
  // avatar1 and lineUp1.
  EXPECT_EQ(written.toText(), read.toText());
}

// One way to spoil the sample. The name becomes part of the test's name, so it must be unique and
// made of letters, digits and underscores only.
struct DamageCase {
  const char* name;
  const char* find;     // the text of the sample to change ("" for none)
  const char* replace;  // what stands there instead
  const char* error;    // what the error must contain
};

// GoogleTest finds this by argument lookup and prints the name; otherwise it would dump the
// struct's bytes, which are only pointers.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class MatchRecordDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(MatchRecordDamageTest, IsRefusedNamingTheLine) {
  const DamageCase& c = GetParam();
  std::string text = sampleRecord().toText();
  // An empty find text means that replace is the whole input, not a change to the sample.
  if (*c.find) {
    const size_t at = text.find(c.find);
    // Catches a case whose text no longer occurs in the sample, before replace would throw on a
    // position of npos.
    ASSERT_NE(std::string::npos, at) << c.find;
    // Only the first match changes, so the find text has to be specific: "802\n" keeps its line
    // end because a bare "802" also occurs inside the hash.
    text.replace(at, std::string(c.find).size(), c.replace);
  } else {
    text = c.replace;
  }
  MatchRecord read;
  read.seed = 77;
  std::string error;
  EXPECT_FALSE(MatchRecord::parse(text, read, error)) << text;
  // A substring is enough, so the cases quote just the line number and the start of the message.
  EXPECT_NE(std::string::npos, error.find(c.error)) << "expected '" << c.error << "' in: " << error;
  EXPECT_EQ(77u, read.seed) << "a refused record leaves the target alone";
}

// The sample's lines: 1 header, 2 seed, 3 kind, 4 levels, 5 side1, 6 side2, 7 lineup1,
// 8 lineup2, 9 pitch, 10-12 launches, 13 end.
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
        DamageCase{"duplicate_seed", "kind computer\n", "kind computer\nseed 5\n", "line 4: 'seed' comes twice"},
        DamageCase{"unknown_line", "pitch 2\n", "pitch 2\nspeed 3\n", "line 10: unknown line 'speed'"},
        DamageCase{"bad_hash", "5cbb169d5a802fae", "5cbb169d5a802fzz", "line 13: end needs"},
        DamageCase{"after_the_end", "802\n", "802\nlaunch 9000 1 1 1\n", "line 14: nothing may follow"},
        DamageCase{"cut_short", "side2 L/Canada.jpg\n", "side2 L/Canada.jpg\n#", "'lineup1' line"},
        DamageCase{"two_player_with_a_computer", "kind computer", "kind two-player", "a two-player match has two persons"}),
    [](const ::testing::TestParamInfo<DamageCase>& testCase) { return std::string(testCase.param.name); });

TEST(MatchRecordTest, CommentsBlankLinesAndWindowsLineEndsAreRead) {
  std::string text = sampleRecord().toText();
  // Goes in just before the pitch line: an empty line, a comment, and a line of blanks only.
  text.insert(text.find("pitch"), "\n# a person's note\n   \n");
  // 14 is the length of "kind computer" with its line end. The new line adds blanks, a trailing
  // comment and a carriage return, none of which may end up in the kind.
  text.replace(text.find("kind computer\n"), 14, "kind computer   # quick match\r\n");
  MatchRecord read;
  std::string error;
  ASSERT_TRUE(MatchRecord::parse(text, read, error)) << error;
  EXPECT_EQ("computer", read.kind);
  EXPECT_EQ(3u, read.launches.size());
}

TEST(MatchRecordTest, TheFolderKeepsTheNewestTwentyAndNoHalfWrittenFile) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::path(::testing::TempDir()) / ("brimzel-records-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  std::vector<std::string> paths;
  MatchRecord r = sampleRecord();
  // 25 saves with 20 kept: records 0 to 4 must go and 5 to 24 stay. The seed numbers each record,
  // so the last one can be recognised when loaded.
  for (uint32_t i = 0; i < 25; ++i) {
    r.seed = i;
    const std::string path = MatchRecord::save(r, folder.string());
    ASSERT_FALSE(path.empty());
    paths.push_back(path);
  }
  std::vector<std::string> present;
  // Takes in every entry, whatever its name, so a leftover temporary file would push the count
  // over 20.
  for (const auto& entry : fs::directory_iterator(folder)) present.push_back(entry.path().string());
  EXPECT_EQ(static_cast<size_t>(MatchRecord::kKeptRecords), present.size()) << "no temporary file is left either";
  for (size_t i = 0; i < paths.size(); ++i) {
    EXPECT_EQ(i >= 5, fs::exists(paths[i])) << "record " << i << " " << paths[i];
  }
  MatchRecord back;
  std::string error;
  ASSERT_TRUE(MatchRecord::load(paths.back(), back, error)) << error;
  EXPECT_EQ(24u, back.seed);
  fs::remove_all(folder);
}

// A plain file stands where the parent folder should be, so the replays folder cannot be created
// under it, whatever rights the user has. Save reports this by an empty path.
TEST(MatchRecordTest, AnUnwritableFolderGivesNoPath) {
  const std::string file = ::testing::TempDir() + "brimzel-not-a-folder-" + std::to_string(::getpid());
  // The unnamed stream closes at the end of the statement, so the file is complete before save
  // runs.
  std::ofstream(file) << "x";
  EXPECT_EQ("", MatchRecord::save(sampleRecord(), file + "/replays"));
  std::filesystem::remove(file);
}

}  // namespace
