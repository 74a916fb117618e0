// The common base of every match screen: the Box2D pitch with its ten discs, ball and goals,
// aiming and shooting, the referee's rules and turn flow, and the match's sound worker.
// The mode screens (two players, against the computer, league, championship) supply the
// line-ups, avatars and names and stay thin: the rule steps they share live here, taking
// their few differences as arguments.
#pragma once

#include <box2d/box2d.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Geometry.h"
#include "engine/ShapeCache.h"
#include "framework/BaseScreen.h"
#include "match/BodyHash.h"
#include "match/GameSound.h"
#include "match/InstantReplay.h"
#include "match/MatchRecord.h"
#include "match/MatchPhysics.h"

namespace eng {
class Action;
class DrawNode;
class Label;
class MotionStreak;
class NineSliceSprite;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace eng

class BasePlayScreen : public BaseScreen, public b2ContactListener {
 public:
  // --- units and rule constants (canvas units unless stated) -------------------------------
  static constexpr float kPtm = MatchPhysics::kPtm;       // canvas units per metre
  static constexpr float kRadToDeg = 57.29578f;           // body angle to sprite degrees
  static constexpr float kForceScale = 10.0f / 32.0f;     // m/s of launch speed per canvas unit of drag
  static constexpr float kDragCap = 150.0f;               // drag length where the speed caps (= cap / scale)
  static constexpr float kLaunchSpeedCap = MatchPhysics::kFullSpeed;  // m/s
  static constexpr float kArrowThickness = 26.0f;
  /// The figure the aiming arrow turns radians into degrees with (degrees = rad * 180 / 3.14):
  /// deliberately 3.14, not pi. Every aim the arrow shows, the computer's included, is turned by
  /// this rule, about 0.05% wide of the true angle; keep it.
  static constexpr double kArrowPi = 3.14;
  static constexpr float kMoveTime = 3.0f;                // s from launch to the end of a move
  static constexpr float kGoalLineLeft = 130.0f;
  static constexpr float kGoalLineRight = 1070.0f;
  static constexpr int kGoalsToWin = 3;
  static constexpr int kNoDisc = 11;                      // "keep no marker"

  BasePlayScreen();
  ~BasePlayScreen() override;

  /// The current match screen (set by each mode's create), or null.
  static BasePlayScreen* getIntance();
  static BasePlayScreen* intance;

  /// Reads the shape file the pitch and the bodies are built from (once per screen). False, after
  /// a log line, when it cannot be used: unreadable, refused by the loader, or without one of the
  /// bodies the match builds. Each mode's create then makes no screen, since a match without
  /// physics would let the discs pass through the walls.
  bool loadShapes();
  /// What the player is told when the match cannot start for that reason; names the file.
  static std::string unusableShapesNotice();

  // --- the virtual operations shared by the match screens ---------------------------------
  /// Per-frame step of the modes; empty here (see stepWorldAndSprites and friends).
  void onUpdate(float dt) override {}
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

  // --- building (Part of onCreateLayer, in order) -----------------------------------------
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
  void handleTurnBallInGoal();
  void handleBallInGoal();
  void onCreateEffectForBall(float frameDelay);
  /// A new move begins (every launch, the computer's too): each slow-ball rule may sound again.
  void beginMoveRules();

  // --- sound worker -----------------------------------------------------------------------
  /// Main thread: posts a request (replacing any still pending) with its pick r (0..2) drawn
  /// here, from the main thread's random numbers. In the window it wakes the worker at once;
  /// headless the request waits for the end of the frame (serveSoundWorker).
  void playSound(GameSound sound);
  /// Headless, at the end of each frame: hands the frame's last request to the worker and
  /// waits until it has played it, so what is heard follows the frames, not the machine's load.
  void serveSoundWorker();
  /// The worker's entry point; `screen` is the screen that owns it.
  static void* playSoundThread(void* screen);
  /// Worker: stops every sound in mSoundIds (the caller empties the list).
  void onStopAllSoundId();
  /// Worker: plays what `request` stands for, with r (0..2) picking among alternatives.
  void handleSoundRequest(GameSound request, int r);
  /// Whether a worker thread is started and not yet joined.
  bool hasSoundWorker() const { return mSoundThread.joinable(); }

  static std::mutex mutexWaitPlaySound;
  static std::condition_variable threadConditionSound;

