#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"

// Bursts of small flat-coloured bits (hit sparks, level-up rings, pickup
// glints). Play() emits `burstCount` particles at once from a sphere of
// `shapeRadius` around the object and keeps emitting `rateOverTime` a second
// while it lasts (`duration`, again and again when looping). Particles fly
// out at startSpeed, fall with gravity and shrink and fade over their life.
// Simulated in LateUpdate on game time, headless too, with its own random
// stream so it never moves the game's; each Play seeds it from where the
// system stands and how often it has played.
class ParticleSystem : public Component {
 public:
  struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    Color color{1.0f};
    float size = 0.2f;
    float age = 0.0f;
    float lifetime = 1.0f;
  };

  Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
  float startSize = 0.25f;
  float startSpeed = 4.0f;
  float startLifetime = 0.6f;
  float gravity = 9.0f;  // world units per second squared, downwards
  float shapeRadius = 0.2f;
  int burstCount = 16;
  float rateOverTime = 0.0f;
  float duration = 0.5f;
  bool loop = false;
  bool playOnAwake = false;
  int maxParticles = 200;
  bool worldSpace = true;

  void Play();
  void Stop();  // stops emitting; live particles finish
  void Clear();
  void Emit(int count);
  bool isPlaying() const { return playing_ || !particles_.empty(); }
  bool isEmitting() const { return playing_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  std::vector<Particle> particles_;
  Random random_{0x5eedu};
  uint64_t plays_ = 0;
  bool playing_ = false;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
};
