/*
 * Runs the user's own character through a match: steering, automatic throws, death and rebirth.
 * FixedUpdate reads the touch steering and sets ani; steering moves the character and cancels a
 * throw, while standing still with a target in reach starts AttackRoutine. LateUpdate then passes
 * a changed ani to the animator through a table of parameters. At zero Hp, Die starts
 * DeathRoutine, which after a pause calls Reborn, ends the match or shows the revive popup.
 * isReborning spans that whole stretch, so one death is handled once, and NewMatch must clear it
 * along with the other per-match counters.
 */
#include "game/characters/PlayerController.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TweenScale.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Platform.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/Indicator.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

// Picks the duration by platform; with no GameManager the device counts as not iOS. Does nothing
// without a platform or with vibration switched off.
void Vibrate(int iosMs, int otherMs) {
  Platform* platform = Platform::Current();
  if (!platform || !MatchRules::VibrateOn()) return;
  const bool ios = GameManager::instance && GameManager::instance->isIOS;
  platform->Vibrate(ios ? iosMs : otherMs);
}

// Null without a GameManager or a matching entry, so callers must check the result.
const WeaponData* Weapon(int idGun) {
  return GameManager::instance ? MatchRules::At(GameManager::instance->listWeapon, idGun) : nullptr;
}

const Data_CharSkin* CharSkin(int idCharSkin) {
  return GameManager::instance ? MatchRules::At(GameManager::instance->listCharSkin, idCharSkin) : nullptr;
}

// Parameter columns of the animation table, in its order.
constexpr std::array<Ani_Parameter, 6> kAniColumns{Ani_Parameter::IsIdle,   Ani_Parameter::IsDead,
                                                   Ani_Parameter::IsAttack, Ani_Parameter::IsUlti,
                                                   Ani_Parameter::IsWin,    Ani_Parameter::IsDance};
constexpr int8_t kKeep = -1;  // left as it is
// Values are matched to kAniColumns by position, so a change of column order must be made in both
// tables.
struct AniRow {
  Ani_State state;
  std::array<int8_t, 6> values;
};
// Going from Idle to Attack, for example, clears IsDead, IsUlti and IsWin, sets IsAttack, and
// leaves IsIdle and IsDance at their last values.
constexpr std::array<AniRow, 7> kAniTable{{
    {Ani_State::Idle, {1, 0, 0, kKeep, 0, 0}},
    {Ani_State::Run, {0, 0, 0, kKeep, 0, kKeep}},
    {Ani_State::Attack, {kKeep, 0, 1, 0, 0, kKeep}},
    {Ani_State::Ulti, {kKeep, 0, 1, 1, 0, kKeep}},
    {Ani_State::Dance, {1, 0, 0, kKeep, 0, 1}},
    {Ani_State::Dead, {kKeep, 1, kKeep, kKeep, kKeep, kKeep}},
    {Ani_State::Win, {kKeep, 0, kKeep, kKeep, 1, kKeep}},
}};

}  // namespace

// Only the pivot's local yaw counts, turned half round and not wrapped: a yaw of 270 gives 450.
// Without a pivot the result is 180.
Vector3 PlayerController::idRotation() const {
  const float yaw = tran_Rotate ? tran_Rotate->localEulerAngles().y : 0.0f;
  return Vector3(0.0f, yaw + 180.0f, 0.0f);
}

void PlayerController::Awake() {
  CharacterBase::Awake();
  isCanMove = false;
  playerController = this;
  if (!controller) controller = GetComponent<CharacterController>();
}

// The enum value indexes both the property list and the saved upgrade levels; the saved level then
// picks the value. Missing data gives 0, which callers add as no bonus.
float PlayerController::UpgradeValue(Property p) {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return 0.0f;
  const auto index = static_cast<size_t>(p);
  const Data_Property* property = MatchRules::At(gm->listProperty, static_cast<int>(index));
  if (!property || index >= DataLoader::gameSave->updateProperty.size()) return 0.0f;
  const float* value = MatchRules::At(property->valueUpgrade, DataLoader::gameSave->updateProperty[index]);
  return value ? *value : 0.0f;
}

