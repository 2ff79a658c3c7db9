/*
 * Runs a bot as a state machine: the stepping functions pick a state in `ani` from life, timers
 * and the nearest target, and ReloadAnimation compares it with `ani_Apply` to run the entry action
 * once. Entry actions set the pose, switch the navigation agent on or off and often draw the
 * random `timeDelay` that later steps wait out. Attacks lean on the hand weapon's visibility: a
 * throw hides it, and it must show again before the next strike. Death reserves a return where the
 * mode allows one, and rebirth restores the bot and hands it back to the free states.
 */
#include "game/ai/Leader.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/Indicator.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/Energy.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

// Height is ignored, so a node on a slope or step above the bot can still count as reached.
float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float Draw(float lo, float hi) { return Random::Range(lo, hi); }

// The HUD's match clock; a scene without one counts as plenty of time left.
float ClockLeft() {
  SceneTables* tables = SceneTables::current;
  const GameTimer* clock = tables ? tables->screen.matchClock() : nullptr;
  return clock ? clock->timeCount : 1e9f;
}

// Without scene tables this is 0, so the tests for "more than one left" and "exactly one left"
// both fail.
int BotsLeft() { return SceneTables::current ? SceneTables::current->amountAILeft : 0; }

// Animator columns of the poses, in this order; -1 leaves the value as it is.
enum Column { kIdle, kDead, kAttack, kUlti, kWin, kColumns };
// Must stay in the order of Column, because SetPose uses one index for both the parameter and its
// bit.
constexpr Ani_Parameter kColumnParam[kColumns] = {Ani_Parameter::IsIdle, Ani_Parameter::IsDead, Ani_Parameter::IsAttack,
                                                  Ani_Parameter::IsUlti, Ani_Parameter::IsWin};
using PoseBits = int8_t[kColumns];
// IsUlti is left alone here; kPoseAttack clears it, so an ordinary strike after a strong one does
// not play the strong pose.
constexpr PoseBits kPoseIdle = {1, 0, 0, -1, 0};
constexpr PoseBits kPoseRun = {0, 0, 0, -1, 0};
constexpr PoseBits kPoseAttack = {-1, 0, 1, 0, 0};
constexpr PoseBits kPoseUlti = {-1, 0, 1, 1, 0};
// Raises only IsDead. The other poses all clear it, so the first pose applied after a rebirth gets
// the bot up again.
constexpr PoseBits kPoseDead = {-1, 1, -1, -1, -1};
constexpr PoseBits kPoseWin = {1, 0, 0, -1, 1};

bool IsRunState(Ani_State s) {
  return s == Ani_State::Run || s == Ani_State::Free_Run || s == Ani_State::Attack_RunToEnemy ||
         s == Ani_State::Attack_RunToDodge;
}

}  // namespace

void Leader::OnEnable() {
  // A bot's skin may change between activations (a reborn Survival bot).
  range_CharSkin = MatchRules::SkinBonus(idCharSkin, Property_CharSkin::Range);
}

void Leader::Start() {
  // Differs from `ani_Apply` on purpose: the first ReloadAnimation then sees a change and runs the
  // idle entry action.
  ani = Ani_State::OutGame_Idle;
  ani_Apply = Ani_State::None;
  TakeRoamingLoop();
}

bool Leader::TakeRoamingLoop() {
  idNodeMove = 0;
  AllNodes* nodes = AllNodes::Instance;
  if (nodes == nullptr) return false;
  listIDNodeMove = nodes->getIDNodeMoveAI(idChar);
  return TargetLoopNode();
}

// --- small helpers ---

const Data_AI& Leader::Behaviour() const {
  // Static because a reference is returned: the fallback record has to outlive the call.
  static const Data_AI none;
  const GameManager* gm = GameManager::instance;
  const Data_AI* record = gm ? MatchRules::At(gm->listDataAI, idAI) : nullptr;
  return record ? *record : none;
}

void Leader::OnLifeLost() {
  if (zombieType == ZombieType::Zombie_Hat && Hp == 1 && obj_Hat) obj_Hat->SetActive(false);
  const GameManager* gm = GameManager::instance;
  if (zombieType == ZombieType::Boss && Hp > 0 && HpMax > 0 && gm) {
    // Only the level part shrinks with life. With hugeLevelUp 0.1 and level 4 it adds 0.4 at full
    // life and 0.2 at half. Both life values are cast first, since an integer division would give
    // 0 for anything below full life.
    Huge = gm->hugeBase + 0.05f +
           gm->hugeLevelUp * static_cast<float>(level) * (static_cast<float>(Hp) / static_cast<float>(HpMax));
    transform().SetLocalScale(Vector3(Huge));
  }
}

