#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace {
constexpr float TwoPi = 6.28318530718f;

uint64_t Bits(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

// Where a burst plays picks its pattern, so sparks at two hits differ while
// a replayed match repeats them exactly.
uint64_t SeedAt(const Vector3& p, uint64_t plays) {
  uint64_t h = 0x5eedu;
  for (uint64_t part : {Bits(p.x), Bits(p.y), Bits(p.z), plays}) h = (h ^ part) * 0x100000001B3ull;
  return h;
}
}  // namespace

void ParticleSystem::Play() {
  random_ = Random(SeedAt(transform().position(), plays_++));
  playing_ = true;
  time_ = 0.0f;
  emitCarry_ = 0.0f;
  Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
  const int room = std::max(0, maxParticles) - static_cast<int>(particles_.size());
  count = std::min(count, room);
  if (count <= 0) return;
  const Vector3 origin = worldSpace ? transform().position() : Vector3(0.0f);
  for (int i = 0; i < count; ++i) {
    // A direction uniform over the sphere, and a start inside the shape along it.
    const float z = random_.NextFloat(-1.0f, 1.0f);
    const float angle = random_.NextFloat(0.0f, TwoPi);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const Vector3 dir(ring * std::cos(angle), z, ring * std::sin(angle));
    const float reach = shapeRadius * std::cbrt(random_.NextValue());
    Particle p;
    p.position = origin + dir * reach;
    p.velocity = dir * startSpeed;
    p.color = startColor;
    p.size = startSize;
    p.lifetime = std::max(startLifetime, 1e-3f);
    particles_.push_back(p);
  }
}

void ParticleSystem::LateUpdate() {
  const float dt = Time::deltaTime();
  if (dt <= 0.0f) return;
  // Age and move; the dead leave by swapping with the last, order does not matter.
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
    const float left = 1.0f - p.age / p.lifetime;
    p.size = startSize * (0.35f + 0.65f * left);
    p.color = Color(Vector3(startColor), startColor.a * std::min(1.0f, left * 1.6f));
    ++i;
  }
  if (!playing_) return;
  time_ += dt;
  if (rateOverTime > 0.0f) {
    emitCarry_ += rateOverTime * dt;
    const int whole = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(whole);
    Emit(whole);
  }
  if (time_ >= duration) {
    if (loop && duration > 0.0f) {
      time_ = std::fmod(time_, duration);
      Emit(burstCount);
    } else {
      playing_ = false;
    }
  }
}

void ParticleSystem::OnEnable() {
  RenderWorld::Current().Add(this);
  // Each time it comes on, as a burst placed in a scene would.
  if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() { RenderWorld::Current().Remove(this); }
