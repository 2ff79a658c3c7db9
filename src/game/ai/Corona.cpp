/*
 * Drives one zombie: it walks a loop of nodes, chases the user, hurts them on contact and can
 * return as a boss. ReloadAnimation is meant to be called repeatedly: when `ani` differs from
 * `ani_Apply` it sets up the new state, otherwise it just renews the walk or chase step. Chase
 * speed and acceleration share a factor taken from the current day's data. Reborn settles place,
 * Hp and a possible boss role before RejoinMatch.
 */
#include "game/ai/Corona.h"

#include <cmath>
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"
#include "game/match/ZombieCityFlags.h"

namespace {

// Height is ignored, so a difference in y between the zombie and a node cannot keep the node from
// counting as reached.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The boss's indicator: the one after the fifteen of the last zombies and the user's.
constexpr size_t kBossIndicator = 16;

}  // namespace

// Zombies use only the walk and win parameters, added on first activation.
void Corona::Awake() {}

void Corona::Start() {
  ani = Ani_State::Walk;
  // None differs from Walk, so the first ReloadAnimation does the full Walk setup instead of a
  // mere step.
  ani_Apply = Ani_State::None;
  if (thisAgent) {
    thisAgent->speed = kWalkSpeed;
    thisAgent->acceleration = kWalkSpeed;
  }
  for (Ani_Parameter p : {Ani_Parameter::IsWalk, Ani_Parameter::IsWin}) {
    dic_AniParams[p] = Animator::StringToHash(EnumName(p));
  }
  // A zombie shambles off along its loop from the start, before play too.
  if (TakeRoamingLoop() && thisAgent) {
    thisAgent->SetEnabled(true);
    thisAgent->SetDestination(pos_TargetMove);
  }
}

void Corona::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag("Player")) return;
  PlayerController* user = other.gameObject().GetComponent<PlayerController>();
  // The Hp check keeps a user who is already down from taking further damage.
  if (user && user->Hp > 0) user->ReceiveDamage(this, 1);
}

const Data_Level* Corona::CurrentDay() {
  const GameManager* gm = GameManager::instance;
  // A MAX_DAY of zero or less must be turned away here, since it divides zombie_level below.
  if (!gm || !DataLoader::gameSave || gm->MAX_DAY <= 0) return nullptr;
  const int z = DataLoader::gameSave->zombie_level;
  if (z < 0) return nullptr;
  // zombie_level counts days across all cities. With a MAX_DAY of 5, for instance, level 7 is city
  // index 1, day index 2.
  const Data_ListLevel* city = MatchRules::At(gm->listDataLevel, z / gm->MAX_DAY);
  return city ? MatchRules::At(city->listLevel, z % gm->MAX_DAY) : nullptr;
}

// Without day data the base is 1. The dog bonus is added before the is15Enemy multiplier, so it is
// scaled along with the rest.
float Corona::ChaseFactor() const {
  const Data_Level* day = CurrentDay();
  const float factor = (day ? day->multi_Speed : 1.0f) + (zombieType == ZombieType::Dog ? kDogSpeedBonus : 0.0f);
  return ZombieCityFlags::is15Enemy ? factor * kLastFifteenFactor : factor;
}

// With moveSpeed 6.8, Huge 1 and a factor of 1.2 this gives 2 * 1.5 * 1.2 = 3.6. Without a
// GameManager the speed is 0.
float Corona::ChaseSpeed() const {
  const GameManager* gm = GameManager::instance;
  const float moveSpeed = gm ? gm->moveSpeed : 0.0f;
  return moveSpeed / 3.4f * (Huge + 0.5f) * ChaseFactor();
}

float Corona::ChaseAcceleration() const { return followingAccel * ChaseFactor(); }

// Writes both flags together so that neither lingers from an earlier state; Run is the case where
// both are false. An id not yet stored by Start is hashed on the spot.
void Corona::SetParams(bool isWalk, bool isWin) {
  Animator* anim = characterModel ? characterModel->TempAnimator.get() : nullptr;
  if (!anim) return;
  auto id = [this](Ani_Parameter p) {
    const auto found = dic_AniParams.find(p);
    return found != dic_AniParams.end() ? found->second : Animator::StringToHash(EnumName(p));
  };
  anim->SetBool(id(Ani_Parameter::IsWalk), isWalk);
  anim->SetBool(id(Ani_Parameter::IsWin), isWin);
}