// Doubles as the "weapon in hand" flag of the attack states: ThrowWeapon hides the weapon and its
// routine shows it again 0.4 seconds later.
bool Leader::WeaponShowing() const {
  return characterModel && characterModel->weapon && characterModel->weapon->gameObject().activeSelf();
}

bool Leader::TargetLoopNode() {
  AllNodes* nodes = AllNodes::Instance;
  if (listIDNodeMove.empty() || nodes == nullptr) return false;
  // The list may be shorter than when the index was last set, so the index is pulled back into
  // range before use.
  idNodeMove = std::clamp(idNodeMove, 0, static_cast<int>(listIDNodeMove.size()) - 1);
  const int id = listIDNodeMove[static_cast<size_t>(idNodeMove)];
  const Ref<Transform>* node = MatchRules::At(nodes->nodes_MoveAI, id);
  if (node == nullptr || !*node) return false;
  // A copy of the position, taken now. On the failing paths above, the previous target stays in
  // force.
  pos_TargetMove = (*node)->position();
  return true;
}

void Leader::NextLoopNode() {
  // Also guards the remainder below against a division by zero.
  if (listIDNodeMove.empty()) return;
  idNodeMove = (idNodeMove + 1) % static_cast<int>(listIDNodeMove.size());
  TargetLoopNode();
}

void Leader::SetPose(const int8_t (&bits)[5]) {
  Animator* anim = characterModel ? characterModel->TempAnimator.get() : nullptr;
  if (anim == nullptr) return;
  for (int i = 0; i < kColumns; ++i) {
    if (bits[i] < 0) continue;
    const auto found = dic_AniParams.find(kColumnParam[i]);
    // The map is filled by CharacterBase::Awake; a subclass that skips it still gets the right
    // parameter, hashed from its name on each call.
    const int id = found != dic_AniParams.end() ? found->second : Animator::StringToHash(EnumName(kColumnParam[i]));
    anim->SetBool(id, bits[i] == 1);
  }
}

void Leader::StandStill() {
  // Switches off the whole agent, not just its destination; RunPose is what switches it on again.
  if (thisAgent) thisAgent->SetEnabled(false);
}

void Leader::RunPose() {
  SetPose(kPoseRun);
  // The strike turned only the figure; hand its heading to the root, which
  // the agent turns along the path, so the figure faces where it runs.
  if (tran_Rotate) {
    // Read the world heading before the root turns, then clear the local turn. With the root at 30
    // degrees and the figure turned 60 more, the root takes 90 and the figure 0, so the visible
    // heading stays 90. Another order would make the figure jump.
    const float yaw = tran_Rotate->eulerAngles().y;
    transform().SetRotation(Quat::Euler(Vector3(0.0f, yaw, 0.0f)));
    tran_Rotate->SetLocalRotation(Quaternion(1, 0, 0, 0));
  }
  if (thisAgent) thisAgent->SetEnabled(true);
  SetRunSpeed();
  // Covers a bot whose Start found no loop, for instance because the nodes did not exist yet.
  if (listIDNodeMove.empty()) TakeRoamingLoop();
  // Wider than the 3 units used while running, so a fresh run does not start towards a node that
  // is almost reached.
  if (FlatDistance(transform().position(), pos_TargetMove) < 6.0f) NextLoopNode();
  if (thisAgent) thisAgent->SetDestination(pos_TargetMove);
  // A new run drops the pending strike early, without waiting for the weapon routine to clear it;
  // IsReady still needs the weapon to show.
  isAutoAttack = false;
}

void Leader::StrikeSetUp(float windUp) {
  if (charMinDistance && tran_Rotate) {
    tran_Rotate->LookAt(charMinDistance->transform().position());
    // LookAt also tilts the figure towards a target of another height, so only the yaw is kept.
    tran_Rotate->SetLocalEulerAngles(Vector3(0.0f, tran_Rotate->localEulerAngles().y, 0.0f));
  }
  // StrikeStep does nothing until this has run out, which places the throw at the right moment of
  // the swing.
  timeDelay_LaunchAttack = windUp;
}

