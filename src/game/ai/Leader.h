#pragma once

#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CharacterBase.h"

class NavMeshAgent;
class RectTransform;

// A bot: a character moved by a navigation agent. Its state machine comes
// with the bot behaviour; this is the shared data and the two hooks the
// match code calls.
class Leader : public CharacterBase {
 public:
  int idAI = 0;
  int idTopPlayer = 0;
  float followingAccel = 8.0f;
  Ref<RectTransform> cavasRect;
  bool isWaitAttack = false;
  RoutineHandle coroutine_AttackAI;
  RoutineHandle waitMoveAndIdle;
  Vector3 pos_TargetMove{0.0f};
  int idNodeMove = 0;
  std::vector<int> listIDNodeMove;
  Ref<NavMeshAgent> thisAgent;
  float timeDelay = 0.0f;
  float timeDelay_LaunchAttack = 0.0f;
  float timeDelay_AfterAttack = 0.0f;
  Ref<Transform> tran_Reborn;
  Ref<GameObject> obj_Hat;
  ZombieType zombieType = ZombieType::None;

  void OnEnable() override;  // the skin's range bonus
  void Start() override;
  // Applies a changed `ani` (entry action) or steps a running state.
  virtual void ReloadAnimation();
  // Comes back after death.
  virtual void Reborn();

 protected:
  // From the first node on: the roaming loop of this idChar and the first
  // node's position as the target. False when the map has no loop.
  bool TakeRoamingLoop();
};
