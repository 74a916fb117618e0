/*
 * Emits, moves and draws short-lived particles as textured squares. In a frame, update() first
 * calls emit(), which adds particles in bursts or at a steady rate, then stepParticles(), which
 * ages and moves them. Random variation is drawn once, in addParticle(); after that a particle
 * follows its stored velocity, accelerations and rates of change. Positions are in the parent's
 * space, so particles in flight do not follow a moving emitter, and visit() saves the parent's
 * transform for draw() to use. The named effects are only sets of Settings passed to
 * createWithSettings().
 */
#include "engine/ParticleSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Random.h"
#include "engine/Renderer.h"
#include "engine/Texture.h"

namespace eng {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
constexpr int kTextureSize = 64;  // pixels; drawn at any size, smooth enough when stretched

/// -1 .. 1, from the engine's seeded generator so an effect is the same every run.
float spread() { return Random::random01() * 2.0f - 1.0f; }

float clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

Color4F spreadColor(const Color4F& base, const Color4F& var) {
  return {clamp01(base.r + var.r * spread()), clamp01(base.g + var.g * spread()),
          clamp01(base.b + var.b * spread()), clamp01(base.a + var.a * spread())};
}

// Clamping first keeps the cast in range, and the added half rounds: 0.5 becomes 128.
uint8_t toByte(float f) { return static_cast<uint8_t>(clamp01(f) * 255.0f + 0.5f); }

}  // namespace

ParticleSystem* ParticleSystem::createWithSettings(const Settings& settings) {
  auto* system = new ParticleSystem();
  if (!system->init()) {
    delete system;
    return nullptr;
  }
  system->mSettings = settings;
  system->mSettings.totalParticles = std::max(0, settings.totalParticles);
  system->mParticles.reserve(static_cast<size_t>(system->mSettings.totalParticles));
  system->autorelease();
  return system;
}

ParticleSystem* ParticleSystem::createFlower() { return createFlower(250); }

ParticleSystem* ParticleSystem::createFlower(int totalParticles) {
  Settings s;
  s.totalParticles = totalParticles;
  s.life = 2.5f;
  s.lifeVar = 0.8f;
  // 180 degrees to either side covers the full circle, so the base angle makes no difference.
  s.angleVar = 180.0f;
  s.speed = 70.0f;
  s.speedVar = 20.0f;
  // A steady turn and a slight pull back make the petals curl round instead of flying off.
  s.tangentialAccel = 40.0f;
  s.tangentialAccelVar = 10.0f;
  s.radialAccel = -15.0f;
  s.radialAccelVar = 6.0f;
  s.positionVar = Vec2(6, 6);
  // Small in the heart of the flower, opening up as they drift out.
  s.startSize = 18.0f;
  s.startSizeVar = 6.0f;
  s.endSize = 34.0f;
  s.endSizeVar = 8.0f;
  s.startColorVar = Color4F(0.05f, 0.08f, 0.08f, 0.1f);
  // Only the zero alpha counts here: with a palette, addParticle() keeps the particle's own hue to
  // the end.
  s.endColor = Color4F(1, 1, 1, 0);
  s.palette = {{1.0f, 0.40f, 0.70f, 0.75f}, {1.0f, 0.66f, 0.84f, 0.75f}, {1.0f, 0.85f, 0.25f, 0.75f}};
  return createWithSettings(s);
}

ParticleSystem* ParticleSystem::createFire() {
  Settings s;
  s.totalParticles = 300;
  s.life = 1.3f;
  s.lifeVar = 0.4f;
  s.angle = 90.0f;
  s.angleVar = 8.0f;
  s.speed = 110.0f;
  s.speedVar = 30.0f;
  s.positionVar = Vec2(40, 5);
  s.gravity = Vec2(0, 30);  // hot air keeps rising a little faster
  s.startSize = 50.0f;
  s.startSizeVar = 12.0f;
  s.endSize = 10.0f;
  s.endSizeVar = 5.0f;
  s.startColor = Color4F(1.0f, 0.55f, 0.15f, 0.5f);
  s.startColorVar = Color4F(0.0f, 0.12f, 0.05f, 0.1f);
  s.endColor = Color4F(0.9f, 0.1f, 0.0f, 0.0f);
  return createWithSettings(s);
}

