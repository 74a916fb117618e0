/*
 * Supplies repeatable statistics data: one fixed match parsed from text, and a career of any
 * length drawn from a seed. writeCareer passes a single Rand48 through drawnMatch for match after
 * match and gathers the rows in one batch. The order of the draws is therefore part of the data:
 * adding, removing or moving a call to below changes everything the same seed produces after it.
 */
#include "stats/StatsScenario.h"

#include <cstdio>
#include <string>

#include "competition/Rand48.h"
#include "engine/Store.h"
#include "stats/CareerStore.h"

namespace {

// Side 1 scores with discs 3 and 2 and from side 2's own goal (disc 8), side 2 with disc 6.
const char* const kPlayedMatch = R"(brimzel match record 2
seed 20250601
kind computer
levels person normal
side1 W/Brazil.jpg
side2 L/Canada.jpg
lineup1 170 320 260 460 260 180 520 390 520 250
lineup2 1030 320 960 460 960 180 700 390 700 250
pitch 0
launch 245 3 24 -2 520 390
touch 262 3
travel 424 9.5
launch 520 7 -30 8 700 390
touch 540 7
touch 566 3
area 570 2
travel 700 14.25
launch 790 3 44 -1.5 520 390
touch 806 3
area 832 2
goal 841 1 1096.2 350.4
travel 970 16.8
launch 1060 5 -12 0 1030 320
travel 1240 0
launch 1300 6 -45 -6 960 460
touch 1318 6
touch 1335 1
touch 1348 6
area 1370 1
goal 1379 2 103.8 410.5
travel 1480 24.6
launch 1570 1 20 0 260 460
touch 1590 1
travel 1750 7.25
launch 1840 9 -26 14 700 250
touch 1856 9
touch 1871 4
travel 2020 11.5
launch 2110 4 38 6 520 250
touch 2130 4
touch 2151 8
area 2160 2
goal 2168 1 1096.3 280.2
travel 2290 21.4
launch 2380 5 -16 3 1030 320
touch 2398 5
travel 2560 5.5
launch 2650 2 40 9 430 200
touch 2668 2
touch 2689 7
touch 2701 2
area 2720 2
goal 2731 1 1096.4 300.7
travel 2830 27.9
end 3 1 3f2a9c0d11e4b7a5 1416
)";

const char* const kSides[] = {"W/Brazil.jpg", "W/France.jpg", "W/England.jpg", "L/Canada.jpg", "W/Germany.jpg"};
const char* const kOpponents[] = {"L/Canada.jpg", "L/Egypt.jpg", "L/Hungary.jpg", "L/Norway.jpg", "L/Cuba.jpg"};

/// One finished match of the career, drawn from `random`: the player wins more on the easier
/// levels and favours Brazil and the first formations.
CareerMatch drawnMatch(Rand48& random, int index) {
  // Repeated entries are weights: three of the six make half of the matches "computer".
  static const char* const kinds[] = {"computer", "computer", "computer", "two-player", "league", "championship"};
  static const char* const levels[] = {"easy", "normal", "hard"};
  CareerMatch m;
  m.kind = kinds[random.below(6)];
  const int level = random.below(3);
  m.level1 = "person";
  // The drawn level names the opponent only in computer and championship matches, yet it sets the
  // chance of winning for every kind.
  m.level2 = m.kind == "two-player" ? "person" : m.kind == "league" ? "normal" : levels[level];
  // Two draws in three give Brazil outright and the third picks among all five, so Brazil comes up
  // 11 times in 15.
  m.side1 = kSides[random.below(3) == 0 ? random.below(5) : 0];
  m.side2 = kOpponents[random.below(5)];
  m.formation1 = random.below(2) == 0 ? random.below(8) : 1;
  m.formation2 = 0;
  // Wins 7 in 10 on easy, 5 on normal and 3 on hard.
  const bool won = random.below(10) < 7 - 2 * level;
  // The loser has 0 to 2 goals against the winner's 3, so no match is drawn.
  const int loser = random.below(3);
  m.goals1 = won ? 3 : loser;
  m.goals2 = won ? loser : 3;
  m.seed = 1000 + index;
  char when[32];
  // Days stop at 28 to be valid in every month, and hours run from 8 to 19. Index 625 gives month
  // 2, day 4, 09:25.
  std::snprintf(when, sizeof when, "2025-%02d-%02d %02d:%02d:00", 1 + index / 600 % 12, 1 + index / 20 % 28,
                8 + index % 12, index % 60);
  m.playedAt = when;
  MatchStats::Side* sides[] = {&m.stats.sides[0], &m.stats.sides[1]};
  for (MatchStats::Side* s : sides) {
    s->moves = 8 + random.below(10);
    // Each bound hangs on an earlier figure: shots stay below moves, onTarget never exceeds shots,
    // and touches are at least the shots. With 9 moves there are 0 to 8 shots.
    s->shots = random.below(s->moves);
    s->onTarget = random.below(s->shots + 1);
    s->touches = s->shots + random.below(6);
    s->possession = random.below(s->moves / 2 + 1);
    s->fastest = 20.0f + static_cast<float>(random.below(27));
    s->longest = static_cast<float>(random.below(300)) / 10.0f;
  }
  m.stats.sides[0].goals = m.goals1;
  m.stats.sides[1].goals = m.goals2;
  // One disc gets all the goals of side 1, so the goals by disc add up to goals1.
  m.stats.goalsByDisc[random.below(5)] = m.goals1;
  return m;
}

}  // namespace

MatchRecord StatsScenario::playedMatch() {
  MatchRecord record;
  std::string error;
  MatchRecord::parse(kPlayedMatch, record, error);
  return record;
}

bool StatsScenario::writeCareer(int matches, uint32_t seed) {
  CareerStore::prepare();
  Rand48 random(seed);
  eng::Store::Batch batch;
  for (int i = 0; i < matches; ++i) {
    // Leaving here skips the commit, so none of this call's rows are stored.
    if (!CareerStore::addRow(batch, drawnMatch(random, i))) return false;
  }
  return eng::Store::getInstance()->commit(batch);
}
