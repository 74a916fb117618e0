// A world championship match: the quick match against the computer at the stage's level and
// chance of looking for goals (Hard in the final), made from the two sides of the line-up. When
// it starts, the match is counted with its provisional result (a group defeat, 0 - 4 in a
// knockout leg) and the generated results of the matchday's other matches, all stored by a
// worker thread as one transaction; a second leg whose aggregate is level goes on to 4 goals;
// when it ends the real result replaces the provisional one.
#pragma once

#include <vector>

#include "competition/championship/ChampionshipMatchday.h"
#include "competition/Club.h"
#include "competition/CompetitionMatchScreen.h"
#include "engine/RefVector.h"

class ChampionsLeagueScreen : public CompetitionMatchScreen {
 public:
  static constexpr int kMatchKind = 3;  // championship match, for the end and pause dialogs

  /// Line-ups of both sides (canvas points) and the two sides as the line-up loaded them: the
  /// user's (side 1) and the opponent (side 2). Auto-released, stored in `instance` and
  /// BasePlayScreen::intance; null when it cannot be made.
  static ChampionsLeagueScreen* create(const std::vector<eng::Vec2>& positions1,
                                       const std::vector<eng::Vec2>& positions2, Club* myClub, Club* opponent);
  /// The championship match `record` holds, played again without the stored championship (see
  /// replayRecordedMatch). Auto-released; null when it cannot be made.
  static ChampionsLeagueScreen* createReplay(const MatchRecord& record);
  /// The championship match made last, or null once it is gone.
  static ChampionsLeagueScreen* getInstance() { return instance; }
  ~ChampionsLeagueScreen() override;

  /// The stage's slots into mAllClubs and the groups or ties into mGroups (main thread, before
  /// the worker starts).
  void loadDataForMatch() override;

  /// After a final: the end-of-competition dialog, champion when side 1 scored more.
  void showFinishOfFinal();

  /// The stored matchday of this match (tests read it once the worker is done).
  const ChampionshipMatchday& matchday() const { return mMatchday; }

  eng::RefVector<Club> mAllClubs;
  /// Groups A..H in the group stage, the ties of a knockout stage.
  std::vector<eng::RefVector<Club>> mGroups;
  /// The user's group (stage 1) or tie, the user's side first in a tie.
  eng::RefVector<Club> mMyGroup;
  int mMySlot = -1;      ///< position of the user's side in mAllClubs
  int mRound = 0;        ///< the stage: 1 groups, 2..4 knockout rounds, 5 final
  int mScoreChance = 3;  ///< tenths: how often the computer looks for goals in a turn

 protected:
  /// The championship's search rules at mLevel, goals looked for when a < mScoreChance.
  void simmulateForLevel(int a) override;
  /// 3, or 4 in a second leg while the aggregate is level.
  int goalTarget() const override;

 private:
  ChampionsLeagueScreen();
  /// Counted with the provisional result, the stage's level and chance ("CountMatch" into
  /// mMatchCount), and the worker storing it all.
  void startMatchday() override;
  /// The worker's work: the other matches into its copy and the matchday stored in one go.
  bool onCreateResultForListClub() override;
  bool commitRealResult(const eng::Store::Batch& alsoStored) override;
  /// After the final: showFinishOfFinal.
  bool tellEndOfCompetition() override;
  /// The stage, the computer's chance (its level is the record's), and a second leg's
  /// first-leg goals, which decide when the match ends.
  void recordSeasonTerms(MatchRecord& record) const override;
  void takeSeasonTerms(const MatchRecord& record) override;
  /// Whether this match is a knockout's second leg (counted, or played again from a record).
  bool isSecondLeg() const;

  static ChampionsLeagueScreen* instance;

  ChampionshipMatchday mMatchday;  ///< the worker's alone while it runs (but for the two sides' copies)
  /// A second leg played again from its record: both sides' first-leg goals (mGoal1).
  bool mReplayedSecondLeg = false;
  ClubRecord mReplayedUser, mReplayedOpponent;
};
