/*
 * Plays a newly drawn championship batch by batch until it stands at the asked stage and match
 * count; one seeded generator drives both the draw and the play.
 */
#include "competition/championship/ChampionshipScenario.h"

namespace championship {

bool writeChampionship(int stage, int countMatch, uint32_t seed, int myId, int userChance16) {
  Rand48 random(seed);
  std::vector<ClubRecord> sides = ChampionshipRules::allSides();
  LeagueRules::shuffle(sides, random);
  if (!ChampionshipStore::commitNew(sides, myId)) return false;
  const auto quiet = [](const Step&) {};
  // A championship has at most 6 + 3 x 2 + 1 matches, each two batches, and four Continues.
  for (int batches = 0; batches < 64; ++batches) {
    const ChampionshipStore::Championship c = ChampionshipStore::read();
    if (c.roundTable == stage && c.countMatch == countMatch) return true;
    // The run ended before that point; another batch would start a new championship with a random
    // side.
    if (!ChampionshipRules::isStage(c.roundTable)) return false;
    if (playNextBatch(random, userChance16, 0, quiet, quiet) == kNone) return false;
  }
  return false;
}

}  // namespace championship
