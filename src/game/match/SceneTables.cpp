/*
 * Registers one scene's shared tables and fills its pools. Awake publishes the tables through
 * current and resets the count and pool lists, and OnDestroy withdraws them. CreatePooling starts
 * a coroutine that waits briefly, then walks the characters once to create projectiles and hit
 * effects, and in Dudire Dide finally switches the zombies on. Because the coroutine is suspended
 * between steps, it checks for a scene load after each wait before touching anything.
 */
#include "game/match/SceneTables.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/DamageEntity.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"

void SceneTables::Awake() {
  current = this;
  amountAILeft = 200;
  listAllWeapon.clear();
  listEffectGetHit.clear();
}

void SceneTables::OnDestroy() {
  // If the next scene's tables have already registered themselves, destroying the old ones must
  // not clear that registration.
  if (current == this) current = nullptr;
}

bool SceneTables::IsLoading() const { return SceneManager::IsLoading(); }

void SceneTables::CreatePooling() { StartCoroutine(Pooling()); }

Routine SceneTables::Pooling() {
  co_await WaitForSeconds(0.55);
  // Fetched after the wait, since the manager may have come or gone while the coroutine was
  // suspended.
  GameManager* gm = GameManager::instance;
  // A scene on its way out needs no pools.
  if (!gm || IsLoading()) co_return;
  const bool zombieCity = GameManager::Mode() == MatchRules::kDudireDide;
  for (size_t i = 0; i < listAllChar.size(); ++i) {
    CharacterBase* character = listAllChar[i].get();
    if (!character) continue;
    // In Dudire Dide only the user in slot 0 gets a projectile; in other modes each character with
    // a valid idGun does.
    if (i == 0 || !zombieCity) {
      if (character->idGun >= 0 && character->idGun < static_cast<int>(gm->listWeapon.size())) {
        GameObject* copy = Resources::Instantiate(DamageEntity::TemplatePath(character->idGun));
        DamageEntity* projectile = copy ? copy->GetComponentInChildren<DamageEntity>(true) : nullptr;
        if (projectile) {
          // The copy waits inactive in the pool, already tied to its thrower and wearing that
          // thrower's skin.
          copy->SetActive(false);
          projectile->attacker = character;
          projectile->idSkin = character->idSkin;
          projectile->LookLikeHeldWeapon(*character);
          listAllWeapon.push_back(projectile);
        } else if (copy) {
          Log::Error("pooling: projectile template of weapon " + std::to_string(character->idGun) +
                     " holds no DamageEntity");
          // A copy without the component is of no use to the pool and would otherwise stay behind
          // in the scene.
          Destroy(copy);
        }
      }
    }
    if (!zombieCity) {
      GameObject* effect = Resources::Instantiate(Card_Particle::TemplatePath);
      Card_Particle* card = effect ? effect->GetComponentInChildren<Card_Particle>(true) : nullptr;
      if (card) {
        effect->transform().SetPosition(transform().position());
        effect->transform().SetRotation(transform().rotation());
        character->effect_GetHit = card;
        if (card->particleSystem_1) card->particleSystem_1->startColor = character->color * 0.9f;
        effect->SetActive(false);
      } else if (effect) {
        Log::Error("pooling: the hit effect template holds no Card_Particle");
        Destroy(effect);
      }
    }
  }
  // The empty check also keeps the division below from dividing by zero.
  if (!zombieCity || listAllChar.empty()) co_return;
  // The zombies come in one by one over a second and a half.
  const double step = 1.5 / static_cast<double>(listAllChar.size());
  for (size_t i = 1; i < listAllChar.size(); ++i) {
    co_await WaitForSeconds(step);
    if (IsLoading()) co_return;
    // The slot is tested again because its character may have been destroyed during the waits.
    if (listAllChar[i]) listAllChar[i]->gameObject().SetActive(true);
  }
}
