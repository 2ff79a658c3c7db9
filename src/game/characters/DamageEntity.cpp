/*
 * Flies one thrown weapon from launch to switch-off, and is reused by being switched on again.
 * OnEnable reads attacker and isGrowing, so both must be set before activation; it then works out
 * range, speed, size and look and starts the flight timer. Update steers the weapon each frame,
 * while the timer either ends the flight or turns a returning weapon around. DestroyWeapon handles
 * contact with characters and StopWeapon freezes the weapon in place. The flags isStop,
 * isDestroyed and isComingBack tell these methods which stage the flight has reached.
 */
#include "game/characters/DamageEntity.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

float TemplateSpeed(const CharacterBase& attacker, float fallback) {
  const GameManager* gm = GameManager::instance;
  const WeaponData* weapon = gm ? MatchRules::At(gm->listWeapon, attacker.idGun) : nullptr;
  return weapon ? weapon->damagePrefab.speed : fallback;
}

// The character a collider belongs to: its own object or the body it rides on.
CharacterBase* CharacterOf(Collider& c) {
  if (auto* own = c.gameObject().GetComponentInParent<CharacterBase>()) return own;
  Rigidbody* body = c.attachedRigidbody();
  return body ? body->gameObject().GetComponent<CharacterBase>() : nullptr;
}

}  // namespace

void DamageEntity::OnEnable() {
  // A pooled projectile starts clean: nothing of its last flight carries over.
  if (lifeRoutine_) StopCoroutine(lifeRoutine_);
  lifeRoutine_ = {};
  isStop = false;
  isDestroyed = false;
  isComingBack = false;
  list_ApplyDamage = {};
  effectGetHit_Case = nullptr;

  CharacterBase* thrower = attacker.get();
  const float H = thrower ? thrower->Huge : 0.5f;
  // The user's saved range upgrade, as its reach reads it; only the user throws in Dudire Dide.
  const float upgradeRange = GameManager::Mode() == MatchRules::kDudireDide && thrower && thrower->playerController
                                 ? thrower->playerController->upgradeRangUI
                                 : 0.0f;
  const float skinRange = thrower ? MatchRules::SkinBonus(thrower->idCharSkin, Property_CharSkin::Range) : 0.0f;
  // The bonuses add up: a lifeTime of 1 with 0.1 from the skin and 0.2 from the upgrade flies for
  // 1.3 seconds. The result goes to a separate field, so lifeTime stays unscaled for the next
  // throw.
  lifeTimeTotal = lifeTime * (1.0f + skinRange + upgradeRange);
  // Starts from the catalogue speed because the field still holds the last flight's scaled value,
  // and factors would otherwise pile up from throw to throw.
  speed = (thrower ? TemplateSpeed(*thrower, speed) : speed) * MatchRules::ThrowSpeedFactor(H);
  if (isGrowing) speed *= 2.0f;

  if (thrower) LookLikeHeldWeapon(*thrower);

  if (tran_Rotate) tran_Rotate->SetLocalRotation(Quaternion(1, 0, 0, 0));
  // A thrower with Huge 0.5 launches at scale 1. This also undoes any growth from the last flight.
  transform().SetLocalScale(Vector3(2.0f * H));

  if (MatchRules::SoundOn() && audioSource && thrower) {
    audioSource->Stop();
    audioSource->SetClip(audioClip_Attack);
    // One bullet plays at 1.0, five at 0.6 each, so a volley does not swell in loudness.
    audioSource->SetVolume(1.1f - 0.1f * static_cast<float>(thrower->BulletCount));
    audioSource->Play();
  }

  // Moving from the first physics step on, even when thrown during the fixed step.
  if (TempRigidbody) TempRigidbody->SetVelocity(thrower ? GetForwardVelocity() : Vector3(0.0f));
  lifeRoutine_ = StartCoroutine(FlightTimer());
}

// Repeated on every launch, since a reused projectile may still wear another weapon skin.
// Materials are paired by index, and extra ones on either side are left alone.
void DamageEntity::LookLikeHeldWeapon(const CharacterBase& thrower) {
  const Obj_3D* held = thrower.characterModel ? thrower.characterModel->weapon.get() : nullptr;
  if (!held || !held->mesh3D || !meshRenderer) return;
  const std::vector<MaterialPtr>& from = held->mesh3D->sharedMaterials;
  const std::vector<MaterialPtr>& to = meshRenderer->materials();
  for (size_t i = 0; i < std::min(from.size(), to.size()); ++i) {
    if (!from[i] || !to[i]) continue;
    to[i]->SetColor(from[i]->color());
    to[i]->SetMainTexture(from[i]->mainTexture());
  }
}