  // --- the match record (see MatchRecord) -------------------------------------------------
  /// The seed the match reseeds the random numbers with when its pitch is built; without it
  /// the match draws one from the engine's random numbers. A replay gives the record's.
  void setMatchSeed(uint32_t seed);
  /// A replayed match neither saves its record nor draws its own seed.
  void setReplaying(bool replaying) { mReplaying = replaying; }
  /// Frames the match has run since its start sequence began (onLayerCreated), or -1 before;
  /// frames while the game is paused (minimised window) do not count.
  long matchFrame() const { return mStarted ? mMatchFrames : -1; }
  /// A person's launch of `disc` with `velocity` (m/s), as a release of a drag would make it.
  /// False (and nothing happens) when the match would not take that touch now.
  bool replayLaunch(int disc, b2Vec2 velocity);
  /// What has been recorded so far; `ended` once a side reached the goals to win.
  const MatchRecord& matchRecord() const { return mRecord; }
  /// The hash of every world step of this match so far.
  const BodyHash& bodyHash() const { return mBodyHash; }
  /// The instant replay of the current move (offered during a goal's banner).
  InstantReplay& instantReplay() { return mInstantReplay; }
  /// The record's file in the data folder once it has been saved, else "".
  const std::string& savedRecordPath() const { return mSavedRecordPath; }

  // --- state (the end-of-match dialog and the tests read it) -----------------------------
  int mState = 0;  ///< 0 before the kick-off, 1 playing, 2 match over
  GameSound mSoundRequest = SOUND_NONE;  ///< guarded by mutexWaitPlaySound
  int mSoundPick = 0;                    ///< guarded by mutexWaitPlaySound: r of mSoundRequest
  int mTurn = 0;      ///< side to move: 0 side 1, 1 side 2
  int mLastGoal = 2;  ///< 0 left goal entered, 1 right goal entered, 2 nothing pending
  b2World* mWorld = nullptr;
  b2Body* mPlayerBodies[10] = {};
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
  int mScore1 = 0, mScore2 = 0;
  int mSelectedIndex = -1;
  int mBallDamping = 1;
  int mPlayerDamping = 1;
  int mCountMove = 1;
  eng::Vec2 mStartPos;
  eng::Vec2 mTouchPos;
  eng::Label* mLabelScore1 = nullptr;
  eng::Label* mLabelScore2 = nullptr;
  eng::Label* mLabelName1 = nullptr;
  eng::Label* mLabelName2 = nullptr;
  eng::Sprite* mEffectReady = nullptr;
  eng::Sprite* mEffectGoal = nullptr;
  eng::Sprite* mEffectEndMatch = nullptr;
  eng::Sprite* mEffectFoul = nullptr;
  eng::Sprite* mPlayers[10] = {};
  eng::Sprite* mSelectedPlayer = nullptr;
  eng::Sprite* mSelectMarkers[10] = {};
  eng::Sprite* mPlayerAvatars[10] = {};
  eng::Sprite* mGoalLeft = nullptr;
  eng::Sprite* mGoalRight = nullptr;
  eng::Sprite* mBall = nullptr;
  eng::Sprite* mBallShadow = nullptr;
  eng::Action* mMarkerActions[10] = {};
  eng::DrawNode* mPowerDot = nullptr;
  eng::MotionStreak* mBallStreak = nullptr;
  eng::NineSliceSprite* mArrow = nullptr;
  bool mIsSoundRunning = false;  ///< guarded by mutexWaitPlaySound
  bool mSoundWorkerBusy = false;  ///< guarded by mutexWaitPlaySound: a request is being played
  std::vector<eng::SpriteFrame*> mBallFrames;  ///< retained
  std::vector<int> mSoundIds;  ///< worker only while it runs: commentary that later sounds cut

