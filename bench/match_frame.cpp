// What a frame of a two-player match costs, headless on the virtual clock: the game's own
// work (world step, referee, sprite sync, actions and timers) and the whole frame with the
// software drawing, over a generated match of flicks, plus one Box2D step of the match world.
// A Google Benchmark program:
//   build/<dir>/bench/bench_match_frame [--seconds=S] [--benchmark_format=json ...]
// --seconds: seconds of match in play per pass (default 180). bench/compare runs it against an
// older build.
#include <box2d/box2d.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "../tests/match/MatchScenario.h"
#include "Samples.h"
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
#include "match/MatchClock.h"
#include "match/MatchPhysics.h"
#include "match/MatchProbe.h"
#include "match/PlayWithPlayerScreen.h"
#include "resources/Res.h"

namespace {

using bench::Samples;

constexpr double kFrame = 1.0 / 60.0;        // s
constexpr int kFramesToThink = 60;           // a player takes 1 s to flick once the controls are back
constexpr float kWorldStep = MatchClock::kStepTime;  // s: the match's clock steps every other tick
constexpr int kStepTrials = 40;
constexpr int kStillSteps = 30;    // per trial, everything at rest
constexpr int kRollingSteps = 90;  // per trial, after three discs are sent off
constexpr long kFramesOutOfPlayAtMost = 100000;
double gSecondsInPlay = 180.0;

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
  const eng::Vec2 ball = probe(match).mBall->getPosition();
  int disc = match->turn() * 5;
  for (int i = disc + 1; i < match->turn() * 5 + 5; ++i) {
    if (probe(match).mPlayers[i]->getPosition().distance(ball) < probe(match).mPlayers[disc]->getPosition().distance(ball)) {
      disc = i;
    }
  }
  const eng::Vec2 from = probe(match).mPlayers[disc]->getPosition();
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

/// Generated two-player matches, frame by frame: the side to move flicks its disc 1 s after its
/// controls come back, and after each final whistle the next match starts.
class GeneratedMatches {
 public:
  struct Frame {
    double seconds;  ///< how long the frame took; negative when play never resumed
    bool worldStep;  ///< whether the match's clock stepped the world in it
  };

  /// Without drawing, a frame is the engine's frame minus the drawing: actions, timers (the
  /// match's clock) and the release pool.
  explicit GeneratedMatches(bool draw) : mDraw(draw) {
    eng::Random::seed(1);
    startEngine(draw);
    mMatch = pushMatch();
    mMatch->retain();
  }
  ~GeneratedMatches() {
    mMatch->release();
    stopEngine();
  }
  GeneratedMatches(const GeneratedMatches&) = delete;
  GeneratedMatches& operator=(const GeneratedMatches&) = delete;

  /// Runs frames up to one with the match in play and returns that one's time.
  Frame nextFrameInPlay() {
    for (long outOfPlay = 0; outOfPlay < kFramesOutOfPlayAtMost; ++outOfPlay) {
      playTheSideToMove();
      const bool inPlay = mMatch->state() == 1 && app::Application::getInstance()->getCurrentScreen() == mMatch;
      const long stepsBefore = mMatch->bodyHash().steps();
      const double seconds = bench::secondsOf([this]() { runFrame(); });
      // The match's clock steps the world every second tick, a tick a frame here.
      const bool worldStep = mMatch->bodyHash().steps() != stepsBefore;
      if (inPlay) return {seconds, worldStep};
    }
    return {-1.0, false};
  }

  int moves() const { return mMoves; }
  int matches() const { return mMatches; }
  long goals() const { return mGoals + mMatch->score1() + mMatch->score2(); }

 private:
  void playTheSideToMove() {
    if (mMatch->state() == 1 && mMatch->getTouchListener() && ++mSinceFlick >= kFramesToThink) {
      flickForSideToMove(mMatch, mRng);
      mSinceFlick = 0;
      ++mMoves;
    }
    app::Application* application = app::Application::getInstance();
    if (!application->mDialogs.empty() && mMatch->state() == 2) {
      // The final whistle: leave this match and start the next.
      mGoals += mMatch->score1() + mMatch->score2();
      application->dismissAllDialogs();
      application->finishCurrentScreen();
      mMatch->release();
      mMatch = pushMatch();
      mMatch->retain();
      ++mMatches;
    }
  }

