// The quick match of one person (side 1, left) against the computer (side 2, right) at the
// level chosen in the menu: the common match with the computer searching side 2's moves.
#pragma once

#include <string>
#include <vector>

#include "framework/MatchResultScreen.h"
#include "match/BasePlayScreen.h"
#include "match/ComputerSearch.h"
#include "match/Level.h"
#include "match/PositionHistory.h"

class PlayWithComScreen : public BasePlayScreen, public ComputerSearch::TrialWorld, public MatchResultScreen {
 public:
  static constexpr int kMatchKind = 1;  // quick match, for the end and pause dialogs

  /// Line-ups of discs 0..4 and 5..9 (canvas points), the two avatar paths ("W/Brazil.jpg")
  /// and the computer's level. Auto-released, stored in BasePlayScreen::intance; null if it
  /// cannot be made.
  static PlayWithComScreen* create(const std::vector<eng::Vec2>& positions1,
                                   const std::vector<eng::Vec2>& positions2, const std::string& avatar1,
                                   const std::string& avatar2, Level level);
  ~PlayWithComScreen() override;

  /// Keeps dt for the computer's trials; the world and sprites stand still while it thinks.
  void onUpdate(float dt) override;
  BaseLayer* onCreateLayer() override;
  void onLayerCreated() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
  /// Only side 1's discs, and only on side 1's turn.
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
  /// A person plays side 1 only; the computer side 2.
  bool personPlaysSide(int side) const override { return side == 0; }
  void onCreateSequenceMove() override;
  void onFinishGame() override;
  /// The end of a move; on side 2's turn the computer starts thinking 1 s later.
  void handleAfterDoMove() override;
  /// Side 1's time ran out: the computer's turn starts as after a move.
  void onTurnPassed() override;
  /// The controls off, and the computer's search 1 s later.
  void startComputersTurn();
  /// Contacts of the computer's trials only change damping: no sound, no animation.
  void BeginContact(b2Contact* contact) override;
  void btBackClick() override;
  void doMove(b2Body* body, b2Vec2 force) override;

  /// The end-of-match dialog with match kind 1.
  void showDialogEndGame();
  /// Both sides as the score board shows them.
  Side resultSide(int side) const override;
  /// Back to the screen the match was started from.
  void continueAfterResult() override;
  /// Every match can show its statistics at its end (worked out from its record).
  bool hasResultStats() const override { return true; }
  void showResultStats() override { showMatchStats(); }
  /// Picks among side 1's discs when side 1 is to move.
  void handlePlayWithCom(const eng::Vec2& point);

  // --- the computer's turn ------------------------------------------------------------------
  /// Logs, draws a (0..9), shows side 2's markers and runs the level's search in this call.
  void simmulateBegin();
  void simmulateForComputerEasy();
  /// skip: goals are not looked for (the turns with a < 5).
  void simmulateForComputerNormal(bool skip);
  void simmulateForComputerHard();
  /// Expert: its own search, its kick-off included (see searchesKickOff).
  void simmulateForComputerExpert();
  /// Full-speed launch velocity (m/s) of a disc at canvas `point` towards the ball, or
  /// (0, 0) if the disc stands on the aim point. Leaves the disc in mTouchPos, the aim in mStartPos.
  b2Vec2 handleForceSimmulateEasy(const eng::Vec2& point);
  /// The same towards a point beside the ball moved by `offset` canvas units.
  b2Vec2 handleForceSimmulateHard(const eng::Vec2& point, float offset);
  b2Vec2 handleForceSimmulateNormal(const eng::Vec2& point, float offset);
  void resetVaribleForSimmulate();
  /// Bodies back where their sprites are (the sprites do not move while the computer thinks),
  /// at rest, with a restart's damping.
  void resetPosForBodyAfterSimmulate();
  /// Puts the world back, shows the choice, and launches it 1 s later.
  void endSimmulate();
  void onCreateEffectForCom();
  void computerMove();
  /// The computer's launch of disc `index` with velocity `force`; its own 3 s to the end of the move.
  void computerDoMove(b2Vec2 force, int index);
  /// A random side 2 disc pushed slowly towards side 1.
  void randomComputerMove();

  // --- the live pitch as the search's trial world ------------------------------------------
  void resetTrialWorld() override;
  void launchTrialDisc(int disc, b2Vec2 velocity) override;
  void stepTrialWorld(float dt) override;
  float trialBallX() const override;

  /// The search of this match (tests and benchmarks choose its threads, 0 = the live world).
  ComputerSearch& computerSearch() { return mSearch; }
  /// The position on screen and the picture sizes the search starts from.
  ComputerSearch::Pitch pitchFromSprites() const;
  /// The positions each side has had to move from since the last restart (a computer side's
  /// own, or none), for telling a position that keeps coming back.
  PositionHistory& positionHistory() { return mHistory; }
  /// Whether `level` chooses its kick-off by its search rather than by the random kick-off
  /// shot of the three levels.
  static bool searchesKickOff(Level level) { return level == Expert; }

  float mDeltaTime = 0.0f;  ///< s: the last world step's time (the clock's 1/30 s), the time step of every trial
  int mIndexScore = 0;
  int mIndexNear = 0;
  int mIndexMiddle = 0;  ///< also the kick-off disc
  int mIndexFar = 0;
  int mIndexOwnGoal = 0;
  b2Vec2 mForceScore{0.0f, 0.0f};
  b2Vec2 mForceNear{0.0f, 0.0f};
  b2Vec2 mForceMiddle{0.0f, 0.0f};
  b2Vec2 mForceFar{0.0f, 0.0f};
  b2Vec2 mForceKickOff{0.0f, 0.0f};
  bool mIsSimulating = false;
  Level mLevel = Normal;

 protected:
  explicit PlayWithComScreen(Level level);
  /// The search of one turn at mLevel, `a` (0..9) being the turn's draw: the quick match's rules
  /// (Normal looks for goals only when a >= 5). The competition matches replace it.
  virtual void simmulateForLevel(int a);
  /// Goals that end the match at the current score (counted before the end of the move is
  /// tested): 3; a championship's second leg replaces it.
  virtual int goalTarget() const { return kGoalsToWin; }
  /// The search of one turn for side 2 with `rules`; the kick-off and the repetition of the
  /// position come from the match. Files the choice in the index and force fields.
  void runSearch(const ComputerSearch::Rules& rules);
  /// After the end of a move: a restart from the line-ups is next, so the positions so far go.
  void forgetPositionsAtRestart();

 private:
  /// A side 2 disc (5..9) drawn from the C library's random numbers.
  static int randomSide2Disc();
  /// The first recorded kind in the order score, near, middle, far; false if none.
  bool firstRecorded(int* index, b2Vec2* force) const;
  void showComputerAim(int index, b2Vec2 force);

  ComputerSearch mSearch;
  PositionHistory mHistory;
};
