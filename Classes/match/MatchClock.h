// The match's own clock: a match advances in whole ticks of 1/60 s, however long the frames
// are (a window's frames follow the machine and the screen, a headless frame is one tick), so
// the same launches at the same ticks make the same match to the last bit at any frame rate.
// The match's timers (a move's 3 s, the computer's 1 s delays, the banners) run on its ticks,
// and every second tick steps the world by two ticks' time.
#pragma once

#include <functional>

#include "engine/ActionManager.h"

namespace eng {
class Action;
class Node;
}  // namespace eng

class MatchClock {
 public:
  /// Whether every match advances on this clock alone. A match across a network (both sides
  /// stepping the same match from the same launches at the same ticks) rests on it.
  static constexpr bool kFixedTicks = true;
  /// Seconds of a tick: a frame of the headless clock, the unit a record counts launches in.
  static constexpr float kTick = 1.0f / 60.0f;
  /// The world steps at every this many ticks, by as many ticks' time (1/30 s).
  static constexpr int kTicksPerStep = 2;
  /// The seconds of one world step, as two ticks add up in single precision.
  static constexpr float kStepTime = kTick * kTicksPerStep;
  /// A frame runs at most this many ticks (a quarter of a second): a stalled window does not
  /// catch up further (the match then runs behind the wall clock, tick for tick the same).
  static constexpr int kMaxTicksPerFrame = 15;

  MatchClock() = default;
  ~MatchClock();
  MatchClock(const MatchClock&) = delete;
  MatchClock& operator=(const MatchClock&) = delete;

  /// The node the timers run on (the match's layer; kept while a timer runs). Before run.
  void setTimerNode(eng::Node* node) { mTimerNode = node; }
  /// Runs `action` on the clock: it takes its first step at the next tick, and one per tick.
  void run(eng::Action* action);
  /// Stops `action` if it runs on the clock (a practice's shot taken back stops its move).
  void cancel(eng::Action* action);
  /// The match's start sequence begins (within a frame, before the frame's time is handed on):
  /// the start is tick 1, and the time of every later frame counts, not that of the frame the
  /// start falls in, which had gone by before it.
  void start();
  /// Stops every timer and every tick for good (the match is leaving).
  void stop();
  bool isRunning() const { return mRunning; }

  /// Called at each tick before it runs, with the ticks run so far: where a replay makes its
  /// launches (the same as a person's launch at that tick), and a network match the other
  /// side's. It may hold that very tick (holdAt(ticksRun)): the tick then waits, and the hook
  /// is asked again before it at the next try.
  void setBeforeTick(std::function<void(long ticksRun)> hook) { mBeforeTick = std::move(hook); }
  /// The match's own step before each tick, before the hook above: its turn clock.
  void setOwnBeforeTick(std::function<void(long ticksRun)> hook) { mOwnBeforeTick = std::move(hook); }
  /// Called at each world step (after that tick's timers) with the step's seconds.
  void setOnStep(std::function<void(float seconds)> step) { mOnStep = std::move(step); }

  /// Runs no tick past `ticksRun` ticks (-1: no hold) until the hold moves on: a network match
  /// holds the match at the first tick whose far side's launches have not come yet. The time
  /// owed meanwhile waits, up to kMaxTicksPerFrame ticks.
  void holdAt(long ticksRun) { mHoldAt = ticksRun; }
  /// Whether the hold keeps the next tick from running.
  bool isHeld() const { return mHoldAt >= 0 && mTicks >= mHoldAt; }
  /// Forgets the frame time not yet run as ticks: a network match held for the other player
  /// goes on at its pace once the hold moves on, not in a leap of the time it waited.
  void dropTimeOwed() { mOwed = 0.0; }
  /// A frame of `seconds` has gone by: runs the ticks it completes (none to kMaxTicksPerFrame).
  void addFrameTime(float seconds);
  /// Runs up to `ticks` ticks at once, whatever time has gone by, as far as the hold lets
  /// them: a network match catching up with the other player. Returns the ticks run.
  long runTicks(long ticks);
  /// Runs one tick at once, whatever time has gone by and whatever the hold (tests).
  void runTick();
  /// Ticks run since start.
  long ticks() const { return mTicks; }
  /// Timers under way (tests).
  size_t timersRunning() const;

 private:
  eng::ActionManager mTimers;
  eng::Node* mTimerNode = nullptr;
  /// Asks the hooks before the next tick; false when it may not run now (held, or stopped).
  bool mayRunTick();
  /// The tick itself: its timers, and the world's step at every kTicksPerStep.
  void advance();

  std::function<void(long)> mOwnBeforeTick;
  std::function<void(long)> mBeforeTick;
  std::function<void(float)> mOnStep;
  double mOwed = 0.0;  ///< s of frame time not yet run as ticks
  long mTicks = 0;
  long mHoldAt = -1;
  bool mStartFrame = false;  ///< the next frame's time is the start frame's
  bool mRunning = false;
  bool mStopped = false;
};
