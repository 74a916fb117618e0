// The league's rules as plain functions on club records, apart from any screen: the twenty
// clubs, the draw of the season, the pairings and generated results of a matchday, the
// provisional defeat and its correction, the computer's strength, the opponent of each
// match, the order of the standings and the champion. The screens, the results worker, the
// tests and the benchmarks all go through these.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "competition/Club.h"

class Rand48;

class LeagueRules {
 public:
  static constexpr int kClubs = 20;        // clubs of a season
  static constexpr int kMatches = 38;      // the user's matches of a season
  static constexpr int kStrongClubs = 7;   // rows of the avatars table that make a club strong
  static constexpr int kWinPoints = 3;
  static constexpr int kDrawPoints = 1;

  /// The clubs offered at set-up, in table order: club i has id i, the name cut from row i of
  /// the league avatars table and, as its picture, row i of the avatars table; counters 0.
  static std::vector<ClubRecord> allClubs();

  /// The picture a club is shown with (set-up, standings, line-up, match, end of match): the
  /// league avatars table's picture of the club's own name, in either language's table. The
  /// stored picture (`mLogoFile`, a row of the avatars table) is another side's for six English
  /// clubs ("Bulgaria" holds "W/Brazil.jpg"); it still decides the club's strength, so the
  /// results stay what they were, but it is never shown. A name in neither table (a season
  /// from elsewhere) shows the stored picture.
  static std::string pictureShown(const ClubRecord& club);

  /// The draw of a season: a shuffle from the back (for i = 0..n-1, k = n - i, j = draw mod k,
  /// positions j and k - 1 exchanged unless equal), every club taking part.
  static void shuffle(std::vector<ClubRecord>& clubs, Rand48& random);

  /// One generated fixture: positions in the slot list.
  struct Fixture {
    int home;
    int away;
    bool operator==(const Fixture& other) const { return home == other.home && away == other.away; }
  };
  /// The other fixtures of a matchday: adjacent slots (1-2, 3-4, ...) play each other, except that
  /// the two playing clubs drop out and the pairing after each of them slides on by one. Every
  /// club but the two playing ones is in exactly one fixture.
  static std::vector<Fixture> fixtures(const std::vector<ClubRecord>& league, int playingIdA, int playingIdB);

  enum class Outcome { HomeWin, Draw, AwayWin };
  /// A strong club's picture is one of the first seven rows of the avatars table.
  static bool isStrong(const ClubRecord& club);
  /// The strength rule on a draw r from 0 to 9: between clubs of equal strength the home club wins
  /// for r <= 2, they draw for 3..6 and the away club wins for r >= 7; a strong club beats a weak
  /// one unless r <= 1.
  static Outcome outcomeOf(bool homeStrong, bool awayStrong, int r);
  static void apply(Outcome outcome, ClubRecord& home, ClubRecord& away);
  /// Plays every other fixture of the matchday into `league` (slot order); the two playing
  /// clubs are not touched. One draw of `random` per fixture.
  static void playOtherFixtures(std::vector<ClubRecord>& league, int userId, int opponentId, Rand48& random);

  /// The result stored the moment a match starts: a defeat of the user.
  static void provisionalDefeat(ClubRecord& user, ClubRecord& opponent);
  /// The end of a won match: the provisional defeat becomes a win.
  static void defeatBecomesWin(ClubRecord& user, ClubRecord& opponent);

  /// The chance, in tenths, that the computer looks for scoring shots against the club with this
  /// picture: rows 0..5 of the league avatars table give 6, rows 6..11 give 4, rows 12..17 give
  /// 3, any other picture 2.
  static int scoreChanceAgainst(const std::string& opponentLogo);

  /// Position in the slot list of the opponent of the user's next match, from the matches
  /// started so far: that count (minus 20 from the 21st match on), or the club after the user's
  /// when it points at the user, wrapping within the clubs. -1 when the season is over (38
  /// matches started) or the user's position is not in the list.
  static int opponentIndex(int matchesStarted, int userIndex, int clubCount = kClubs);

  /// The standings' order: an exchange sort on points, highest first, over positions
  /// first..end-1 (ties end in whatever order the exchanges leave them). `points(item)` gives the
  /// points of an entry, `exchange(i, j)` swaps two entries.
  template <typename Points, typename Exchange>
  static void exchangeSort(size_t first, size_t end, Points points, Exchange exchange) {
    for (size_t i = first; i + 1 < end; ++i) {
      for (size_t j = i + 1; j < end; ++j) {
        if (points(i) < points(j)) exchange(i, j);
      }
    }
  }
  static void sortByPoints(std::vector<ClubRecord>& clubs);

  /// Champion: no club has more points than the user's (level on points with the leader counts).
  static bool isChampion(const std::vector<ClubRecord>& league, int userId);
  /// Position of the club with this id in the list, -1 when none has it.
  static int indexOfId(const std::vector<ClubRecord>& clubs, int id);
};
