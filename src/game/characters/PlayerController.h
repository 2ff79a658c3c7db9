#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CharacterBase.h"

class CharacterController;

// The user's character: runs under the joystick, and when the finger lifts
// turns to the nearest opponent in reach and throws.
class PlayerController : public CharacterBase {
 public:
  float speed = 0.0f;
  bool isCanMove = false;
  int amountOpen_Shield = 0;
  Ref<GameObject> obj_Shield;
  Vector3 moveDirection{0.0f};
  Ref<CharacterController> controller;
  std::vector<int> listAbility;
  bool isStopUpdate = false;
  bool isReborning = false;
  bool isReborn_VideoAds = false;
  int topPlayerSurrvival = 99;
  float upgradeRangUI = 0.0f;
  Color colorRangeAttack_InGame{1, 1, 1, 1};
  Color colorRangeAttack_InGame2{1, 1, 1, 1};
  Color colorRangeAttack_EndGame{1, 1, 1, 1};
  // The Revive ability's free revive is spent; it comes once a match, or the
  // ability would bring the user back for ever.
  bool isReborn_Ability = false;

  // (0, local yaw of tran_Rotate + 180, 0).
  Vector3 idRotation() const override;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;  // the control step
  void LateUpdate() override;   // ReloadAnimation

  // Whether a target `distance` away is within this throw's reach.
  bool IsInReach(float distance) const;
  // Applies `ani` to the animator once per change.
  void ReloadAnimation();
  void ReloadSpeed();
  void ReloadRangeUI(float huge_old);
  void Reborn(int pointRevive);
  void StartShot();
  void EndShot(Ani_State aniOld);

  // Stops the running attack routine, if any.
  void StopAttack();
  // Clears what belongs to one match (revives, shields, a death left
  // pending): first activation does it, and so must a field set up again in
  // the same scene.
  void NewMatch();

 private:
  Routine AttackRoutine(int actionId);
  Routine DeathRoutine();
  void Die();
  void Move(const Vector3& delta);
  void FaceTarget();
  void ShowTargetMarker();
  bool WeaponInHand() const;
  bool PausePopupShowing() const;
  // The Dudire Dide upgrade `p` at its saved level; 0 when unknown.
  static float UpgradeValue(Property p);

  RoutineHandle deathRoutine_;
};
