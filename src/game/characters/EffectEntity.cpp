/*
 * Runs a tinted burst on a reusable object: PlayEffect sets the colour before activating it, and
 * activation itself starts the countdown that ends in switching the object off again.
 */
#include "game/characters/EffectEntity.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

void EffectEntity::OnEnable() { coroutine_Disable = StartCoroutine(DisableLater()); }

void EffectEntity::PlayEffect(const Color& color) {
  if (particleSystem) particleSystem->startColor = color;
  gameObject().SetActive(true);
  // A system that plays on activation has started already.
  if (particleSystem && !particleSystem->isEmitting()) particleSystem->Play();
}

Routine EffectEntity::DisableLater() {
  co_await WaitForSeconds(lifeTime);
  coroutine_Disable = {};
  gameObject().SetActive(false);
}
