// What a frame of a two-player match costs, headless on the virtual clock: the game's own
// work (world step, referee, sprite sync, actions and timers) and the whole frame with the
// software drawing, over a generated match of flicks, plus one Box2D step of the match world.
// Run by hand:
//   build/<dir>/bench/bench_match_frame [seconds of match, default 180]
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../tests/match/MatchScenario.h"
#include "common/HeadlessGame.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/Window.h"
#include "framework/Application.h"
#include "match/PlayWithPlayerScreen.h"
#include "resources/Res.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;        // s
constexpr int kFramesToThink = 60;           // a player takes 1 s to flick once the controls are back
constexpr float kWorldStep = 1.0f / 30.0f;   // s: the manager ticks every other frame
constexpr int kStepTrials = 40;

double microsecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  size_t index = static_cast<size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

void report(const char* what, const std::vector<double>& us) {
  std::printf("%-44s median %8.1f us   p99 %8.1f us   (%zu samples)\n", what, percentile(us, 0.5),
              percentile(us, 0.99), us.size());
}

void startEngine(bool withWindow) {
  headlessgame::Settings settings;
  settings.width = withWindow ? 1200 : 0;
  settings.frameTime = kFrame;
  settings.drawOnlyForCaptures = false;  // the drawing is what the second pass measures
  headlessgame::start(settings);
}

void stopEngine() { headlessgame::stop(); }

PlayWithPlayerScreen* pushMatch() {
  PlayWithPlayerScreen* match = PlayWithPlayerScreen::create(scenario::kLineUp1, scenario::kLineUp2,
                                                             scenario::kAvatar1, scenario::kAvatar2);
  app::Application::getInstance()->switchScreenWithAni(match);
  return match;
}

/// The side to move flicks its disc nearest the ball roughly at the ball (up to 0.25 rad
/// off), with 60 to 200 units of drag, so that the ball travels, hits boards and now and
/// then scores.
void flickForSideToMove(PlayWithPlayerScreen* match, std::mt19937& rng) {
  const eng::Vec2 ball = match->mBall->getPosition();
  int disc = match->mTurn * 5;
  for (int i = disc + 1; i < match->mTurn * 5 + 5; ++i) {
    if (match->mPlayers[i]->getPosition().distance(ball) < match->mPlayers[disc]->getPosition().distance(ball)) {
      disc = i;
    }
  }
  const eng::Vec2 from = match->mPlayers[disc]->getPosition();
  const float aim = std::atan2(ball.y - from.y, ball.x - from.x) +
                    std::uniform_real_distribution<float>(-0.25f, 0.25f)(rng);
  const float length = std::uniform_real_distribution<float>(60.0f, 200.0f)(rng);
  // The drag points away from where the disc is to go.
  const eng::Vec2 to(from.x - length * std::cos(aim), from.y - length * std::sin(aim));
  auto* dispatcher = eng::Director::getInstance()->getEventDispatcher();
  dispatcher->touchBegan(0, from);
  dispatcher->touchMoved(0, to);
  dispatcher->touchEnded(0, to);
}

struct FrameTimes {
  std::vector<double> all;    ///< every frame with a match in play
  std::vector<double> ticks;  ///< those in which the manager's tick stepped the world
};

/// Plays `seconds` of generated two-player matches (a new one after each final whistle) and
/// times the frames in which a match is in play. Without drawing, the frame is the engine's
/// frame minus the drawing: actions, timers (the match tick) and the release pool.
/// The manager ticks every 0.02 s, which at 60 frames a second is every second frame (the
/// odd ones, counting from 0, as its timer starts with the run).
FrameTimes playMatches(double seconds, bool draw) {
  startEngine(draw);
  app::Application* application = app::Application::getInstance();
  eng::Director* director = eng::Director::getInstance();
  std::mt19937 rng(7);
  FrameTimes times;
  long goals = 0;
  PlayWithPlayerScreen* match = pushMatch();
  match->retain();
  const long frames = static_cast<long>(seconds * 60.0);
  int sinceFlick = 0;
  int matches = 1;
  int moves = 0;
  for (long f = 0; f < frames; ++f) {
    if (match->mState == 1 && match->getTouchListener() && ++sinceFlick >= kFramesToThink) {
      flickForSideToMove(match, rng);
      sinceFlick = 0;
      ++moves;
    }
    if (!application->mDialogs.empty() && match->mState == 2) {
      goals += match->mScore1 + match->mScore2;
      // The final whistle: leave this match and start the next.
      application->dismissAllDialogs();
      application->finishCurrentScreen();
      match->release();
      match = pushMatch();
      match->retain();
      ++matches;
    }
    const bool inPlay = match->mState == 1 && application->getCurrentScreen() == match;
    const Clock::time_point start = Clock::now();
    if (draw) {
      director->runFrame();
    } else {
      director->getActionManager()->update(static_cast<float>(kFrame));
      director->getScheduler()->update(static_cast<float>(kFrame));
      eng::AutoreleasePool::getInstance()->drain();
    }
    if (!inPlay) continue;
    const double us = microsecondsSince(start);
    times.all.push_back(us);
    if (f % 2 == 1) times.ticks.push_back(us);
  }
  goals += match->mScore1 + match->mScore2;
  std::printf("%s: %.0f s, %d moves, %d match(es) started, %ld goals\n", draw ? "with drawing" : "game work only",
              seconds, moves, matches, goals);
  match->release();
  stopEngine();
  return times;
}

/// One world step of the match world, with the bodies still and with a full-power drive
/// rolling through the pitch (contacts, the referee's listener and its sound requests).
void timeWorldSteps() {
  startEngine(false);
  PlayWithPlayerScreen* match = pushMatch();
  match->retain();
  for (int f = 0; f < 16 + 190; ++f) eng::Director::getInstance()->runFrame();  // to the kick-off
  std::vector<double> still, rolling;
  for (int trial = 0; trial < kStepTrials; ++trial) {
    match->resetPosForPlayerAndBall();
    for (int i = 0; i < 30; ++i) {
      const Clock::time_point start = Clock::now();
      match->mWorld->Step(kWorldStep, 10, 10);
      still.push_back(microsecondsSince(start));
    }
    match->mPlayerBodies[0]->SetLinearVelocity(b2Vec2(46.875f, 0.0f));
    match->mPlayerBodies[4]->SetLinearVelocity(b2Vec2(30.0f, 20.0f));
    match->mPlayerBodies[7]->SetLinearVelocity(b2Vec2(-35.0f, 25.0f));
    for (int i = 0; i < 90; ++i) {
      const Clock::time_point start = Clock::now();
      match->mWorld->Step(kWorldStep, 10, 10);
      rolling.push_back(microsecondsSince(start));
    }
  }
  report("Box2D step, everything at rest", still);
  report("Box2D step, three discs and the ball rolling", rolling);
  match->release();
  stopEngine();
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 180.0;
  if (seconds <= 0) {
    std::fprintf(stderr, "usage: %s [seconds of match > 0]\n", argv[0]);
    return 2;
  }
  eng::setLogQuiet(true);
  eng::Random::seed(1);
  const FrameTimes game = playMatches(seconds, false);
  const FrameTimes whole = playMatches(seconds, true);
  report("game work, every frame in play", game.all);
  report("game work, frames with a world step", game.ticks);
  report("whole frame with software drawing", whole.all);
  report("whole frame, frames with a world step", whole.ticks);
  timeWorldSteps();
  eng::Platform::stop();
  return 0;
}