ParticleSystem* ParticleSystem::createFireworks() {
  Settings s;
  // Leaves room for overlapping bursts: a spark lives at most 2.2 s, so with a burst every 0.45 s
  // about five bursts of 90, or 450 sparks, are alive together.
  s.totalParticles = 700;
  s.burstCount = 90;
  s.burstInterval = 0.45f;
  s.burstSharesColor = true;
  s.positionVar = Vec2(350, 180);  // where the bursts go off, around the emitter
  s.life = 1.8f;
  s.lifeVar = 0.4f;
  s.angleVar = 180.0f;
  s.speed = 150.0f;
  s.speedVar = 90.0f;
  s.gravity = Vec2(0, -150);
  s.radialAccel = -40.0f;  // the sparks slow down as they spread, like in air
  s.radialAccelVar = 10.0f;
  s.startSize = 16.0f;
  s.startSizeVar = 4.0f;
  s.endSize = 3.0f;
  s.endSizeVar = 2.0f;
  s.startColorVar = Color4F(0.05f, 0.05f, 0.05f, 0.0f);
  s.endColor = Color4F(1, 1, 1, 0);
  s.palette = {{1.0f, 0.3f, 0.3f, 1.0f}, {0.4f, 1.0f, 0.4f, 1.0f}, {0.4f, 0.6f, 1.0f, 1.0f},
               {1.0f, 0.9f, 0.3f, 1.0f}, {0.9f, 0.4f, 1.0f, 1.0f}, {0.3f, 1.0f, 1.0f, 1.0f}};
  return createWithSettings(s);
}

ParticleSystem* ParticleSystem::createExplosion() {
  Settings s;
  s.totalParticles = 400;
  // The elapsed time passes 0 at the end of the first emit() with a positive dt, so the system
  // stops emitting right after its opening burst.
  s.duration = 0.0f;
  s.burstCount = 400;
  s.life = 1.3f;
  s.lifeVar = 0.5f;
  s.angleVar = 180.0f;
  s.speed = 200.0f;
  s.speedVar = 170.0f;  // from nearly still to fast, so the burst is full to its heart
  s.gravity = Vec2(0, -40);
  s.radialAccel = -60.0f;
  s.radialAccelVar = 20.0f;
  s.startSize = 46.0f;
  s.startSizeVar = 14.0f;
  s.endSize = 8.0f;
  s.endSizeVar = 4.0f;
  s.startColor = Color4F(1.0f, 0.9f, 0.6f, 0.9f);
  s.startColorVar = Color4F(0.0f, 0.1f, 0.2f, 0.1f);
  s.endColor = Color4F(1.0f, 0.3f, 0.05f, 0.0f);
  // update() takes the node off its parent once the last spark is gone, so a caller that keeps the
  // pointer longer must retain it.
  s.autoRemoveOnFinish = true;
  return createWithSettings(s);
}

void ParticleSystem::setTotalParticles(int count) {
  mSettings.totalParticles = std::max(0, count);
  // Shrinking cuts from the back of the list, which need not hold the youngest particles, since
  // stepParticles() reorders it.
  if (static_cast<int>(mParticles.size()) > mSettings.totalParticles) {
    mParticles.resize(static_cast<size_t>(mSettings.totalParticles));
  }
}

// Ends births only; living particles run out their time in stepParticles().
void ParticleSystem::stopSystem() { mActive = false; }

void ParticleSystem::resetSystem() {
  mActive = true;
  mElapsed = 0.0f;
  mEmitCounter = 0.0f;
  mNextBurst = 0.0f;
  mParticles.clear();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  emit(dt);
  stepParticles(dt);
  if (!mActive && mParticles.empty() && mSettings.autoRemoveOnFinish && mParent) {
    // Keep this alive to the end of the frame: the scheduler is still in its loop.
    retain();
    removeFromParent();
    autorelease();
  }
}