// --- reach, readiness, speed ---

float Leader::ThrowDistance() const {
  const GameManager* gm = GameManager::instance;
  const WeaponData* weapon = gm ? MatchRules::At(gm->listWeapon, idGun) : nullptr;
  if (weapon == nullptr) return 0.0f;
  const float L = weapon->damagePrefab.lifeTime;
  const float v = weapon->damagePrefab.speed;
  // Life time times speed, scaled by skin and size. For life 2, speed 20, a skin bonus of 0.1 and
  // a size factor of 1: 2 * 1.1 * 20 / 10 = 4.4. Without a weapon record the distance is 0 and
  // IsReady can never hold.
  return L * (1.0f + range_CharSkin) * v * MatchRules::ThrowSpeedFactor(Huge) / 10.0f;
}

float Leader::AttackReach() const { return (energy > 0 ? 1.5f : 1.0f) * ThrowDistance(); }

bool Leader::IsReady() const {
  // A distance of 0 or less counts as no target, and a target exactly at the reach is still too
  // far.
  return charMinDistance && minDistance > 0.0f && minDistance < AttackReach() && WeaponShowing() && !isAutoAttack;
}

void Leader::SetRunSpeed() {
  const GameManager* gm = GameManager::instance;
  if (!thisAgent || gm == nullptr) return;
  const float skinSpeed = MatchRules::SkinBonus(idCharSkin, Property_CharSkin::Move_Speed);
  // Grows with size, so RunStep sets it again on each tick. With moveSpeed 3.4, Huge 1 and no skin
  // bonus it is 1 * 1.5 = 1.5.
  thisAgent->speed = gm->moveSpeed / 3.4f * (Huge + 0.5f) * (1.0f + skinSpeed);
  thisAgent->acceleration = followingAccel;
}

// --- the bot tick ---

void Leader::CountDownTimers(float dt) {
  // A timer stops at zero or slightly below it, never exactly at zero for sure, so the steps test
  // for "> 0" or "<= 0".
  if (timeDelay > 0.0f) timeDelay -= dt;
  if (timeDelay_LaunchAttack > 0.0f) timeDelay_LaunchAttack -= dt;
  if (timeDelay_AfterAttack > 0.0f) timeDelay_AfterAttack -= dt;
}

bool Leader::IsInPlay() const {
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr) return false;
  const int mode = GameManager::Mode();
  if (mode == MatchRules::kRaroza && gm->isGameRunning) return true;
  if (gm->isGameEnded && ani == Ani_State::Dead_Dead) return true;
  // Killed in the last tick of a Raroza VI match, before its death began: it
  // still lies down and comes back instead of standing about with no life.
  if (gm->isGameEnded && mode == MatchRules::kRaroza && Hp <= 0) return true;
  // Once the user's Survival match has ended the bots fight on until one is left; that one then
  // goes to StepOutOfPlay and wins.
  return mode == MatchRules::kSurvival && (gm->isGameRunning || (gm->isGameEnded && BotsLeft() > 1));
}

void Leader::StepInPlay() {
  // Life is tested before anything else, so a killed bot drops its attack at once, whatever state
  // it was in.
  if (Hp <= 0) {
    HideLevelUpEffect();
    if (ani == Ani_State::Dead_Dead) {
      // EnterDeath set this delay and decided `isCanReborn`, so the body lies still for that time
      // before it returns or is switched off.
      if (timeDelay > 0.0f) return;
      if (isCanReborn) {
        Reborn();
      } else {
        gameObject().SetActive(false);
      }
      return;
    }
    charState = Char_State::Dead;
    // Only marks the death. ReloadAnimation sees the change and runs EnterDeath, and the branch
    // above takes over from the next tick.
    ani = Ani_State::Dead_Dead;
    return;
  }
  if (charState != Char_State::Attack) {
    FreeChoice();
    return;
  }
  // The usual attack is a run or a short stand, then the delay, then a window of strikes, then a
  // dodge. The dodge falls to the default case, which returns to the free choice when its time is
  // up.
  switch (ani) {
    case Ani_State::Attack_IdleStartAutoAttack:
    case Ani_State::Attack_IdleWaitAttack:
    case Ani_State::Attack_Attack:
    case Ani_State::Attack_IdleAfterAttack:
    case Ani_State::Attack_Ulti: StrikeStep(); return;
    case Ani_State::Attack_RunToEnemy:
      if (timeDelay <= 0.0f) ani = Ani_State::Attack_IdleDelayAttack;
      return;
    case Ani_State::Attack_IdleDelayAttack:
      if (timeDelay <= 0.0f) ani = Ani_State::Attack_IdleStartAutoAttack;
      return;
    default:
      if (timeDelay <= 0.0f) FreeChoice();
      return;
  }
}