// Stops a death routine still waiting, so it cannot revive the user or open the popup in the new
// match. A leftover isReborning would make Die return early.
void PlayerController::NewMatch() {
  if (deathRoutine_) StopCoroutine(deathRoutine_);
  deathRoutine_ = {};
  isReborning = false;
  isReborn_VideoAds = false;
  isReborn_Ability = false;
  isRebornCount = 0;
  amountOpen_Shield = 0;
  topPlayerSurrvival = 99;
}

// Needs the GameManager and the save to exist already; without them only the match counters and
// idChar are set.
void PlayerController::Start() {
  NewMatch();
  idChar = 0;
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) {
    Log::Warning("PlayerController: no match controller or save yet; the character keeps its defaults");
    return;
  }
  const GameSave& save = *DataLoader::gameSave;
  idMaterial = save.idMaterial;
  if (const Color* c = MatchRules::At(gm->listColors, idMaterial)) color = *c;
  namePlayer = save.user_name;
  rank = save.rank;
  idGun = save.idWeapon;
  idSkin = save.idSkin;
  idCharSkin = save.idCharSkin;
  // Comes after the colour lookup, so color stays that of the saved material even when the skin
  // replaces idMaterial. A negative skin material keeps the saved one.
  if (const Data_CharSkin* skin = CharSkin(idCharSkin); skin && skin->idMaterial >= 0) idMaterial = skin->idMaterial;
  range_CharSkin = MatchRules::SkinBonus(idCharSkin, Property_CharSkin::Range);
  if (characterModel) {
    const WeaponData* weapon = Weapon(idGun);
    characterModel->SetWeaponModel(weapon ? weapon->rightHandObject : std::string(), nullptr, nullptr, color, idGun,
                                   save.idSkin, 0);
    characterModel->SetSkinModel(save.idCharSkin, this);
  }
  upgradeRangUI = GameManager::Mode() == MatchRules::kDudireDide ? UpgradeValue(Property::AttackRange) : 0.0f;
  ChangeMaterial(false, -99);
}

bool PlayerController::IsInReach(float distance) const {
  const WeaponData* weapon = Weapon(idGun);
  if (!weapon) return false;
  const float k = energy > 0 ? 1.5f : 1.0f;
  const float L = weapon->damagePrefab.lifeTime;
  const float v = weapon->damagePrefab.speed;
  const float reach = k * L * (1.0f + upgradeRangUI + range_CharSkin) * v * MatchRules::ThrowSpeedFactor(Huge) / 10.0f;
  return distance < reach;
}

bool PlayerController::WeaponInHand() const {
  return characterModel && characterModel->weapon && characterModel->weapon->gameObject().activeSelf();
}

bool PlayerController::PausePopupShowing() const {
  SceneTables* tables = SceneTables::current;
  return tables && tables->screen.isPausePopupShowing();
}

// Without a controller the position is shifted directly.
void PlayerController::Move(const Vector3& delta) {
  if (controller) {
    controller->Move(delta);
  } else {
    transform().SetPosition(transform().position() + delta);
  }
}

// Clearing the flag matters as much as stopping the routine: a stopped AttackRoutine never gets to
// its own reset, and FixedUpdate starts no throw while the flag is set.
void PlayerController::StopAttack() {
  if (AttackCoroutine) StopCoroutine(AttackCoroutine);
  AttackCoroutine = {};
  SetPlayingAttackAnim(false);
}

// LookAt may tilt the pivot towards a target at another height, so only the yaw is kept. The
// caller must have checked both tran_Rotate and charMinDistance.
void PlayerController::FaceTarget() {
  tran_Rotate->LookAt(charMinDistance->transform().position());
  tran_Rotate->SetLocalEulerAngles(Vector3(0.0f, tran_Rotate->localEulerAngles().y, 0.0f));
}

// Switches the listed markers off before lighting one, so a previous target does not stay marked.
// The loop leaves entry 0 alone.
void PlayerController::ShowTargetMarker() {
  SceneTables* tables = SceneTables::current;
  if (tables) {
    for (size_t i = 1; i < tables->listAllChar.size(); ++i) {
      CharacterBase* c = tables->listAllChar[i].get();
      if (c && c->targetAttack) c->targetAttack->SetActive(false);
    }
  }
  if (charMinDistance && charMinDistance->targetAttack && IsInReach(minDistance)) {
    charMinDistance->targetAttack->SetActive(true);
  }
}

