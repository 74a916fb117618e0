// The career table on a real settings file: a finished match's row reads back as it was
// written; a missing or damaged table is filled again from the records in replays/ (or starts
// empty) with a log line; a later version's table is read and never written; a league match's
// row lands in the same transaction as its result; the CSV is safe to open in a spreadsheet.
#include "stats/CareerStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/LogCapture.h"
#include "common/SqlFile.h"
#include "common/TempFolder.h"
#include "common/TextFiles.h"
#include "competition/league/LeagueMatchday.h"
#include "competition/league/LeagueScenario.h"
#include "competition/SeasonStore.h"
#include "engine/Files.h"

namespace {

// EXPECT_TRUE rather than ASSERT_TRUE, which cannot be used in a function that returns a value: a
// record that fails to load is reported with its error and the test runs on with whatever `record`
// holds.
MatchRecord load(const std::string& file) {
  MatchRecord record;
  std::string error;
  EXPECT_TRUE(MatchRecord::load(BRIMZEL_TEST_DATA "/stats/" + file, record, error)) << error;
  return record;
}


// Each test has a log and a folder of its own, but the store is one instance shared by the whole
// process, so every test has to open it on its own folder and close it again.
class CareerStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Files::setWritableFolder(folder.path());
    // keepRecords() copies into this folder without creating it, and copy_file throws when it is
    // missing.
    std::filesystem::create_directories(replays());
    ASSERT_TRUE(store->open(folder.path())) << log.all();
  }
  void TearDown() override {
    // TearDown runs before the members are destroyed, so the store lets go of its file while the
    // folder still exists.
    store->close();
    eng::Files::setWritableFolder("");
  }

  std::string replays() const { return folder.path() + "/replays"; }
  std::string file() const { return folder.path() + "/settings.db"; }
  /// Copies records of tests/data/stats into replays/ under the game's own names, in order.
  void keepRecords(const std::vector<std::string>& files) {
    int number = 1;
    for (const std::string& f : files) {
      char name[64];
      // Zero padding makes the names sort in the order of the list: the first is
      // match-0000000000000001-1.txt, the tenth ends in 10-1.txt and still comes after the ninth.
      std::snprintf(name, sizeof name, "match-%016d-1.txt", number++);
      std::filesystem::copy_file(BRIMZEL_TEST_DATA "/stats/" + f, replays() + "/" + name);
    }
  }
  // Closing first makes the reads that follow come from the file. A failed ASSERT here leaves only
  // this helper; the calling test continues.
  void reopen() {
    store->close();
    ASSERT_TRUE(store->open(folder.path()));
  }

  LogCapture log;
  TempFolder folder{"career"};
  eng::Store* store = eng::Store::getInstance();
};

TEST_F(CareerStoreTest, AFinishedMatchsRowReadsBackAsItWasWritten) {
  const MatchRecord record = load("own-goal-and-foul.txt");
  // This record stands at 1 : 1. commitMatch() stores it all the same; it is the filling from
  // replays/ that leaves such a match out, as a later test shows.
  ASSERT_TRUE(CareerStore::commitMatch(record));
  reopen();
  const std::vector<CareerMatch> career = CareerStore::readAll();
  ASSERT_EQ(1u, career.size());
  const CareerMatch& m = career[0];
  EXPECT_EQ("computer", m.kind);
  EXPECT_EQ("person", m.level1);
  EXPECT_EQ("normal", m.level2);
  EXPECT_EQ("W/Brazil.jpg", m.side1);
  EXPECT_EQ(0, m.formation1) << "the first formation's line-up";
  EXPECT_EQ(0, m.formation2);
  // The time is not known beforehand, so only its length is checked: "2027-01-03 10:00:00" has 19
  // characters.
  EXPECT_EQ(19u, m.playedAt.size()) << m.playedAt;
  EXPECT_EQ(5, m.stats.side(1).touches);
  EXPECT_EQ(2, m.stats.side(2).possession);
  EXPECT_EQ(1, m.stats.side(1).ownGoals);
  EXPECT_FLOAT_EQ(33.0f, m.stats.side(1).longest);
  // Disc 4 scored side 1's goal. Disc 2's own goal is counted in ownGoals above and adds nothing
  // to goalsByDisc.
  EXPECT_EQ(1, m.stats.goalsByDisc[4]);
  EXPECT_NE("", log.find({"statistics: the career table", "is new"})) << log.all();
}

