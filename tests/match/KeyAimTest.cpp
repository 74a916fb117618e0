// Aiming with the keyboard and a game pad on the real match screen: which disc each sequence
// of keys or pad buttons chooses, where it points and how hard it shoots, and that the shot is
// the very launch a drag of the same direction and length makes. Two people play a
// two-player match on two pads, or one pad and the mouse; a pad that goes drops its aim.
#include <cmath>
#include <string>
#include <vector>

#include "engine/Gamepads.h"
#include "engine/NineSliceSprite.h"
#include "match/MatchFixture.h"
#include "match/MatchKeyAim.h"
#include "match/MatchProbe.h"
#include "network/NetworkPlayScreen.h"

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;
constexpr int kFillFrames = 72;  // 1.2 s of frames fill the power

/// One thing the player does, then the frames that pass before the next.
struct Step {
  enum Kind { KeyDown, KeyUp, Key, PadDown, PadUp, PadAxis, Wait } kind;
  int code = 0;
  float value = 0.0f;
  int frames = 0;
};

Step keyDown(eng::KeyCode k) { return {Step::KeyDown, static_cast<int>(k)}; }
Step keyUp(eng::KeyCode k) { return {Step::KeyUp, static_cast<int>(k)}; }
Step key(eng::KeyCode k) { return {Step::Key, static_cast<int>(k)}; }
Step padDown(eng::PadButton b) { return {Step::PadDown, static_cast<int>(b), 0.0f, 2}; }
Step padUp(eng::PadButton b) { return {Step::PadUp, static_cast<int>(b), 0.0f, 2}; }
Step padAxis(eng::PadAxis a, float v) { return {Step::PadAxis, static_cast<int>(a), v, 2}; }
Step wait(int frames) { return {Step::Wait, 0, 0.0f, frames}; }

struct SequenceCase {
  const char* name;
  std::vector<Step> steps;
  int disc;              ///< the disc launched; -1: no launch
  float turnedDegrees;   ///< from pointing at the ball, counter-clockwise
  float power;           ///< 0..1 of the capped drag
  float tolerance;       ///< degrees
};

class KeyAimTest : public MatchFixture {
 protected:
  void TearDown() override {
    for (int pad : mPads) eng::Gamepads::detachVirtual(pad);
    mPads.clear();
    MatchFixture::TearDown();
  }

  int plugPad() {
    const int pad = eng::Gamepads::attachVirtual();
    EXPECT_NE(eng::Gamepads::kNoPad, pad) << "SDL's virtual joystick should make a pad";
    mPads.push_back(pad);
    runFrames(2);
    return pad;
  }

  void play(const std::vector<Step>& steps, int pad) {
    auto* d = director()->getEventDispatcher();
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::KeyDown: d->keyPressed(static_cast<eng::KeyCode>(s.code)); break;
        case Step::KeyUp: d->keyReleased(static_cast<eng::KeyCode>(s.code)); break;
        case Step::Key:
          d->keyPressed(static_cast<eng::KeyCode>(s.code));
          d->keyReleased(static_cast<eng::KeyCode>(s.code));
          break;
        case Step::PadDown:
        case Step::PadUp:
          eng::Gamepads::setVirtualButton(pad, static_cast<eng::PadButton>(s.code), s.kind == Step::PadDown);
          break;
        case Step::PadAxis: eng::Gamepads::setVirtualAxis(pad, static_cast<eng::PadAxis>(s.code), s.value); break;
        case Step::Wait: break;
      }
      runFrames(s.frames);
    }
  }

  /// The last launch of the match record: disc and velocity; false when there is none.
  bool lastLaunch(int* disc, b2Vec2* velocity) {
    const auto& launches = mMatch->matchRecord().launches;
    if (launches.empty()) return false;
    *disc = launches.back().disc;
    *velocity = b2Vec2(launches.back().vx, launches.back().vy);
    return true;
  }

  std::vector<int> mPads;
};

