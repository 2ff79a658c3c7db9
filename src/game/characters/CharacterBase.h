#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/GameEnums.h"

class Animator;
class AudioSource;
class Card_Particle;
class CharacterModel;
class Collider;
class Corona;
class EffectEntity;
class GameObject;
class Indicator;
class Leader;
class PlayerController;
class SkinnedMeshRenderer;
class Transform;
class TweenScale;

// The fighter every character shares: the user's (PlayerController), the
// bots (Leader) and the zombies (Corona). Life, kills, level and size, the
// nearest opponent, colours, and the animation state its owner applies.
// Awake is the on-creation hook, Start the on-first-activation hook.
class CharacterBase : public Component {
 public:
  int idChar = 0;
  int idMaterial = 0;
  Color color{1, 1, 1, 1};
  std::string namePlayer;
  int rank = 0;
  int idCharSkin = 0;
  int idGun = 0;
  int idSkin = 0;
  int Hp = 0;
  int HpMax = 0;
  int level = 0;
  int kill_Exp = 0;
  int point_gold = 0;
  int BulletCount = 1;
  float Huge = 0.5f;  // the uniform local scale
  int isRebornCount = 0;
  int energy = 0;  // 1: the next throw is the strong one
  int top = 0;     // place in the live standings, 0 first
  bool isBoss = false;
  bool isInvincible = false;
  bool isAutoAttack = false;
  bool isCanReborn = false;
  int idCharKillBy = -1;
  Ref<Indicator> indicator;
  Ref<Collider> myCollider;
  Ref<GameObject> obj_Crown;
  Ref<GameObject> obj_CenterIndicator;
  Ref<GameObject> obj_3d;
  Ref<GameObject> obj_Shadow;
  Ref<Transform> tran_AllWeaponRotate;
  Ref<Transform> tran_Rotate;  // facing pivot: throws aim along its forward
  Ref<TweenScale> twn_Scale_RangeAttack;
  Ref<TweenScale> twn_Scale_RangeAttack_Fake;
  Ref<GameObject> targetAttack;
  Ref<EffectEntity> effect_LevelUp;
  Ref<AudioSource> audio_SizeUp;
  Ref<AudioSource> audio_Die;
  Ref<SkinnedMeshRenderer> mesh3D;
  Ref<CharacterModel> characterModel;
  Ref<Animator> animator;  // not read: parameters go to characterModel->TempAnimator
  Ref<Transform> damageLaunchTransform;
  Ref<CharacterBase> charMinDistance;
  float minDistance = -1.0f;
  float distanceUser = 0.0f;
  bool isMoveToEnergy = false;
  int rateMoveToEnergy = -1;
  int idMinDistance_Energy = -1;
  float minDistance_Energy = -1.0f;
  RoutineHandle AttackCoroutine;
  float range_CharSkin = 0.0f;
  Ref<Card_Particle> effect_GetHit;
  // The same object seen as its concrete kind. (The user's reference is
  // spelled in lower case: a member named PlayerController would hide the class.)
  Ref<PlayerController> playerController;
  Ref<Leader> leader;
  Ref<Corona> zombie;
  Char_State charState = Char_State::None;
  Ani_State ani = Ani_State::None;
  Ani_State ani_Apply = Ani_State::None;
  std::map<Ani_Parameter, int> dic_AniParams;

  bool isPlayingAttackAnim() const { return isPlayingAttackAnim_; }
  void SetPlayingAttackAnim(bool value) { isPlayingAttackAnim_ = value; }
  // Facing as Euler angles; zero here, the user's character overrides it.
  virtual Vector3 idRotation() const { return Vector3(0.0f); }

  // On creation: the animation parameter map.
  void Awake() override;

  // A hit of `damage` life points from `attacker` (may be null).
  void ReceiveDamage(CharacterBase* attacker, int damage);
  // Credits a kill of `charKilled`, or with null applies a level step
  // without one. `reloadLevel` has no effect.
  void IncreaseKill(Ability ability_Type, CharacterBase* charKilled, bool reloadLevel = false);
  // The level the current kill_Exp earns.
  int ReloadLevel() const;
  void ScaleChar(int level_Huge);
  // Below -5 (callers pass -99) means the character's own skin.
  void ChangeMaterial(bool isDead, int idCharSkinFull = -99);
  // Gives the hand weapon back after a throw (a timed routine).
  void EnableWeapon();
  // One throw of the weapon of idGun, growing for the strong attack; a
  // strong throw (`isStrong`) spends the energy. A thrower that died in its
  // wind-up lets nothing go and keeps its energy. Either way the hand model
  // hides until EnableWeapon gives it back.
  void ThrowWeapon(bool isGrowing, bool isStrong);

  // Switches the level-up effect off at once, with its pending switch-off.
  void HideLevelUpEffect();

  // Whether this is the user's character.
  bool IsUser() const { return playerController.get() != nullptr; }
  // Whether this is a zombie of Dudire Dide.
  bool IsZombie() const { return zombie.get() != nullptr; }

 protected:
  // A hit has just taken life (Hp already lowered, the kill not yet
  // credited); what a kind of character does about it. Nothing here.
  virtual void OnLifeLost() {}
  // One of `clips` at random on audio_Die, when sound is on.
  void PlayDeathSound(const std::vector<AudioClipPtr>& clips);

 private:
  Routine EnableWeaponRoutine();
  bool isPlayingAttackAnim_ = false;
};
