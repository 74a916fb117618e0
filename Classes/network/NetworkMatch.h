// A network match in lockstep, tick by tick: both devices run the same match on the match's own
// clock and only the launches travel. The side whose turn it is moves at once; the other device
// holds its match's ticks where the turn began until the launch arrives, and makes it at that
// same tick. Only the match's ticks wait: the screen, its markers, its dialogs and the countdown
// go on. At the end of every move both compare a hash of the pitch; when they differ the host's
// state is adopted. The host keeps the turn clock, and its word on a turn that ran out wins over
// a launch still on its way. A lost player has a while to come back, and is then sent the move
// list again, which it plays through as fast as the machine allows.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "match/TurnClockRing.h"
#include "network/LockstepSession.h"
#include "network/NetworkSettings.h"

class NetworkPlayScreen;
namespace eng {
class Label;
}

class NetworkMatch {
 public:
  /// A catch-up runs at least this many ticks a frame (80 s of play in a few frames), and more
  /// while the frame's time allows.
  static constexpr long kCatchUpTicksPerFrame = 300;
  static constexpr double kCatchUpFrameSeconds = 0.05;

  explicit NetworkMatch(const NetworkSettings& settings);
  ~NetworkMatch();
  NetworkMatch(const NetworkMatch&) = delete;
  NetworkMatch& operator=(const NetworkMatch&) = delete;

  /// Connects. False with `error` when the match cannot start at all (no fixed frame clock, a
  /// bad address, a port that cannot be had).
  bool start(std::string& error);
  /// At the start of every frame, before its input and update.
  void onFrame();
  /// The match has ended (played to its end, abandoned, or the connection given up), and a LAN
  /// host has seen its guest off (or given up waiting).
  bool over() const { return mOver && !mDraining; }
  /// Whether it ended without being played to its end.
  bool failed() const { return mFailed; }

  /// The texts a player reads, from the language's table.
  static std::string waitingText(int seconds);
  /// The network match of this run, started and not yet destroyed (one at a time); the
  /// launcher runs its onFrame at the start of every frame.
  static NetworkMatch* current() { return sCurrent; }
  /// The connection, for the lobby's texts (the room code, whether the other player is there).
  const LockstepSession& session() const { return mSession; }
  /// The match screen is up (the lobby is covered).
  bool playing() const { return mScreen != nullptr; }
  /// Back from the lobby: tells the other player and closes.
  void leave();

 private:
  // the room and the two sides
  void lobbyFrame();
  void sendSetup();
  void takeSetup(const net::Message& m);
  void buildScreen();
  bool makeScreen();
  // play, frame by frame and tick by tick
  void playFrame();
  bool screenLeft() const;
  void leaveOnPurpose();
  void takeMessages();
  void take(const net::Message& m);
  bool takeMove(const net::Message& m, bool history);
  uint32_t expectedTurn() const;
  void sendNewLaunches();
  void beforeTick(long tick);
  bool mayRunTick(long tick);
  bool turnOpen() const;
  bool makeQueued(long tick);
  void allowLocalMove();
  void catchUp();
  // the end of a move
  void settleMoveEnd();
  void endOfMove();
  void resolveMoveEnd();
  void sendMoveEnd();
  void passTurn(bool send);
  void nextTurn();
  void rewind(uint32_t passedTurn);
  // the turn clock, and what tests do (the fixed rule that plays, Back after some moves)
  void runClock();
  void drawClock();
  void autoplay();
  void leaveAfterMoves();
  // coming and going
  bool waitForReturn();
  void sendHistory();
  void abandon(int side, const std::string& why);
  void endMatch();
  void drain();
  void refuse(const std::string& why);
  void showWaiting(const std::string& text);

  int localSide() const { return mSession.side(); }
  int remoteSide() const { return 1 - mSession.side(); }
  bool isHost() const { return mSession.side() == 0; }
  bool catchingUp() const { return mTurnNumber < mResumeTurn; }
  /// Played through from the move list, not yet up with the other player.
  bool behind() const { return catchingUp() || !mResumedAll; }

  static NetworkMatch* sCurrent;
  NetworkSettings mSettings;
  LockstepSession mSession;
  bool mHadFixedClock = false;
  NetworkPlayScreen* mScreen = nullptr;  ///< retained while the match runs

  net::Message mSetups[2];
  bool mHaveSetup[2] = {false, false};
  int mSetupsTaken = 0;       ///< a returning player gets both sides' set-ups, side 1's first
  bool mSetupSent = false;
  bool mClockOn = false;

  uint32_t mTurnNumber = 0;   ///< moves and passes closed so far
  uint32_t mResumeTurn = 0;   ///< a match played through from the move list catches up to this turn
  bool mResumedAll = true;    ///< the move list has come in whole (Resumed)
  std::deque<net::Message> mQueue;  ///< launches (and passes) waiting to be made, in order
  std::vector<net::Message> mHistory;  ///< every launch and pass so far, for a returning player
  std::set<uint32_t> mPassedTurns;     ///< the turns whose time ran out
  size_t mSentLaunches = 0;   ///< launches of the screen's record seen so far
  int mQueuedLaunches = 0;    ///< launches made from the queue and not yet seen in the record

  bool mAtMoveEnd = false;    ///< held at the end of a move until the hashes are compared
  uint64_t mHash = 0;         ///< this device's at that end
  bool mHaveOtherEnd = false;
  net::Message mOtherEnd;
  bool mHaveState = false;
  net::Message mState;

  bool mCatchingUp = false;   ///< a catch-up is under way (counted for its log line)
  long mCatchUpTicks = 0;
  long mCatchUpFrames = 0;

  double mTurnStartedAt = 0;  ///< steady seconds
  double mTurnOpenedAt = 0;   ///< steady seconds: the fixed rule waits a little real time too
  uint32_t mClockTurn = UINT32_MAX;
  long mTurnFrames = 0;       ///< frames the open turn has stood (autoplay waits a little)
  bool mConfirmLeave = false; ///< tests: Back was pressed, the pause dialog's yes is to come
  bool mOver = false;
  bool mDraining = false;     ///< a LAN host relays the last messages before it goes
  double mDrainUntil = 0;
  bool mFailed = false;
  bool mMatchEnded = false;
  eng::Label* mWaitingLabel = nullptr;
  bool mWaitLogged = false;
  TurnClockRing mRing;
  bool mRingAttached = false;
};