// The guest of a network match keeps the match from its own side: everything trades places,
// the goals of each disc too, so its win is a win there.
TEST(CareerMatch, SeenFromSide2EverySideFigureTradesPlaces) {
  const CareerMatch host = CareerStore::matchOf(load("own-goal-and-foul.txt"), "2027-01-03 10:00:00");
  const CareerMatch guest = host.seenFromSide2();
  EXPECT_EQ(host.side1, guest.side2);
  EXPECT_EQ(host.level2, guest.level1);
  EXPECT_EQ(host.goals1, guest.goals2);
  EXPECT_EQ(host.goals2, guest.goals1);
  // With the score at 1 : 1 both comparisons are false, so a draw is a win for neither side.
  EXPECT_EQ(host.won(), host.goals1 > host.goals2);
  EXPECT_EQ(guest.won(), host.goals2 > host.goals1);
  EXPECT_EQ(host.stats.side(1).touches, guest.stats.side(2).touches);
  EXPECT_EQ(host.stats.side(2).possession, guest.stats.side(1).possession);
  EXPECT_EQ(host.stats.side(1).ownGoals, guest.stats.side(2).ownGoals);
  for (int disc = 0; disc < MatchPitch::kDiscCount; ++disc) {
    // Discs 0 to 4 are side 1's and 5 to 9 side 2's, so a disc's counterpart is five further on,
    // wrapping at ten: 4 becomes 9, and 9 becomes 4.
    EXPECT_EQ(host.stats.goalsByDisc[disc], guest.stats.goalsByDisc[(disc + 5) % 10]) << "disc " << disc;
  }
  // A fixed number beside the loop, which would also hold if every count were zero on both sides:
  // the host's disc 4 goal has to appear at disc 9.
  EXPECT_EQ(1, guest.stats.goalsByDisc[9]);
}

TEST_F(CareerStoreTest, AMissingTableIsFilledFromTheFinishedMatchesInReplays) {
  keepRecords({"two-player.txt", "own-goal-and-foul.txt", "against-hard.txt", "older-game.txt"});
  // SetUp has only opened the store. The table is made and filled by this first read, which is why
  // records copied after the opening are still found.
  const std::vector<CareerMatch> career = CareerStore::readAll();
  ASSERT_EQ(3u, career.size()) << "the match left at 1 : 1 has no row\n" << log.all();
  EXPECT_EQ("two-player", career[0].kind);
  EXPECT_EQ(3, career[0].goals1);
  EXPECT_EQ("hard", career[1].level2);
  EXPECT_EQ(3, career[1].stats.side(2).touches);
  // A record without touch facts still gets its row, because its score shows a finished match;
  // withFacts tells readers that its touch figures are unknown, not zero.
  EXPECT_FALSE(career[2].stats.withFacts) << "the older game's record";
  EXPECT_NE("", log.find({"statistics: the career table in", "is new; it was filled from the 3 finished matches"}))
      << log.all();
}

TEST_F(CareerStoreTest, WithoutRecordsItStartsEmpty) {
  EXPECT_TRUE(CareerStore::readAll().empty());
  EXPECT_NE("", log.find({"it starts empty (no finished match among the records in", replays()})) << log.all();
}

TEST_F(CareerStoreTest, ATableOfOtherColumnsIsSetAsideAndFilledAgain) {
  ASSERT_TRUE(CareerStore::commitMatch(load("two-player.txt")));
  store->close();
  // The file is changed while the store is closed, so the store meets the altered table at its
  // next opening. The version number stays as it was, which makes the lost column count as damage.
  sqlfile::run(file(), "ALTER TABLE career DROP COLUMN goals_by_disc");
  ASSERT_TRUE(store->open(folder.path()));
  // A different match from the one committed above: finding "hard" below proves that the row came
  // from replays/ and not from the old table.
  keepRecords({"against-hard.txt"});
  const std::vector<CareerMatch> career = CareerStore::readAll();
  ASSERT_EQ(1u, career.size());
  EXPECT_EQ("hard", career[0].level2);
  EXPECT_NE("", log.find({"the table career", "moved it to career_damaged_1"})) << log.all();
  EXPECT_NE("", log.find({"was not readable; it was filled from the 1 finished matches"})) << log.all();
}

TEST_F(CareerStoreTest, ARowTheGameNeverWritesMakesTheTableDamaged) {
  ASSERT_TRUE(CareerStore::commitMatch(load("two-player.txt")));
  ASSERT_TRUE(CareerStore::commitMatch(load("against-hard.txt")));
  store->close();
  // Row 2 is the match against hard, the second one committed. A single impossible value condemns
  // the whole table, the good row 1 included.
  sqlfile::run(file(), "UPDATE career SET goals2 = -5 WHERE rowid = 2");
  ASSERT_TRUE(store->open(folder.path()));
  keepRecords({"two-player.txt", "against-hard.txt"});
  const std::vector<CareerMatch> career = CareerStore::readAll();
  EXPECT_EQ(2u, career.size()) << "filled again from the two records";
  // The count of two would be the same had the table been left alone, so this log line is what
  // shows that it was rejected.
  EXPECT_NE("", log.find({"row 2 is not a match the game writes"})) << log.all();
}

