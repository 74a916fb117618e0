// What one headless frame costs through the engine (actions, timers, the scene walk and
// drawing) against drawing the same pictures at the same places straight through SDL, and
// how long the launch takes to the first drawn frame. Run by hand:
//   build/<dir>/bench/bench_engine_frame [frames per side, default 600]
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

using Clock = std::chrono::steady_clock;

// Taken while the program's statics are set up, as close to the process start as we get.
const Clock::time_point kProcessStart = Clock::now();

constexpr int kSprites = 300;
constexpr int kLabels = 20;
constexpr int kActions = 50;  // on the first sprites: half turn for ever, half go back and forth
constexpr int kRounds = 10;   // engine and raw frames take turns, so both see the same machine

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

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
    label->setPosition(100.0f + (i % 4) * 300.0f, 60.0f + (i / 4) * 140.0f);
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

template <typename Frame>
void timeFrames(int count, std::vector<double>& into, Frame frame) {
  for (int i = 0; i < count; ++i) {
    const Clock::time_point start = Clock::now();
    frame();
    into.push_back(millisecondsSince(start));
  }
}

struct Timings {
  double engine, rawGeometry, rawCopyEx, update, walk;
};

/// Engine and raw frames in alternating rounds, plus the engine's own parts: stepping the
/// actions and timers, and walking the scene with a renderer that draws nothing.
Timings measure(Bench& bench, int framesPerSide) {
  eng::Director* director = eng::Director::getInstance();
  SDL_Renderer* renderer = director->getWindow()->getSdlRenderer();
  eng::Renderer nowhere(nullptr, director->getDesignSize());
  std::vector<double> engine, rawGeometry, rawCopyEx, update, walk;
  const int perRound = std::max(1, framesPerSide / kRounds);
  const float dt = static_cast<float>(director->getAnimationInterval());
  for (int round = 0; round < kRounds; ++round) {
    timeFrames(perRound, engine, [director]() { director->runFrame(); });
    timeFrames(perRound, rawGeometry, [&bench, renderer]() { drawRawGeometry(bench, renderer); });
    timeFrames(perRound, rawCopyEx, [&bench, renderer]() { drawRawCopyEx(bench, renderer); });
    timeFrames(perRound, update, [director, dt]() {
      director->getActionManager()->update(dt);
      director->getScheduler()->update(dt);
    });
    timeFrames(perRound, walk, [&bench, &nowhere]() { bench.scene->visit(nowhere, eng::Transform(), 255); });
  }
  return {median(engine), median(rawGeometry), median(rawCopyEx), median(update), median(walk)};
}

void printScenario(const char* name, const Timings& t, bool realPictures) {
  std::printf("\n%s: %d sprites (%s), %d labels, %d running actions; 1200 x 720 software renderer\n", name,
              kSprites, realPictures ? "generated assets" : "stand-in pictures", kLabels,
              static_cast<int>(eng::Director::getInstance()->getActionManager()->getNumberOfRunningActions()));
  std::printf("  %-44s %10s\n", "path", "median ms");
  std::printf("  %-44s %10.3f\n", "engine frame (Director::runFrame)", t.engine);
  std::printf("  %-44s %10.3f\n", "raw SDL_RenderGeometry, same quads", t.rawGeometry);
  std::printf("  %-44s %10.3f\n", "raw SDL_RenderCopyEx, same places", t.rawCopyEx);
  std::printf("  %-44s %10.3f\n", "  engine part: actions + timers", t.update);
  std::printf("  %-44s %10.3f\n", "  engine part: scene walk, nothing drawn", t.walk);
  std::printf("  %-44s %10.3f\n", "ratio engine / raw geometry", t.rawGeometry > 0 ? t.engine / t.rawGeometry : 0.0);
  std::printf("  %-44s %10.3f\n", "ratio engine / raw copy-ex", t.rawCopyEx > 0 ? t.engine / t.rawCopyEx : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int framesPerSide = argc > 1 ? std::max(10, std::atoi(argv[1])) : 600;
  eng::setLogQuiet(true);
  eng::Files::setAssetsFolder(BRIMZEL_ASSETS_DIR);
  Bench bench;
  bench.font = "fonts/UTM Helve.ttf";
  if (!eng::Files::assetExists(bench.font)) {
    // No generated assets yet: the system's font stands in (the pictures fall back too).
    eng::Files::setAssetsFolder("/usr/share/fonts/truetype");
    bench.font = "dejavu/DejaVuSans.ttf";
  }

  const Clock::time_point platformStart = Clock::now();
  eng::Director* director = eng::Director::getInstance();
  director->setHeadless(true);
  if (!eng::Platform::start(true)) return 1;
  director->setWindow(eng::Window::create("bench"));
  director->setDesignResolutionSize(1200, 720);
  buildScene(bench, 1.0f);
  director->runWithScene(bench.scene);
  director->runFrame();
  const double launchFromProcess = millisecondsSince(kProcessStart);
  const double launchFromPlatform = millisecondsSince(platformStart);
  SDL_Renderer* renderer = director->getWindow()->getSdlRenderer();
  const bool realPictures = !pictureFor(0)->isStandIn();

  struct Scenario {
    const char* name;
    float scale;
  };
  // Full size is what the game draws; a tenth of the size leaves little to rasterise, so
  // what remains is mostly the engine's own work per node.
  const Scenario scenarios[] = {{"full size", 1.0f}, {"a tenth of the size", 0.1f}};
  for (const Scenario& scenario : scenarios) {
    if (scenario.scale != 1.0f) {
      buildScene(bench, scenario.scale);
      director->runWithScene(bench.scene);
      director->runFrame();
    }
    buildRawQuads(bench, renderer);
    printScenario(scenario.name, measure(bench, framesPerSide), realPictures);
  }
  std::printf("\n  %-44s %10.1f\n", "launch to first drawn frame, from process", launchFromProcess);
  std::printf("  %-44s %10.1f\n", "launch to first drawn frame, from Platform", launchFromPlatform);
  std::printf("(%d frames per path and scenario, in %d alternating rounds)\n", framesPerSide / kRounds * kRounds,
              kRounds);

  for (SDL_Texture* texture : bench.ownTextures) SDL_DestroyTexture(texture);
  director->reset();
  return 0;
}
