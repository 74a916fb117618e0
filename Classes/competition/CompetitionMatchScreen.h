// The common ground of the competition matches (a league matchday's, a world championship's):
// the quick match against the computer between the user's club (side 1) and the opponent
// (side 2), their logos as the two pictures. Once the match has started the matchday is
// counted, and a worker thread stores it with the other matches' results while the match is
// played; when the match ends the real result replaces the provisional one.
#pragma once

#include <vector>

#include "competition/Club.h"
#include "competition/Rand48.h"
#include "competition/SeasonWorker.h"
#include "engine/RefVector.h"
#include "match/PlayWithComScreen.h"

class CompetitionMatchScreen : public PlayWithComScreen {
 public:
  ~CompetitionMatchScreen() override;

  /// The match's step, and the results worker joined once its flag is up.
  void onUpdate(float dt) override;
  /// Both sides' pictures are the clubs' own (pictureShown), their names cut from those paths.
  BaseLayer* onCreateLayer() override;
  /// The match starts (ready banner, kick-off), then, once only, the matchday.
  void onLayerCreated() override;
  /// Joins the worker: no write outlives the screen.
  void onDestroy() override;
  /// Back key and button ask "You will lose 0 - 4 if exit !", once the matchday is stored.
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  void btBackClick() override;
  /// A competition's match is played without the aim preview.
  bool allowsAimPreview() const override { return false; }
  /// The danger sound for a ball faster than 3 m/s on either body.
  void BeginContact(b2Contact* contact) override;
  /// The real result replaces the provisional one (after the worker is joined), then the end
  /// banner and 2 s later the end-of-match dialog.
  void onFinishGame() override;

  /// The end-of-match dialog with the competition's match kind.
  void showDialogEndGame();
  /// Back past the line-up to the competition's screen; after the competition's last match
  /// its end is told instead, over the line-up.
  void continueAfterResult() override;

  /// Whether the match was counted (a competition was stored and a match was left to play).
  bool isCounted() const { return mCounted; }
  /// Makes this match (just made, with no sides yet) the one `record` holds, of this screen's
  /// kind, played again: the sides (stand-ins named after the record's pictures) and what the
  /// match took from its season (the level, the chance, the stage's goal rule) come from the
  /// record; the stored season is neither read nor written. False when it cannot be played.
  bool replayRecordedMatch(const MatchRecord& record);
  /// Waits for the results worker (nothing when none runs).
  void joinResultsWorker();

  eng::RefVector<Club> mMyClub;    ///< the user's club (side 1), its record as stored with this match
  eng::RefVector<Club> mOpponent;  ///< this matchday's opponent (side 2), likewise
  int mMatchCount = 0;             ///< the competition's match count with this match counted

 protected:
  /// `matchKind` for the end and pause dialogs, `recordKind` for the match record.
  CompetitionMatchScreen(int matchKind, const char* recordKind);

  /// The line-ups (canvas points) and the two sides of a screen just made.
  void setSides(const std::vector<eng::Vec2>& positions1, const std::vector<eng::Vec2>& positions2, Club* myClub,
                Club* opponent);
  /// Nothing to store: the match is a friendly, ready at once.
  void playAsFriendly();
  /// A counted match: its number, both sides' records as stored with it, and the worker
  /// started (with a generator seeded here, on the main thread) on the matchday's storing.
  void startResultsWorker(int matchNumber, const ClubRecord& user, const ClubRecord& opponent);
  /// Both sides' clubs show these records.
  void showRecords(const ClubRecord& user, const ClubRecord& opponent);

  Rand48 mRandom{0};  ///< seeded on the main thread before the worker starts
  bool mCounted = false;

 private:
  /// Counts the matchday (main thread): mCounted, the level and chance, then either
  /// playAsFriendly or startResultsWorker.
  virtual void startMatchday() = 0;
  /// The worker's work: the other matches into its copy and the matchday stored in one go;
  /// false when the store could not keep it.
  virtual bool onCreateResultForListClub() = 0;
  /// The real result stored in place of the provisional one (only for a counted match, with
  /// the worker joined) together with `alsoStored` (the career's row) in one transaction, and
  /// shown on both sides' clubs; false when the store could not keep it.
  virtual bool commitRealResult(const eng::Store::Batch& alsoStored) = 0;
  /// Joins a worker whose flag is up and tells the player when its matchday was not stored.
  void joinFinishedWorker();
  /// The picture a club plays under on the score board and the end-of-match dialog: its logo
  /// unless the competition shows another (the league shows each club's own flag).
  virtual std::string pictureShown(const ClubRecord& club) const { return club.mLogoFile; }
  /// After the competition's last match (the season's, the final): opens what its end shows
  /// and returns true; after any other match false, nothing done.
  virtual bool tellEndOfCompetition() = 0;
  /// What the match took from its season (after startMatchday), into its record...
  virtual void recordSeasonTerms(MatchRecord& record) const = 0;
  /// ... and back from a record played again, in place of startMatchday.
  virtual void takeSeasonTerms(const MatchRecord& record) = 0;

  int mMatchKind;
  MatchRecord mReplayed;          ///< the record played again (kind "" when the match is live)
  bool mMatchdayStarted = false;
  bool mMatchdayStored = true;  ///< written by the worker before its flag, read after the join
  SeasonWorker mWorker;  ///< last member: joined before the others go
};
