#include "game/characters/PlayerController.h"

Vector3 PlayerController::idRotation() const { return Vector3(0.0f); }
void PlayerController::Awake() { CharacterBase::Awake(); }
void PlayerController::Start() {}
void PlayerController::FixedUpdate() {}
void PlayerController::LateUpdate() {}
bool PlayerController::IsInReach(float) const { return false; }
void PlayerController::ReloadAnimation() {}
void PlayerController::ReloadSpeed() {}
void PlayerController::ReloadRangeUI(float) {}
void PlayerController::Reborn(int) {}
void PlayerController::StartShot() {}
void PlayerController::EndShot(Ani_State) {}
void PlayerController::StopAttack() {}
Routine PlayerController::AttackRoutine(int) { co_return; }
Routine PlayerController::DeathRoutine() { co_return; }
