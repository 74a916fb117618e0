// Particle effects and the motion streak: they draw, stay bounded, fade with their node,
// repeat exactly under one seed, and leave their trail in the parent's space.
#include "EngineFixture.h"

#include <functional>

#include "engine/FadeTo.h"
#include "engine/MotionStreak.h"
#include "engine/MoveTo.h"
#include "engine/ParticleSystem.h"
#include "engine/Random.h"
#include "engine/Scene.h"

namespace {

using EffectsTest = EngineTest;

// Holds a factory rather than an effect, so a test can make a fresh one for itself.
struct Preset {
  const char* name;
  std::function<eng::ParticleSystem*()> make;
};

// The order matters: the test of endless effects picks entries 0, 2, 3 and 4 by index.
const Preset kPresets[] = {
    {"flower", [] { return eng::ParticleSystem::createFlower(); }},
    {"flower of 50", [] { return eng::ParticleSystem::createFlower(50); }},
    {"fire", [] { return eng::ParticleSystem::createFire(); }},
    {"fireworks", [] { return eng::ParticleSystem::createFireworks(); }},
    {"explosion", [] { return eng::ParticleSystem::createExplosion(); }},
};

TEST_F(EffectsTest, EveryPresetDrawsAndStaysWithinItsParticleCount) {
  for (const Preset& preset : kPresets) {
    eng::ParticleSystem* effect = preset.make();
    ASSERT_NE(effect, nullptr) << preset.name;
    effect->setPosition(600, 360);
    scene()->addChild(effect);
    int most = 0;
    for (int frame = 0; frame < 40; ++frame) {
      frames(1);
      // The peak is kept because the count can fall again, as it does once the explosion has
      // burst.
      most = std::max(most, effect->getParticleCount());
      ASSERT_LE(effect->getParticleCount(), effect->getTotalParticles()) << preset.name << " frame " << frame;
    }
    EXPECT_GT(most, 0) << preset.name;
    EXPECT_GT(countLit(0, 0, 1200, 720), 200) << preset.name << " should light a fair patch of the screen";
    scene()->removeAllChildren();
    // The pixel counts read the last drawn frame, so one empty frame keeps this effect out of the
    // next one's picture.
    frames(1);
  }
}

TEST_F(EffectsTest, EndlessEffectsKeepGoingAndTheExplosionRemovesItself) {
  struct Case {
    const char* name;
    std::function<eng::ParticleSystem*()> make;
    bool endless;
  };
  const Case cases[] = {{"flower", kPresets[0].make, true},
                        {"fire", kPresets[2].make, true},
                        {"fireworks", kPresets[3].make, true},
                        {"explosion", kPresets[4].make, false}};
  for (const Case& c : cases) {
    eng::ParticleSystem* effect = c.make();
    // The explosion leaves its parent by itself, and without this reference the checks below would
    // read a deleted object.
    effect->retain();
    effect->setPosition(600, 360);
    effect->setVisible(false);  // only its life matters here, not its looks
    scene()->addChild(effect);
    frames(300);  // 5 s: the explosion's sparks live 1.8 s at most
    EXPECT_EQ(effect->isActive(), c.endless) << c.name;
    EXPECT_EQ(effect->getParent() != nullptr, c.endless) << c.name;
    if (c.endless) {
      EXPECT_GT(effect->getParticleCount(), 0) << c.name;
    } else {
      // No sparks may be left, so the effect went after its last spark had died and not with some
      // still flying.
      EXPECT_EQ(effect->getParticleCount(), 0) << c.name;
    }
    effect->removeFromParent();
    effect->release();
  }
}

TEST_F(EffectsTest, FadingTheEffectFadesWhatItDraws) {
  eng::ParticleSystem* effect = eng::ParticleSystem::createFire();
  effect->setPosition(600, 360);
  scene()->addChild(effect);
  frames(60);
  // A square of 400 around the effect at (600, 360), counted first so that the darkness after the
  // fade is known to come from the fade.
  const int before = countLit(400, 160, 400, 400);
  effect->runAction(eng::FadeTo::create(0.5f, 0));
  // 0.5 s is 30 frames, and one more draws the effect with the final opacity.
  frames(31);
  EXPECT_GT(before, 500);
  EXPECT_EQ(countLit(0, 0, 1200, 720), 0) << "lit before the fade: " << before;
  EXPECT_GT(effect->getParticleCount(), 0) << "the particles live on unseen";
}

TEST_F(EffectsTest, MovingFlowerLeavesATrailWhereItPassed) {
  eng::ParticleSystem* flower = eng::ParticleSystem::createFlower();
  flower->setPosition(200, 360);
  scene()->addChild(flower);
  flower->runAction(eng::MoveTo::create(1.0f, {1000, 360}));
  // The flower covers 800 units in 60 frames, about 13 a frame, and stands at x = 1000 at the end.
  frames(60);
  // The petals were born along the way and stay where they were born, drifting slowly.
  struct Zone {
    const char* where;
    int x;
    bool lit;
  };
  const Zone zones[] = {{"start", 230, true},      {"a third of the way", 470, true}, {"two thirds", 730, true},
                        {"the end", 1000, true},    {"before the start", 40, false},   {"beyond the end", 1170, false}};
  for (const Zone& z : zones) {
    // A zone is 60 wide and 160 high around the path, so "start" covers x from 200 to 260. If the
    // petals moved along with the flower, that zone would be dark by now.
    const int lit = countLit(z.x - 30, 360 - 80, 60, 160);
    if (z.lit) {
      EXPECT_GT(lit, 100) << z.where;
    } else {
      EXPECT_LT(lit, 20) << z.where;
    }
  }
}

TEST_F(EffectsTest, SameSeedGivesTheSamePicture) {
  auto run = [this]() {
    // Seeded inside the run, so both runs draw the same random numbers from the start.
    eng::Random::seed(42);
    eng::ParticleSystem* effect = eng::ParticleSystem::createFireworks();
    effect->setPosition(600, 360);
    scene()->addChild(effect);
    frames(90);
    const std::vector<uint32_t> picture = snapshot();
    const int count = effect->getParticleCount();
    scene()->removeAllChildren();
    // Clears the picture, so the second run starts from an empty scene like the first.
    frames(1);
    return std::make_pair(count, picture);
  };
  const auto first = run();
  const auto second = run();
  EXPECT_EQ(first.first, second.first);
  // Compared as a plain bool, so a mismatch prints the message and not pixel values.
  EXPECT_TRUE(first.second == second.second) << "the two runs drew different pictures";
}

eng::Color4B white(int, int) { return eng::Color4B(255, 255, 255, 255); }

TEST_F(EffectsTest, StreakFollowsItsNodeKeepsFewPointsAndFadesOut) {
  writeAsset("streak.png", 32, 8, white);
  eng::MotionStreak* streak = eng::MotionStreak::create(0.5f, 50.0f, 20.0f, eng::Color3B(255, 255, 255), "streak.png");
  streak->setPosition(100, 360);
  scene()->addChild(streak);
  // 10 units a frame to the right for half a second.
  for (int frame = 1; frame <= 30; ++frame) {
    // 30 steps of 10 units take the head from x = 100 to 400. With a point per 50 units that makes
    // 300 / 50 = 6, give or take the one at an end.
    streak->setPosition(100.0f + 10.0f * static_cast<float>(frame), 360);
    frames(1);
  }
  EXPECT_GE(streak->getPointCount(), 5) << "a point every 50 units over 300";
  EXPECT_LE(streak->getPointCount(), 7) << "a point every 50 units over 300";
  // Lit along the path, brighter near the head, dark ahead of the head and off the line.
  const int nearHead = countLit(380, 350, 15, 20, 20), nearTail = countLit(120, 350, 15, 20, 20);
  EXPECT_GT(nearHead, 100);
  EXPECT_GT(pixelAt(385, 360).r, pixelAt(160, 360).r) << "the head should be brighter than the tail";
  EXPECT_EQ(countLit(420, 340, 60, 40, 20), 0) << "nothing ahead of the head";
  EXPECT_EQ(countLit(100, 300, 300, 30, 20), 0) << "nothing far above the line";
  EXPECT_GE(nearHead, nearTail);

  // With no minimum segment a point is kept every frame, yet never more than half a
  // second holds.
  eng::MotionStreak* dense = eng::MotionStreak::create(0.5f, 0.0f, 10.0f, eng::Color3B(255, 0, 0), "streak.png");
  dense->setPosition(100, 200);
  scene()->addChild(dense);
  // 300 frames are ten times the half second a point lives. At 60 frames a second that leaves
  // about 30 points, so a list that did not drop old ones would pass 32 early on.
  for (int frame = 1; frame <= 300; ++frame) {
    dense->setPosition(100.0f + 3.0f * static_cast<float>(frame), 200.0f);
    frames(1);
    ASSERT_LE(dense->getPointCount(), 32) << "frame " << frame;
  }
  EXPECT_GE(dense->getPointCount(), 29);
  // At rest the ribbon fades away entirely.
  frames(40);
  EXPECT_EQ(countLit(0, 0, 1200, 720, 20), 0);
}

}  // namespace