  void runFrame() {
    eng::Director* director = eng::Director::getInstance();
    if (mDraw) {
      director->runFrame();
      return;
    }
    director->getActionManager()->update(static_cast<float>(kFrame));
    director->getScheduler()->update(static_cast<float>(kFrame));
    eng::AutoreleasePool::getInstance()->drain();
  }

  bool mDraw;
  std::mt19937 mRng{7};
  PlayWithPlayerScreen* mMatch = nullptr;
  int mSinceFlick = 0;
  int mMoves = 0;
  int mMatches = 1;
  long mGoals = 0;
};

/// Every frame with a match in play, and apart those in which the world was stepped.
void matchFrames(benchmark::State& state, bool draw) {
  GeneratedMatches matches(draw);
  Samples all, worldSteps;
  for (auto _ : state) {
    const GeneratedMatches::Frame frame = matches.nextFrameInPlay();
    if (frame.seconds < 0.0) {
      state.SkipWithError("the match never came back into play");
      break;
    }
    state.SetIterationTime(frame.seconds);
    all.add(frame.seconds);
    if (frame.worldStep) worldSteps.add(frame.seconds);
  }
  all.report(state, "", "us");
  worldSteps.report(state, "world_step_", "us");
  state.counters["world_step_frames"] = static_cast<double>(worldSteps.size());
  state.counters["moves"] = matches.moves();
  state.counters["matches"] = matches.matches();
  state.counters["goals"] = static_cast<double>(matches.goals());
}

/// One world step of the match world, with the bodies still or with a full-power drive and two
/// more discs rolling through the pitch (contacts, the referee's listener and its sound
/// requests); the pitch is set up again every trial, untimed.
void worldSteps(benchmark::State& state, bool rolling) {
  startEngine(false);
  PlayWithPlayerScreen* match = pushMatch();
  match->retain();
  for (int f = 0; f < 16 + 190; ++f) eng::Director::getInstance()->runFrame();  // to the kick-off
  const int perTrial = rolling ? kRollingSteps : kStillSteps;
  Samples steps;
  int step = 0;
  for (auto _ : state) {
    if (step++ % perTrial == 0) {
      match->resetPosForPlayerAndBall();
      if (rolling) {
        for (int i = 0; i < kStillSteps; ++i) MatchPhysics::step(*match->world(), kWorldStep);
        probe(match).mPlayerBodies[0]->SetLinearVelocity(b2Vec2(46.875f, 0.0f));
        probe(match).mPlayerBodies[4]->SetLinearVelocity(b2Vec2(30.0f, 20.0f));
        probe(match).mPlayerBodies[7]->SetLinearVelocity(b2Vec2(-35.0f, 25.0f));
      }
    }
    state.SetIterationTime(bench::timeOnce(steps, [match]() { MatchPhysics::step(*match->world(), kWorldStep); }));
  }
  steps.report(state, "", "us");
  match->release();
  stopEngine();
}

void registerBenchmarks() {
  const auto frames = static_cast<benchmark::IterationCount>(gSecondsInPlay / kFrame);
  benchmark::RegisterBenchmark("MatchFrame/game_work", matchFrames, false)
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("MatchFrame/with_drawing", matchFrames, true)
      ->UseManualTime()
      ->Iterations(frames)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Box2DStep/at_rest", worldSteps, false)
      ->UseManualTime()
      ->Iterations(kStepTrials * kStillSteps)
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Box2DStep/rolling", worldSteps, true)
      ->UseManualTime()
      ->Iterations(kStepTrials * kRollingSteps)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gSecondsInPlay = bench::takeOption(argc, argv, "seconds", gSecondsInPlay);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  eng::setLogQuiet(true);
  registerBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  eng::Platform::stop();
  return 0;
}
