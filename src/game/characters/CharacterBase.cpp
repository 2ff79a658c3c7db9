/*
 * Holds what users, bots and zombies share in a match: taking hits, earning kills and levels,
 * size, colours and throwing. A hit goes through ReceiveDamage, which filters it, takes life and
 * credits a kill to the attacker through IncreaseKill; that adds gold and experience, asks
 * ReloadLevel for the new level and applies the reward. Death is not carried out here: life at or
 * below zero is the signal the stepping code reacts to. Throwing hides the hand weapon and starts
 * a routine that gives it back, and attack code relies on that timing.
 */
#include "game/characters/CharacterBase.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Timer.h"
#include "engine/platform/Platform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextureLibrary.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/Indicator.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/characters/WeaponLaunch.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {
// IncreaseKill rejects ability numbers above this one, so it has to name the last ability of the
// enum.
constexpr int kHighestAbility = static_cast<int>(Ability::GoldMiner);

// The user's character of this scene: the tables' user, else entry 0.
CharacterBase* UserCharacter() {
  SceneTables* tables = SceneTables::current;
  if (tables == nullptr) return nullptr;
  if (CharacterBase* user = tables->playerInstance.get()) return user;
  if (!tables->listAllChar.empty()) return tables->listAllChar.front().get();
  return nullptr;
}

// An upgrade's value at the saved level; `fallback` when the catalogue or the
// save has nothing to say (a broken catalogue must not crash a hit).
float UpgradeValue(Property property, float fallback) {
  const GameManager* gm = GameManager::instance;
  const auto index = static_cast<size_t>(property);
  if (gm == nullptr || index >= gm->listProperty.size() || !DataLoader::gameSave) return fallback;
  const std::vector<float>& values = gm->listProperty[index].valueUpgrade;
  if (values.empty()) return fallback;
  const int saved = DataLoader::gameSave->updateProperty[index];
  // A saved level past the end gives the last value: with 3 values, a saved 5 reads index 2.
  const int level = std::clamp(saved, 0, static_cast<int>(values.size()) - 1);
  return values[static_cast<size_t>(level)];
}

void Vibrate(int milliseconds) {
  if (Platform* platform = Platform::Current()) platform->Vibrate(milliseconds);
}

Color Dim(const Color& c, bool isDead) { return isDead ? c * 0.5f : c; }

// Every own material of `renderer` in slot order (made on first use).
void TintMaterials(MeshRenderer& renderer, const std::vector<Color>& colors, bool isDead) {
  const std::vector<MaterialPtr>& materials = renderer.materials();
  // Stops at the shorter list; materials without a colour entry keep what they have.
  const size_t n = std::min(materials.size(), colors.size());
  for (size_t j = 0; j < n; ++j) {
    if (materials[j]) materials[j]->SetColor(Dim(colors[j], isDead));
  }
}
}  // namespace

void CharacterBase::Awake() {
  for (Ani_Parameter p : {Ani_Parameter::IsIdle, Ani_Parameter::IsDead, Ani_Parameter::IsAttack, Ani_Parameter::IsUlti,
                          Ani_Parameter::IsWin, Ani_Parameter::IsDance}) {
    dic_AniParams[p] = Animator::StringToHash(EnumName(p));
  }
}