void Leader::StrikeStep() {
  if (timeDelay_LaunchAttack > 0.0f) return;  // the wind-up runs
  if (ani == Ani_State::Attack_Attack || ani == Ani_State::Attack_Ulti) {
    const bool strong = ani == Ani_State::Attack_Ulti;
    // This state is passed twice. With the weapon in hand it throws, which hides the weapon; on
    // later ticks the hidden weapon leads to the follow-through below.
    if (WeaponShowing()) {
      ThrowWeapon(strong, strong);
      // Must stay under the 0.4 seconds after which the weapon shows again, or this state would
      // find it in hand and throw a second time.
      timeDelay_AfterAttack = strong ? 0.36f : 0.26f;
      return;
    }
    if (timeDelay_AfterAttack > 0.0f) return;
    ani = Ani_State::Attack_IdleAfterAttack;
    // Applied here because the lines below may change `ani` again in the same tick, and the entry
    // action with its chance of a new node would be lost.
    ReloadAnimation();
  }
  // The window was drawn on entering Attack_IdleStartAutoAttack. Strikes do not redraw it, so one
  // window can hold several throws; when it is spent the bot dodges.
  if (timeDelay > 0.0f) {
    if (IsReady()) {
      ani = energy > 0 ? Ani_State::Attack_Ulti : Ani_State::Attack_Attack;
      ReloadAnimation();
      // Keeps IsReady false until the weapon routine ends or a run begins, so one strike is not
      // started twice.
      isAutoAttack = true;
      return;
    }
    ani = Ani_State::Attack_IdleWaitAttack;
  } else {
    ani = Ani_State::Attack_RunToDodge;
  }
}

void Leader::FreeChoice() {
  if (IsReady()) {
    charState = Char_State::Attack;
    // A standing bot stays on the spot for its delay; one in any other state runs on first.
    ani = ani == Ani_State::Free_Idle ? Ani_State::Attack_IdleDelayAttack : Ani_State::Attack_RunToEnemy;
    return;
  }
  charState = Char_State::Free;
  if (ani == Ani_State::Free_Run) {
    if (timeDelay <= 0.0f) ani = Ani_State::Free_Idle;
  } else if (ani == Ani_State::Free_Idle) {
    if (timeDelay <= 0.0f) ani = Ani_State::Free_Run;
  } else {
    // Catches every other state, such as the idle set by a rebirth or a finished dodge, and starts
    // the bot running.
    ani = Ani_State::Free_Run;
  }
}

void Leader::StepOutOfPlay() {
  const GameManager* gm = GameManager::instance;
  const bool ended = gm && gm->isGameEnded;
  if (GameManager::Mode() == MatchRules::kSurvival) {
    const bool alive = Hp > 0;
    // A bot already in Win keeps it here, so a celebration is not cut back to plain idle.
    if (ani != Ani_State::Win) ani = alive ? Ani_State::OutGame_Idle : Ani_State::OutGame_Dead;
    if (ended && BotsLeft() == 1) ani = alive ? Ani_State::Win : Ani_State::OutGame_Dead;
  } else {
    // `top` counts from 0, so only the leader of the standings celebrates.
    ani = ended && top == 0 ? Ani_State::Win : Ani_State::OutGame_Idle;
  }
  charState = Char_State::OutGame;
}

// --- entry actions and the running step ---