void PlayerController::FixedUpdate() {
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  const float dt = Time::deltaTime();

  // The tutorial's opening run: straight ahead, nothing else.
  if (tables && tables->screen.currentForm() == FormUI::FormTutorial && DataLoader::gameSave &&
      DataLoader::gameSave->isTutCompleted) {
    if (!tran_Rotate) return;
    moveDirection = tran_Rotate->forward() * speed;
    Move(moveDirection * dt);
    tran_Rotate->SetLocalRotation(Quaternion(1, 0, 0, 0));
    return;
  }
  if (!gm) return;
  if (gm->isGameEnded) {
    // A Win pose is kept; otherwise Hp alone decides between Dead and Idle.
    if (ani != Ani_State::Win) ani = Hp <= 0 ? Ani_State::Dead : Ani_State::Idle;
    return;
  }
  if (isStopUpdate || !gm->isGameRunning) return;
  if (Hp <= 0) {
    Die();
    return;
  }

  const bool steering = TouchRotateSingle::IsHolding() && isCanMove && !PausePopupShowing();
  if (!steering) {
    // Only Run falls back to Idle, so an attack in progress keeps its animation.
    if (ani == Ani_State::Run) ani = Ani_State::Idle;
    if (WeaponInHand() && !isPlayingAttackAnim() && charMinDistance && tran_Rotate && IsInReach(minDistance)) {
      FaceTarget();
      AttackCoroutine = StartCoroutine(AttackRoutine(0));
    }
  } else {
    // Steering before the release cancels the throw; steering after it drops the rest of the
    // pause, so the next stop can attack as soon as a weapon is in hand.
    StopAttack();
    ani = Ani_State::Run;
    if (tran_Rotate) {
      moveDirection = tran_Rotate->forward() * speed;
      Move(moveDirection * dt);
      // Turns now, so the new heading moves the character from the next tick.
      const Vector3 steer = TouchRotateSingle::eulerRotation;
      // A zero vector gives no direction to look along, so the old heading stays.
      if (steer != Vector3(0.0f)) tran_Rotate->SetLocalRotation(Quat::LookRotation(steer));
    }
  }

  ShowTargetMarker();

  const Vector3 p = transform().position();
  // Movement may leave the root off the ground plane; the height is put back to 0 every tick that
  // gets this far.
  if (p.y != 0.0f) transform().SetPosition(Vector3(p.x, 0.0f, p.z));
}

void PlayerController::Die() {
  isCanMove = false;
  ani = Ani_State::Dead;
  StopAttack();
  HideLevelUpEffect();
  // FixedUpdate calls Die on every tick with Hp at 0 or below. DeathRoutine sets isReborning, so
  // the steps below run once per death.
  if (isReborning) return;
  if (myCollider) myCollider->SetEnabled(false);
  ChangeMaterial(true, -99);
  if (SceneTables* tables = SceneTables::current) PlayDeathSound(tables->list_audio_Die);
  if (indicator) indicator->OnDeath();
  deathRoutine_ = StartCoroutine(DeathRoutine());
}

void PlayerController::LateUpdate() { ReloadAnimation(); }

void PlayerController::ReloadAnimation() {
  if (ani == ani_Apply) return;
  // Recorded before the lookup, so a state without a row logs its error once per change instead of
  // every frame.
  ani_Apply = ani;
  const AniRow* row = nullptr;
  for (const AniRow& r : kAniTable) {
    if (r.state == ani) row = &r;
  }
  if (!row) {
    Log::Error("Lỗi animationState Player" + std::string(EnumName(ani)));
    return;
  }
  Animator* anim = characterModel ? characterModel->TempAnimator.get() : nullptr;
  if (!anim) return;
  for (size_t i = 0; i < kAniColumns.size(); ++i) {
    if (row->values[i] == kKeep) continue;
    const auto found = dic_AniParams.find(kAniColumns[i]);
    // Without a cached id the enum's name is hashed, so it must equal the animator's parameter
    // name.
    const int id = found != dic_AniParams.end() ? found->second : Animator::StringToHash(EnumName(kAniColumns[i]));
    anim->SetBool(id, row->values[i] == 1);
  }
}

