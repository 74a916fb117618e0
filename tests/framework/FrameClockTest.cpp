// The real-time frame clock: time spent stopped (in the background) is not handed to the
// game when the loop restarts.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Scene.h"

namespace {

TEST(FrameClockTest, TheFirstFrameAfterARestartCountsOneFrame) {
  eng::Director* director = eng::Director::getInstance();
  director->reset();
  director->setHeadless(false);  // the real clock; no window is made, so nothing is drawn
  ASSERT_TRUE(eng::Platform::start(true));
  eng::Scene* scene = eng::Scene::create();
  director->runWithScene(scene);
  std::vector<float> steps;
  scene->schedule([&steps](float dt) { steps.push_back(dt); }, 0.0f, "record");

  director->runFrame();
  director->runFrame();
  director->stopAnimation();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  director->runFrame();  // stopped: no update at all
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  director->startAnimation();
  director->runFrame();

  ASSERT_EQ(3u, steps.size());
  EXPECT_FLOAT_EQ(static_cast<float>(director->getAnimationInterval()), steps.back())
      << "the 0.6 s spent stopped must not reach the game";
  director->reset();
  director->setHeadless(true);
}

}  // namespace