Routine DamageEntity::FlightTimer() {
  co_await WaitForSeconds(lifeTimeTotal);
  lifeRoutine_ = {};
  // The way back has no timer: it ends when DestroyWeapon sees the thrower catch the weapon, or
  // when Update finds the thrower dead or gone.
  if (isComeBack) {
    isComingBack = true;
  } else {
    gameObject().SetActive(false);
  }
}

void DamageEntity::OnDisable() {
  if (TempRigidbody) TempRigidbody->SetVelocity(Vector3(0.0f));
}

Vector3 DamageEntity::GetForwardVelocity() const {
  const CharacterBase* thrower = attacker.get();
  const float H = thrower ? thrower->Huge : 0.5f;
  const Vector3 here = transform().position();
  Vector3 v(0.0f);
  if (isComeBack && isComingBack && thrower) {
    const Vector3 d = thrower->transform().position() - here;
    // The sum of both distances, not the straight length, so diagonal returns are slower. With
    // speed 10 and an offset of (3, 4), norm is 7 and the velocity about (0.64, 0.86), length
    // 1.07; along one axis it would be 1.5. The check below avoids dividing by zero on top of the
    // thrower.
    const float norm = std::abs(d.x) + std::abs(d.z);
    if (norm > 1e-6f) v = Vector3(d.x, 0.0f, d.z) / norm * speed * 1.5f * 0.1f;
  } else {
    Vector3 f = transform().forward();
    v = Vector3(f.x, 0.0f, f.z) * speed * 0.1f;
  }
  // Keeps the flight between heights 0 and 0.22: above that it sinks, at 0.4 for Huge 0.5, below
  // it rises, and in between it stays level.
  if (here.y > 0.22f) {
    v.y = -0.8f * H;
  } else if (here.y < 0.0f) {
    v.y = 0.2f;
  }
  return v;
}

void DamageEntity::Update() {
  if (isStop) {
    if (TempRigidbody) TempRigidbody->SetVelocity(Vector3(0.0f));
    return;
  }
  CharacterBase* thrower = attacker.get();
  // A thrower's death ends only a returning flight; on the way out the weapon flies on and can
  // still hit.
  if (!thrower || (isComingBack && thrower->Hp <= 0)) {
    gameObject().SetActive(false);
    return;
  }
  // Recomputed each frame because the thrower moves during a return and the height correction
  // depends on the current position.
  if (TempRigidbody) TempRigidbody->SetVelocity(GetForwardVelocity());

  const float dt = Time::deltaTime();
  // A growing weapon spins only if it is the returning kind.
  if (isRotate && tran_Rotate && (!isGrowing || isComeBack)) {
    const float turn = dt * static_cast<float>(speedRotate);
    // Yaw about the world's up, or roll about the pivot's own forward.
    if (isRotate_Y) {
      tran_Rotate->Rotate(Vector3(0.0f, -turn, 0.0f), true);
    } else {
      tran_Rotate->Rotate(Vector3(0.0f, 0.0f, turn), false);
    }
  }

  if (isGrowing) {
    // The launch scale set by OnEnable. With Huge 0.5 the weapon grows from 1 towards 10 at 6 per
    // second, which takes 1.5 seconds if the flight lasts that long, and shrinks back towards 1 on
    // its return.
    const float start = 2.0f * thrower->Huge;
    const Vector3 scale = transform().localScale();
    if (!isComingBack && scale.x < start * 10.0f) {
      transform().SetLocalScale(scale + Vector3(dt * 6.0f));
    } else if (isComingBack && scale.x > start) {
      transform().SetLocalScale(scale - Vector3(dt * 6.0f));
    }
  }
}