Routine PlayerController::AttackRoutine(int) {
  SetPlayingAttackAnim(true);
  const bool strong = energy > 0;
  ani = strong ? Ani_State::Ulti : Ani_State::Attack;
  co_await WaitForSeconds(strong ? 0.36 : 0.23);

  // Alive or not, the hand empties; only the living throw.
  const bool alive = Hp > 0;
  ThrowWeapon(ani == Ani_State::Ulti, strong);
  if (alive && strong && twn_Scale_RangeAttack_Fake) {
    twn_Scale_RangeAttack_Fake->delay = 0.35f;
    twn_Scale_RangeAttack_Fake->PlayReverse();
  }
  co_await WaitForSeconds(strong ? 0.36 : 0.26);

  ani = Ani_State::Idle;
  co_await WaitForSeconds(GameManager::Mode() == MatchRules::kDudireDide ? 0.3 : 1.0);

  SetPlayingAttackAnim(false);
  AttackCoroutine = {};
}

// Bonuses add up before multiplying, and the 0.2 is flat. With moveSpeed 4, Huge 0.5 and a skin
// bonus of 0.1, speed is 4 * 1 * 1.1 + 0.2 = 4.6; MoveFaster makes it 5.6. The result is stored,
// so call this again after any input changes.
void PlayerController::ReloadSpeed() {
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  const float S = MatchRules::SkinBonus(idCharSkin, Property_CharSkin::Move_Speed);
  const float U = GameManager::Mode() == MatchRules::kDudireDide ? UpgradeValue(Property::MoveSpeed) : 0.0f;
  const float A = gm->ability_Cur == Ability::MoveFaster ? 1.25f : 1.0f;
  speed = gm->moveSpeed * (Huge + 0.5f) * (S + U + A) + 0.2f;
}

// Call after Huge has changed, passing the old value. Growing from 1 to 2 halves the starting
// local scale, which cancels the doubled body.
void PlayerController::ReloadRangeUI(float huge_old) {
  if (!twn_Scale_RangeAttack) return;
  upgradeRangUI = GameManager::Mode() == MatchRules::kDudireDide ? UpgradeValue(Property::AttackRange) : 0.0f;
  const WeaponData* weapon = Weapon(idGun);
  const float rangeUI = weapon ? weapon->rangeAttackUI : 0.0f;
  TweenScale& tween = *twn_Scale_RangeAttack;
  // Start where the circle looks now, so its world size does not jump with the body.
  const float keep = Huge != 0.0f ? huge_old / Huge : 1.0f;
  tween.from = tween.transform().localScale() * keep;
  // The divisor is 1 at Huge 0.5 and 1.17 at Huge 1, so without bonuses a rangeAttackUI of 4 aims
  // at 4 and about 3.42.
  tween.to = Vector3(1.0f) * rangeUI / (1.0f + 0.17f * (2.0f * Huge - 1.0f)) * (1.0f + upgradeRangUI + range_CharSkin);
  // From its start: a finished tween played forward again would only jump to the end.
  tween.SetFactor(0.0f);
  tween.PlayForward();
}

Routine PlayerController::DeathRoutine() {
  isReborning = true;
  Vibrate(6, 25);
  const int mode = GameManager::Mode();
  double wait = 1.5;
  if (mode == MatchRules::kRaroza) {
    SceneTables* tables = SceneTables::current;
    const GameTimer* clock = tables ? tables->screen.matchClock() : nullptr;
    // Near the end of the clock the user comes back before the match closes.
    wait = clock && clock->timeCount < 2.0f ? 1.0 : 2.0;
  }
  co_await WaitForSeconds(wait);
  deathRoutine_ = {};

  GameManager* gm = GameManager::instance;
  if (!gm) co_return;
  // Taken before the ended check, so the count of remaining opponents is stored even if the match
  // closed during the wait.
  if (mode == MatchRules::kSurvival) topPlayerSurrvival = gm->amountAIWait + gm->amountAIAlive;
  // A match that closed meanwhile stays closed: no rebirth and no offer over
  // its end screen.
  if (gm->isGameEnded) co_return;
  if (mode == MatchRules::kRaroza) {
    Reborn(1);
    co_return;
  }
  if (mode != MatchRules::kSurvival && isRebornCount <= 0 && gm->ability_Cur == Ability::Revive && !isReborn_Ability) {
    isReborn_Ability = true;
    Reborn(0);  // free, and not counted against the offer's gold revive
    co_return;
  }
  // While the popup is open isReborning stays true, which keeps Die from starting another routine.
  if (isReborn_VideoAds) {
    gm->StopGameByPlayerDead();
  } else if (SceneTables* tables = SceneTables::current) {
    tables->screen.showPopup_Revive();
  }
}