TEST_F(CareerStoreTest, ALaterVersionsTableIsReadAndLeftAsItIs) {
  ASSERT_TRUE(CareerStore::commitMatch(load("two-player.txt")));
  store->close();
  // The version is raised together with the new column; that is what separates a later version's
  // table from a damaged one. SQLite accepts a NOT NULL column on an existing table only with a
  // default.
  sqlfile::run(file(), "ALTER TABLE career ADD COLUMN weather TEXT NOT NULL DEFAULT 'sun'; "
                 "UPDATE store_tables SET version = 2 WHERE name = 'career'");
  ASSERT_TRUE(store->open(folder.path()));
  ASSERT_EQ(1u, CareerStore::readAll().size());
  EXPECT_FALSE(CareerStore::writable());
  EXPECT_FALSE(CareerStore::commitMatch(load("against-hard.txt")));
  reopen();
  EXPECT_EQ(1u, CareerStore::readAll().size()) << "no row added to a later version's table";
  EXPECT_NE("", log.find({"the table career was written by a later version (2, this one knows 1)"})) << log.all();
}

TEST_F(CareerStoreTest, ALeagueMatchsRowIsOneTransactionWithItsResult) {
  ASSERT_TRUE(LeagueScenario::write(3, 42));
  // Called before the transactions are counted, so that anything it writes is not mistaken for
  // part of the result's transaction.
  CareerStore::prepare();
  const SeasonStore::League league = SeasonStore::readLeague();
  LeagueMatchday matchday;
  // Any club but the user's own will do: the first in the list, or the second when the first is
  // the user's.
  const int opponent = league.clubs[0].mId == league.myId ? league.clubs[1].mId : league.clubs[0].mId;
  ASSERT_TRUE(matchday.start(league, league.myId, opponent));
  ASSERT_TRUE(matchday.commit());
  eng::Store::Batch career;
  MatchRecord record = load("two-player.txt");
  record.kind = "league";
  // The row only joins the batch here. Nothing reaches the file until commitResult() below writes
  // the batch along with the result.
  ASSERT_TRUE(CareerStore::addRow(career, CareerStore::matchOf(record, CareerStore::now())));
  // Taken after matchday.commit(), so the difference below covers commitResult() alone.
  const long before = store->transactionCount();
  ASSERT_TRUE(matchday.commitResult(true, career));
  EXPECT_EQ(before + 1, store->transactionCount());
  reopen();
  ASSERT_EQ(1u, CareerStore::readAll().size());
  EXPECT_EQ("league", CareerStore::readAll()[0].kind);
  const std::vector<std::vector<int>> points = SeasonStore::readLeaguePoints(4);
  ASSERT_EQ(4u, points.size());
  // Index 3 is matchday 4, the one after the three the scenario wrote, with one number for each of
  // the 20 clubs.
  EXPECT_EQ(20u, points[3].size()) << "matchday 4's points are kept with its result";
}

TEST(CareerCsv, TextsAreQuotedAndNothingStartsLikeAFormula) {
  CareerMatch m;
  m.playedAt = "2025-06-01 14:03:22";
  m.kind = "computer";
  m.level1 = "person";
  m.level2 = "hard";
  // Tries both rules at once: the leading = must get an apostrophe in front, and the inner quotes
  // must be doubled.
  m.side1 = "=HYPERLINK(\"x\")";
  m.side2 = "L/Canada.jpg";
  m.goals1 = 3;
  m.goals2 = 1;
  const std::string csv = CareerStore::toCsv({m});
  const size_t header = csv.find("\r\n");
  ASSERT_NE(std::string::npos, header);
  EXPECT_EQ(0u, csv.find("played_at,kind,level1,level2,side1,side2,formation1"));
  const std::string row = csv.substr(header + 2);
  // A match at position 0 means the row starts with this text; the columns after it are not
  // compared. The formations were never set and come out as -1.
  EXPECT_EQ(0u, row.find("\"2025-06-01 14:03:22\",\"computer\",\"person\",\"hard\",\"'=HYPERLINK(\"\"x\"\")\","
                         "\"L/Canada.jpg\",-1,-1,3,1,0,1,"))
      << row;
}

TEST_F(CareerStoreTest, TheExportIsNamedWithTheDateAndHoldsEveryRow) {
  ASSERT_TRUE(CareerStore::commitMatch(load("two-player.txt")));
  ASSERT_TRUE(CareerStore::commitMatch(load("against-hard.txt")));
  std::string error;
  const std::string path = CareerStore::exportCsv(folder.path(), error);
  ASSERT_FALSE(path.empty()) << error;
  const std::string name = std::filesystem::path(path).filename().string();
  EXPECT_EQ(0u, name.find("brimzel-career-20")) << name;
  // 15 characters of "brimzel-career-", 10 of a date such as 2025-06-01 and 4 of ".csv" make 29.
  EXPECT_EQ(29u, name.size()) << name;
  // The header and two rows; the last row ends with a line break too.
  EXPECT_EQ(3, testfiles::count(testfiles::readFile(path), "\r\n"));
  // A missing folder is not created: the path comes back empty and the reason is in `error`.
  EXPECT_TRUE(CareerStore::exportCsv(folder.path() + "/no/such/folder", error).empty());
  EXPECT_NE(std::string::npos, error.find("cannot be written")) << error;
}

}  // namespace