void ParticleSystem::emit(float dt) {
  if (!mActive) return;
  const Settings& s = mSettings;
  if (s.burstCount > 0) {
    // Loops so that a long frame catches up: with bursts every 0.45 s, a jump in elapsed time from
    // 0.1 to 1.0 fires those due at 0.45 and 0.9. The small tolerance absorbs float rounding, and
    // a negative mNextBurst means no burst is left.
    while (mNextBurst >= 0.0f && mElapsed + 1e-6f >= mNextBurst) {
      // All sparks of a burst start from one point somewhere within the spread.
      const Vec2 centre = mPosition + Vec2(s.positionVar.x * spread(), s.positionVar.y * spread()) * getScaleX();
      const Color4F color = s.palette.empty() ? s.startColor : pickFromPalette();
      for (int i = 0; i < s.burstCount && getParticleCount() < s.totalParticles; ++i) {
        addParticle(centre, false, s.burstSharesColor ? &color : nullptr);
      }
      mNextBurst = s.burstInterval > 0.0f ? mNextBurst + s.burstInterval : -1.0f;
    }
  } else {
    // Without a set rate, births just keep the system full: 250 particles living 2.5 s give 100
    // births a second, one every 0.01 s.
    const float rate =
        s.emissionRate > 0.0f ? s.emissionRate : static_cast<float>(s.totalParticles) / std::max(0.01f, s.life);
    const float interval = rate > 0.0f ? 1.0f / rate : 1e9f;
    // Time left over carries to the next frame: with an interval of 0.01 and dt 0.016, one birth
    // leaves 0.006.
    mEmitCounter += dt;
    while (getParticleCount() < s.totalParticles && mEmitCounter > interval) {
      addParticle(mPosition, true, nullptr);
      mEmitCounter -= interval;
    }
    // A full system does not save up births to release in a clump later.
    mEmitCounter = std::min(mEmitCounter, interval);
  }
  mElapsed += dt;
  // A negative duration does not end by itself; the system then emits until stopSystem().
  if (s.duration >= 0.0f && mElapsed > s.duration) stopSystem();
}

// The palette must not be empty, which both callers make sure of first.
Color4F ParticleSystem::pickFromPalette() const {
  const auto& palette = mSettings.palette;
  return palette[static_cast<size_t>(Random::randomInt(0, static_cast<int>(palette.size()) - 1))];
}

void ParticleSystem::addParticle(const Vec2& centre, bool spreadPosition, const Color4F* burstColor) {
  const Settings& s = mSettings;
  const float scale = getScaleX();
  Particle p;
  p.position = centre;
  if (spreadPosition) p.position += Vec2(s.positionVar.x * spread(), s.positionVar.y * spread()) * scale;
  // Radial and tangential pulls are measured from the centre, not from the spread-out birth place,
  // and keep to that point if the emitter moves on.
  p.origin = centre;
  // Angles count counter-clockwise from the x axis while mRotation is clockwise, hence the minus:
  // angle 90 on a node turned by 90 shoots to the right.
  const float angle = (s.angle + s.angleVar * spread() - mRotation) * kDegreesToRadians;
  const float speed = (s.speed + s.speedVar * spread()) * scale;
  p.velocity = Vec2(std::cos(angle), std::sin(angle)) * speed;
  p.radialAccel = (s.radialAccel + s.radialAccelVar * spread()) * scale;
  p.tangentialAccel = (s.tangentialAccel + s.tangentialAccelVar * spread()) * scale;
  // The lower limit keeps life above zero, because the rates below divide by it.
  const float life = std::max(0.05f, s.life + s.lifeVar * spread());
  p.timeLeft = life;

  Color4F start, end;
  if (burstColor || !s.palette.empty()) {
    // A palette colour keeps its hue and only fades to the end alpha.
    const Color4F base = burstColor ? *burstColor : pickFromPalette();
    start = spreadColor(base, s.startColorVar);
    end = start;
    end.a = clamp01(s.endColor.a + s.endColorVar.a * spread());
  } else {
    start = spreadColor(s.startColor, s.startColorVar);
    end = spreadColor(s.endColor, s.endColorVar);
  }
  p.color = start;
  // Change per second, so the end colour is reached as life runs out: alpha 0.8 fading to 0 over 2
  // s gives -0.4.
  p.colorDelta = Color4F((end.r - start.r) / life, (end.g - start.g) / life, (end.b - start.b) / life,
                         (end.a - start.a) / life);
  const float startSize = std::max(0.0f, s.startSize + s.startSizeVar * spread()) * scale;
  // A negative end size means the size stays as it is; startSize already includes the scale, so it
  // is not applied again.
  const float endSize = s.endSize < 0.0f ? startSize : std::max(0.0f, s.endSize + s.endSizeVar * spread()) * scale;
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / life;
  mParticles.push_back(p);
}

