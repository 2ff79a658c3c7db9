#include "engine/render/ParticleSystem.h"

#include "engine/render/RenderWorld.h"

// Placeholder until the simulation lands.
void ParticleSystem::Play() { playing_ = true; }
void ParticleSystem::Stop() { playing_ = false; }
void ParticleSystem::Clear() { particles_.clear(); }
void ParticleSystem::Emit(int) {}
void ParticleSystem::Awake() {}
void ParticleSystem::OnEnable() { RenderWorld::Current().Add(this); }
void ParticleSystem::OnDisable() { RenderWorld::Current().Remove(this); }
void ParticleSystem::LateUpdate() {}
