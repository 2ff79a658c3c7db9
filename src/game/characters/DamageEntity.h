#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AudioSource;
class Card_Particle;
class CharacterBase;
class Collider;
class MeshRenderer;
class Rigidbody;
class Transform;

// A thrown weapon: a pooled projectile object. Its template per weapon is
// the Resources path TemplatePath(idWeapon). Each activation is one flight:
// straight along its facing for its life, spinning, maybe sticking in a wall,
// coming back as a boomerang or growing (the strong throw), hitting each
// character at most once.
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

  // Activation starts a flight: speed, life, scale, colours and sound.
  void OnEnable() override;
  void OnDisable() override;
  // Per-frame flight: velocity, spin, growth, the boomerang's end.
  void Update() override;

  // Sticks in a wall; false when refused (already stuck or spent, or walls let weapons through).
  bool StopWeapon();
  // A contact with `other`: a hit when it is a character not hit yet this flight.
  void DestroyWeapon(Collider& other);
  // The velocity for this frame (outbound, or steering back to the thrower).
  Vector3 GetForwardVelocity() const;
  // Takes the colours and textures of the weapon in `thrower`'s hand.
  void LookLikeHeldWeapon(const CharacterBase& thrower);

  static std::string TemplatePath(int idWeapon) { return "Damage/" + std::to_string(idWeapon); }

 private:
  // Ends the flight after lifeTimeTotal: a boomerang turns back, anything else goes.
  Routine FlightTimer();
  RoutineHandle lifeRoutine_;
};