void CharacterBase::ReceiveDamage(CharacterBase* attacker, int damage) {
  // Hits on a dead character end here, so a kill is credited only once.
  if (Hp <= 0 || isInvincible) return;
  GameManager* gm = GameManager::instance;
  if (gm == nullptr) return;
  const int mode = GameManager::Mode();
  // In Survival the bots left fight on after the user's match is over.
  if (!gm->isGameRunning && mode != MatchRules::kSurvival) return;
  if (mode == MatchRules::kSurvival && SceneTables::current != nullptr) {
    const CharacterBase* user = UserCharacter();
    const bool userAlive = user != nullptr && user->Hp > 0;
    const int botsLeft = SceneTables::current->amountAILeft;
    // The match is decided: either the user stands alone or a single bot is left, and that
    // survivor can no longer be hurt.
    if ((userAlive && botsLeft == 0) || (!userAlive && botsLeft == 1)) return;
  }

  if (mode == MatchRules::kDudireDide && playerController) {
    PlayerController& self = *playerController;
    const float charges = UpgradeValue(Property::ShieldTime, 0.0f);
    // `amountOpen_Shield` counts the charges already used. With an upgrade value of 2, the first
    // two hits are absorbed and the third costs life.
    if (charges - static_cast<float>(self.amountOpen_Shield) > 0.0f) {
      self.amountOpen_Shield += 1;
      if (self.obj_Shield) self.obj_Shield->SetActive(true);
      if (SceneTables* tables = SceneTables::current) tables->screen.reloadShield();
      // The second without damage also keeps one lasting contact from using up several charges.
      isInvincible = true;
      Timer::Schedule(*this, 1.0f, [this] {
        // Tested again because a second has passed since the hit.
        if (playerController && playerController->obj_Shield) playerController->obj_Shield->SetActive(false);
        isInvincible = false;
      });
      return;
    }
  }

  // Life is not held at zero and may turn negative, so death is tested as "<= 0" throughout.
  // OnLifeLost comes after the subtraction because it reads the life that remains.
  Hp -= damage;
  OnLifeLost();

  if (attacker == nullptr || Hp > 0) return;
  // Recorded before the mode is checked, so the killer is known even where the kill earns nothing.
  idCharKillBy = attacker->idChar;
  const bool byUser = attacker->IsUser();
  // Only the user's kills count in Dudire Dide.
  if (mode == MatchRules::kDudireDide && !byUser) return;
  attacker->IncreaseKill(mode == MatchRules::kDudireDide && byUser ? Ability::BulletPlus : Ability::StartBigger, this);
}

void CharacterBase::IncreaseKill(Ability ability_Type, CharacterBase* charKilled, bool /*reloadLevel*/) {
  GameManager* gm = GameManager::instance;
  if (gm == nullptr) return;
  const int mode = GameManager::Mode();
  const int m = gm->ability_Cur == Ability::GoldMiner ? 2 : 1;
  const bool isUser = IsUser();

  if (charKilled != nullptr) {
    // Beating a stronger victim pays the difference in levels: a level 2 killer and a level 5
    // victim give 3, the reverse gives 0.
    int b = mode == MatchRules::kDudireDide ? 0 : std::max(charKilled->level - level, 0);
    // Catch-up: bots close in on a leading user, a leading user gains no bonus.
    const auto& standings = gm->sortedDataForUI;
    if (mode == MatchRules::kRaroza && standings.size() >= 2) {
      if (!isUser) {
        const CharacterBase* user = UserCharacter();
        const int userTop = user != nullptr ? user->top : -1;
        if (userTop > 0) {
          // A user in places 1 to 4, counted from 0, leaves the bots their normal bonus; from 5 on
          // they lose it.
          if (userTop >= 5) b = 0;
        } else if (userTop == 0) {
          const int first = standings[0] ? standings[0]->level : 0;
          const int second = standings[1] ? standings[1]->level : 0;
          // With the leader at level 6 and the second at 3, each bot kill earns 3 + 1 = 4 extra.
          b += std::max(first - second, 0) + 1;
        }
      } else if (top == 0) {
        b = 0;
      }
    }
    const int points = m * (charKilled->level + 1);
    if (isUser && SceneTables::current != nullptr) SceneTables::current->screen.showTextWhenKill(points);
    point_gold += points;
    // GoldMiner doubles the gold in every mode, but the experience only in Dudire Dide. Elsewhere
    // a bonus of 3 gives 4 experience.
    kill_Exp += mode == MatchRules::kDudireDide ? m * (b + charKilled->level + 1) : b + 1;
  }

  // Must follow the experience added above, or the level would lag one kill behind.
  const int L = ReloadLevel();
  const bool tutorialDone = DataLoader::gameSave && DataLoader::gameSave->isTutCompleted;
  const bool hasKill = charKilled != nullptr;
  // A kill pays out only when it crosses a threshold. A call without a victim grants the ability
  // directly and leaves the level as it is.
  if (tutorialDone && (level < L || !hasKill)) {
    if (hasKill) level = L;
    const int id = static_cast<int>(ability_Type);
    if (id < 0 || id > kHighestAbility) {
      Log::Error("Lỗi Next Level");
    } else if (ability_Type == Ability::StartBigger) {
      // Without a kill the size is set to that of level 1.
      ScaleChar(hasKill ? level : 1);
    } else if (ability_Type == Ability::MoveFaster) {
      if (playerController) playerController->ReloadSpeed();
    } else if (ability_Type == Ability::BulletPlus) {
      BulletCount += 1;
    }
    // An inactive character has nothing to show (and cannot run timers).
    if (gameObject().activeInHierarchy()) {
      Timer::Schedule(*this, 0.05f, [this, hasKill] {
        const bool user = IsUser();
        if (effect_LevelUp && (user || GameManager::Mode() != MatchRules::kDudireDide)) {
          effect_LevelUp->PlayEffect(color);
        }
        const bool ios = GameManager::instance != nullptr && GameManager::instance->isIOS;
        if (user && hasKill) {
          if (SceneTables::current != nullptr) SceneTables::current->screen.showTextWhenSizeUp();
          if (MatchRules::VibrateOn()) Vibrate(ios ? 15 : 50);
        }
        if (MatchRules::SoundOn() && audio_SizeUp) audio_SizeUp->Play();
      });
    }
  } else if (isUser && hasKill && MatchRules::VibrateOn()) {
    Vibrate(gm->isIOS ? 6 : 25);
  }

  if (indicator) indicator->UpdateText();
}