 protected:
  // --- the steps the mode screens' twins share --------------------------------------------
  /// Whether the per-frame step may run: playing, and the pitch still exists.
  bool canStepWorld() const;
  /// Per-frame steps 1 to 6: world step, sprites follow bodies, shadow and streak, ball
  /// checks, rolling frames, a resting ball unrotated.
  void stepWorldAndSprites(float dt);
  /// Per-frame step 7: markers follow the discs; discs slower than 1 m/s stop moving and turning.
  void followMarkersAndStopSlowDiscs();
  /// The contact rules for fixture A then B. Without effects (the computer's trials) only the
  /// damping rules act; `dangerAtLeastForA` lets a ball of exactly 3 m/s count for body A.
  void applyContactRules(b2Contact* contact, bool withEffects, bool dangerAtLeastForA);
  /// End-of-move steps 1 to 5 up to the markers (without the final enableControl). Returns
  /// true when a side reached `goalTarget` and onFinishGame was called.
  bool endOfMoveSteps(int goalTarget);
  /// The launch: controls off, move count, velocity, turn flipped, mSequenceMove on the layer.
  void launchDisc(b2Body* body, b2Vec2 force);
  /// The back key: back key, mIsReady and no dialog open open the pause dialog.
  void handleBackKey(eng::KeyCode key, int textIndex, int kind);
  /// The back button: with mIsReady, the click sound, then the pause dialog if none is open.
  void handleBackButton(int textIndex, int kind);
  /// The end of a quick match: state 2, whistle, end banner, `showDialog` 2 s later.
  void finishQuickMatch(std::function<void()> showDialog);
  /// Adds the launch of `body` (one of the ten discs) at this frame to the record.
  void recordLaunch(const b2Body* body, b2Vec2 velocity);
  /// Replaces mSequenceMove by 3 s followed by the virtual handleAfterDoMove, retained.
  void makeSequenceMove();
  /// Names the sides from their avatar paths ("W/Brazil.jpg" gives "Brazil").
  void nameSidesFromAvatars();
  /// Claims a touch for aiming unless another finger is already aiming. The mode screens'
  /// onTouchBegan call it first and ignore the touch when it answers false.
  bool beginAimTouch(eng::Touch* touch);
  static bool isDialogOpen();

  /// Physics sub-step cap: a long frame (a stalled window) steps in equal pieces no longer
  /// than this, so a fast ball cannot leap through a board.
  static constexpr float kMaxPhysicsStep = 0.05f;  // s

  eng::ShapeCache mShapeCache;
  bool mShapesUsable = false;
  int mAimTouchId = -1;
  bool mStarted = false;     ///< onLayerCreated's start sequence has run
  bool mTornDown = false;    ///< onDestroyLayer has run: no more world steps
  std::thread mSoundThread;
  int mMusicId = -1;                ///< worker: the looping background
  std::vector<int> mPlayedIds;      ///< worker: every other sound it started
  std::vector<int> mClickIds;       ///< main thread: the back button's clicks
  bool mServeAtFrameEnd = false;    ///< headless: requests wait for serveSoundWorker
  GameSound mPendingSound = SOUND_NONE;  ///< main thread, headless: the frame's last request
  int mPendingPick = 0;                  ///< main thread, headless: its r
  BodyHash mBodyHash;               ///< every world step of this match
  MatchRecord mRecord;              ///< the modes fill in kind and levels when they are made
  InstantReplay mInstantReplay;     ///< the current move, offered again during a goal's banner
  bool mReplaying = false;
  bool mHasMatchSeed = false;
  long mMatchFrames = 0;            ///< frames run since onLayerCreated (see matchFrame)
  std::string mSavedRecordPath;
  int mCoversUp = 0;                ///< dim covers this screen's banners have up

  // The four banners by index: ready, goal, end of match, foul.
  static constexpr int kBannerReady = 0;
  static constexpr int kBannerGoal = 1;
  static constexpr int kBannerEndMatch = 2;
  static constexpr int kBannerFoul = 3;
  static constexpr int kBannerCount = 4;
  bool mBannerUp[kBannerCount] = {};       ///< the banner is shown and holds one of mCoversUp
  int mBannerShowings[kBannerCount] = {};  ///< counts showings: an older showing's end is void

  // The slow-ball rules whose sound was requested in the current move (bits).
  static constexpr unsigned kRuleSlowBeforeLeft = 1;
  static constexpr unsigned kRuleSlowBeforeRight = 2;
  static constexpr unsigned kRuleCrowd = 4;
  unsigned mRuleSoundsThisMove = 0;

 private:
  /// Reseeds the random numbers and starts the record (before anything of the match draws).
  void beginRecord();
  void endRecord();
  /// Saves the record once (not for a replay, nor before the start sequence).
  void saveRecord();
  /// Forgets the aiming touch: aids hidden, no disc selected, the side's markers back.
  void dropAim();
  void stopSoundWorker();
  void stopMatchSounds();
  eng::Sprite* bannerAt(int index) const;
  /// Shows banner `index` (with its dim cover) for `seconds`, then stopBanner.
  void showBanner(int index, float seconds);
  /// Hides banner `index`, puts it back at (600, 600) scale 2 and takes its cover down.
  void stopBanner(int index);
  void pulseScore(eng::Label* label);
  void scoreGoalForSide(int side);
  /// Requests `sound` for slow-ball `rule` unless that rule has sounded in this move.
  void playRuleSoundOncePerMove(unsigned rule, GameSound sound);
  /// Whether `point` lies in the picture rectangle of `size` around `centre`.
  static bool isInsideDisc(const eng::Vec2& point, const eng::Vec2& centre, const eng::Size& size,
                           bool bordersCount);
};
