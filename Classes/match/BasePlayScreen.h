// The common base of every match screen: the Box2D pitch with its ten discs, ball and goals,
// aiming and shooting, the referee's rules and turn flow, and the match's sound worker.
// The mode screens (two players, against the computer, league, championship) supply the
// line-ups, avatars and names and stay thin: the rule steps they share live here, taking
// their few differences as arguments. The parts with a life of their own are members: the
// sound worker, the banners, the record and the facts of its moves, the score board, the
// markers, the aim of keys and pads, the aim preview, the turn clock, the ball's look, the
// shape file, the pitch's builder and the referee (see the index at the top of
// BasePlayScreen.cpp); the operations a match is known by stay here, forwarding to them.
#pragma once

#include <box2d/box2d.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Store.h"
#include "framework/BaseScreen.h"
#include "match/BodyHash.h"
#include "match/GameSound.h"
#include "match/InstantReplay.h"
#include "match/MatchAimAids.h"
#include "match/MatchAimPreview.h"
#include "match/MatchBallLook.h"
#include "match/MatchBanners.h"
#include "match/MatchClock.h"
#include "match/MatchFacts.h"
#include "match/MatchKeyAim.h"
#include "match/MatchKeyControls.h"
#include "match/MatchMarkers.h"
#include "match/MatchPhysics.h"
#include "match/MatchPitchBuilder.h"
#include "match/MatchPitch.h"
#include "match/MatchRecord.h"
#include "match/MatchRecorder.h"
#include "match/MatchReferee.h"
#include "match/MatchScoreBoard.h"
#include "match/MatchShapes.h"
#include "match/MatchSoundWorker.h"
#include "match/MatchTurnClock.h"
#include "match/PutBackSpot.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng

class BasePlayScreen : public BaseScreen, public b2ContactListener {
 public:
  // --- units and rule constants (canvas units unless stated) -------------------------------
  static constexpr float kPtm = MatchPhysics::kPtm;       // canvas units per metre
  static constexpr float kRadToDeg = 57.29578f;           // body angle to sprite degrees
  static constexpr float kForceScale = 10.0f / 32.0f;     // m/s of launch speed per canvas unit of drag
  static constexpr float kDragCap = 150.0f;               // drag length where the speed caps (= cap / scale)
  static constexpr float kLaunchSpeedCap = MatchPhysics::kFullSpeed;  // m/s
  static constexpr float kMoveTime = 3.0f;                // s from launch to the end of a move
  static constexpr float kReadyTime = 3.0f;               // s of the ready banner before the kick-off
  static constexpr float kGoalLineLeft = MatchPitch::kGoalLineLeft;
  static constexpr float kGoalLineRight = MatchPitch::kGoalLineRight;
  static constexpr int kGoalsToWin = 3;
  static constexpr int kNoDisc = 11;                      // "keep no marker"

  BasePlayScreen();
  ~BasePlayScreen() override;

  /// The current match screen (set by each mode's create), or null.
  static BasePlayScreen* getIntance();

  /// Reads the shape file the pitch and the bodies are built from (once per screen). False, after
  /// a log line, when it cannot be used: unreadable, refused by the loader, or without one of the
  /// bodies the match builds. Each mode's create then makes no screen, since a match without
  /// physics would let the discs pass through the walls.
  bool loadShapes() { return mShapes.load(); }
  /// What the player is told when the match cannot start for that reason; names the file.
  static std::string unusableShapesNotice() { return MatchShapes::unusableNotice(); }

