/*
 * Boils the career's rows down to one summary in a single pass, oldest row first. The loop adds up
 * totals and fills maps of counts, each beside a map of the row where a side or formation was
 * first seen; mostPlayed picks a favourite from each pair, orderOf sorts the modes, and addRecent
 * goes over the last rows for the chart. The streak, the ties and the chart all rest on the order
 * of the rows.
 */
#include "stats/CareerSummary.h"

#include <algorithm>
#include <map>

namespace {

/// Where a mode comes in the list: quick matches by level, the competitions, then two players.
int orderOf(const CareerSummary::Mode& mode) {
  int level = 0;
  MatchRecord::levelFromName(mode.level, level);
  // The steps of 100 keep the groups apart while level numbers stay below 100: a league at level 2
  // gives 102.
  if (mode.kind == "computer") return level;
  if (mode.kind == "league") return 100 + level;
  if (mode.kind == "championship") return 200 + level;
  return 300;
}

/// The most counted of `counts`, the first counted winning a tie; `order` gives first sight.
template <typename Key>
Key mostPlayed(const std::map<Key, int>& counts, const std::map<Key, size_t>& firstSeen, int& times) {
  Key best{};
  times = 0;
  size_t bestSeen = 0;
  for (const auto& [key, count] : counts) {
    const size_t seen = firstSeen.at(key);
    // The map runs in key order, so ties need the row of first sight: of two keys with 3 matches,
    // first seen in rows 4 and 1, the second wins.
    if (count > times || (count == times && seen < bestSeen)) {
      best = key;
      times = count;
      bestSeen = seen;
    }
  }
  return best;
}

void addRecent(const std::vector<CareerMatch>& career, CareerSummary& s) {
  // With 52 rows it starts at row 2, and the rate counts from there: loss, win, win gives 0, 0.5,
  // 0.67.
  const size_t from = career.size() > static_cast<size_t>(CareerSummary::kRecent)
                          ? career.size() - static_cast<size_t>(CareerSummary::kRecent)
                          : 0;
  int wins = 0;
  for (size_t i = from; i < career.size(); ++i) {
    const bool won = career[i].won();
    wins += won ? 1 : 0;
    s.recentWins.push_back(won);
    s.recentRate.push_back(static_cast<float>(wins) / static_cast<float>(i - from + 1));
  }
}

}  // namespace

CareerSummary CareerSummary::of(const std::vector<CareerMatch>& career) {
  CareerSummary s;
  std::map<std::string, int> sides;
  std::map<std::string, size_t> sideSeen;
  std::map<int, int> formations;
  std::map<int, size_t> formationSeen;
  std::map<std::pair<std::string, std::string>, Mode> modes;
  int streak = 0;
  for (size_t i = 0; i < career.size(); ++i) {
    const CareerMatch& m = career[i];
    const bool won = m.won();
    s.matches += 1;
    s.wins += won ? 1 : 0;
    s.goalsFor += m.goals1;
    s.goalsAgainst += m.goals2;
    // A draw ends the run too, since won() asks for more goals than the other side.
    streak = won ? streak + 1 : 0;
    s.longestStreak = std::max(s.longestStreak, streak);
    sides[m.side1] += 1;
    // emplace leaves an existing entry alone, so the first row stays.
    sideSeen.emplace(m.side1, i);
    if (m.formation1 >= 0) {
      formations[m.formation1] += 1;
      formationSeen.emplace(m.formation1, i);
    }
    Mode& mode = modes[{m.kind, m.level2}];
    mode.kind = m.kind;
    mode.level = m.level2;
    mode.matches += 1;
    mode.wins += won ? 1 : 0;
  }
  if (!sides.empty()) s.favouriteSide = mostPlayed(sides, sideSeen, s.favouriteSideMatches);
  if (!formations.empty()) s.favouriteFormation = mostPlayed(formations, formationSeen, s.favouriteFormationMatches);
  for (const auto& entry : modes) s.modes.push_back(entry.second);
  std::stable_sort(s.modes.begin(), s.modes.end(),
                   [](const Mode& a, const Mode& b) { return orderOf(a) < orderOf(b); });
  addRecent(career, s);
  return s;
}
