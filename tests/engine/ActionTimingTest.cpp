// Actions on the virtual clock: every frame is exactly 1/60 s, so each timed step must
// land on a known frame, repeat without drifting and survive removing its own node.
#include "EngineFixture.h"

#include <cmath>

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/Node.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleBy.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"

namespace {

using ActionTest = EngineTest;

/// A node that says when it is destroyed.
class Probe : public eng::Node {
 public:
  // The pool holds the first reference, so once the probe is added to a node and the pool has
  // drained, the parent alone keeps it alive.
  static Probe* create(bool* destroyed) {
    auto* probe = new Probe();
    probe->mDestroyed = destroyed;
    probe->autorelease();
    return probe;
  }
  // Writes through a pointer to the test's local flag, so the flag must outlive the node.
  ~Probe() override {
    if (mDestroyed) *mDestroyed = true;
  }

 private:
  bool* mDestroyed = nullptr;
};

TEST_F(ActionTest, SequenceCallbackLandsOnTheFrameItsTimeFallsOn) {
  struct Case {
    float delay, move;
    int callbackFrame;  // frames of 1/60 s after the action was started between frames
  };
  // The frame is (delay + move) * 60, for example (1.0 + 0.5) * 60 = 90. A zero delay and a zero
  // move are included because a step without length must neither cost a frame nor be skipped.
  const Case cases[] = {{1.0f, 0.5f, 90}, {0.5f, 0.25f, 45}, {0.0f, 0.1f, 6}, {2.0f, 1.0f, 180}, {0.05f, 0.0f, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + " s, move " + std::to_string(c.move) + " s");
    eng::Node* node = eng::Node::create();
    scene()->addChild(node);
    // The callback captures these by reference, and the loop below counts in this same variable,
    // so the callback can note the frame it runs in.
    int frame = 0, calledAt = -1, calls = 0;
    eng::Vec2 atCall;
    node->runAction(eng::Sequence::create({eng::DelayTime::create(c.delay), eng::MoveTo::create(c.move, {150, 30}),
                                           eng::CallFunc::create([&]() {
                                             calledAt = frame;
                                             atCall = node->getPosition();
                                             ++calls;
                                           })}));
    // Ten frames past the expected one, so that a late or a second call is seen too.
    for (frame = 1; frame <= c.callbackFrame + 10; ++frame) {
      frames(1);
      if (frame == c.callbackFrame - 1) {
        EXPECT_EQ(calls, 0) << "called a frame early";
      }
    }
    EXPECT_EQ(calledAt, c.callbackFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(atCall, eng::Vec2(150, 30)) << "at the call: (" << atCall.x << ", " << atCall.y << ")";
    node->removeFromParent();
  }
}

TEST_F(ActionTest, MoveInsideASequenceIsHalfWayAtHalfItsTime) {
  eng::Node* node = eng::Node::create();
  scene()->addChild(node);
  node->runAction(eng::Sequence::create({eng::DelayTime::create(1.0f), eng::MoveTo::create(0.5f, {150, 0})}));
  struct Sample {
    int frame;
    float x;
  };
  // The delay takes frames 1 to 60 and the move frames 61 to 90. Frame 75 is 15 of 30 frames into
  // the move, so x is 150 * 15 / 30 = 75, and after frame 90 it stays put.
  const Sample samples[] = {{30, 0.0f}, {60, 0.0f}, {75, 75.0f}, {90, 150.0f}, {120, 150.0f}};
  int frame = 0;
  for (const Sample& s : samples) {
    // The samples are absolute frames in rising order, so only the difference is run.
    frames(s.frame - frame);
    frame = s.frame;
    EXPECT_NEAR(node->getPositionX(), s.x, 0.01f) << "frame " << s.frame;
  }
}

TEST_F(ActionTest, RepeatedTurnCarriesTheOverflowIntoTheNextRound) {
  struct Case {
    float seconds, degrees;
  };
  // 8 s is a whole number of frames; 0.11 s (6.6 frames) ends every round inside a frame.
  const Case cases[] = {{8.0f, 360.0f}, {0.11f, 90.0f}, {0.3f, 360.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s per round");
    eng::Node* node = eng::Node::create();
    scene()->addChild(node);
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(c.seconds, c.degrees)));
    int frame = 0;
    // 481 is one frame past the first whole round of 8 s, where the turn should be at 360 * 481 /
    // 480 = 360.75 degrees.
    for (int checkAt : {100, 481, 1000}) {
      frames(checkAt - frame);
      frame = checkAt;
      // The angle is expected to grow past 360 without wrapping. For 0.11 s and 90 degrees, frame
      // 1000 gives about 13636; if a round lost its overflow and took 7 full frames, it would be
      // about 12857, far outside the tolerance.
      const float expected = c.degrees * (static_cast<float>(frame) / 60.0f) / c.seconds;
      EXPECT_NEAR(node->getRotation(), expected, std::abs(expected) * 1e-4f + 0.01f) << "frame " << frame;
    }
    node->removeFromParent();
  }
}

TEST_F(ActionTest, ScaleByAndItsReverseEndWhereTheyBegan) {
  struct Case {
    float fx, fy;
  };
  const Case cases[] = {{2.0f, 2.0f}, {3.0f, 0.5f}, {0.25f, 4.0f}, {1.1f, 0.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE("factors " + std::to_string(c.fx) + ", " + std::to_string(c.fy));
    eng::Node* node = eng::Node::create();
    // Unequal scales other than 1 show that the factors multiply the scale the node has at the
    // start, separately on the two axes: factors 3 and 0.5 lead to 4.5 and 1.0.
    node->setScale(1.5f, 2.0f);
    scene()->addChild(node);
    auto* grow = eng::ScaleBy::create(0.5f, c.fx, c.fy);
    node->runAction(eng::Sequence::create({grow, grow->reverse()}));
    frames(30);
    EXPECT_NEAR(node->getScaleX(), 1.5f * c.fx, 1e-4f);
    EXPECT_NEAR(node->getScaleY(), 2.0f * c.fy, 1e-4f);
    // 30 frames for the way back and one spare, by which the finished sequence must also be off
    // the node's list of running actions.
    frames(31);
    EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5f);
    EXPECT_NEAR(node->getScaleY(), 2.0f, 1e-5f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    node->removeFromParent();
  }
}

TEST_F(ActionTest, CallbackThatRemovesItsOwnNodeEndsCleanly) {
  struct Case {
    const char* name;
    bool repeat;
  };
  for (const Case& c : {Case{"in a sequence", false}, Case{"in a repeated sequence", true}}) {
    SCOPED_TRACE(c.name);
    bool destroyed = false;
    // Nothing here retains the probe, so the removal in the callback can destroy it. The pointer
    // must not be used after frames(20); the flag tells what happened.
    Probe* node = Probe::create(&destroyed);
    scene()->addChild(node);
    int after = 0;
    // The removal comes at 0.1 s, frame 6, while the sequence is still stepping. The counter and
    // the move after it show whether the sequence goes on without its node.
    auto* steps = eng::Sequence::create({eng::DelayTime::create(0.1f), eng::CallFunc::create([node]() { node->removeFromParent(); }),
                                         eng::CallFunc::create([&after]() { ++after; }), eng::MoveBy::create(1.0f, {100, 0})});
    if (c.repeat) node->runAction(eng::RepeatForever::create(steps));
    else node->runAction(steps);
    frames(20);
    EXPECT_TRUE(destroyed) << "the node should be gone once nothing holds it";
    EXPECT_EQ(after, 0) << "what follows the removal must not run";
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
  }
}

TEST_F(ActionTest, RemovingANodeStopsItsActionsAndItsChildrens) {
  struct Case {
    const char* name;
    bool removeParent;
  };
  for (const Case& c : {Case{"the node itself", false}, Case{"its parent", true}}) {
    SCOPED_TRACE(c.name);
    eng::Node* parent = eng::Node::create();
    eng::Node* node = eng::Node::create();
    parent->addChild(node);
    scene()->addChild(parent);
    // The test reads the node after it has left the scene, so it needs a reference of its own
    // until the release() at the end.
    node->retain();
    node->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360.0f)));
    // The move lasts 120 frames and the turn has no end, so both are still running when the node
    // is removed at frame 10.
    node->runAction(eng::MoveBy::create(2.0f, {200, 0}));
    frames(10);
    ASSERT_EQ(node->getNumberOfRunningActions(), 2u);
    if (c.removeParent) parent->removeFromParent();
    else node->removeFromParent();
    // Read right after the removal, so one more step of either action would show as a difference
    // 30 frames later.
    const float rotation = node->getRotation(), x = node->getPositionX();
    frames(30);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node->getRotation(), rotation);
    EXPECT_EQ(node->getPositionX(), x);
    node->release();
  }
}

}  // namespace
