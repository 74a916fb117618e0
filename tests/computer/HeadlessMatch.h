// The real quick match run in-process without a display, for the benchmarks: the engine
// headless on a virtual clock, a throw-away settings folder, the game's root scene, and a
// PlayWithComScreen pushed and played frame by frame. Also puts a saved position on a match.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "SearchScenarios.h"
#include "common/HeadlessGame.h"
#include "common/TempFolder.h"
#include "engine/Audio.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Sprite.h"
#include "engine/Store.h"
#include "engine/Window.h"
#include "framework/Application.h"
#include "match/MatchProbe.h"
#include "match/PlayWithComScreen.h"
#include "resources/Res.h"

namespace headless {

/// Puts every disc and the ball, sprite and body, on the position, at rest.
inline void placePitch(PlayWithComScreen* match, const ComputerSearch::Pitch& pitch) {
  for (int i = 0; i < 10; ++i) {
    probe(match).mPlayers[i]->setPosition(pitch.discs[i].x, pitch.discs[i].y);
    probe(match).mPlayers[i]->setRotation(0.0f);
    b2Body* body = probe(match).mPlayerBodies[i];
    body->SetTransform(b2Vec2(pitch.discs[i].x / 32.0f, pitch.discs[i].y / 32.0f), 0.0f);
    body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->SetAngularVelocity(0.0f);
  }
  probe(match).mBall->setPosition(pitch.ball.x, pitch.ball.y);
  probe(match).mBallBody->SetTransform(b2Vec2(pitch.ball.x / 32.0f, pitch.ball.y / 32.0f), 0.0f);
  probe(match).mBallBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
  probe(match).mBallBody->SetAngularVelocity(0.0f);
}

/// The engine, headless, with the game's root scene running. One per process.
class Engine {
 public:
  /// pixels: the width of the (invisible) picture drawn each frame; 0 draws nothing at all,
  /// the cheapest frames. frameTime: the virtual clock's frame, s; 1/30 ticks the match once
  /// a frame with the same 1/30 s world step it gets every other frame at 60 frames a second.
  explicit Engine(int pixels = 1200, bool quiet = true, double frameTime = 1.0 / 60.0) {
    eng::setLogQuiet(quiet);
    headlessgame::Settings settings;
    settings.width = pixels;
    settings.height = pixels * 720 / 1200;
    settings.frameTime = frameTime;
    settings.drawOnlyForCaptures = false;
    settings.dataDir = mData.path();
    mReady = !mData.path().empty() && headlessgame::start(settings);
  }

  ~Engine() { headlessgame::stop(); }

  bool ready() const { return mReady; }

  void runFrames(int frames) {
    for (int i = 0; i < frames; ++i) eng::Director::getInstance()->runFrame();
  }

  /// Pushes a quick match (formation 0 both sides, the first two avatars) and plays on to
  /// its kick-off. Null if it did not start.
  PlayWithComScreen* startMatch(Level level) {
    auto* match = PlayWithComScreen::create(scenarioLineUp(0), scenarioLineUp(5), Res::getImgAvatar(Team::Side1Start),
                                            Res::getImgAvatar(Team::Side2Start), level);
    if (!match) return nullptr;
    app::Application::getInstance()->switchScreenWithAni(match);
    for (int i = 0; i < 400 && match->state() != 1; ++i) runFrames(1);
    runFrames(2);  // one tick, so the match has a frame time for its trials
    return match->state() == 1 ? match : nullptr;
  }

  /// startMatch for a benchmark's main: on a game that did not start, or a match that did not,
  /// says why on stderr.
  PlayWithComScreen* startMatchOrSay(Level level) {
    PlayWithComScreen* match = mReady ? startMatch(level) : nullptr;
    if (!match) std::fprintf(stderr, "the quick match did not start (assets in %s?)\n", BRIMZEL_ASSETS_DIR);
    return match;
  }

  /// Takes the match off and lets the screen below come back.
  void endMatch() {
    app::Application::getInstance()->dismissAllDialogs();
    app::Application::getInstance()->finishCurrentScreen();
    runFrames(30);
  }

 private:
  static std::vector<eng::Vec2> scenarioLineUp(int first) {
    const ComputerSearch::Pitch kickOff = scenarios::kickOff();
    std::vector<eng::Vec2> line;
    for (int i = first; i < first + 5; ++i) line.emplace_back(kickOff.discs[i].x, kickOff.discs[i].y);
    return line;
  }

  TempFolder mData{"bench"};  // the settings store's folder, removed at the end
  bool mReady = false;
};

}  // namespace headless
