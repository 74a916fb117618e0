// The real game binary, headless: a league season started from the menu and its first match
// played to the end (side 1 scripted by tests/data/quick_match_side1.txt), then the game
// started again on the same data folder, where the league entry shows the standings with it;
// and the same run killed without warning at random moments, the season always consistent.
// Runs long
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "common/BinaryRun.h"
#include "common/StoredCareer.h"
#include "common/TempFolder.h"
#include "common/TextFiles.h"
#include "competition/LeagueCrashScenario.h"
#include "competition/league/LeagueRules.h"
#include "competition/SeasonStore.h"
#include "engine/Store.h"

namespace {

using testfiles::count;
using testfiles::readFile;

// From the menu (up at 6 s): the league entry's two taps, a club picked (grid cell 2, "China"
// in English), accept, Continue on the standings, Play on the line-up.
constexpr const char* kToTheMatch =
    "7.0 tap 735 220\n"
    "7.5 tap 735 220\n"
    "8.5 tap 722 473\n"
    "9.0 tap 960 75\n"
    "10.5 stack\n"
    "11.0 tap 960 75\n"
    "12.0 stack\n"
    "12.5 tap 600 60\n";
constexpr double kMatchFrom = 12.5;  // s: the scripted side 1 runs from here on
constexpr int kSweepRounds = 8;
constexpr int kKills = 12;

class LeagueBinaryTest : public ::testing::Test {
 protected:
  /// Runs the game on the test's data folder with `script`; returns its log.
  std::string run(const std::string& name, const std::string& script) {
    const binaryrun::Result r = binaryrun::run(
        mFolder, binaryrun::headless(mFolder, {"--seed", "3", "--lang", "en", "--window", "320x192", "--script",
                                               mFolder.write(name + ".txt", script)}));
    EXPECT_EQ(0, r.status) << name << ": " << r.describe() << "\n" << r.output;
    return r.log;
  }

  /// The league stored in `data`.
  static SeasonStore::League storedLeague(const std::string& data) {
    eng::Store* store = eng::Store::getInstance();
    EXPECT_TRUE(store->open(data)) << data;
    const SeasonStore::League league = SeasonStore::readLeague();
    store->close();
    return league;
  }

  /// The scripted side 1 of a quick match, shifted to start with the league match.
  static std::string sideOneFrom(double start, double* end) {
    std::istringstream lines(readFile(BRIMZEL_TEST_DATA "/quick_match_side1.txt"));
    std::ostringstream shifted;
    std::string line;
    *end = start;
    while (std::getline(lines, line)) {
      if (line.empty() || line[0] == '#' || line.find("drag") == std::string::npos) continue;
      std::istringstream words(line);
      double at = 0;
      words >> at;
      std::string rest;
      std::getline(words, rest);
      shifted << at + start << rest << "\n";
      *end = at + start;
    }
    return shifted.str();
  }

  TempFolder mFolder{"league-binary"};
};

}  // namespace

TEST_F(LeagueBinaryTest, AMatchPlayedFromTheMenuIsInTheStandingsAfterARestart) {
  // The league's computer looks for goals less often than the quick match's: side 1's sweeps
  // go round until well after the match has ended (they press nothing in the dialog).
  double end = kMatchFrom;
  std::ostringstream first;
  first << kToTheMatch;
  for (int round = 0; round < kSweepRounds; ++round) first << sideOneFrom(end, &end);
  // The end-of-match dialog's Continue leaves the match and the line-up.
  first << end + 2.0 << " tap 600 99\n" << end + 3.5 << " stack\n" << end + 4.0 << " quit\n";
  const std::string played = run("first", first.str());
  ASSERT_EQ(1, count(played, "stack: MenuScreen PremierLeagueListScoreScreen FormationScreen\n")) << played;
  ASSERT_EQ(1, count(played, "host call com.zador.brimzel.BrimzelActivity.showAd ()V\n"))
      << "the match reached its end-of-match dialog:\n" << played;
  EXPECT_EQ(2, count(played, "stack: MenuScreen PremierLeagueListScoreScreen\n"))
      << "the standings after the set-up and after the match:\n" << played;

  const std::string again = run("again", "7.0 tap 735 220\n7.5 tap 735 220\n8.5 stack\n9.0 shot standings.png\n9.5 quit\n");
  EXPECT_EQ(1, count(again, "stack: MenuScreen PremierLeagueListScoreScreen\n")) << again;
  EXPECT_EQ(0, count(again, "not readable")) << again;

  const SeasonStore::League league = storedLeague(mFolder.file("data"));
  EXPECT_EQ("", SeasonStore::checkLeague(league));
  EXPECT_EQ(1, league.countMatch);
  EXPECT_EQ(2, league.myId) << "grid cell 2";
  const int user = LeagueRules::indexOfId(league.clubs, league.myId);
  ASSERT_GE(user, 0);
  EXPECT_EQ(1, league.clubs[user].played()) << "the played match, won or lost";
  const std::vector<CareerMatch> career = storedcareer::of(mFolder.file("data"));
  ASSERT_EQ(1u, career.size()) << "the match's row";
  EXPECT_EQ("league", career[0].kind);
  EXPECT_EQ(league.clubs[user].mWin, career[0].won() ? 1 : 0) << "the row says what the standings say";
}