  // --- the virtual operations shared by the match screens ---------------------------------
  /// The step of the modes, every world step of the match's clock (MatchClock::kStepTime, not
  /// the frame's time); empty here (see stepWorldAndSprites and friends).
  void onUpdate(float dt) override {}
  /// A match steps on its own clock (see matchClock), not on the manager's periodic tick.
  bool stepsOnItsOwnClock() const override { return true; }
  /// Touch and keys come back only while the match is playing (state 1): before the
  /// kick-off and after the final whistle only the layer's back button answers.
  void enableControl() override;
  /// Also drops an aim in progress (a dialog taking the input mid-aim): see dropAim.
  void disableControl() override;
  /// Builds the pitch, the bodies and the aids (the mode sets line-ups, avatars and names first).
  BaseLayer* onCreateLayer() override;
  /// Starts the sound worker, the ready banner and the kick-off 3 s later; once per screen.
  void onLayerCreated() override;
  /// Takes the cover down, stops the timers, ends and joins the sound worker and stops the
  /// sounds the match started; the world is not stepped afterwards.
  void onDestroyLayer() override;
  /// Releases the world, the retained actions and the lists; clears `intance` if it is us.
  void onDestroy() override;
  void onKeyReleased(eng::KeyCode key, eng::Event* event) override {}
  /// Aiming by keys (see MatchKeyAim): Tab and Shift+Tab choose the disc, the arrows turn the
  /// aim (Up and Down finely), Space held fills the power and shoots when let go. The keys the
  /// aim uses (and Enter) go no further while the match plays.
  void onKeyPressed(eng::KeyCode key, eng::Event* event) override;
  /// Aiming by a pad: the shoulder buttons choose the disc, the left stick points the aim, the
  /// d-pad turns it, A or the right trigger held fills the power; Start is the back key (B is,
  /// everywhere). In a two-player match the first pad to shoot for a side plays that side.
  void onPadButtonPressed(int pad, eng::PadButton button, eng::Event* event) override;
  void onPadButtonReleased(int pad, eng::PadButton button, eng::Event* event) override;
  void onPadAxisMoved(int pad, eng::PadAxis axis, float value, eng::Event* event) override;
  void onPadConnection(int pad, bool connected) override;
  bool onTouchBegan(eng::Touch* touch, eng::Event* event) override { return true; }
  /// Aiming: the power circle and the arrow follow the finger of the aiming touch.
  void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
  /// Shooting: a release outside the selected disc launches it (virtual doMove).
  void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
  /// A lost aiming touch hides the aids and gives the side's markers back; no move.
  void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
  /// The modes build the retained `mSequenceMove` here (see makeSequenceMove).
  virtual void onCreateSequenceMove() {}
  virtual void onFinishGame() {}
  virtual void handleAfterDoMove() {}
  /// Back to 0 : 0 from the starting line-ups, side 1 to move (no screen calls it).
  virtual void resetGame();
  /// Box2D's new-contact callback (during Step); the modes apply the contact rules.
  void BeginContact(b2Contact* contact) override {}
  virtual void btBackClick() {}
  /// The launch of a disc with a velocity in m/s; the modes call launchDisc.
  virtual void doMove(b2Body* body, b2Vec2 force) {}
  virtual void loadDataForMatch() {}
  /// Whether a person plays side 1 (0) or side 2 (1): their discs answer touches, keys and pads.
  virtual bool personPlaysSide(int side) const { return true; }
  /// Whether the aim preview may be shown here (when the player has it on): not in a
  /// competition's match.
  virtual bool allowsAimPreview() const { return true; }

  // --- building (the steps of onCreateLayer, in order) -----------------------------------
  void onCreateStadium(BaseLayer* layer);
  void initBackground(BaseLayer* layer);
  void initPlayer(BaseLayer* layer);
  void initBallAndEffect(BaseLayer* layer);
  void onCreateEffectForPlayer(BaseLayer* layer);
  void onCreateEffectForGame(BaseLayer* layer);
  /// A body of `type` at canvas `position` carrying `sprite`; the ball sprite makes mBallBody.
  b2Body* loadFixtureForBody(eng::Sprite* sprite, const eng::Vec2& position, b2BodyType type,
                             const std::string& shapeName);
  /// Disc `index`'s body (with a sprite), or a bare static body (null sprite: the stadium).
  b2Body* loadFixtureForBodyOfPlayer(eng::Sprite* sprite, int index, const eng::Vec2& position,
                                     b2BodyType type, const std::string& shapeName);
  /// The stadium's two bodies and the two goals, after the discs and the ball.
  void addStaticBodies();
  /// A new world as the pitch builds it, every body where its picture is now: the discs kept
  /// (the others get none), the ball, the stadium and the goals, in the match's order.
  void rebuildWorld(const bool keepDisc[MatchPitch::kDiscCount]);

  // --- start sequence and banners ---------------------------------------------------------
  void onCreateEffectBeforeStartGame();
  /// The kick-off: state 1, whistle, markers, controls (unless a dialog is open), start sound.
  void onStartGame();
  /// Hides the four banners, puts them back at (600, 600) scale 2 and takes their covers down.
  void onStopEffect();
  void onCreateEffectGoal();
  void onCreateEffectFoul();
  void onCreateEffectEndMatch();

