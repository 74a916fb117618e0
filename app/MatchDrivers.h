// Matches the launcher plays by itself: a match record played back (--replay) and demo
// matches of the computer against the computer (--demo). Both run from the frame hook, at the
// start of each frame, before the frame's input and update.
#pragma once

#include <string>

#include "match/Level.h"
#include "match/MatchRecord.h"

class BasePlayScreen;

class ReplayPlayer {
 public:
  /// `endWhenDone`: end the run once the replay has been judged (headless without a script).
  ReplayPlayer(const MatchRecord& record, bool endWhenDone);
  ~ReplayPlayer();
  ReplayPlayer(const ReplayPlayer&) = delete;
  ReplayPlayer& operator=(const ReplayPlayer&) = delete;

  /// Starts the match on the first call; then, at the end, logs whether the match was the one
  /// recorded. The launches are made on the match's clock (onTick).
  void onFrame();
  /// Whether the played match left its record (a launch that could not be made, another
  /// computer move, another end).
  bool differs() const { return mDiffers; }

 private:
  bool start();
  /// Before each tick of the match: each pass and each person's launch at its frame, and the
  /// judgement of a record that was left at this frame.
  void onTick(long frame);
  void makeLaunches(long frame);
  /// Each pass of a turn that ran out at its frame.
  void makePasses(long frame);
  void judge();
  /// The reason the match played is not the one recorded, or "".
  std::string difference() const;
  /// "" when what the played match saw (the places of its launches, its facts) is what the
  /// record saw; otherwise the first difference.
  std::string differentFacts(const MatchRecord& played) const;

  MatchRecord mRecord;
  bool mEndWhenDone;
  BasePlayScreen* mMatch = nullptr;  ///< retained
  size_t mNext = 0;
  size_t mNextPass = 0;
  bool mStarted = false;
  bool mJudged = false;
  bool mDiffers = false;
};

class DemoRunner {
 public:
  /// The levels of the demo matches made from now on (the launcher's --level A,B).
  static void setLevels(Level level1, Level level2);
  /// A demo match at those levels with the default sides and line-ups (auto-released), or null.
  static BasePlayScreen* makeMatch();

  /// Follows the demo match the scene "demo" opened, then plays `matches` - 1 more one after
  /// the other; `endWhenDone` ends the run after the last.
  DemoRunner(int matches, bool endWhenDone);
  ~DemoRunner();
  DemoRunner(const DemoRunner&) = delete;
  DemoRunner& operator=(const DemoRunner&) = delete;

  void onFrame();
  int ended() const { return mEnded; }
  int stuck() const { return mStuck; }
  int endless() const { return mEndless; }

  /// No launch for this many frames is a stuck turn (a move that never ends).
  static constexpr long kStuckFrames = 60 * 60;
  /// A match still going after this many frames (20 minutes of play; most take 1 to 3) never
  /// ends: the ball lies where no disc can reach it.
  static constexpr long kEndlessFrames = 60 * 60 * 20;

 private:
  enum class End { Ended, StuckTurn, Endless };
  bool adoptFirst();
  bool startNext();
  void finish(End end);

  int mMatches;
  bool mEndWhenDone;
  BasePlayScreen* mMatch = nullptr;  ///< retained
  int mPlayed = 0;
  int mEnded = 0;
  int mStuck = 0;
  int mEndless = 0;
  long mWaited = 0;     ///< frames waited for the scene's first match
  long mLeaving = -1;  ///< frames left until the next match starts, -1 while one plays
};
