// Game pads through SDL's game-controller interface, with SDL's virtual joystick as the pad: a
// pad plugged in while the game runs is numbered and heard, its buttons and sticks arrive in
// the engine's terms (y upwards, triggers 0..1), a listener can keep an event from the
// fallback, and a pad unplugged says so before it lets go of what it held.
#include "EngineFixture.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Gamepads.h"
#include "engine/Layer.h"
#include "engine/PadListener.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

namespace {

// Records what two pad listeners hear in one list, so the order of its entries is the order of
// delivery. One listener belongs to a layer in the scene; the other is the dispatcher's fallback
// and notes presses only.
class GamepadsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    mLayer = eng::Layer::create();
    scene()->addChild(mLayer);
    mListener = eng::PadListener::create();
    mListener->onButtonPressed = [this](int pad, eng::PadButton b, eng::Event* e) {
      heard("press " + std::to_string(pad) + " " + std::to_string(static_cast<int>(b)));
      // mStop is read at the time of the press, so a test can switch it on halfway through.
      if (mStop) e->stopPropagation();
    };
    mListener->onButtonReleased = [this](int pad, eng::PadButton b, eng::Event*) {
      heard("release " + std::to_string(pad) + " " + std::to_string(static_cast<int>(b)));
    };
    mListener->onAxisMoved = [this](int pad, eng::PadAxis a, float v, eng::Event*) {
      mAxes.push_back(v);
      heard("axis " + std::to_string(pad) + " " + std::to_string(static_cast<int>(a)));
    };
    mListener->onConnection = [this](int pad, bool on) { heard((on ? "plugged " : "unplugged ") + std::to_string(pad)); };
    dispatcher()->addPadListener(mListener, mLayer);
    mFallback = eng::PadListener::create();
    mFallback->onButtonPressed = [this](int, eng::PadButton, eng::Event*) { heard("fallback press"); };
    dispatcher()->setFallbackPadListener(mFallback);
  }
  void TearDown() override {
    // Pads belong to the static Gamepads, not to the fixture; one left plugged in would keep its
    // number from the next test, which expects to get 1.
    for (int pad : eng::Gamepads::connected()) eng::Gamepads::detachVirtual(pad);
    frames(2);
    // The callbacks capture `this`, so both listeners must leave the dispatcher before the fixture
    // is destroyed.
    dispatcher()->setFallbackPadListener(nullptr);
    dispatcher()->removePadListener(mListener);
    EngineTest::TearDown();
  }

  eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }
  void heard(const std::string& what) { mHeard.push_back(what); }
  std::vector<std::string> takeHeard() {
    std::vector<std::string> out;
    // The swap empties mHeard, so each call gives only what was heard since the last one.
    out.swap(mHeard);
    return out;
  }

  eng::Layer* mLayer = nullptr;
  eng::PadListener* mListener = nullptr;
  eng::PadListener* mFallback = nullptr;
  std::vector<std::string> mHeard;
  std::vector<float> mAxes;
  bool mStop = false;
};

using Heard = std::vector<std::string>;

TEST_F(GamepadsTest, APadPluggedInIsNumberedAndHeard) {
  const int pad = eng::Gamepads::attachVirtual();
  ASSERT_EQ(1, pad);
  // The pad is announced by attachVirtual itself: no frame has run yet.
  EXPECT_EQ(Heard{"plugged 1"}, takeHeard());
  EXPECT_EQ(std::vector<int>{1}, eng::Gamepads::connected());
  EXPECT_EQ(eng::Gamepads::virtualName(), eng::Gamepads::nameOf(1));
  frames(2);
  EXPECT_EQ(Heard{}, takeHeard()) << "a pad at rest says nothing, its triggers released";

  eng::Gamepads::setVirtualButton(pad, eng::PadButton::A, true);
  // A frame after each change lets the press be delivered before the button is let go.
  frames(1);
  eng::Gamepads::setVirtualButton(pad, eng::PadButton::A, false);
  frames(1);
  // Button A is number 0. The layer's listener hears the press before the fallback, and the
  // release appears once because the fallback has no callback for it.
  EXPECT_EQ((Heard{"press 1 0", "fallback press", "release 1 0"}), takeHeard());

  mStop = true;
  eng::Gamepads::setVirtualButton(pad, eng::PadButton::Y, true);
  frames(1);
  EXPECT_EQ(Heard{"press 1 3"}, takeHeard()) << "a listener that stops the press keeps it from the fallback";
}