  // --- aiming and shooting ----------------------------------------------------------------
  /// Selects the first disc of first..last-1 whose picture strictly contains the point.
  void handleSelectPlayer(int first, int last, const eng::Vec2& point);
  /// Launch velocity (m/s) for a release at `point`: opposite the drag, capped at 46.875.
  b2Vec2 handleForce(const eng::Vec2& point);
  /// A drag of the selected disc now at `point`: the circle and the arrow (outside the disc).
  void aimAt(const eng::Vec2& point);
  /// The drag's release at `point`: a launch of the selected disc unless the point is on it.
  /// Returns whether the disc was launched.
  bool releaseAimAt(const eng::Vec2& point);
  /// Shows the power circle and the arrow of `force` around `sprite`.
  void simmulateTrajectory(eng::Sprite* sprite, b2Vec2 force);
  void setEffectForPlayer();
  /// Hides markers first..last-1 except `keep` (the bool is unused, as every caller passes false).
  void setVisibleEffectOfPlayer(int first, int last, bool visible, int keep);
  void handleTurnOfPlayer();

  // --- referee ----------------------------------------------------------------------------
  void checkPositionOfBall();
  void handleFrameOfBall();
  void checkPosOfBallTopOrBot();
  void resetStateForBall();
  /// `position` in metres.
  void resetStateForPlayer(b2Body* body, b2Vec2 position);
  void resetPosForPlayerAndBall();
  void checkPositionOfPlayer();
  /// Disc `disc`, left past a goal line, back on the pitch at column `x` and the height drawn
  /// from lrand48, or the nearest free spot when another body stands there (PutBackSpot).
  void putDiscBack(int disc, float x);
  /// A ball whose centre ended the move outside the boards goes back just inside the board it
  /// went through, clear of the discs, at rest (PutBackSpot::forBall). Nothing for a ball on
  /// the pitch or in a goal.
  void putBallBackOnPitch();
  /// Every disc and the ball but `moved`, as circles on the canvas.
  PutBackSpot spotsAround(const b2Body* moved) const;
  /// The body's outer radius in canvas units (0 for a body without fixtures).
  float radiusOf(const b2Body* body) const;
  void handleTurnBallInGoal();
  void handleBallInGoal();
  void onCreateEffectForBall(float frameDelay);
  /// A new move begins (every launch, the computer's too): each slow-ball rule may sound again,
  /// and the move rolls until its end (finishMove).
  void beginMoveRules();
  /// A move is rolling: from its launch (a person's or the computer's) to its end.
  bool isMoveRolling() const { return mMoveRolling; }
  /// The side to move ran out of time (a turn clock's, here or the network's): the turn passes
  /// to the other side without a shot, an aim in progress is dropped, and the record keeps it.
  void passTurn();

  // --- sound worker (see MatchSoundWorker) -----------------------------------------------
  /// Main thread: posts a request (replacing any still pending) with its pick r (0..2) drawn
  /// here, from the main thread's random numbers. In the window it wakes the worker at once;
  /// headless the request waits for the end of the frame (serveSoundWorker).
  void playSound(GameSound sound);
  /// A match catching up (a network match played again up to where it stands) is silent but
  /// for the crowd's background: no request but SOUND_MUSIC reaches the worker.
  void setQuiet(bool quiet) { mQuiet = quiet; }
  /// Headless, at the end of each frame: hands the frame's last request to the worker and
  /// waits until it has played it, so what is heard follows the frames, not the machine's load.
  void serveSoundWorker() { mSoundWorker.serve(); }
  /// The worker's loop for `screen`: MatchSoundWorker::run, which the worker's own thread runs
  /// (started by onLayerCreated); nothing else may run it meanwhile.
  static void* playSoundThread(void* screen);
  /// Worker: stops every commentary sound still playing (the caller empties the list).
  void onStopAllSoundId() { mSoundWorker.stopCommentary(); }
  /// Whether a worker thread is started and not yet joined.
  bool hasSoundWorker() const { return mSoundWorker.isStarted(); }
  /// The worker itself (its state, for the tests).
  MatchSoundWorker& soundWorker() { return mSoundWorker; }