void Corona::ReloadAnimation() {
  if (ani == ani_Apply) {
    if (ani == Ani_State::Run) ChaseStep();
    if (ani == Ani_State::Walk) WalkStep();
    return;
  }
  // Recorded before the switch, so one-time work such as OnDeath, or the error for an unhandled
  // state, is not repeated while `ani` stays the same.
  ani_Apply = ani;
  switch (ani) {
    case Ani_State::Walk:
      // Undoes what other states leave behind: Win disables the agent and ChaseStep overwrites its
      // speed and acceleration.
      if (thisAgent) {
        thisAgent->SetEnabled(true);
        thisAgent->speed = kWalkSpeed;
        thisAgent->acceleration = kWalkSpeed;
      }
      SetParams(true, false);
      WalkStep();
      break;
    case Ani_State::Run:
      if (thisAgent) thisAgent->SetEnabled(true);
      SetParams(false, false);
      ChaseStep();
      break;
    case Ani_State::Dead:
      // Reborn or removed in this same tick: nothing to lie down for.
      if (indicator) indicator->OnDeath();
      break;
    case Ani_State::Win:
      if (thisAgent) thisAgent->SetEnabled(false);
      if (Animator* anim = characterModel ? characterModel->TempAnimator.get() : nullptr) {
        const auto found = dic_AniParams.find(Ani_Parameter::IsWin);
        anim->SetBool(found != dic_AniParams.end() ? found->second : Animator::StringToHash("IsWin"), true);
      }
      break;
    default: Log::Error("Lỗi animationState Zombie" + std::string(EnumName(ani))); break;
  }
}

// Speed and target are worked out afresh on every step, because the user moves and the flags
// behind ChaseFactor can change during a chase. Without an agent or a user nothing is changed.
void Corona::ChaseStep() {
  SceneTables* tables = SceneTables::current;
  const PlayerController* user = tables ? tables->playerInstance.get() : nullptr;
  if (!thisAgent || !user) return;
  thisAgent->speed = ChaseSpeed();
  thisAgent->acceleration = ChaseAcceleration();
  thisAgent->SetDestination(user->transform().position());
}

void Corona::WalkStep() {
  // Checked before SetDestination, so a target picked by NextLoopNode is used in this same step.
  if (FlatDistance(transform().position(), pos_TargetMove) < kNodeReached) NextLoopNode();
  if (thisAgent) thisAgent->SetDestination(pos_TargetMove);
}

bool Corona::BecomesBoss() const {
  const GameManager* gm = GameManager::instance;
  const Data_Level* day = CurrentDay();
  if (!gm || !day || !DataLoader::gameSave || ZombieCityFlags::haveBoss) return false;
  // Day index 4 is the fifth day of a city; with a MAX_DAY of 5 that means levels 4, 9, 14 and so
  // on.
  if (DataLoader::gameSave->zombie_level % gm->MAX_DAY != 4) return false;
  // Living and waiting zombies together must have dropped below the limit: with maxEnemyExist 20,
  // a total of 29 passes and 30 does not.
  return gm->amountAIAlive + gm->amountAIWait < day->maxEnemyExist + 10;
}

// Call this only after BecomesBoss returned true: it uses GameManager, gameSave and MAX_DAY
// without checking them again.
void Corona::MakeBoss() {
  GameManager& gm = *GameManager::instance;
  const int city = DataLoader::gameSave->zombie_level / gm.MAX_DAY;
  zombieType = ZombieType::Boss;
  ZombieCityFlags::haveBoss = true;
  isBoss = true;
  namePlayer = "Boss";
  gameObject().name = "Leader_" + std::to_string(gm.amountAIWait) + "_Boss";
  // Health grows by 3 per city: 12 in city 0, 18 in city 2. HpMax changes too, so a later Reborn
  // that refills from it keeps the boss's health.
  Hp = HpMax = 3 * city + 12;
  // The boss wears its own hat, not a mini boss's.
  if (obj_Hat) obj_Hat->SetActive(false);
  if (characterModel) characterModel->SetBossModel(city % 2 == 1 ? 1 : 0);
  level = 3;
  // The reward is the second entry of amountKill_NextAbility, or 0 when the list is too short.
  const int* worth = MatchRules::At(gm.amountKill_NextAbility, 1);
  kill_Exp = point_gold = worth ? *worth : 0;
  ScaleChar(3);
  SceneTables* tables = SceneTables::current;
  const Ref<Indicator>* badge =
      tables ? MatchRules::At(tables->listIndicator, static_cast<int>(kBossIndicator)) : nullptr;
  if (badge && *badge) {
    indicator = *badge;
    indicator->setUpIndicator(this);
  }
}

void Corona::Reborn() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (AllNodes* nodes = AllNodes::Instance) {
    // Without AllNodes or a free node the zombie comes back where it stands.
    tran_Reborn = nodes->getNodeReborn_ZombieCity(idChar);
    if (tran_Reborn) {
      transform().SetPosition(tran_Reborn->position());
      transform().SetRotation(tran_Reborn->rotation());
    }
  }
  Hp = HpMax;
  if (zombieType == ZombieType::Zombie_Hat && obj_Hat) obj_Hat->SetActive(true);
  // MakeBoss replaces the Hp just refilled and hides the hat just shown, so the boss's values are
  // the ones RejoinMatch starts from.
  if (BecomesBoss()) MakeBoss();
  RejoinMatch();
}