TEST_F(LeagueBinaryTest, KilledAtAnyMomentOfSetUpOrMatchTheGameFindsTheLastConsistentSeason) {
  // The same player's script again and again on one data folder, each run killed without
  // warning somewhere in the set-up, the standings, the line-up or the match (a headless run
  // goes through them in well under a second): every time the file is whole and the season
  // reads back consistent, and the next run goes on from it.
  double end = kMatchFrom;
  std::ostringstream script;
  script << kToTheMatch;
  for (int round = 0; round < kSweepRounds; ++round) script << sideOneFrom(end, &end);
  script << end + 2.0 << " tap 600 99\n" << end + 4.0 << " quit\n";
  const std::string scriptFile = mFolder.write("kill.txt", script.str());
  const std::string data = mFolder.file("data");
  std::mt19937 random(5);
  int seasons = 0, matchesSeen = 0, rowsSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    binaryrun::Child game(mFolder, binaryrun::headless(mFolder, {"--seed", std::to_string(kill), "--window", "320x192",
                                                                 "--script", scriptFile}));
    ASSERT_TRUE(game.started());
    // Later kills may come later, so a loaded machine still sees kills deep into the match.
    std::uniform_int_distribution<int> delayMs(5, 400 + 100 * kill);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    game.signal(SIGKILL);
    game.finish();

    if (::access((data + "/settings.db").c_str(), F_OK) != 0) continue;  // killed before the store opened
    EXPECT_EQ("", crashharness::integrityOf(data + "/settings.db")) << "kill " << kill;
    const SeasonStore::League league = storedLeague(data);
    if (league.roundTable < 1) continue;
    ++seasons;
    EXPECT_EQ("", SeasonStore::checkLeague(league)) << "kill " << kill << " at " << league.countMatch << " matches";
    matchesSeen = std::max(matchesSeen, league.countMatch);
    // A match's row and its result are one transaction: every match the user won has its
    // row, and no row tells of a match the standings do not hold. (A lost match's result reads
    // as its provisional defeat, so a loss without its row is a match given up or killed.)
    const std::vector<CareerMatch> career = storedcareer::of(data);
    const ClubRecord& me = league.clubs[static_cast<size_t>(LeagueRules::indexOfId(league.clubs, league.myId))];
    const long won = std::count_if(career.begin(), career.end(), [](const CareerMatch& m) { return m.won(); });
    EXPECT_EQ(me.mWin, won) << "kill " << kill;
    EXPECT_LE(static_cast<int>(career.size()), league.countMatch) << "kill " << kill;
    rowsSeen = std::max(rowsSeen, static_cast<int>(career.size()));
  }
  EXPECT_GT(seasons, 0) << "no kill came after the season was stored";
  EXPECT_GT(matchesSeen, 0) << "no kill came after a match had started";
  RecordProperty("career_rows_seen", rowsSeen);
}

TEST_F(LeagueBinaryTest, TheSeedGivesTheSameDrawAndTheSameResults) {
  // The set-up and a match given up at once: the draw and the matchday's generated results.
  const std::string script = std::string(kToTheMatch) + "17.0 back\n17.5 tap 470 293\n18.5 stack\n19.0 quit\n";
  auto seasonWith = [&](const std::string& seed, const std::string& name) {
    TempFolder folder("league-seed-" + name);
    const binaryrun::Result r = binaryrun::run(
        folder, binaryrun::headless(folder, {"--seed", seed, "--window", "320x192", "--script",
                                             folder.write("script.txt", script)}));
    EXPECT_EQ(0, r.status) << name << ": " << r.describe() << "\n" << r.output;
    const SeasonStore::League league = storedLeague(folder.file("data"));
    EXPECT_EQ("", SeasonStore::checkLeague(league)) << name;
    EXPECT_EQ(1, league.countMatch) << name;
    return leaguecrash::digestOf(league);
  };
  const uint64_t first = seasonWith("41", "a");
  EXPECT_EQ(first, seasonWith("41", "b")) << "the same seed, the same season";
  EXPECT_NE(first, seasonWith("42", "c")) << "another seed, another draw";
}