TEST_F(GamepadsTest, SticksAndTriggersComeInTheEnginesTerms) {
  struct Case {
    eng::PadAxis axis;
    float set;
    float heard;
  };
  // The pad keeps its state from case to case, so each case must change one axis to cause exactly
  // one event. The last sets the left trigger to 0, where it already rests, so nothing is heard.
  // SDL's own stick y grows downwards, so the LeftY cases fail if the sign is not turned on the
  // way in.
  const Case cases[] = {
      {eng::PadAxis::LeftX, 1.0f, 1.0f},       {eng::PadAxis::LeftX, -0.5f, -0.5f},
      {eng::PadAxis::LeftY, 1.0f, 1.0f},       {eng::PadAxis::LeftY, -1.0f, -1.0f},
      {eng::PadAxis::TriggerRight, 1.0f, 1.0f}, {eng::PadAxis::TriggerRight, 0.5f, 0.5f},
      {eng::PadAxis::TriggerLeft, 0.0f, 0.0f},
  };
  const int pad = eng::Gamepads::attachVirtual();
  frames(2);
  // Throws away the plugging-in message.
  takeHeard();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.axis)) + " at " + std::to_string(c.set));
    mAxes.clear();
    eng::Gamepads::setVirtualAxis(pad, c.axis, c.set);
    frames(1);
    if (c.heard == 0.0f) {
      EXPECT_TRUE(mAxes.empty()) << "a released trigger stays quiet";
      continue;
    }
    ASSERT_EQ(1u, mAxes.size());
    // The tolerance covers rounding to SDL's 16-bit axis values, whose steps are about 0.00003.
    EXPECT_NEAR(c.heard, mAxes[0], 1e-3) << "up is positive, triggers 0..1";
  }
}

TEST_F(GamepadsTest, APadUnpluggedSaysSoBeforeItLetsGoAndItsNumberIsFreeAgain) {
  const int first = eng::Gamepads::attachVirtual();
  const int second = eng::Gamepads::attachVirtual();
  EXPECT_EQ(1, first);
  EXPECT_EQ(2, second);
  frames(2);
  // A held button and a pulled trigger give the pad something to let go of when it is unplugged.
  eng::Gamepads::setVirtualButton(first, eng::PadButton::A, true);
  eng::Gamepads::setVirtualAxis(first, eng::PadAxis::TriggerRight, 1.0f);
  frames(1);
  takeHeard();
  ASSERT_TRUE(eng::Gamepads::detachVirtual(first));
  frames(2);
  // Kept in a variable because taking empties the list and it is looked at several times. Since
  // the unplugging must be in front, finding the release anywhere proves it came later.
  const Heard heard = takeHeard();
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ("unplugged 1", heard.front()) << "the going first, then what it held goes back to rest";
  EXPECT_NE(std::find(heard.begin(), heard.end(), "release 1 0"), heard.end());
  // The second pad keeps its number; numbers do not move down to fill a gap.
  EXPECT_EQ(std::vector<int>{2}, eng::Gamepads::connected());
  EXPECT_FALSE(eng::Gamepads::setVirtualButton(first, eng::PadButton::A, true)) << "no such pad any more";

  // Pad 2 is still there, so the new pad takes the gap at 1 and not 3.
  EXPECT_EQ(1, eng::Gamepads::attachVirtual()) << "the lowest number free";
}

}  // namespace
