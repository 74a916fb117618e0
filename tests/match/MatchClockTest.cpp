// The match's clock: the same ticks, the same timers on the same ticks and the same world steps
// whatever the frames last, so a match in a window (frames of the machine's pace) is the match
// its headless replay plays (a frame a tick).
#include "match/MatchClock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Node.h"
#include "engine/Sequence.h"

namespace {

/// What a clock did, tick by tick: when each timer fired and when the world stepped.
struct Trace {
  std::vector<std::string> events;
  bool operator==(const Trace& o) const { return events == o.events; }
};

/// A clock with a match's timers: a 3 s move begun at the start, and a 1 s wait begun by the
/// move's end, each noting the tick it fired on; the world's steps noted with their length.
class ClockRun {
 public:
  ClockRun() {
    mNode->retain();
    eng::AutoreleasePool::getInstance()->drain();
    mClock.setTimerNode(mNode);
    mClock.setOnStep([this](float seconds) {
      mTrace.events.push_back("stepped at tick " + std::to_string(mClock.ticks()) + " by " + std::to_string(seconds));
    });
    mClock.start();
    after(3.0f, "move over", [this]() { after(1.0f, "computer thinks", nullptr); });
    // The frame the match starts in: its time had gone by before the start.
    mClock.addFrameTime(MatchClock::kTick);
  }
  ~ClockRun() {
    mClock.stop();
    mNode->release();
    // The timers were made auto-released, as in the game, whose frame loop drains them.
    eng::AutoreleasePool::getInstance()->drain();
  }
  /// Hands the clock frames of `frames[i]` seconds until it has run `ticks` ticks.
  const Trace& runTo(long ticks, const std::vector<float>& frames) {
    for (size_t i = 0; mClock.ticks() < ticks; ++i) mClock.addFrameTime(frames[i % frames.size()]);
    return mTrace;
  }
  MatchClock& clock() { return mClock; }

 private:
  void after(float seconds, const char* what, std::function<void()> then) {
    mClock.run(eng::Sequence::create({eng::DelayTime::create(seconds), eng::CallFunc::create([this, what, then]() {
                                        mTrace.events.push_back(std::string(what) + " " + std::to_string(mClock.ticks()));
                                        if (then) then();
                                      })}));
  }

  eng::Node* mNode = eng::Node::create();
  MatchClock mClock;
  Trace mTrace;
};

TEST(MatchClockTest, FramesOfAnyLengthRunTheSameTicksTimersAndSteps) {
  ClockRun headless;
  const Trace& reference = headless.runTo(400, {MatchClock::kTick});
  // The move's 3 s are 180 steps of its timer, the first at the tick after the start's: it
  // ends with 180 ticks run (the start's included); the computer's second 60 ticks later.
  auto has = [&reference](const std::string& event) {
    return std::find(reference.events.begin(), reference.events.end(), event) != reference.events.end();
  };
  std::string all;
  for (const std::string& e : reference.events) all += e.rfind("stepped", 0) == 0 ? "" : e + ", ";
  ASSERT_TRUE(has("move over 180")) << all;
  ASSERT_TRUE(has("computer thinks 240")) << all;
  ASSERT_EQ("stepped at tick 2 by " + std::to_string(MatchClock::kStepTime), reference.events.front());

  std::mt19937 uneven(7);
  std::vector<float> jittered;
  for (int i = 0; i < 500; ++i) jittered.push_back(0.004f + static_cast<float>(uneven() % 60) / 1000.0f);
  const std::vector<std::vector<float>> paces = {{1.0f / 23}, {1.0f / 144}, {0.1f, 0.001f, 0.033f}, jittered};
  for (const std::vector<float>& frames : paces) {
    ClockRun window;
    EXPECT_TRUE(reference == window.runTo(400, frames)) << "frames of " << frames.front() << " s and on";
  }
}

TEST(MatchClockTest, AStalledFrameIsNoLeapAndAHeldClockWaits) {
  ClockRun run;
  EXPECT_EQ(1, run.clock().ticks()) << "the start is tick 1, and its frame's time is not the match's";
  run.clock().addFrameTime(5.0f);
  EXPECT_EQ(1 + 15, run.clock().ticks()) << "a frame hands at most a quarter of a second";
  run.clock().holdAt(20);
  run.clock().addFrameTime(0.2f);
  EXPECT_EQ(20, run.clock().ticks()) << "no tick past the hold";
  run.clock().holdAt(-1);
  run.clock().addFrameTime(0.0f);
  EXPECT_EQ(20, run.clock().ticks()) << "time owed waits for the next frame";
  run.clock().addFrameTime(MatchClock::kTick);
  EXPECT_LT(21, run.clock().ticks()) << "the time owed while held comes at the next frame";
  run.clock().stop();
  run.clock().addFrameTime(1.0f);
  run.clock().runTick();
  EXPECT_FALSE(run.clock().isRunning());
  EXPECT_EQ(0u, run.clock().timersRunning()) << "a stopped clock keeps no timer";
}

}  // namespace
