#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioSource;
class Card_Particle;
class CharacterBase;
class MeshRenderer;
class Rigidbody;
class Transform;

// A thrown weapon: a pooled projectile object. Its template per weapon is
// the Resources path TemplatePath(idWeapon); the flight itself comes with
// the combat code.
class DamageEntity : public Component {
 public:
  int idWeapon = 0;
  int idSkin = 0;
  bool isWeaponRotate = false;
  bool isStop = false;
  Ref<Card_Particle> effectGetHit_Case;
  float lifeTime = 0.0f;
  float spawnForwardOffset = 0.0f;
  float speed = 0.0f;
  int speedRotate = 0;
  bool isRotate = false;
  bool isRotate_Y = false;
  bool isDestroyed = false;
  bool isComeBack = false;
  bool isComingBack = false;
  bool isGrowing = false;
  AudioClipPtr audioClip_GamePlay;
  AudioClipPtr audioClip_ZombieCity;
  AudioClipPtr audioClip_Attack;
  Ref<AudioSource> audioSource;
  Ref<Transform> tran_Rotate;
  Ref<MeshRenderer> meshRenderer;
  std::vector<int> list_ApplyDamage;
  Ref<CharacterBase> attacker;
  Ref<Rigidbody> TempRigidbody;
  float lifeTimeTotal = 0.0f;

  static std::string TemplatePath(int idWeapon) { return "Damage/" + std::to_string(idWeapon); }
};
