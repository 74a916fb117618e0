// Soft glowing particles simulated on the CPU: an emitter node that sends out particles
// which live in its parent's space, so moving the emitter leaves a trail behind it.
#pragma once

#include <vector>

#include "engine/Node.h"

namespace eng {

class Texture;

class ParticleSystem : public Node {
 public:
  /// Everything that shapes an effect. Angles are in degrees counter-clockwise from the
  /// canvas's +x axis (90 is straight up); lengths in design units, times in seconds.
  /// Every "Var" is the half-width of a uniform spread around its value.
  struct Settings {
    int totalParticles = 100;    ///< most particles alive at once
    float duration = -1.0f;      ///< emitting time; -1 emits for ever
    float emissionRate = 0.0f;   ///< particles per second (0: totalParticles / life)
    int burstCount = 0;          ///< > 0: emit in bursts of this many instead of steadily
    float burstInterval = -1.0f; ///< seconds between bursts; <= 0: a single burst
    bool burstSharesColor = false;  ///< all sparks of a burst take one palette colour
    float life = 1.0f, lifeVar = 0.0f;
    float angle = 90.0f, angleVar = 0.0f;
    float speed = 100.0f, speedVar = 0.0f;
    Vec2 positionVar;            ///< spread of the birth place around the emitter
    Vec2 gravity;                ///< units / s^2
    float radialAccel = 0.0f, radialAccelVar = 0.0f;          ///< away from the birth centre
    float tangentialAccel = 0.0f, tangentialAccelVar = 0.0f;  ///< counter-clockwise about it
    float startSize = 20.0f, startSizeVar = 0.0f;
    float endSize = -1.0f, endSizeVar = 0.0f;  ///< -1: keeps the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor{1, 1, 1, 0}, endColorVar{0, 0, 0, 0};
    /// When not empty, each particle (or burst) starts from one of these picked at random,
    /// instead of startColor; startColorVar still spreads it.
    std::vector<Color4F> palette;
    bool additive = true;        ///< glow (colours add up) instead of ordinary blending
    bool autoRemoveOnFinish = false;  ///< leave the parent once emitting ended and all died
  };

  /// Pink and yellow petals drifting and swirling out from the emitter.
  static ParticleSystem* createFlower();
  static ParticleSystem* createFlower(int totalParticles);
  /// Orange-yellow flames rising from a short base line.
  static ParticleSystem* createFire();
  /// Bursts of coloured sparks here and there around the emitter, falling as they fade.
  static ParticleSystem* createFireworks();
  /// One bright burst that fades out; the node removes itself when the last spark dies.
  static ParticleSystem* createExplosion();
  static ParticleSystem* createWithSettings(const Settings& settings);

  const Settings& getSettings() const { return mSettings; }
  /// -1 for ever; takes effect from now (the time already spent emitting counts).
  void setDuration(float seconds) { mSettings.duration = seconds; }
  float getDuration() const { return mSettings.duration; }
  void setTotalParticles(int count);
  int getTotalParticles() const { return mSettings.totalParticles; }
  void setEmissionRate(float perSecond) { mSettings.emissionRate = perSecond; }
  void setAutoRemoveOnFinish(bool remove) { mSettings.autoRemoveOnFinish = remove; }

  /// Stops emitting; the particles alive go on until they die.
  void stopSystem();
  /// Starts emitting again from time 0 and drops the particles alive.
  void resetSystem();
  bool isActive() const { return mActive; }
  int getParticleCount() const { return static_cast<int>(mParticles.size()); }

  void onEnter() override;
  void update(float dt) override;
  /// Notes the parent's transform: particles are kept and drawn in the parent's space.
  void visit(Renderer& renderer, const Transform& parentTransform, unsigned char parentOpacity) override;
  void draw(Renderer& renderer, const Transform& transform, unsigned char opacity) override;

 private:
  struct Particle {
    Vec2 position;   ///< parent's space
    Vec2 origin;     ///< where it was born, the centre of its radial and tangential pushes
    Vec2 velocity;
    float radialAccel, tangentialAccel;
    Color4F color, colorDelta;  ///< delta per second
    float size, sizeDelta;
    float timeLeft;
  };

  void emit(float dt);
  /// One particle born at `centre` (spread by positionVar when asked); a burst colour, when
  /// given, replaces the palette pick.
  void addParticle(const Vec2& centre, bool spreadPosition, const Color4F* burstColor);
  Color4F pickFromPalette() const;
  void stepParticles(float dt);
  /// A soft white disc whose alpha falls off smoothly to the rim, made once per blending.
  static Texture* particleTexture(bool additive);

  Settings mSettings;
  std::vector<Particle> mParticles;
  bool mActive = true;
  float mElapsed = 0.0f;
  float mEmitCounter = 0.0f;
  float mNextBurst = 0.0f;
  Transform mParentTransform;
  // Scratch buffers kept between frames so that drawing does not allocate.
  std::vector<Vec2> mPoints;
  std::vector<Vec2> mUvs;
  std::vector<Color4B> mColors;
};

}  // namespace eng
