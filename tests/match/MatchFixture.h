// A two-player match screen on the real engine and the virtual clock, with the touches,
// placements and waits the match tests share.
//
// Frame convention: input given between runFrames calls is what the engine sees at the
// start of the next frame. A launch released before "frame 1" of a move has its 3 s wait
// stepped in frames 1, 2, ...; the end of the move (handleAfterDoMove) runs in frame 180.
// The match's clock runs a tick a frame and steps the world every second tick by 1/30 s.
#pragma once

#include <box2d/box2d.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/GameTestFixture.h"
#include "common/Waiting.h"
#include "engine/EventDispatcher.h"
#include "engine/Sprite.h"
#include "match/MatchProbe.h"
#include "match/MatchScenario.h"
#include "match/PlayWithPlayerScreen.h"

class MatchFixture : public GameTestFixture {
 protected:
  static constexpr int kMoveFrames = 180;
  static constexpr int kArrivalFrames = 16;  // the 0.25 s slide, then onLayerCreated
  static constexpr int kKickOffFrames = 180;  // the ready banner's 3 s

  void TearDown() override {
    if (mMatch) mMatch->release();
    mMatch = nullptr;
    GameTestFixture::TearDown();
  }

  /// Creates the match (kept alive by the test as well) and pushes it with its animation.
  PlayWithPlayerScreen* pushMatch() {
    mMatch = PlayWithPlayerScreen::create(scenario::kLineUp1, scenario::kLineUp2, scenario::kAvatar1,
                                          scenario::kAvatar2);
    mMatch->retain();
    application()->switchScreenWithAni(mMatch);
    return mMatch;
  }
  /// Pushes the match and runs through the slide and the ready banner to the kick-off.
  PlayWithPlayerScreen* startMatch() {
    pushMatch();
    runFrames(kArrivalFrames + kKickOffFrames + 2);
    EXPECT_EQ(1, mMatch->state()) << "the kick-off should have come";
    return mMatch;
  }

  // --- touches (finger 0 unless told) ---------------------------------------------------
  void down(eng::Vec2 p, int finger = 0) { director()->getEventDispatcher()->touchBegan(finger, p); }
  void move(eng::Vec2 p, int finger = 0) { director()->getEventDispatcher()->touchMoved(finger, p); }
  void up(eng::Vec2 p, int finger = 0) { director()->getEventDispatcher()->touchEnded(finger, p); }
  /// Press on disc's current centre, drag by `drag` in two steps, release there.
  void flick(int disc, eng::Vec2 drag) {
    eng::Vec2 from = probe(mMatch).mPlayers[disc]->getPosition();
    down(from);
    move(eng::Vec2(from.x + drag.x / 2, from.y + drag.y / 2));
    move(eng::Vec2(from.x + drag.x, from.y + drag.y));
    up(eng::Vec2(from.x + drag.x, from.y + drag.y));
  }
  void flick(const scenario::Flick& f) { flick(f.disc, f.drag); }
  /// Flick and run the whole move (the end of the move included).
  void playMove(const scenario::Flick& f) {
    flick(f);
    runFrames(kMoveFrames);
  }

  // --- placing bodies (sprites follow at once, so the rules see the new place) ------------
  void placeBall(eng::Vec2 p, b2Vec2 velocity = b2Vec2(0, 0)) {
    probe(mMatch).mBallBody->SetTransform(b2Vec2(p.x / 32, p.y / 32), 0);
    probe(mMatch).mBallBody->SetLinearVelocity(velocity);
    probe(mMatch).mBall->setPosition(p);
  }
  void placeDisc(int disc, eng::Vec2 p) {
    probe(mMatch).mPlayerBodies[disc]->SetTransform(b2Vec2(p.x / 32, p.y / 32), 0);
    probe(mMatch).mPlayerBodies[disc]->SetLinearVelocity(b2Vec2(0, 0));
    probe(mMatch).mPlayers[disc]->setPosition(p);
  }
  eng::Vec2 bodyAt(const b2Body* body) { return eng::Vec2(body->GetPosition().x * 32, body->GetPosition().y * 32); }

  bool controlsOn() { return mMatch->getTouchListener() != nullptr; }

  // --- the sound worker's log lines ------------------------------------------------------
  /// Waits (real time) until a log line contains `part`; false after `ms` milliseconds.
  bool waitForLog(const std::string& part, int ms = 2000) {
    return testwait::until([this, &part] { return countLog(part) > 0; }, ms);
  }
  /// The match's sound worker idle, what was pending served (see testwait::soundWorkerIdle).
  bool waitForWorker(int ms = 2000) { return testwait::soundWorkerIdle(mMatch, ms); }
  std::vector<std::string> linesWith(const std::string& part) {
    std::vector<std::string> out;
    for (const std::string& l : logLines()) {
      if (l.find(part) != std::string::npos) out.push_back(l);
    }
    return out;
  }

  PlayWithPlayerScreen* mMatch = nullptr;
};
