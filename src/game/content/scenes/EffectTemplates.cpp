/*
 * Assembles the hit effect on a single object: a particle burst, an audio source holding the "hit"
 * clip, and a Card_Particle pointing at both. Register hands that builder to Resources under
 * Card_Particle::TemplatePath, the key by which the effect is instantiated.
 */
#include "game/content/scenes/EffectTemplates.h"

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Card_Particle.h"

namespace {

GameObject& HitEffect(Transform* parent) {
  GameObject& root = GameObject::Create("Effect_GetHit", parent);
  auto& particles = root.AddComponent<ParticleSystem>();
  particles.playOnAwake = true;
  particles.burstCount = 18;
  particles.startSpeed = 6.0f;
  particles.startLifetime = 0.45f;
  particles.startSize = 0.28f;
  particles.gravity = 12.0f;
  particles.shapeRadius = 0.25f;
  auto& sound = root.AddComponent<AudioSource>();
  sound.SetClip(AudioClipLibrary::Current().Find("hit"));
  auto& card = root.AddComponent<Card_Particle>();
  // The card refers to siblings on its own object, so both must exist before it is wired up.
  card.particleSystem_1 = &particles;
  card.audio_Collision = &sound;
  return root;
}

}  // namespace

void EffectTemplates::Register() {
  Resources::Register(Card_Particle::TemplatePath, [](Transform* p) -> GameObject& { return HitEffect(p); });
}
