// What one headless frame costs through the engine (actions, timers, the scene walk and
// drawing) against drawing the same pictures at the same places straight through SDL, and
// how long the launch takes to the first drawn frame. A Google Benchmark program:
//   build/<dir>/bench/bench_engine_frame [--frames=N] [--benchmark_format=json ...]
// --frames: frames per path and scenario (default 200). bench/compare runs it against an
// older build.
#include <SDL.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "Samples.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "engine/Window.h"

namespace {

using bench::Clock;
using bench::Samples;

// Taken while the program's statics are set up, as close to the process start as we get.
const Clock::time_point kProcessStart = Clock::now();

constexpr int kSprites = 300;
constexpr int kLabels = 20;
constexpr int kActions = 50;  // on the first sprites: half turn for ever, half go back and forth

/// One picture of the scene as SDL sees it: the four corners in window pixels.
struct RawQuad {
  SDL_Texture* texture;
  SDL_Vertex vertices[4];
  SDL_Rect destination;  // for SDL_RenderCopyEx
  double angle;
};

eng::Vec2 toPixels(const eng::Vec2& canvas) { return {canvas.x, 720.0f - canvas.y}; }

RawQuad rawQuadOf(eng::Node* node, SDL_Texture* texture) {
  RawQuad quad{texture, {}, {}, node->getRotation()};
  const eng::Transform t = node->getNodeToWorldTransform();
  const eng::Size size = node->getContentSize();
  const eng::Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
  const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) {
    const eng::Vec2 p = toPixels(t.apply(corners[i]));
    quad.vertices[i].position = {p.x, p.y};
    quad.vertices[i].color = {255, 255, 255, 255};
    quad.vertices[i].tex_coord = {us[i], vs[i]};
  }
  const eng::Vec2 centre = toPixels(t.apply({size.width / 2, size.height / 2}));
  const int w = static_cast<int>(size.width * node->getScaleX()), h = static_cast<int>(size.height * node->getScaleY());
  quad.destination = {static_cast<int>(centre.x) - w / 2, static_cast<int>(centre.y) - h / 2, w, h};
  return quad;
}

/// Sprites of real pictures when the assets are there, else stand-in boxes of the disc's size.
eng::Texture* pictureFor(int i) {
  static const char* kNames[] = {"player1.png", "player2.png", "ball.png", "shadow.png"};
  const std::string name = kNames[i % 4];
  if (eng::Files::assetExists(name)) return eng::TextureCache::getInstance()->addImage(name);
  static eng::Texture* standIn = nullptr;
  if (!standIn) {
    standIn = eng::Texture::createStandIn("bench stand-in", 76, 76);
    standIn->retain();
  }
  return standIn;
}

struct Bench {
  eng::Scene* scene = nullptr;
  float scale = 0.0f;          // of the scene's sprites and labels
  std::vector<RawQuad> quads;  // sprites then labels, in drawing order
  std::vector<SDL_Texture*> ownTextures;
  std::string font;
};

void buildScene(Bench& bench, float scale) {
  eng::Random::seed(7);
  bench.quads.clear();
  bench.scene = eng::Scene::create();
  for (int i = 0; i < kSprites; ++i) {
    eng::Sprite* sprite = eng::Sprite::createWithTexture(pictureFor(i));
    sprite->setPosition(40.0f + eng::Random::random01() * 1120.0f, 40.0f + eng::Random::random01() * 640.0f);
    sprite->setRotation(eng::Random::random01() * 360.0f);
    sprite->setScale(scale);
    bench.scene->addChild(sprite, i % 3);
    if (i < kActions / 2) {
      sprite->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.0f, 360.0f)));
    } else if (i < kActions) {
      auto* there = eng::MoveBy::create(1.0f, {60, 0});
      sprite->runAction(eng::RepeatForever::create(eng::Sequence::create({there, there->reverse()})));
    }
  }
  for (int i = 0; i < kLabels; ++i) {
    eng::Label* label = eng::Label::createWithTTF("Label " + std::to_string(i) + ": 3 - 2", bench.font, 26);
    label->setPosition(100.0f + static_cast<float>(i % 4) * 300.0f, 60.0f + static_cast<float>(i / 4) * 140.0f);
    label->setScale(scale);
    bench.scene->addChild(label, 3);
  }
}

