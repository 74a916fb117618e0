// A league matchday's match: the quick match against the computer (at Normal, with the league's
// search rules and a chance of looking for goals that grows with the opponent's strength), made
// from the two clubs of the line-up. When it starts, the matchday is counted with a provisional
// defeat of the user and the other fixtures' results, all stored by a worker thread as one
// transaction; when it ends the real result replaces the defeat; after the 38th match the
// season is over.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "competition/LeagueMatchday.h"
#include "competition/Rand48.h"
#include "competition/SeasonWorker.h"
#include "engine/RefVector.h"
#include "match/PlayWithComScreen.h"

class PremierLeagueScreen : public PlayWithComScreen {
 public:
  static constexpr int kMatchKind = 4;          // league match, for the end and pause dialogs
  static constexpr int kFinishKindChampion = 5;  // the end-of-competition dialog's league cup

  /// Line-ups of both sides (canvas points) and the two clubs as the line-up loaded them: the
  /// user's (side 1) and the opponent (side 2). Auto-released, stored in `instance` and
  /// BasePlayScreen::intance; null when it cannot be made.
  static PremierLeagueScreen* create(const std::vector<eng::Vec2>& positions1,
                                     const std::vector<eng::Vec2>& positions2, Club* myClub, Club* opponent);
  /// The league match made last, or null once it is gone.
  static PremierLeagueScreen* getInstance() { return instance; }
  ~PremierLeagueScreen() override;

  /// The match's step, and the results worker joined once its flag is up.
  void onUpdate(float dt) override;
  /// Both sides' pictures are the clubs' logos, their names cut from those paths.
  BaseLayer* onCreateLayer() override;
  /// The match starts (ready banner, kick-off), then the matchday: counted, the provisional
  /// defeat, Normal with the opponent's chance, and the worker storing it all.
  void onLayerCreated() override;
  /// Joins the worker: no write outlives the screen.
  void onDestroy() override;
  /// Back key and button ask "You will lose 0 - 4 if exit !", once the matchday is stored.
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  void btBackClick() override;
  /// The danger sound for a ball faster than 3 m/s on either body.
  void BeginContact(b2Contact* contact) override;
  /// The real result replaces the provisional defeat (after the worker is joined), then the
  /// end banner and 2 s later the end-of-match dialog.
  void onFinishGame() override;
  /// The slots of the season into mLeague (main thread, before the worker starts).
  void loadDataForMatch() override;

  /// The end-of-match dialog with match kind 4.
  void showDialogEndGame();
  /// The end of the season: the league cup when no club has more points than the user's,
  /// otherwise "Good bye! See you in new season.".
  void checkEndGame();

  /// The stored matchday of this match (tests read it once the worker is done).
  const LeagueMatchday& matchday() const { return mMatchday; }
  /// Whether the match was counted (a season was stored and a match was left to play).
  bool isCounted() const { return mCounted; }
  /// Waits for the results worker (nothing when none runs).
  void joinResultsWorker();

  eng::RefVector<Club> mMyClub;    ///< the user's club (side 1), its record as stored with this match
  eng::RefVector<Club> mOpponent;  ///< this matchday's opponent (side 2), likewise
  eng::RefVector<Club> mLeague;    ///< the 20 clubs in slot order as the match started (main thread)
  int mMatchCount = 0;   ///< "CountMatchPre" with this match counted (1..38)
  int mScoreChance = 2;  ///< tenths: how often the computer looks for goals in a turn

 protected:
  /// Normal with the league's rules: goals looked for when a < mScoreChance.
  void simmulateForLevel(int a) override;

 private:
  PremierLeagueScreen();
  /// The worker's work: the other fixtures into its copy and the matchday stored in one go.
  void onCreateResultForListClub();
  void startMatchday();

  static PremierLeagueScreen* instance;

  LeagueMatchday mMatchday;  ///< the worker's alone while it runs, the main thread's after the join
  Rand48 mRandom{0};         ///< seeded on the main thread before the worker starts
  bool mCounted = false;
  bool mMatchdayStarted = false;
  SeasonWorker mWorker;  ///< last member: joined before the others go
};