int CharacterBase::ReloadLevel() const {
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr) return 0;
  const bool zombieCity = GameManager::Mode() == MatchRules::kDudireDide;
  const std::vector<int>& thresholds = zombieCity ? gm->amountKill_NextAbility : gm->amountKill_NextLevel;
  // The user's extra weapons stop at the bought cap; without a cap record, no cap.
  const bool capped = zombieCity && IsUser();
  const float cap = capped ? UpgradeValue(Property::BulletCap, static_cast<float>(thresholds.size())) : 0.0f;
  // Searches from the top, so the highest threshold reached decides. With 2, 5, 9 and 6
  // experience, index 1 matches and the level is 2. A cap of 1 skips indexes 1 and 2 and gives 1.
  for (int i = static_cast<int>(thresholds.size()) - 1; i >= 0; --i) {
    if (capped && !(static_cast<float>(i) < cap)) continue;
    if (kill_Exp >= thresholds[static_cast<size_t>(i)]) return i + 1;
  }
  return 0;
}

void CharacterBase::ScaleChar(int level_Huge) {
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr) return;
  // Kept because ReloadRangeUI needs the size from before the change.
  const float oldHuge = Huge;
  Huge = gm->hugeBase + gm->hugeLevelUp * static_cast<float>(level_Huge);
  transform().SetLocalScale(Vector3(Huge));
  if (playerController) {
    playerController->ReloadSpeed();
    playerController->ReloadRangeUI(oldHuge);
  }
  // The crown sits in the scaled body: it keeps its own size.
  if (obj_Crown) obj_Crown->transform().SetLocalScale(Vector3(1.0f));
}