// Side 1 kicks off from formation 0: discs 3 (520, 390) and 4 (520, 250) stand equally near
// the ball at (600, 320), and the lower index is the disc a first key chooses.
TEST_F(KeyAimTest, EachSequenceMakesTheLaunchItMust) {
  using K = eng::KeyCode;
  using B = eng::PadButton;
  using A = eng::PadAxis;
  const std::vector<SequenceCase> cases = {
      {"Space held 60 frames: the nearest disc, at the ball", {keyDown(K::Space), wait(60), keyUp(K::Space)}, 3, 0,
       60.0f / kFillFrames, 0.01f},
      {"Tab, Tab: the next disc", {key(K::Tab), key(K::Tab), keyDown(K::Space), wait(50), keyUp(K::Space)}, 4, 0,
       50.0f / kFillFrames, 0.01f},
      {"Shift+Tab twice: the disc before", {key(K::BackTab), key(K::BackTab), keyDown(K::Space), wait(70),
                                             keyUp(K::Space)},
       2, 0, 70.0f / kFillFrames, 0.01f},
      {"Tab past the last disc wraps to the first", {key(K::Tab), key(K::Tab), key(K::Tab), keyDown(K::Space),
                                                      wait(72), keyUp(K::Space)},
       0, 0, 1.0f, 0.01f},
      {"Left tapped five times: 5 degrees", {key(K::Left), key(K::Left), key(K::Left), key(K::Left), key(K::Left),
                                             keyDown(K::Space), wait(40), keyUp(K::Space)},
       3, 5, 40.0f / kFillFrames, 0.01f},
      {"Right held half a second: a step, then 90 degrees a second after a quarter",
       {keyDown(K::Right), wait(30), keyUp(K::Right), keyDown(K::Space), wait(40), keyUp(K::Space)}, 3, -23.5f,
       40.0f / kFillFrames, 0.2f},
      {"Up and Down turn finely", {key(K::Up), key(K::Up), key(K::Up), key(K::Down), keyDown(K::Space), wait(45),
                                   keyUp(K::Space)},
       3, 0.4f, 45.0f / kFillFrames, 0.01f},
      {"Space held past full: the capped speed", {keyDown(K::Space), wait(150), keyUp(K::Space)}, 3, 0, 1.0f, 0.01f},
      {"Space let go on the disc: no shot", {keyDown(K::Space), wait(10), keyUp(K::Space)}, -1, 0, 0, 0},
      {"A held 36 frames: half power", {padDown(B::A), wait(34), padUp(B::A)}, 3, 0, 0.5f, 0.01f},
      {"The right trigger held 1.2 s: full power", {padAxis(A::TriggerRight, 1.0f), wait(70),
                                                    padAxis(A::TriggerRight, 0.0f)},
       3, 0, 1.0f, 0.01f},
      {"A trigger under half is no press", {padAxis(A::TriggerRight, 0.4f), wait(60), padAxis(A::TriggerRight, 0.0f)},
       -1, 0, 0, 0},
      {"Right shoulder twice, d-pad left twice", {padDown(B::RightShoulder), padUp(B::RightShoulder),
                                                  padDown(B::RightShoulder), padUp(B::RightShoulder),
                                                  padDown(B::DpadLeft), padUp(B::DpadLeft), padDown(B::DpadLeft),
                                                  padUp(B::DpadLeft), padDown(B::A), wait(34), padUp(B::A)},
       4, 2, 0.5f, 0.01f},
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    startMatch();
    const int pad = plugPad();
    play(c.steps, pad);
    int disc = -1;
    b2Vec2 velocity;
    const bool launched = lastLaunch(&disc, &velocity);
    if (c.disc < 0) {
      EXPECT_FALSE(launched) << "no launch expected, got one of disc " << disc;
      continue;
    }
    ASSERT_TRUE(launched) << "expected a launch of disc " << c.disc;
    EXPECT_EQ(c.disc, disc);
    const eng::Vec2 centre = scenario::startOf(c.disc);
    const float atBall = MatchKeyAim::angleToward(centre, eng::Vec2(600, 320));
    const float turned = (std::atan2(velocity.y, velocity.x) - atBall) / kDeg;
    EXPECT_NEAR(c.turnedDegrees, turned, c.tolerance) << "turned " << turned << " degrees";
    const float speed = std::fmin(150.0f, c.power * 150.0f) * 10.0f / 32.0f;
    EXPECT_NEAR(speed, velocity.Length(), 0.05f) << "speed " << velocity.Length() << " m/s";

    // The same direction and length by a finger: the very same launch, to the bit.
    const eng::Vec2 release = mMatch->keyAim().lastRelease();
    TearDown();
    SetUp();
    startMatch();
    down(centre);
    move(release);
    up(release);
    int dragged = -1;
    b2Vec2 byDrag;
    ASSERT_TRUE(lastLaunch(&dragged, &byDrag));
    EXPECT_EQ(disc, dragged);
    EXPECT_EQ(velocity.x, byDrag.x) << "the key's launch and the drag's differ";
    EXPECT_EQ(velocity.y, byDrag.y) << "the key's launch and the drag's differ";
  }
}

TEST_F(KeyAimTest, TheChosenDiscIsMarkedAndTheAimStartsAtTheBall) {
  startMatch();
  director()->getEventDispatcher()->keyPressed(eng::KeyCode::Tab);
  EXPECT_EQ(3, probe(mMatch).mSelectedIndex);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(i == 3, probe(mMatch).mSelectMarkers[i]->isVisible()) << "marker " << i;
  EXPECT_NEAR(MatchKeyAim::angleToward(scenario::startOf(3), eng::Vec2(600, 320)), mMatch->keyAim().angle(), 1e-6);
  EXPECT_TRUE(probe(mMatch).mArrow->isVisible()) << "the arrow points the way before the power fills";
  director()->getEventDispatcher()->keyPressed(eng::KeyCode::Tab);
  EXPECT_EQ(4, probe(mMatch).mSelectedIndex);
  EXPECT_NEAR(MatchKeyAim::angleToward(scenario::startOf(4), eng::Vec2(600, 320)), mMatch->keyAim().angle(), 1e-6)
      << "a new disc points at the ball again";
}

