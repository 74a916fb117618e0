/*
 * Builds a stored league season by playing matchdays through the store, one commit after another.
 * A single random stream, seeded once, shuffles the clubs and then feeds each matchday's other
 * fixtures, so the order of the draws matters.
 */
#include "competition/league/LeagueScenario.h"

#include <vector>

#include "competition/league/LeagueMatchday.h"
#include "competition/league/LeagueRules.h"
#include "competition/Rand48.h"
#include "competition/SeasonStore.h"

bool LeagueScenario::write(int matchdays, uint32_t seed, int myId, const uint64_t* userWins) {
  Rand48 random(seed);
  std::vector<ClubRecord> clubs = LeagueRules::allClubs();
  LeagueRules::shuffle(clubs, random);
  if (!SeasonStore::commitNewLeague(clubs, myId)) return false;
  for (int n = 1; n <= matchdays && n <= LeagueRules::kMatches; ++n) {
    // Read again each round, since the opponent depends on the match count the previous round
    // stored.
    const SeasonStore::League league = SeasonStore::readLeague();
    const int user = LeagueRules::indexOfId(league.clubs, myId);
    const int opponent = LeagueRules::opponentIndex(league.countMatch, user);
    if (opponent < 0) return false;
    LeagueMatchday matchday;
    if (!matchday.start(league, myId, league.clubs[opponent].mId)) return false;
    matchday.playOtherFixtures(random);
    if (!matchday.commit()) return false;
    const bool won = userWins ? ((*userWins >> (n - 1)) & 1u) != 0 : true;
    if (!matchday.commitResult(won)) return false;
  }
  return true;
}