void Leader::ReloadAnimation() {
  if (ani == ani_Apply) {
    // The run states need work every tick, for speed, target and destination; the others are done
    // after their entry action.
    if (IsRunState(ani)) RunStep();
    return;
  }
  // Recorded before the entry action, so a second call in the same tick, as after StrikeStep, does
  // not repeat it or redraw its timer.
  ani_Apply = ani;
  const Data_AI& ai = Behaviour();
  switch (ani) {
    case Ani_State::Win:
      SetPose(kPoseWin);
      StandStill();
      break;
    case Ani_State::OutGame_Dead:
      SetPose(kPoseDead);
      StandStill();
      if (gameObject().activeInHierarchy()) Timer::Schedule(*this, 1.0f, [this] { gameObject().SetActive(false); });
      break;
    case Ani_State::OutGame_Idle:
    case Ani_State::Attack_IdleWaitAttack:
      SetPose(kPoseIdle);
      StandStill();
      break;
    case Ani_State::Free_Run:
      RunPose();
      timeDelay = Draw(ai.time_MoveEnemy_Run_Min, ai.time_MoveEnemy_Run_Max);
      break;
    case Ani_State::Free_Idle:
      SetPose(kPoseIdle);
      StandStill();
      timeDelay = Draw(ai.time_MoveEnemy_Idle_Min, ai.time_MoveEnemy_Idle_Max);
      break;
    case Ani_State::Attack_RunToEnemy:
      RunPose();
      timeDelay = Draw(ai.time_DelayAttack_Min, ai.time_DelayAttack_Max);
      break;
    case Ani_State::Attack_IdleStartAutoAttack:
      SetPose(kPoseIdle);
      StandStill();
      timeDelay = Draw(ai.time_Attack_Min, ai.time_Attack_Max);
      break;
    case Ani_State::Attack_IdleDelayAttack: {
      SetPose(kPoseIdle);
      StandStill();
      const int r = Random::Range(0, 100);
      // Range excludes its upper end, so a rate of 30 wins for 0 to 29, 30 times in 100. If
      // neither branch applies, `timeDelay` keeps its value: spent after Attack_RunToEnemy,
      // perhaps still running after Free_Idle.
      if (r < ai.rate_MoveToEnemy) {
        if (thisAgent) thisAgent->updateRotation = true;
        timeDelay = Draw(ai.time_MoveToEnemy_Min, ai.time_MoveToEnemy_Max);
        TargetLoopNode();
      } else if (ai.isMoveRangeAttack) {
        if (thisAgent) thisAgent->updateRotation = true;
        timeDelay = Draw(ai.time_MoveRangeAttack_Min, ai.time_MoveRangeAttack_Max);
      }
      break;
    }
    case Ani_State::Attack_Attack:
      SetPose(kPoseAttack);
      StandStill();
      StrikeSetUp(0.23f);
      break;
    case Ani_State::Attack_Ulti:
      SetPose(kPoseUlti);
      StandStill();
      StrikeSetUp(0.36f);
      break;
    case Ani_State::Attack_IdleAfterAttack:
      SetPose(kPoseIdle);
      StandStill();
      // The next run then heads for another node, so the bot does not always return to the one it
      // left.
      if (Random::Range(0, 100) < ai.rate_NewNode) NextLoopNode();
      break;
    case Ani_State::Attack_RunToDodge:
      RunPose();
      timeDelay = Draw(ai.time_MoveDodge_Min, ai.time_MoveDodge_Max);
      break;
    case Ani_State::Dead_Dead: EnterDeath(); break;
    default: Log::Error("Lỗi animationState Leader" + std::string(EnumName(ani))); break;
  }
}

void Leader::EnterDeath() {
  SetPose(kPoseDead);
  StandStill();
  SceneTables* tables = SceneTables::current;
  if (tables) PlayDeathSound(tables->list_audio_DieAI);
  if (indicator) indicator->OnDeath();
  if (myCollider) myCollider->SetEnabled(false);
  ChangeMaterial(true);
  GameManager* gm = GameManager::instance;
  const int mode = GameManager::Mode();
  isCanReborn = false;
  if (mode == MatchRules::kRaroza) {
    isCanReborn = true;
  } else if (mode == MatchRules::kSurvival && gm && gm->amountAIWait > 0) {
    isCanReborn = true;
    // The place is taken at death, not at rebirth, so bots lying dead together cannot claim the
    // same one. With 10 waiting, 9 remain and this bot becomes number 9, which later picks its
    // name and behaviour.
    gm->amountAIWait -= 1;
    idTopPlayer = gm->amountAIWait;
  }
  // Near the end of the match the body waits only one second, so that it can still come back in
  // time.
  timeDelay = ClockLeft() < 2.0f ? 1.0f : 2.0f;
}