  // --- the match record (see MatchRecorder) -----------------------------------------------
  /// The seed the match reseeds the random numbers with when its pitch is built; without it
  /// the match draws one from the engine's random numbers. A replay gives the record's.
  void setMatchSeed(uint32_t seed) { mRecorder.setSeed(seed); }
  /// A replayed match neither saves its record nor draws its own seed.
  void setReplaying(bool replaying) { mRecorder.setReplaying(replaying); }
  /// Ticks of the match's clock (1/60 s each) since its start sequence began (onLayerCreated),
  /// or -1 before: a record's frames. Nothing ticks while the game is paused (a minimised
  /// window, an instant replay).
  long matchFrame() const { return mStarted ? mClock.ticks() : -1; }
  /// The clock the match advances on, tick by tick: its timers, its world steps, and the hook
  /// before every tick where a replay (or the far side of a network match) makes its launches.
  MatchClock& matchClock() { return mClock; }
  /// A person's launch of `disc` with `velocity` (m/s), as a release of a drag would make it.
  /// False (and nothing happens) when the match would not take that touch now.
  bool replayLaunch(int disc, b2Vec2 velocity);
  /// Whether replayLaunch takes a launch now as far as this device's input goes: when the
  /// match takes touches (not under a dialog, not while a move rolls).
  virtual bool takesLaunchesNow() const { return getTouchListener() != nullptr; }
  /// What has been recorded so far; `ended` once a side reached the goals to win.
  const MatchRecord& matchRecord() const { return mRecorder.record(); }
  /// The hash of every world step of this match so far.
  const BodyHash& bodyHash() const { return mRecorder.bodyHash(); }
  /// The instant replay of the current move (offered during a goal's banner).
  InstantReplay& instantReplay() { return mInstantReplay; }
  /// The aim a person is making with keys or a pad.
  const MatchKeyAim& keyAim() const { return mKeys.aim(); }
  /// The pad that plays side 1 (0) or 2 (1) in this match, or 0 while none has shot for it.
  int padOfSide(int side) const { return mKeys.padOfSide(side); }
  /// Whether the aim preview is on in this match, and the path it shows now (empty: none).
  bool isAimPreviewOn() const { return mPreviewOn; }
  const MatchAimPreview::Path& aimPreviewPath() const { return mAimPreview.path(); }
  /// The record's file in the data folder once it has been saved, else "".
  const std::string& savedRecordPath() const { return mRecorder.savedPath(); }

  // --- what the end-of-match dialog, the scenes and the launcher read ---------------------
  /// 0 before the kick-off, 1 playing, 2 match over.
  int state() const { return mState; }
  /// The side to move: 0 side 1, 1 side 2.
  int turn() const { return mTurn; }
  int score1() const { return mScore1; }
  int score2() const { return mScore2; }
  /// The sides' avatar paths ("W/Brazil.jpg") and shown names.
  const std::string& avatar1() const { return mAvatar1; }
  const std::string& avatar2() const { return mAvatar2; }
  const std::string& name1() const { return mName1; }
  const std::string& name2() const { return mName2; }
  /// Whether the back key and the back button answer (see mIsReady).
  bool isReady() const { return mIsReady; }
  /// The match's physics world (null before the pitch is built and after the screen ends).
  b2World* world() const { return mWorld; }
  /// Puts the score at goals1 : goals2, on the board too (a scene that opens at a given score).
  void setScore(int goals1, int goals2);
  /// The match as far as `record` went: its launches, what its moves saw and its score (a
  /// scene that opens at the end of a match played before). The sides stay the screen's own.
  void playedAs(const MatchRecord& record);