TEST_F(KeyAimTest, AFingerTakesOverAndTheAimGoesWithADialog) {
  startMatch();
  auto* d = director()->getEventDispatcher();
  d->keyPressed(eng::KeyCode::Space);
  runFrames(20);
  ASSERT_TRUE(mMatch->keyAim().isActive());
  down(scenario::startOf(0));
  EXPECT_FALSE(mMatch->keyAim().isActive()) << "a touch ends the keys' aim";
  EXPECT_EQ(0, probe(mMatch).mSelectedIndex);
  up(scenario::startOf(0));
  d->keyPressed(eng::KeyCode::Space);
  runFrames(20);
  backKey();  // Escape: the pause dialog
  runFrames(2);
  EXPECT_FALSE(mMatch->keyAim().isActive()) << "a dialog over the match drops the aim";
  d->keyReleased(eng::KeyCode::Space);
  EXPECT_TRUE(mMatch->matchRecord().launches.empty()) << "no shot from a key let go under the dialog";
}

// Two people on one device: the first pad to shoot for a side keeps that side for the match.
TEST_F(KeyAimTest, TwoPadsPlayTheirOwnSidesAndTheMouseEither) {
  startMatch();
  const int first = plugPad();
  const int second = plugPad();
  ASSERT_NE(first, second);
  auto shootWith = [this](int pad) {
    play({padDown(eng::PadButton::A), wait(40), padUp(eng::PadButton::A)}, pad);
  };
  shootWith(first);
  ASSERT_EQ(1u, mMatch->matchRecord().launches.size());
  EXPECT_EQ(first, mMatch->padOfSide(0));
  runFrames(kMoveFrames);
  ASSERT_EQ(1, mMatch->turn());

  shootWith(first);
  EXPECT_EQ(1u, mMatch->matchRecord().launches.size()) << "pad 1 plays side 1, not side 2";
  shootWith(second);
  ASSERT_EQ(2u, mMatch->matchRecord().launches.size());
  EXPECT_GE(mMatch->matchRecord().launches.back().disc, 5) << "pad 2 shot for side 2";
  EXPECT_EQ(second, mMatch->padOfSide(1));
  runFrames(kMoveFrames);
  ASSERT_EQ(0, mMatch->turn());

  shootWith(second);
  EXPECT_EQ(2u, mMatch->matchRecord().launches.size()) << "pad 2 keeps to side 2";
  flick(1, eng::Vec2(-60, 0));  // the mouse may play side 1 as well
  EXPECT_EQ(3u, mMatch->matchRecord().launches.size());
  runFrames(kMoveFrames);
  ASSERT_EQ(1, mMatch->turn());

  // Unplugged, pad 2's side is free for pad 1... which already has side 1; a new pad takes it.
  eng::Gamepads::detachVirtual(second);
  runFrames(3);
  EXPECT_EQ(0, mMatch->padOfSide(1));
  const int third = plugPad();
  shootWith(third);
  EXPECT_EQ(4u, mMatch->matchRecord().launches.size()) << "a pad plugged in later plays the free side";
}

TEST_F(KeyAimTest, APadUnpluggedMidAimDropsIt) {
  startMatch();
  const int pad = plugPad();
  play({padDown(eng::PadButton::A), wait(30)}, pad);
  ASSERT_TRUE(mMatch->keyAim().isActive());
  eng::Gamepads::detachVirtual(pad);
  mPads.clear();
  runFrames(3);
  EXPECT_FALSE(mMatch->keyAim().isActive());
  EXPECT_TRUE(mMatch->matchRecord().launches.empty()) << "a pad that goes does not shoot";
  EXPECT_FALSE(probe(mMatch).mArrow->isVisible());
}

}  // namespace

// A network match: this device's keys play its own side only, and only while it may move; the
// other side's launches come from the network.
TEST_F(KeyAimTest, ANetworkMatchsKeysPlayOnlyThisDevicesSide) {
  auto* match = NetworkPlayScreen::create(scenario::kLineUp1, scenario::kLineUp2, scenario::kAvatar1,
                                          scenario::kAvatar2, 1);
  ASSERT_NE(nullptr, match);
  match->retain();
  application()->switchScreenWithAni(match);
  runFrames(kArrivalFrames + kKickOffFrames + 2);
  ASSERT_EQ(0, match->turn()) << "side 1, the other device's, kicks off";
  match->setLocalMayMove(true);
  auto* keys = director()->getEventDispatcher();
  keys->keyPressed(eng::KeyCode::Tab);
  keys->keyPressed(eng::KeyCode::Space);
  runFrames(60);
  keys->keyReleased(eng::KeyCode::Space);
  EXPECT_FALSE(match->keyAim().isActive()) << "the other side's discs answer no key";
  EXPECT_TRUE(match->matchRecord().launches.empty());
  match->release();
}