void Leader::RunStep() {
  SetRunSpeed();
  SceneTables* tables = SceneTables::current;
  // A negative distance means no pickup is known.
  const bool near = minDistance_Energy >= 0.0f && minDistance_Energy < 1.2f * ThrowDistance();
  if (near && !isMoveToEnergy) {
    // Set even when the roll below fails, so the bot rolls once per approach and not on every
    // tick. A rate of 40 beats the draws 0 to 39.
    isMoveToEnergy = true;
    if (Behaviour().rate_MoveToItem > static_cast<float>(Random::Range(0, 100)) && tables) {
      if (const Ref<Energy>* pickup = MatchRules::At(tables->listEnergy, idMinDistance_Energy); pickup && *pickup) {
        pos_TargetMove = (*pickup)->transform().position();
      }
    }
  } else if (!near && isMoveToEnergy) {
    // The pickup is gone or out of range, so the bot returns to the loop node it was heading for.
    TargetLoopNode();
    isMoveToEnergy = false;
  }
  const float d = FlatDistance(transform().position(), pos_TargetMove);
  // A pickup has to be approached closely to be touched, while a loop node may be passed at a
  // distance.
  if (d < (isMoveToEnergy ? 1.2f : 3.0f)) {
    NextLoopNode();
    isMoveToEnergy = false;
  }
  if (thisAgent) thisAgent->SetDestination(pos_TargetMove);
}

// --- rebirth ---

