// A league matchday's match: the quick match against the computer (at Normal, with the league's
// search rules and a chance of looking for goals that grows with the opponent's strength), made
// from the two clubs of the line-up. When it starts, the matchday is counted with a provisional
// defeat of the user and the other fixtures' results, all stored by a worker thread as one
// transaction; when it ends the real result replaces the defeat; after the 38th match the
// season is over.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "competition/CompetitionMatchScreen.h"
#include "competition/league/LeagueMatchday.h"
#include "engine/RefVector.h"

class PremierLeagueScreen : public CompetitionMatchScreen {
 public:
  static constexpr int kMatchKind = 4;          // league match, for the end and pause dialogs
  static constexpr int kFinishKindChampion = 5;  // the end-of-competition dialog's league cup

  /// Line-ups of both sides (canvas points) and the two clubs as the line-up loaded them: the
  /// user's (side 1) and the opponent (side 2). Auto-released, stored in `instance` and
  /// BasePlayScreen::intance; null when it cannot be made.
  static PremierLeagueScreen* create(const std::vector<eng::Vec2>& positions1,
                                     const std::vector<eng::Vec2>& positions2, Club* myClub, Club* opponent);
  /// The league match `record` holds, played again without the stored season (see
  /// replayRecordedMatch). Auto-released; null when it cannot be made.
  static PremierLeagueScreen* createReplay(const MatchRecord& record);
  /// The league match made last, or null once it is gone.
  static PremierLeagueScreen* getInstance() { return instance; }
  ~PremierLeagueScreen() override;

  /// The slots of the season into mLeague (main thread, before the worker starts).
  void loadDataForMatch() override;

  /// The end of the season: the league cup when no club has more points than the user's,
  /// otherwise "Good bye! See you in new season.".
  void checkEndGame();

  /// The stored matchday of this match (tests read it once the worker is done).
  const LeagueMatchday& matchday() const { return mMatchday; }

  eng::RefVector<Club> mLeague;  ///< the 20 clubs in slot order as the match started (main thread)
  int mScoreChance = 2;  ///< tenths: how often the computer looks for goals in a turn

 protected:
  /// Normal with the league's rules: goals looked for when a < mScoreChance.
  void simmulateForLevel(int a) override;

 private:
  PremierLeagueScreen();
  /// Counted with the provisional defeat, Normal with the opponent's chance ("CountMatchPre",
  /// 1..38, into mMatchCount), and the worker storing it all.
  void startMatchday() override;
  /// The worker's work: the other fixtures into its copy and the matchday stored in one go.
  bool onCreateResultForListClub() override;
  bool commitRealResult(const eng::Store::Batch& alsoStored) override;
  /// Each club's own flag (and so its own name): LeagueRules::pictureShown.
  std::string pictureShown(const ClubRecord& club) const override;
  /// After the 38th match: checkEndGame.
  bool tellEndOfCompetition() override;
  /// The computer's chance of looking for goals (its level is the record's).
  void recordSeasonTerms(MatchRecord& record) const override;
  void takeSeasonTerms(const MatchRecord& record) override;

  static PremierLeagueScreen* instance;

  LeagueMatchday mMatchday;  ///< the worker's alone while it runs, the main thread's after the join
};
