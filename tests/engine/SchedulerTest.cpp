// Timers at an interval fire on the first frame that reaches it, with the time elapsed.
#include "EngineFixture.h"

#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, IntervalTimerFiresOnTheFramesThatReachIt) {
  struct Case {
    float interval;
    int every;  // frames between calls at 1/60 s
  };
  // The frame count is the interval times 60, rounded up, and at least 1: 0.02 s is 1.2 frames, so
  // the timer fires on every second frame.
  const Case cases[] = {{0.0f, 1}, {0.02f, 2}, {0.05f, 3}, {0.1f, 6}, {0.25f, 15}};
  for (const Case& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + " s");
    eng::Node* node = eng::Node::create();
    scene()->addChild(node);
    int frame = 0;
    std::vector<int> calledAt;
    std::vector<float> elapsed;
    node->schedule(
        [&](float dt) {
          calledAt.push_back(frame);
          elapsed.push_back(dt);
        },
        c.interval, "tick");
    // The loop counts in the captured variable itself, so the callback records the number of the
    // frame being run.
    for (frame = 1; frame <= 30; ++frame) frames(1);
    // 30 is a multiple of every frame count in the table, so the division is exact: an interval of
    // 0.1 s gives 5 calls.
    ASSERT_EQ(calledAt.size(), static_cast<size_t>(30 / c.every));
    for (size_t i = 0; i < calledAt.size(); ++i) {
      EXPECT_EQ(calledAt[i], static_cast<int>(i + 1) * c.every) << "call " << i;
      // The callback gets the time that really passed, not the interval: 2/60 s for an interval of
      // 0.02 s.
      EXPECT_NEAR(elapsed[i], static_cast<float>(c.every) / 60.0f, 1e-5f) << "call " << i;
    }
    node->removeFromParent();
  }
}

TEST_F(SchedulerTest, TimerOfANodeOutOfTheSceneDoesNotFire) {
  eng::Node* node = eng::Node::create();
  // The test keeps its own reference, because the node is used again after its parent has let go
  // of it.
  node->retain();
  int calls = 0;
  node->schedule([&calls](float) { ++calls; }, 0.0f, "tick");
  frames(5);
  EXPECT_EQ(calls, 0) << "not yet in the running scene";
  scene()->addChild(node);
  frames(5);
  EXPECT_EQ(calls, 5);
  node->removeFromParent();  // with cleanup: the timer goes
  scene()->addChild(node);
  frames(5);
  // The count stays at 5 because adding the node again does not bring back the timer that its
  // removal dropped.
  EXPECT_EQ(calls, 5);
  node->removeFromParent();
  node->release();
}

}  // namespace
