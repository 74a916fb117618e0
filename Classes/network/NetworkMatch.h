// A network match in lockstep, frame by frame: both devices run the same match on the frame
// clock and only the launches travel. The side whose turn it is moves at once; the other
// device holds its match where the turn began until the launch arrives, runs on to the
// launch's frame and makes it there. At the end of every move both compare a hash of the
// pitch; when they differ the host's state is adopted. The host keeps the turn clock. A lost
// player has a while to come back, and is then sent the move list again.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "network/LockstepSession.h"
#include "network/NetworkSettings.h"
#include "match/TurnClockRing.h"

class NetworkPlayScreen;
namespace eng {
class Label;
}

class NetworkMatch {
 public:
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
  // play
  void playFrame();
  void takeMessages();
  void take(const net::Message& m);
  void sendNewLaunches();
  void endOfMove();
  void resolveMoveEnd();
  void sendMoveEnd();
  void runClock();
  void drawClock();
  void autoplay();
  bool decideRunning();
  void passTurn(bool send);
  void nextTurn();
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
  uint32_t mResumeTurn = 0;   ///< a returning player replays the move list up to this turn
  bool mResumedAll = true;    ///< the move list has come in whole (Resumed)
  std::deque<net::Message> mQueue;  ///< launches (and passes) waiting to be made, in order
  std::vector<net::Message> mHistory;  ///< every launch and pass so far, for a returning player
  size_t mSentLaunches = 0;
  int mQueuedLaunches = 0;    ///< launches made from the queue and not yet seen in the record
  double mTurnOpenedAt = 0;   ///< steady seconds: the fixed rule waits a little real time too

  bool mAtMoveEnd = false;    ///< held at the end of a move until the hashes are compared
  uint64_t mHash = 0;         ///< this device's at that end
  bool mHaveOtherEnd = false;
  net::Message mOtherEnd;
  bool mHaveState = false;
  net::Message mState;

  double mTurnStartedAt = 0;  ///< steady seconds
  uint32_t mClockTurn = UINT32_MAX;
  uint32_t mLastPassed = UINT32_MAX;  ///< the last turn whose time ran out
  long mTurnFrames = 0;       ///< frames run in this turn (autoplay waits a little)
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
