// What the league's store work costs on a real settings file: creating a season (the set-up's
// shuffle and its one batch), a matchday (the other fixtures and its batch) and a match's result,
// each timed with the store transactions it took; and how long the standings screen takes to
// build its layer with the 20 clubs (the store read, the sort and the rows in sight). Run by hand:
//   build/<dir>/bench/bench_league_season [seasons, default 20]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/HeadlessGame.h"
#include "competition/LeagueMatchday.h"
#include "competition/LeagueRules.h"
#include "competition/LeagueScenario.h"
#include "competition/PremierLeagueListScoreScreen.h"
#include "competition/Rand48.h"
#include "competition/SeasonStore.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "framework/BaseLayer.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Series {
  explicit Series(const char* label) : name(label) {}
  const char* name;
  std::vector<double> ms;
  long transactions = 0;
  void add(double value) { ms.push_back(value); }
  double median() const {
    std::vector<double> v = ms;
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2.0;
  }
  double worst() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
};

void print(const Series& s) {
  std::printf("%-28s %6zu %10.3f %10.3f %14.2f\n", s.name, s.ms.size(), s.median(), s.worst(),
              s.ms.empty() ? 0.0 : static_cast<double>(s.transactions) / static_cast<double>(s.ms.size()));
}

}  // namespace

int main(int argc, char** argv) {
  const int seasons = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  eng::setLogQuiet(true);
  std::string pattern = (std::filesystem::temp_directory_path() / "brimzel-league-season-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 1;
  const std::string folder = pattern;

  headlessgame::Settings settings;
  settings.dataDir = folder;
  if (!headlessgame::start(settings)) return 1;
  eng::Store* store = eng::Store::getInstance();

  Series create{"new season"}, matchday{"matchday (other fixtures)"}, result{"match result"};
  Series standings{"standings layer, 20 clubs"};
  Rand48 random(1);
  for (int s = 0; s < seasons; ++s) {
    long before = store->transactionCount();
    Clock::time_point start = Clock::now();
    std::vector<ClubRecord> clubs = LeagueRules::allClubs();
    LeagueRules::shuffle(clubs, random);
    SeasonStore::commitNewLeague(clubs, s % LeagueRules::kClubs);
    create.add(millisecondsSince(start));
    create.transactions += store->transactionCount() - before;

    for (int n = 0; n < LeagueRules::kMatches; ++n) {
      const SeasonStore::League league = SeasonStore::readLeague();
      const int user = LeagueRules::indexOfId(league.clubs, league.myId);
      const int opponent = league.clubs[LeagueRules::opponentIndex(league.countMatch, user)].mId;
      LeagueMatchday day;
      before = store->transactionCount();
      start = Clock::now();
      day.start(league, league.myId, opponent);
      day.playOtherFixtures(random);
      day.commit();
      matchday.add(millisecondsSince(start));
      matchday.transactions += store->transactionCount() - before;

      before = store->transactionCount();
      start = Clock::now();
      day.commitResult(random.below(2) == 1);
      result.add(millisecondsSince(start));
      result.transactions += store->transactionCount() - before;
    }

    for (int k = 0; k < 5; ++k) {
      PremierLeagueListScoreScreen* screen = PremierLeagueListScoreScreen::create();
      screen->retain();
      start = Clock::now();
      BaseLayer* layer = screen->onCreateLayer();
      layer->retain();
      layer->onEnter();  // the rows in sight are made as the table enters the scene
      standings.add(millisecondsSince(start));
      layer->onExit();
      layer->release();
      screen->onDestroy();
      screen->release();
    }
  }

  std::printf("%-28s %6s %10s %10s %14s\n", "step", "runs", "median ms", "worst ms", "transactions");
  for (const Series* s : {&create, &matchday, &result, &standings}) print(*s);
  std::printf("settings file: %s\n", store->path().c_str());
  headlessgame::stop();
  std::filesystem::remove_all(folder);
  return 0;
}