 protected:
  // --- the steps the mode screens' twins share --------------------------------------------
  /// Whether the per-frame step may run: playing, and the pitch still exists.
  bool canStepWorld() const;
  /// The per-frame step up to the markers, which stands still while the computer thinks: the
  /// world steps, sprites follow bodies, shadow and streak follow the ball, the ball checks,
  /// the rolling frames, a resting ball unrotated.
  void stepWorldAndSprites(float dt);
  /// The per-frame step's last part, which runs even while the computer thinks: markers follow
  /// the discs; discs slower than 1 m/s stop moving and turning.
  void followMarkersAndStopSlowDiscs();
  /// The contact rules for fixture A then B. Without effects (the computer's trials) only the
  /// damping rules act; `dangerAtLeastForA` lets a ball of exactly 3 m/s count for body A.
  void applyContactRules(b2Contact* contact, bool withEffects, bool dangerAtLeastForA);
  /// The end of a move up to the markers (without the final enableControl): the dampings back
  /// to 1, the turn after a goal or a foul, the restart or the end of the match, strays put
  /// back, the side's markers. Returns true when a side reached `goalTarget` and onFinishGame
  /// was called.
  bool endOfMoveSteps(int goalTarget);
  /// The launch: controls off, move count, velocity, turn flipped, mSequenceMove on the clock.
  void launchDisc(b2Body* body, b2Vec2 force);
  /// A key released: a key of the aim is let go; the back key, with mIsReady and no dialog
  /// open, opens the pause dialog.
  void handleBackKey(eng::KeyCode key, int textIndex, int kind);
  /// The same with the dialog's question as a text (one not in the game's text table).
  void handleBackKey(eng::KeyCode key, const std::string& question, int kind);
  /// A key of the aim let go (the modes' key release passes every key through handleBackKey).
  void releaseAimKey(eng::KeyCode key);
  /// The back button: with mIsReady, the click sound, then the pause dialog if none is open.
  void handleBackButton(int textIndex, int kind);
  void handleBackButton(const std::string& question, int kind);
  /// The end of a quick match: state 2, whistle, end banner, `showDialog` 2 s later.
  void finishQuickMatch(std::function<void()> showDialog);
  /// The match's end stored, once: the record ended at the score (unless the rules ended it
  /// already), the career's row of the match handed to `commit` in a batch (empty for a replay,
  /// a demo or a match whose start sequence has not run), which the mode commits with whatever
  /// else it stores at the end, in one transaction; then the record saved into replays/.
  /// Returns what `commit` answered.
  bool storeMatchEnd(const std::function<bool(const eng::Store::Batch& career)>& commit);
  /// Whether this device's player plays side 2 (a network match's guest): the career's row is
  /// then written from side 2, so side 1 is always the player here.
  virtual bool playsSide2Here() const { return false; }
  /// storeMatchEnd for a mode that stores nothing else: the row committed on its own.
  bool storeQuickMatchEnd();
  /// The statistics of the match so far, over whatever is open (the end-of-match dialog).
  void showMatchStats();
  /// Adds the launch of `body` (one of the ten discs) at this frame to the record.
  void recordLaunch(const b2Body* body, b2Vec2 velocity);
  /// The end of a move, 3 s after its launch: the move stops rolling, then handleAfterDoMove.
  void finishMove();
  /// After passTurn: the modes start the other side's turn as a move's end would (the
  /// computer's think); people just play on.
  virtual void onTurnPassed() {}
  /// Whether the side to move is moved by a person here (its turn may run out).
  bool isPersonsTurn() const { return mRecorder.record().isPersonsDisc(mTurn == 0 ? 0 : MatchPitch::kDiscsPerSide); }
  /// The computer's coin of a turn (0..9), from the match's own random numbers.
  int drawTurnCoin() { return mRecorder.drawOwn(10); }
  /// Replaces mSequenceMove by 3 s followed by the virtual handleAfterDoMove, retained.
  void makeSequenceMove();
  /// Runs `then` `seconds` from now on the match's clock (the move's end, the computer's delays).
  void runAfter(float seconds, std::function<void()> then);
  /// Names the sides from their avatar paths ("W/Brazil.jpg" gives "Brazil").
  void nameSidesFromAvatars();
  /// Claims a touch for aiming unless another finger is already aiming. The mode screens'
  /// onTouchBegan call it first and ignore the touch when it answers false.
  bool beginAimTouch(eng::Touch* touch);
  static bool isDialogOpen();

  /// The current match screen: each mode's create stores itself here; onDestroy clears it.
  static BasePlayScreen* intance;

  // --- the match's state (starting values are the constructor's) -------------------------
  int mState = 0;     ///< 0 before the kick-off, 1 playing, 2 match over
  int mTurn = 0;      ///< side to move: 0 side 1, 1 side 2
  int mLastGoal = 2;  ///< 0 left goal entered, 1 right goal entered, 2 nothing pending
  b2World* mWorld = nullptr;
  b2Body* mPlayerBodies[MatchPitch::kDiscCount] = {};
  b2Body* mBallBody = nullptr;
  float mBallRadius = 18.0f;  ///< canvas units: the ball body's own size, set with the body
  std::string mAvatar1, mAvatar2;
  std::string mName1, mName2;
  std::vector<eng::Vec2> mPositions1, mPositions2;
  eng::Action* mSequenceMove = nullptr;  ///< retained: 3 s, then handleAfterDoMove
  bool mIsBallInGoal = false;
  /// The back action and a competition's end-of-match write wait for it; a competition's
  /// results worker sets it (release) once the matchday is stored, the main thread reads it.
  std::atomic<bool> mIsReady{false};
  bool mIsKickOff = true;
  bool mIsDangerPlayed = false;
  bool mMoveRolling = false;  ///< from a launch to the end of its move
  /// The player's choice of a turn clock (GameOptions) holds for this match: not for a network
  /// match, whose clock the host keeps, nor for a replay, whose passes come from the record.
  bool mTurnClockFromOptions = true;
  int mScore1 = 0, mScore2 = 0;
  int mSelectedIndex = -1;
  int mBallDamping = 1;
  int mPlayerDamping = 1;
  int mCountMove = 1;
  eng::Vec2 mStartPos;
  eng::Vec2 mTouchPos;
  eng::Sprite* mPlayers[MatchPitch::kDiscCount] = {};
  eng::Sprite* mSelectedPlayer = nullptr;
  eng::Sprite* mPlayerAvatars[MatchPitch::kDiscCount] = {};
  eng::Sprite* mGoalLeft = nullptr;
  eng::Sprite* mGoalRight = nullptr;
  eng::Sprite* mBall = nullptr;

