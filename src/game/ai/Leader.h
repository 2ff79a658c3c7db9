#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/CharacterBase.h"
#include "game/data/Data_AI.h"

class NavMeshAgent;
class RectTransform;

// A bot: a character moved by a navigation agent along its roaming loop. The
// arena population manager steps it every fixed tick (CountDownTimers, then
// StepInPlay or StepOutOfPlay, then ReloadAnimation); ReloadAnimation runs
// the entry action of a changed state or the continuous step of a running one.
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

  // The bot tick, split so the population manager can keep its own books in between.
  void CountDownTimers(float dt);
  // Whether the match lets this bot act: Raroza VI running; ended and lying
  // dead; Survival running, or ended with more than one bot left.
  bool IsInPlay() const;
  // Death handling, the attack sequence and the free choice (in play).
  void StepInPlay();
  // The out-of-match pose (not in play).
  void StepOutOfPlay();

  // How far this bot's throw reaches now (1.5 times with energy).
  float AttackReach() const;
  // Has a target within reach, its hand weapon showing and no strike pending.
  bool IsReady() const;
  // Run speed and acceleration of the agent.
  void SetRunSpeed();

 protected:
  // A zombie with a hat loses it on its last life point; the boss shrinks as
  // it loses life.
  void OnLifeLost() override;
  // From the first node on: the roaming loop of this idChar and the first
  // node's position as the target. False when the map has no loop.
  bool TakeRoamingLoop();
  // The current loop node becomes the target; false when it does not exist.
  bool TargetLoopNode();
  void NextLoopNode();  // one node on along the loop (wrapping), targeted
  // The last steps of every rebirth: indicator back, body on, counted, free.
  void RejoinMatch();

 private:
  // This bot's behaviour record; an all-zero one when idAI is out of range.
  const Data_AI& Behaviour() const;
  // How far this bot's weapon flies in its life at its size, before energy.
  float ThrowDistance() const;
  bool WeaponShowing() const;
  // Animator booleans IsIdle, IsDead, IsAttack, IsUlti, IsWin; -1 leaves one as it is.
  void SetPose(const int8_t (&bits)[5]);
  void StandStill();
  void RunPose();
  void StrikeSetUp(float windUp);
  void StrikeStep();
  void FreeChoice();
  void EnterDeath();
  void RunStep();  // the continuous step of the running states
  void RebornAsNewcomer();
};