void Leader::Reborn() {
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  // Nothing has changed yet, so the bot stays dead and StepInPlay tries again on the next tick.
  if (gm == nullptr || !DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;
  const int mode = GameManager::Mode();
  // The last record is never handed out: with 10 records the highest index is 8.
  const int lastAI = std::max(static_cast<int>(gm->listDataAI.size()) - 2, 0);

  if (AllNodes* nodes = AllNodes::Instance) {
    tran_Reborn = nodes->getNodeReborn(idChar);
    if (tran_Reborn) {
      transform().SetPosition(tran_Reborn->position());
      transform().SetRotation(tran_Reborn->rotation());
      if (tran_Rotate) tran_Rotate->SetLocalRotation(Quaternion(1, 0, 0, 0));
    }
  }

  if (mode == MatchRules::kRaroza) {
    const PlayerController* user = tables ? tables->playerInstance.get() : nullptr;
    const int place = user ? user->top : 0;
    // A better placed user meets stronger records: with rank 2, a user in first place (`top` 0)
    // gives 2 + 5 = 7, one at `top` 6 gives 2 + 3 = 5.
    const int step = place <= 2 ? 5 : place <= 5 ? 4 : 3;
    idAI = std::clamp(save.rank + step, 0, lastAI);
  } else if (mode == MatchRules::kSurvival) {
    RebornAsNewcomer();
  }
  // The record may have changed: a bot that must not attack keeps its hand
  // hidden, and one that may gets it back even if its old record hid it.
  if (characterModel && characterModel->weapon) characterModel->weapon->gameObject().SetActive(!Behaviour().isNoAttack);

  Hp = HpMax;
  // After RebornAsNewcomer, which may have drawn a new level.
  ScaleChar(level);
  RejoinMatch();
}

void Leader::RejoinMatch() {
  if (GameManager* gm = GameManager::instance) gm->OpenIndicator(idChar);
  if (myCollider) myCollider->SetEnabled(true);
  ChangeMaterial(false);
  isCanReborn = false;
  isRebornCount += 1;
  charState = Char_State::Free;
  // Differs from the applied Dead_Dead, so the next ReloadAnimation lifts the dead pose, and the
  // following step picks a free state.
  ani = Ani_State::OutGame_Idle;
}

void Leader::RebornAsNewcomer() {
  // Reborn has already checked the manager and the save; both are used here without a test.
  GameManager& gm = *GameManager::instance;
  SceneTables* tables = SceneTables::current;
  const GameSave& save = *DataLoader::gameSave;

  if (!gm.list_IDNameShuffed.empty() && !gm.listName.empty()) {
    const int n = static_cast<int>(gm.list_IDNameShuffed.size());
    // The double remainder keeps a negative number in range: with 5 names, 7 gives slot 2 and -1
    // gives slot 4.
    const int slot = gm.list_IDNameShuffed[static_cast<size_t>(((idTopPlayer % n) + n) % n)];
    if (const std::string* picked = MatchRules::At(gm.listName, slot)) namePlayer = *picked;
  }
  gameObject().name = "Leader_" + std::to_string(idTopPlayer) + "_" + namePlayer;

  if (!gm.listWeapon.empty()) {
    idGun = gm.GetidWeaponAI();
    const WeaponData& weapon = gm.listWeapon[static_cast<size_t>(idGun)];
    idSkin = Random::Range(0, static_cast<int>(weapon.listSkin.size()));
    if (characterModel)
      characterModel->SetWeaponModel(weapon.rightHandObject, nullptr, nullptr, color, idGun, idSkin, idChar);
  }

  const int R = save.rank;
  const int skins = static_cast<int>(gm.listCharSkin.size());
  // The chance of a skin is 50 in 100 at rank 0, 75 at rank 1 and certain from rank 2 on.
  if (Random::Range(0, 100) < R * 25 + 50) {
    const int c = Random::Range(0, skins);
    idCharSkin = c;
    if (c != 0) {
      const int d = Random::Range(0, 100);
      const Data_CharSkin* skin = MatchRules::At(gm.listCharSkin, c);
      if (skin && skin->idMaterial != -1 && skin->idMaterial != idMaterial) {
        // The drawn skin would force a colour other than the bot's own, so it is replaced. At rank
        // 2, draws below 40 take SetSkinOfColour and the other 60 in 100 a skin from the range
        // starting at 1.
        idCharSkin = d >= R * 20 ? Random::Range(1, gm.idMaxCharSkin_NoSet) : gm.SetSkinOfColour(idMaterial);
      }
    }
  } else {
    idCharSkin = 0;
  }
  if (characterModel) characterModel->SetSkinModel(idCharSkin, this);
  // The bonus belongs to the skin now worn; the bot is not activated again.
  range_CharSkin = MatchRules::SkinBonus(idCharSkin, Property_CharSkin::Range);

  energy = 0;

  const PlayerController* user = tables ? tables->playerInstance.get() : nullptr;
  const int U = user ? user->level : 0;
  const bool strongUser = (save.gameMode.size() > 0 && save.gameMode[0].top < 5) ||
                          (save.gameMode.size() > 1 && save.gameMode[1].bestCore > 3);
  const std::vector<int>& thresholds = gm.amountKill_NextLevel;
  const int maxLevel = std::max(static_cast<int>(thresholds.size()) - 1, 0);
  // The upper end is excluded: for a user at level 4 a strong user meets level 3 or 4, another
  // user only level 3.
  level = std::clamp(Random::Range(U - 1, U + (strongUser ? 1 : 0)), 0, maxLevel);
  if (!thresholds.empty()) {
    // Keeps the experience inside the drawn level, so ReloadLevel agrees with it. With thresholds
    // 2, 5, 9, level 2 draws 5 to 8.
    const int lo = level < 1 ? 1 : thresholds[static_cast<size_t>(level - 1)];
    kill_Exp = Random::Range(lo, thresholds[static_cast<size_t>(level)]);
  } else {
    kill_Exp = 0;
  }
  const int userGold = user ? user->point_gold : 0;
  const int userExp = user ? user->kill_Exp : 0;
  // Gold follows the user's gold per experience: 6 experience against a user with 30 gold and 10
  // experience gives 18. The floors of 1 prevent a division by zero and a result stuck at zero.
  point_gold = static_cast<int>(static_cast<double>(kill_Exp) * std::max(userGold, 1) / std::max(userExp, 1));

  const int lastAI = std::max(static_cast<int>(gm.listDataAI.size()) - 2, 0);
  const GameMode_Save* played = MatchRules::At(save.gameMode, save.idMode);
  const Data_Map* map = played ? MatchRules::At(gm.listMap, played->idMap) : nullptr;
  const int A = map ? map->amountAI : 0;
  const int s0 = map ? map->dataAIStart : 0;
  // Numbers fall as places are used up, so later newcomers get higher records. With 30 bots, 20
  // and above add 0, 10 to 19 add 1 and 0 to 9 add 2.
  const int grade = idTopPlayer < A / 3 ? 2 : idTopPlayer < 2 * A / 3 ? 1 : 0;
  idAI = std::clamp(s0 + grade, 0, lastAI);
}