  MatchShapes mShapes;              ///< the shape file the bodies are built from
  MatchPitchBuilder mBuilder{*this};  ///< makes the pieces and bodies above
  MatchClock mClock;                ///< the match's ticks: its timers and world steps run on it
  int mAimTouchId = -1;
  bool mStarted = false;     ///< onLayerCreated's start sequence has run
  bool mTornDown = false;    ///< onDestroyLayer has run: no more world steps
  std::vector<int> mClickIds;       ///< main thread: the back button's clicks
  MatchSoundWorker mSoundWorker;    ///< plays every sound of the match but the clicks
  MatchBanners mBanners;            ///< ready, goal, end of match, foul
  MatchScoreBoard mScoreBoard;      ///< avatars, names and the score at the top
  MatchMarkers mMarkers;            ///< the turning rings of the side to move
  MatchAimAids mAimAids;            ///< the circle and the arrow of an aim
  MatchKeyControls mKeys{*this};    ///< the keys and pads, and the aim they make
  MatchAimPreview mAimPreview;      ///< the dotted path of an aim, when the player wants it
  MatchBallLook mBallLook;          ///< the ball's shadow, trail and rolling frames
  MatchRecorder mRecorder;          ///< the modes fill in the record's kind and levels when they are made
  MatchFacts mFacts{mRecorder};     ///< the touches, areas and travel of each move, into the record
  MatchTurnClock mTurnClock;        ///< a person's 20 s a turn, when chosen in the options
  InstantReplay mInstantReplay;     ///< the current move, offered again during a goal's banner
  MatchReferee mReferee{*this};     ///< the ball's checks, goals, restarts, strays put back

  bool mQuiet = false;

 private:
  /// The tests' fixture sets up and reads the match's state through it.
  friend class MatchProbe;
  /// The keys' and pads' aim is made on the screen's own aim, as a finger's.
  friend class MatchKeyControls;
  /// The pitch's pieces and world are the screen's own.
  friend class MatchPitchBuilder;
  /// The referee rules on the screen's own world and pieces.
  friend class MatchReferee;

  /// Ends the match's record: a side reached the goals to win.
  void endRecord();
  /// The clock starts with the start sequence: each frame's time comes to it from here on.
  void startClock();
  /// Before each tick, with the turn clock on: passes a person's turn that ran out.
  void runTurnClock(long tick);
  /// Each frame, with the turn clock on: its ring around the discs of the side to move.
  void showTurnClock();
  /// Forgets the aiming touch: aids hidden, no disc selected, the side's markers back.
  void dropAim();

  // --- the aim preview ----------------------------------------------------------------------
  /// The preview's path for the aim now is wanted (`force` m/s) or not.
  void wantPreview(bool wanted, b2Vec2 force = b2Vec2(0, 0));
  /// At the end of each frame: works the path out again when the aim or the pitch changed.
  void refreshAimPreview();

  bool mSafeSides = false;          ///< the discs carry their side's shape mark, in safe colours
  bool mPreviewOn = false;          ///< the option is on and the match allows it
  /// Ends and joins the sound worker; nothing is served after it.
  void stopSoundWorker();
  /// Only the match's own sounds: the end-of-match dialog may already have started the menu music.
  void stopMatchSounds();
  /// A touch of the ball by a disc in a contact of the live world.
  void noteTouch(const b2Body* ball, const b2Body* other);
  /// Whether `point` lies in the picture rectangle of `size` around `centre`.
  static bool isInsideDisc(const eng::Vec2& point, const eng::Vec2& centre, const eng::Size& size,
                           bool bordersCount);
};
