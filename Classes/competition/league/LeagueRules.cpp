/*
 * Works on plain lists of club records, which the functions change in place or only read. A
 * matchday takes its pairings from fixtures, then for each one a random draw goes through
 * outcomeOf and apply into the two records. Clubs are recognised by id, as their positions change
 * with shuffle and sorting, while strength is read from the stored picture.
 */
#include "competition/league/LeagueRules.h"

#include <algorithm>
#include <utility>

#include "competition/Rand48.h"
#include "resources/Res.h"
#include "resources/ResDefault.h"

namespace {

constexpr int kFixtureDraws = 10;       // r = draw mod 10
constexpr int kTierSize = 6;            // rows of the league avatars table per strength tier
constexpr int kTierChance[] = {6, 4, 3};
constexpr int kWeakestChance = 2;

bool isPlaying(const ClubRecord& club, int idA, int idB) { return club.mId == idA || club.mId == idB; }

void win(ClubRecord& winner, ClubRecord& loser) {
  winner.mScore += LeagueRules::kWinPoints;
  winner.mWin += 1;
  loser.mLost += 1;
}

}  // namespace

std::vector<ClubRecord> LeagueRules::allClubs() {
  std::vector<ClubRecord> clubs(kClubs);
  for (int i = 0; i < kClubs; ++i) {
    clubs[i].mId = i;
    clubs[i].mName = Res::teamName(Res::getImgAvatarPre(i));
    clubs[i].mLogoFile = Res::getImgAvatar(i);
  }
  return clubs;
}

// The name is compared with the one cut from each picture, so a club named in either language is
// found. The first match wins.
std::string LeagueRules::pictureShown(const ClubRecord& club) {
  for (const auto* table : {&ResDefault::R_ImgAvatarPre, &ResDefault::R_ImgAvatarPreVN}) {
    for (const char* picture : *table) {
      if (Res::teamName(picture) == club.mName) return picture;
    }
  }
  return club.mLogoFile;
}

// Each round settles one position from the back: with 4 clubs the first draw picks from positions
// 0 to 3 for position 3, the next from 0 to 2 for position 2.
void LeagueRules::shuffle(std::vector<ClubRecord>& clubs, Rand48& random) {
  const int n = static_cast<int>(clubs.size());
  for (int i = 0; i < n; ++i) {
    const int k = n - i;
    const int j = random.below(k);
    if (j != k - 1) std::swap(clubs[j], clubs[k - 1]);
  }
}

std::vector<LeagueRules::Fixture> LeagueRules::fixtures(const std::vector<ClubRecord>& league, int idA, int idB) {
  // The pairing walks the slots two by one; a playing club moves the walk on by one place, and
  // the walk goes on from the away club of the last fixture.
  std::vector<Fixture> result;
  // Converted to int before the subtraction, so an empty list gives -1 and the loop does not run.
  const int last = static_cast<int>(league.size()) - 1;
  auto playing = [&](int position) { return isPlaying(league[position], idA, idB); };
  // With six slots and the playing clubs at 1 and 4, home 0 skips 1 and meets 2. The walk goes on
  // at 3, which skips 4 and meets 5. Two skips are enough, as only two clubs are playing.
  for (int p = 0; p + 1 <= last; p += 2) {
    int a = p + 1;
    for (int skip = 0; skip < 2 && a <= last && playing(p); ++skip) {
      ++p;
      ++a;
    }
    if (a > last) break;
    for (int skip = 0; skip < 2 && a <= last && playing(a); ++skip) ++a;
    if (a > last) break;
    result.push_back(Fixture{p, a});
    // The loop adds 2, so the next home candidate is a + 1.
    p = a - 1;
  }
  return result;
}

bool LeagueRules::isStrong(const ClubRecord& club) {
  for (int i = 0; i < kStrongClubs; ++i) {
    if (club.mLogoFile == Res::getImgAvatar(i)) return true;
  }
  return false;
}