void CharacterBase::ChangeMaterial(bool isDead, int idCharSkinFull) {
  const GameManager* gm = GameManager::instance;
  if (gm == nullptr) return;
  // Values below -5 mean "the skin being worn"; anything else is a skin index to show instead, and
  // an index without a record falls back to the plain body.
  const int s = idCharSkinFull < -5 ? idCharSkin : idCharSkinFull;
  const Data_CharSkin* skin = MatchRules::At(gm->listCharSkin, s);
  const bool skinMaterial = skin != nullptr && skin->idMaterial >= 0;

  // `color` stays undimmed even for a dead character, since only the materials are darkened.
  if (const Color* c = MatchRules::At(gm->listColors, skinMaterial ? skin->idMaterial : idMaterial)) color = *c;

  if (mesh3D) {
    if (Material* body = mesh3D->material()) {
      if (!skinMaterial) {
        if (const Color* c = MatchRules::At(gm->listColorsChar, idMaterial)) body->SetColor(Dim(*c, isDead));
        // Clears the texture a previous skin may have left, which would otherwise show under the
        // plain colour.
        body->SetMainTexture(nullptr);
      } else {
        TexturePtr texture = TextureLibrary::Current().Find(skin->texure_Skin);
        Color c(1.0f);
        // Without its texture the skin falls back to the flat colour of its material, or to white
        // if that is missing too.
        if (!texture) {
          const Color* own = MatchRules::At(gm->listColorsChar, skin->idMaterial);
          c = own != nullptr ? *own : Color(1.0f);
        }
        body->SetMainTexture(texture);
        body->SetColor(Dim(c, isDead));
      }
    }
  }

  // Bots and zombies of Dudire Dide keep their parts as they are.
  if (GameManager::Mode() == MatchRules::kDudireDide && !IsUser()) return;
  if (!characterModel) return;
  for (SkinModel& part : characterModel->listSkinModel) {
    if (part.obj_3D && part.obj_3D->mesh3D) TintMaterials(*part.obj_3D->mesh3D, part.obj_3D->listColor, isDead);
    if (part.skinMesh3D) {
      const Color shade = isDead ? Color(0.5f, 0.5f, 0.5f, 1.0f) : Color(1.0f);
      for (const MaterialPtr& material : part.skinMesh3D->materials()) {
        if (material) material->SetColor(shade);
      }
    }
  }
  if (Obj_3D* weapon = characterModel->weapon.get(); weapon != nullptr && weapon->mesh3D) {
    TintMaterials(*weapon->mesh3D, weapon->listColor, isDead);
  }
}

void CharacterBase::EnableWeapon() { StartCoroutine(EnableWeaponRoutine()); }

void CharacterBase::ThrowWeapon(bool isGrowing, bool isStrong) {
  // A character killed during the wind-up launches nothing and keeps its energy, but the weapon is
  // still hidden and given back below.
  if (Hp > 0) {
    GameManager* gm = GameManager::instance;
    if (const WeaponData* weapon = gm ? MatchRules::At(gm->listWeapon, idGun) : nullptr) {
      WeaponLaunch::Launch(*weapon, this, isGrowing);
    }
    if (isStrong) energy = 0;
  }
  // Bots read the hidden weapon as "already thrown", so this must happen even when nothing was
  // launched.
  if (characterModel && characterModel->weapon) characterModel->weapon->gameObject().SetActive(false);
  EnableWeapon();
}

Routine CharacterBase::EnableWeaponRoutine() {
  // The weapon is back after 0.4 seconds, but `isAutoAttack` clears only after a full second,
  // which spaces out the strikes unless something clears it earlier.
  co_await WaitForSeconds(0.4);
  if (characterModel && characterModel->weapon) characterModel->weapon->gameObject().SetActive(true);
  co_await WaitForSeconds(0.6);
  isAutoAttack = false;
}

void CharacterBase::HideLevelUpEffect() {
  if (!effect_LevelUp || !effect_LevelUp->gameObject().activeSelf()) return;
  // The pending switch-off is stopped first, so that it cannot cut short an effect started later.
  if (effect_LevelUp->coroutine_Disable) effect_LevelUp->StopCoroutine(effect_LevelUp->coroutine_Disable);
  effect_LevelUp->coroutine_Disable = {};
  effect_LevelUp->gameObject().SetActive(false);
}

void CharacterBase::PlayDeathSound(const std::vector<AudioClipPtr>& clips) {
  if (!MatchRules::SoundOn() || !audio_Die || clips.empty()) return;
  // The upper end is excluded, so the pick is a valid index; the empty list was turned away above.
  const int pick = Random::Range(0, static_cast<int>(clips.size()));
  audio_Die->SetClip(clips[static_cast<size_t>(pick)]);
  audio_Die->Play();
}
