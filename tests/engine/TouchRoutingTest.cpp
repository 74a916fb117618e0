// Touches go to listeners in drawing order, top-most first: a swallowing claim hides the
// touch from the listeners below, and only listeners that claimed hear how it goes on.
#include "EngineFixture.h"

#include <string>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TouchListener.h"

namespace {

using TouchRoutingTest = EngineTest;

eng::TouchListener* recordingListener(const std::string& name, bool claims, bool swallows, std::string& log) {
  eng::TouchListener* listener = eng::TouchListener::create();
  listener->setSwallowTouches(swallows);
  listener->onTouchBegan = [name, claims, &log](eng::Touch*, eng::Event*) {
    log += name + " began; ";
    return claims;
  };
  listener->onTouchMoved = [name, &log](eng::Touch*, eng::Event*) { log += name + " moved; "; };
  listener->onTouchEnded = [name, &log](eng::Touch*, eng::Event*) { log += name + " ended; "; };
  return listener;
}

void tapAndDrag(eng::EventDispatcher* dispatcher) {
  dispatcher->touchBegan(0, {100, 100});
  dispatcher->touchMoved(0, {120, 100});
  dispatcher->touchEnded(0, {140, 100});
}

TEST_F(TouchRoutingTest, TopMostDrawnHearsFirstAndSwallowingHidesTheTouch) {
  // A sits in the scene itself; B, with a much higher order of its own, inside a holder
  // at order 0. What counts is the drawing order of the whole tree: A's order decides
  // whether A is drawn after the holder (and so above B) or before it.
  struct Case {
    const char* name;
    int aOrder;
    bool aClaims, aSwallows, bClaims, bSwallows;
    std::string expected;
  };
  const Case cases[] = {
      {"A on top swallows", 1, true, true, true, false, "A began; A moved; A ended; "},
      {"A on top claims without swallowing", 1, true, false, true, false,
       "A began; B began; A moved; B moved; A ended; B ended; "},
      {"A on top declines", 1, false, true, true, false, "A began; B began; B moved; B ended; "},
      {"nobody claims", 1, false, false, false, false, "A began; B began; "},
      {"B on top swallows", -1, true, false, true, true, "B began; B moved; B ended; "},
      {"B on top claims, A below too", -1, true, false, true, false,
       "B began; A began; B moved; A moved; B ended; A ended; "},
  };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const Case& c : cases) {
    std::string log;
    eng::Node* a = eng::Node::create();
    eng::Node* holder = eng::Node::create();
    eng::Node* b = eng::Node::create();
    holder->addChild(b, 5);
    scene()->addChild(holder, 0);
    scene()->addChild(a, c.aOrder);
    dispatcher->addTouchListener(recordingListener("A", c.aClaims, c.aSwallows, log), a);
    dispatcher->addTouchListener(recordingListener("B", c.bClaims, c.bSwallows, log), b);
    tapAndDrag(dispatcher);
    EXPECT_EQ(log, c.expected) << c.name;
    scene()->removeAllChildren();
    frames(1);
  }
}

TEST_F(TouchRoutingTest, ListenerOnANodeOutsideTheRunningSceneHearsNothing) {
  struct Case {
    const char* name;
    void (*place)(eng::Scene* running, eng::Node* node, eng::Node* other);
  };
  const Case cases[] = {
      {"never added", [](eng::Scene*, eng::Node*, eng::Node*) {}},
      {"added then removed",
       [](eng::Scene* running, eng::Node* node, eng::Node*) {
         running->addChild(node);
         node->removeFromParent();
       }},
      {"in a tree that is not running", [](eng::Scene*, eng::Node* node, eng::Node* other) { other->addChild(node); }},
  };
  eng::EventDispatcher* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  for (const Case& c : cases) {
    std::string log;
    eng::Node* node = eng::Node::create();
    eng::Node* other = eng::Node::create();
    node->retain();
    other->retain();
    dispatcher->addTouchListener(recordingListener("N", true, true, log), node);
    c.place(scene(), node, other);
    tapAndDrag(dispatcher);
    EXPECT_EQ(log, "") << c.name;
    EXPECT_FALSE(dispatcher->isTouchActive(0)) << c.name;
    other->release();
    node->release();
    frames(1);
  }
}

}  // namespace