/// The same pictures at the same places for SDL alone: sprites as the engine placed them,
/// labels as the same font makes them.
void buildRawQuads(Bench& bench, SDL_Renderer* renderer) {
  TTF_Font* font = TTF_OpenFont(eng::Files::fullPathForAsset(bench.font).c_str(), 26);
  for (eng::Node* child : bench.scene->getChildren()) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(child)) {
      bench.quads.push_back(rawQuadOf(sprite, sprite->getTexture()->getSdlTexture(renderer)));
    } else if (auto* label = dynamic_cast<eng::Label*>(child)) {
      SDL_Texture* texture = nullptr;
      if (font) {
        SDL_Surface* text = TTF_RenderUTF8_Blended(font, label->getString().c_str(), SDL_Color{255, 255, 255, 255});
        if (text) {
          texture = SDL_CreateTextureFromSurface(renderer, text);
          SDL_FreeSurface(text);
        }
      }
      if (texture) bench.ownTextures.push_back(texture);
      bench.quads.push_back(rawQuadOf(label, texture));
    }
  }
  if (font) TTF_CloseFont(font);
}

void drawRawGeometry(const Bench& bench, SDL_Renderer* renderer) {
  static const int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (const RawQuad& q : bench.quads) {
    if (q.texture) SDL_RenderGeometry(renderer, q.texture, q.vertices, 4, kIndices, 6);
  }
  SDL_RenderPresent(renderer);
}

void drawRawCopyEx(const Bench& bench, SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  for (const RawQuad& q : bench.quads) {
    if (q.texture) SDL_RenderCopyEx(renderer, q.texture, nullptr, &q.destination, q.angle, nullptr, SDL_FLIP_NONE);
  }
  SDL_RenderPresent(renderer);
}

Bench gBench;
int gFramesPerPath = 200;
double gLaunchFromProcess = 0.0;   // s
double gLaunchFromPlatform = 0.0;  // s

/// The scene of this scale running and drawn once, with its raw twin ready.
void showScenario(float scale) {
  if (gBench.scale == scale) return;
  eng::Director* director = eng::Director::getInstance();
  buildScene(gBench, scale);
  director->runWithScene(gBench.scene);
  director->runFrame();
  buildRawQuads(gBench, director->getWindow()->getSdlRenderer());
  gBench.scale = scale;
}

std::string describeScene() {
  const size_t actions = eng::Director::getInstance()->getActionManager()->getNumberOfRunningActions();
  return std::to_string(kSprites) + " sprites" + (pictureFor(0)->isStandIn() ? " (stand-in pictures)" : "") + ", " +
         std::to_string(kLabels) + " labels, " + std::to_string(actions) + " actions";
}

double ratio(double a, double b) { return b > 0.0 ? a / b : 0.0; }

/// An engine frame, then the same pictures drawn by SDL alone in two ways, frame after frame
/// so that all three see the same machine. The time is the engine frame's.
void engineAgainstRaw(benchmark::State& state, float scale) {
  showScenario(scale);
  eng::Director* director = eng::Director::getInstance();
  SDL_Renderer* renderer = director->getWindow()->getSdlRenderer();
  Samples engine, rawGeometry, rawCopyEx;
  for (auto _ : state) {
    state.SetIterationTime(bench::timeOnce(engine, [director]() { director->runFrame(); }));
    bench::timeOnce(rawGeometry, [renderer]() { drawRawGeometry(gBench, renderer); });
    bench::timeOnce(rawCopyEx, [renderer]() { drawRawCopyEx(gBench, renderer); });
  }
  engine.report(state, "engine_", "ms");
  rawGeometry.report(state, "raw_geometry_", "ms");
  rawCopyEx.report(state, "raw_copy_ex_", "ms");
  state.counters["engine_per_raw_geometry"] = ratio(engine.median(), rawGeometry.median());
  state.counters["engine_per_raw_copy_ex"] = ratio(engine.median(), rawCopyEx.median());
  state.SetLabel(describeScene());
}