// Puts the user back in play at full Hp; pointRevive is what this rebirth adds to isRebornCount.
void PlayerController::Reborn(int pointRevive) {
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  AllNodes* nodes = AllNodes::Instance;
  const bool dudire = GameManager::Mode() == MatchRules::kDudireDide;

  if (twn_Scale_RangeAttack_Fake) twn_Scale_RangeAttack_Fake->gameObject().SetActive(true);

  Transform* spot = nullptr;
  if (nodes) spot = dudire ? nodes->getNodeReborn_ZombieCity(idChar) : nodes->getNodeReborn(idChar);

  if (dudire) {
    bool crowded = false;  // the rebirth flag of the start nodes
    if (gm && DataLoader::gameSave && gm->MAX_DAY > 0) {
      // The level splits into a list entry and a day: with MAX_DAY 5, level 12 is entry 2, day 2.
      // The check above rules out dividing by zero.
      const int zombieLevel = DataLoader::gameSave->zombie_level;
      if (const Data_ListLevel* city = MatchRules::At(gm->listDataLevel, zombieLevel / gm->MAX_DAY)) {
        if (const Data_Level* day = MatchRules::At(city->listLevel, zombieLevel % gm->MAX_DAY)) {
          // With maxEnemyExist 20, 8 zombies alive or waiting set the flag, since 10 > 8; 12 do
          // not.
          crowded = day->maxEnemyExist * 0.5f > static_cast<float>(gm->amountAIAlive + gm->amountAIWait);
        }
      }
    }
    std::vector<Transform*> starts;
    if (nodes) starts = nodes->getNode_StartGame(crowded);
    if (!starts.empty() && starts[0]) spot = starts[0];
    amountOpen_Shield = 0;
    if (tables) tables->screen.reloadShield();
    // The living zombies go to the following start nodes, away from the user.
    size_t next = 1;
    // The user has node 0, so with 4 nodes and 5 living zombies three are moved and two stay put.
    if (tables) {
      for (size_t i = 1; i < tables->listAllChar.size(); ++i) {
        CharacterBase* c = tables->listAllChar[i].get();
        if (!c || !c->IsZombie() || c->Hp <= 0) continue;
        if (next >= starts.size()) {
          Log::Warning("PlayerController: too few start nodes to move every zombie away on rebirth");
          break;
        }
        if (Transform* to = starts[next++]) {
          c->transform().SetPosition(to->position());
          c->transform().SetRotation(to->rotation());
        }
      }
    }
  } else {
    ScaleChar(level);
  }

  if (spot) {
    transform().SetPosition(spot->position());
    // The node's turn goes on the facing pivot: the camera rig hangs off the
    // root, and turning the root would swing the view round with it.
    if (tran_Rotate) {
      tran_Rotate->SetRotation(spot->rotation());
    } else {
      transform().SetRotation(spot->rotation());
    }
  }
  isReborning = false;
  // Hp must be above 0 once isReborning is cleared, or the next tick would count as a new death.
  Hp = HpMax;
  if (gm) gm->OpenIndicator(idChar);
  if (myCollider) myCollider->SetEnabled(true);
  ChangeMaterial(false, -99);
  isCanMove = true;
  ani = Ani_State::Idle;
  isRebornCount += pointRevive;
}

// Holds the character in a living idle pose until EndShot. The animation is applied at once
// instead of waiting for LateUpdate. The current ani is overwritten, so the caller must save it
// first.
void PlayerController::StartShot() {
  isStopUpdate = true;
  ani = Ani_State::Idle;
  ReloadAnimation();
  ChangeMaterial(false, -99);
}

// aniOld is the state from before StartShot; Dead also brings back the dead material.
void PlayerController::EndShot(Ani_State aniOld) {
  ani = aniOld;
  ReloadAnimation();
  ChangeMaterial(aniOld == Ani_State::Dead, -99);
  isStopUpdate = false;
}