// Returns true only for the call that actually stops the weapon. A one-way weapon then stays stuck
// until its flight timer runs out.
bool DamageEntity::StopWeapon() {
  if (isStop || isDestroyed || MatchRules::CurrentAbility() == Ability::WallBreak) return false;
  if (MatchRules::SoundOn() && audioSource) {
    audioSource->Stop();
    audioSource->SetClip(audioClip_GamePlay);
    audioSource->SetVolume(0.8f);
    audioSource->Play();
  }
  isStop = true;
  // Held still from this step on, not from the next frame's tick.
  if (TempRigidbody) TempRigidbody->SetVelocity(Vector3(0.0f));
  // The flight timer would only set isComingBack here, which Update ignores once isStop is set, so
  // this kind needs its own switch-off.
  if (isComeBack) {
    // A stuck boomerang never turns back: it just goes.
    if (lifeRoutine_) StopCoroutine(lifeRoutine_);
    lifeRoutine_ = {};
    Timer::Schedule(*this, 1.0f, [this] { gameObject().SetActive(false); });
  }
  return true;
}

void DamageEntity::DestroyWeapon(Collider& other) {
  if (isStop || isDestroyed) return;
  if (!other.CompareTag("Player") && !other.CompareTag("Leader")) return;
  // A character is hit on its body, not on a trigger around it (a zombie's touch ring).
  if (other.isTrigger()) return;
  CharacterBase* c = CharacterOf(other);
  CharacterBase* thrower = attacker.get();
  // Touching the thrower on the way out means nothing, as the weapon starts out close to them.
  if (c && c == thrower) {
    if (isComeBack && isComingBack) gameObject().SetActive(false);  // caught
    return;
  }
  if (!c || c->Hp <= 0 || isDestroyed) return;
  // One hit per character and flight, however many contacts a piercing or growing weapon makes
  // while passing through. The check goes by idChar, and OnEnable empties the list.
  if (std::find(list_ApplyDamage.begin(), list_ApplyDamage.end(), c->idChar) != list_ApplyDamage.end()) return;

  c->ReceiveDamage(thrower, 1);
  list_ApplyDamage.push_back(c->idChar);
  const Ability ability = MatchRules::CurrentAbility();
  const bool flyOn = ability == Ability::Piercing || isGrowing;
  // Set at once because the object stays active for another 0.05 seconds, and further contacts in
  // that time must do no damage.
  if (!flyOn) isDestroyed = true;

  const bool zombieCity = GameManager::Mode() == MatchRules::kDudireDide;
  Card_Particle* effect = nullptr;
  if (zombieCity) {
    // Takes an effect from the match's stock first. A newly made one is added to the scene's list
    // so later hits can use it, and stays inactive until shown.
    effect = GameManager::instance ? GameManager::instance->GetEffectGetHit() : nullptr;
    if (!effect) {
      GameObject* copy = Resources::Instantiate(Card_Particle::TemplatePath);
      effect = copy ? copy->GetComponentInChildren<Card_Particle>(true) : nullptr;
      if (effect) {
        copy->SetActive(false);
        if (SceneTables::current) SceneTables::current->listEffectGetHit.push_back(effect);
      } else {
        Log::Error("DamageEntity: no hit effect template \"" + std::string(Card_Particle::TemplatePath) + "\"");
        if (copy) Destroy(copy);
      }
    }
    if (effect && effect->particleSystem_1) effect->particleSystem_1->startColor = c->color * 0.9f;
  } else {
    effect = c->effect_GetHit.get();
  }
  effectGetHit_Case = effect;

  if (effect) {
    Transform& t = effect->transform();
    // On an ordinary zombie the effect sits at the body's centre marker; on a boss or any other
    // character it appears where the weapon is.
    const bool body = c->zombie && !c->isBoss && c->obj_CenterIndicator;
    t.SetPosition(body ? c->obj_CenterIndicator->transform().position() : transform().position());
    t.SetRotation(transform().rotation());
    // Both sizes count: a victim of 0.7 hit by a thrower of 0.5 gives scale 1.2.
    const float huge = c->Huge + (thrower ? thrower->Huge : 0.0f);
    t.SetLocalScale(Vector3(huge));
    AudioClipPtr clip = zombieCity ? audioClip_ZombieCity : audioClip_GamePlay;
    // Held as a Ref and looked up again when the delay ends, since the effect may be gone by then.
    Ref<Card_Particle> shown(effect);
    // On the scene's tables, so the effect still shows when this flight ends within the delay.
    Component* host = SceneTables::current ? static_cast<Component*>(SceneTables::current) : this;
    Timer::Schedule(*host, 0.05f, [shown, clip] {
      if (Card_Particle* e = shown.get()) e->Show(MatchRules::SoundOn() ? clip : nullptr, 0.8f);
    });
  }
  if (!flyOn) Timer::Schedule(*this, 0.05f, [this] { gameObject().SetActive(false); });
}