/// The engine's part of a frame before drawing: stepping the actions and the timers.
void actionsAndTimers(benchmark::State& state, float scale) {
  showScenario(scale);
  eng::Director* director = eng::Director::getInstance();
  const float dt = static_cast<float>(director->getAnimationInterval());
  Samples update;
  for (auto _ : state) {
    state.SetIterationTime(bench::timeOnce(update, [director, dt]() {
      director->getActionManager()->update(dt);
      director->getScheduler()->update(dt);
    }));
  }
  update.report(state, "", "us");
}

/// The scene walk with a renderer that draws nothing: transforms, opacity, order.
void sceneWalk(benchmark::State& state, float scale) {
  showScenario(scale);
  eng::Renderer nowhere(nullptr, eng::Director::getInstance()->getDesignSize());
  Samples walk;
  for (auto _ : state) {
    state.SetIterationTime(bench::timeOnce(walk, [&nowhere]() { gBench.scene->visit(nowhere, eng::Transform(), 255); }));
  }
  walk.report(state, "", "us");
}

/// Measured once, before the benchmarks: process start (or the platform's) to the first frame.
void launch(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(gLaunchFromPlatform);
  state.counters["from_process_ms"] = gLaunchFromProcess * 1e3;
  state.counters["from_platform_ms"] = gLaunchFromPlatform * 1e3;
}

/// Starts the headless engine and draws the full-size scene's first frame; false on failure.
bool startEngine() {
  eng::setLogQuiet(true);
  eng::Files::setAssetsFolder(BRIMZEL_ASSETS_DIR);
  gBench.font = "fonts/UTM Helve.ttf";
  if (!eng::Files::assetExists(gBench.font)) {
    // No generated assets yet: the system's font stands in (the pictures fall back too).
    eng::Files::setAssetsFolder("/usr/share/fonts/truetype");
    gBench.font = "dejavu/DejaVuSans.ttf";
  }
  const Clock::time_point platformStart = Clock::now();
  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!eng::Platform::start(true)) return false;
  director->setWindow(eng::Window::create("bench"));
  director->setDesignResolutionSize(1200, 720);
  showScenario(1.0f);
  gLaunchFromProcess = bench::secondsSince(kProcessStart);
  gLaunchFromPlatform = bench::secondsSince(platformStart);
  return true;
}

void registerBenchmarks() {
  struct Scenario {
    const char* name;
    float scale;
  };
  // Full size is what the game draws; a tenth of the size leaves little to rasterise, so
  // what remains is mostly the engine's own work per node.
  const Scenario scenarios[] = {{"full_size", 1.0f}, {"tenth_size", 0.1f}};
  for (const Scenario& s : scenarios) {
    const std::string name = s.name;
    benchmark::RegisterBenchmark(("EngineFrame/" + name).c_str(), engineAgainstRaw, s.scale)
        ->UseManualTime()
        ->Iterations(gFramesPerPath)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("ActionsAndTimers/" + name).c_str(), actionsAndTimers, s.scale)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("SceneWalk/" + name).c_str(), sceneWalk, s.scale)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("Launch/to_first_drawn_frame", launch)
      ->UseManualTime()
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  gFramesPerPath = static_cast<int>(bench::takeOption(argc, argv, "frames", gFramesPerPath));
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  if (!startEngine()) return 1;
  registerBenchmarks();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (SDL_Texture* texture : gBench.ownTextures) SDL_DestroyTexture(texture);
  eng::Director::getInstance()->reset();
  return 0;
}