// Equal strength splits the ten draws 3, 4, 3. Unequal strength has no draw, and the stronger side
// wins 8 of 10.
LeagueRules::Outcome LeagueRules::outcomeOf(bool homeStrong, bool awayStrong, int r) {
  if (homeStrong == awayStrong) {
    if (r <= 2) return Outcome::HomeWin;
    return r <= 6 ? Outcome::Draw : Outcome::AwayWin;
  }
  if (awayStrong) return r <= 1 ? Outcome::HomeWin : Outcome::AwayWin;
  return r <= 1 ? Outcome::AwayWin : Outcome::HomeWin;
}

void LeagueRules::apply(Outcome outcome, ClubRecord& home, ClubRecord& away) {
  switch (outcome) {
    case Outcome::HomeWin:
      win(home, away);
      break;
    case Outcome::AwayWin:
      win(away, home);
      break;
    case Outcome::Draw:
      home.mScore += kDrawPoints;
      home.mDraw += 1;
      away.mScore += kDrawPoints;
      away.mDraw += 1;
      break;
  }
}

// Twenty clubs give nine fixtures and nine draws, taken in slot order, so the same generator state
// and slots give the same results.
void LeagueRules::playOtherFixtures(std::vector<ClubRecord>& league, int userId, int opponentId, Rand48& random) {
  for (const Fixture& f : fixtures(league, userId, opponentId)) {
    ClubRecord& home = league[f.home];
    ClubRecord& away = league[f.away];
    apply(outcomeOf(isStrong(home), isStrong(away), random.below(kFixtureDraws)), home, away);
  }
}

void LeagueRules::provisionalDefeat(ClubRecord& user, ClubRecord& opponent) { win(opponent, user); }

// Valid only once, after provisionalDefeat on the same records. From 10 and 12 points the defeat
// makes 10 and 15, and this makes 13 and 12.
void LeagueRules::defeatBecomesWin(ClubRecord& user, ClubRecord& opponent) {
  user.mScore += kWinPoints;
  user.mWin += 1;
  user.mLost -= 1;
  opponent.mScore -= kWinPoints;
  opponent.mWin -= 1;
  opponent.mLost += 1;
}

int LeagueRules::scoreChanceAgainst(const std::string& logo) {
  for (int i = 0; i < kTierSize; ++i) {
    for (int tier = 0; tier < 3; ++tier) {
      // Row 8 is i = 2 in tier 1 and gives 4. These are getImgAvatarPre rows, whereas isStrong
      // compares with getImgAvatar rows.
      if (logo == Res::getImgAvatarPre(i + tier * kTierSize)) return kTierChance[tier];
    }
  }
  return kWeakestChance;
}

int LeagueRules::opponentIndex(int matchesStarted, int userIndex, int clubCount) {
  if (clubCount < 2 || userIndex < 0 || userIndex >= clubCount) return -1;
  if (matchesStarted < 0 || matchesStarted >= kMatches) return -1;
  int index = matchesStarted % clubCount;
  // The user cannot meet their own club: user 19 with 19 matches started gets (19 + 1) % 20 = 0.
  // The check for two clubs above guarantees that the next one is a different club.
  if (index == userIndex) index = (userIndex + 1) % clubCount;
  return index;
}

// Equal clubs can change order: A 3, B 3, C 6 becomes C, B, A, because C is exchanged with A.
void LeagueRules::sortByPoints(std::vector<ClubRecord>& clubs) {
  exchangeSort(
      0, clubs.size(), [&](size_t i) { return clubs[i].mScore; },
      [&](size_t i, size_t j) { std::swap(clubs[i], clubs[j]); });
}

bool LeagueRules::isChampion(const std::vector<ClubRecord>& league, int userId) {
  const int user = indexOfId(league, userId);
  if (user < 0) return false;
  return std::none_of(league.begin(), league.end(),
                      [&](const ClubRecord& c) { return c.mScore > league[user].mScore; });
}

int LeagueRules::indexOfId(const std::vector<ClubRecord>& clubs, int id) {
  for (size_t i = 0; i < clubs.size(); ++i) {
    if (clubs[i].mId == id) return static_cast<int>(i);
  }
  return -1;
}