void ParticleSystem::stepParticles(float dt) {
  // Gravity follows the node's present scale, unlike the accelerations, which were scaled when the
  // particle was born.
  const Vec2 gravity = mSettings.gravity * getScaleX();
  for (size_t i = 0; i < mParticles.size();) {
    Particle& p = mParticles[i];
    p.timeLeft -= dt;
    if (p.timeLeft <= 0.0f) {
      // The last particle fills the gap, which avoids shifting the rest but does not keep their
      // order. The index stays put, so the one moved in is aged in this same step.
      p = mParticles.back();
      mParticles.pop_back();
      continue;
    }
    Vec2 radial = p.position - p.origin;
    const float length = radial.length();
    // Exactly at the centre there is no direction; a zero vector avoids dividing by zero and
    // switches off both pulls.
    radial = length > 0.0f ? radial / length : Vec2();
    // The outward direction turned a quarter counter-clockwise, so a positive tangential value
    // drives particles round that way.
    const Vec2 tangential(-radial.y, radial.x);
    p.velocity += (radial * p.radialAccel + tangential * p.tangentialAccel + gravity) * dt;
    p.position += p.velocity * dt;
    p.color = Color4F(p.color.r + p.colorDelta.r * dt, p.color.g + p.colorDelta.g * dt,
                      p.color.b + p.colorDelta.b * dt, p.color.a + p.colorDelta.a * dt);
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    ++i;
  }
}

void ParticleSystem::visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) {
  mParentTransform = parentTransform;
  Node::visit(renderer, parentTransform, parentOpacity);
}

void ParticleSystem::draw(Renderer& renderer, const Transform& transform, unsigned char opacity) {
  if (mParticles.empty() || opacity == 0) return;
  Texture* texture = particleTexture(mSettings.additive);
  if (!texture) return;
  // The buffers are members, so clearing them keeps their memory for the next frame.
  mPoints.clear();
  mUvs.clear();
  mColors.clear();
  static const Vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  // Matches kCorners entry by entry; v is flipped because picture rows start at the top while y
  // points up.
  static const Vec2 kUvs[6] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
  const float fade = opacity / 255.0f;
  for (const Particle& p : mParticles) {
    const float half = p.size * 0.5f;
    const Color4B color(toByte(p.color.r * mColor.r / 255.0f), toByte(p.color.g * mColor.g / 255.0f),
                        toByte(p.color.b * mColor.b / 255.0f), toByte(p.color.a * fade));
    if (half <= 0.0f || color.a == 0) continue;
    for (int k = 0; k < 6; ++k) {
      mPoints.push_back(p.position + kCorners[k] * half);
      mUvs.push_back(kUvs[k]);
      mColors.push_back(color);
    }
  }
  if (!mPoints.empty()) renderer.drawTexturedTriangles(texture, mPoints, mUvs, mColors, mParentTransform);
}

// Makes each of the two textures on first use and then shares it. After a failure the slot stays
// null, so a later draw tries again.
Texture* ParticleSystem::particleTexture(bool additive) {
  static Texture* textures[2] = {nullptr, nullptr};
  Texture*& texture = textures[additive ? 1 : 0];
  if (texture) return texture;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kTextureSize, kTextureSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  const float radius = kTextureSize * 0.5f;
  for (int y = 0; y < kTextureSize; ++y) {
    // The pitch is a row's length in bytes and may include padding, so the row start is found in
    // bytes before the cast to pixels.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < kTextureSize; ++x) {
      // Measures from the pixel's middle, which keeps the dot symmetric: x 0 gives about -0.984
      // and x 63 about 0.984.
      const float dx = (static_cast<float>(x) + 0.5f - radius) / radius;
      const float dy = (static_cast<float>(y) + 0.5f - radius) / radius;
      const float d2 = dx * dx + dy * dy;
      // Fades smoothly to nothing at the rim: halfway out, d2 is 0.25 and the falloff 0.5625,
      // which gives alpha 143.
      const float falloff = d2 >= 1.0f ? 0.0f : (1.0f - d2) * (1.0f - d2);
      // The colour is white throughout and only alpha varies, so the tint comes from the vertex
      // colours in draw().
      row[x] = (static_cast<Uint32>(falloff * 255.0f + 0.5f) << 24) | 0x00FFFFFFu;
    }
  }
  texture = Texture::createWithSurface(surface, additive ? "particle (additive)" : "particle");
  if (!texture) return nullptr;
  texture->setAdditive(additive);
  texture->retain();  // shared by every effect for the whole run
  return texture;
}

}  // namespace eng
