// The real game binary, headless: a league season started from the menu and its first match
// played to the end (side 1 scripted by tests/data/quick_match_side1.txt), then the game
// started again on the same data folder, where the league entry shows the standings with it;
// and the same run killed without warning at random moments, the season always consistent.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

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
  void SetUp() override {
    mDir = ::testing::TempDir() + "brimzel-league-binary-" + std::to_string(::getpid());
    std::system(("rm -rf '" + mDir + "' && mkdir -p '" + mDir + "'").c_str());
  }
  void TearDown() override { std::system(("rm -rf '" + mDir + "'").c_str()); }

  /// Runs the game on mDir/data with `script`; returns its log.
  std::string run(const std::string& name, const std::string& script) {
    const std::string scriptFile = mDir + "/" + name + ".txt";
    std::ofstream(scriptFile) << script;
    const std::string log = mDir + "/" + name + ".log";
    const std::string command = "cd '" + mDir + "' && '" BRIMZEL_BINARY "' --headless --seed 3 --lang en" +
                                " --window 320x192 --data-dir '" + mDir + "/data' --log '" + log + "' --script '" +
                                scriptFile + "' >'" + mDir + "/out.txt' 2>&1";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << name << ":\n" << readFile(mDir + "/out.txt");
    return readFile(log);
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

  std::string mDir;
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

  eng::Store* store = eng::Store::getInstance();
  ASSERT_TRUE(store->open(mDir + "/data"));
  const SeasonStore::League league = SeasonStore::readLeague();
  store->close();
  EXPECT_EQ("", SeasonStore::checkLeague(league));
  EXPECT_EQ(1, league.countMatch);
  EXPECT_EQ(2, league.myId) << "grid cell 2";
  const int user = LeagueRules::indexOfId(league.clubs, league.myId);
  ASSERT_GE(user, 0);
  EXPECT_EQ(1, league.clubs[user].played()) << "the played match, won or lost";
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
  const std::string scriptFile = mDir + "/kill.txt";
  std::ofstream(scriptFile) << script.str();
  const std::string data = mDir + "/data";
  std::mt19937 random(5);
  int seasons = 0, matchesSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
      ::execl(BRIMZEL_BINARY, BRIMZEL_BINARY, "--headless", "--seed", std::to_string(kill).c_str(), "--window",
              "320x192", "--data-dir", data.c_str(), "--script", scriptFile.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    // Later kills may come later, so a loaded machine still sees kills deep into the match.
    std::uniform_int_distribution<int> delayMs(5, 400 + 100 * kill);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    if (::access((data + "/settings.db").c_str(), F_OK) != 0) continue;  // killed before the store opened
    EXPECT_EQ("", crashharness::integrityOf(data + "/settings.db")) << "kill " << kill;
    eng::Store* store = eng::Store::getInstance();
    ASSERT_TRUE(store->open(data));
    const SeasonStore::League league = SeasonStore::readLeague();
    store->close();
    if (league.roundTable < 1) continue;
    ++seasons;
    EXPECT_EQ("", SeasonStore::checkLeague(league)) << "kill " << kill << " at " << league.countMatch << " matches";
    matchesSeen = std::max(matchesSeen, league.countMatch);
  }
  EXPECT_GT(seasons, 0) << "no kill came after the season was stored";
  EXPECT_GT(matchesSeen, 0) << "no kill came after a match had started";
}

TEST_F(LeagueBinaryTest, TheSeedGivesTheSameDrawAndTheSameResults) {
  // The set-up and a match given up at once: the draw and the matchday's generated results.
  const std::string script = std::string(kToTheMatch) + "17.0 back\n17.5 tap 470 293\n18.5 stack\n19.0 quit\n";
  auto seasonWith = [&](const std::string& seed, const std::string& name) {
    const std::string scriptFile = mDir + "/" + name + ".txt";
    std::ofstream(scriptFile) << script;
    const std::string data = mDir + "/" + name;
    const std::string command = "'" BRIMZEL_BINARY "' --headless --seed " + seed + " --window 320x192 --data-dir '" +
                                data + "' --script '" + scriptFile + "' >/dev/null 2>&1";
    EXPECT_EQ(0, std::system(command.c_str())) << name;
    eng::Store* store = eng::Store::getInstance();
    EXPECT_TRUE(store->open(data));
    const SeasonStore::League league = SeasonStore::readLeague();
    store->close();
    EXPECT_EQ("", SeasonStore::checkLeague(league)) << name;
    EXPECT_EQ(1, league.countMatch) << name;
    return leaguecrash::digestOf(league);
  };
  const uint64_t first = seasonWith("41", "a");
  EXPECT_EQ(first, seasonWith("41", "b")) << "the same seed, the same season";
  EXPECT_NE(first, seasonWith("42", "c")) << "another seed, another draw";
}
