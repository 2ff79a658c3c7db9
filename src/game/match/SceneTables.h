#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/match/ScreenHooks.h"

class Card_Particle;
class CharacterBase;
class DamageEntity;
class Energy;
class Indicator;
class PlayerController;
class camFollower;

// The tables of one arena scene that the match, the characters and the bots
// share: the characters, the projectile and hit-effect pools, the
// indicators, the energy pickups and the head count. The scene's screen
// manager is its tables (it inherits them) and fills in the screen hooks.
class SceneTables : public Component {
 public:
  // The running scene's tables, registered on creation with its screen
  // manager; null between scenes.
  static inline SceneTables* current = nullptr;

  int amountAILeft = 200;                      // Survival: opponents still to beat
  std::vector<AudioClipPtr> list_audio_Die;    // the user's death sounds
  std::vector<AudioClipPtr> list_audio_DieAI;  // the opponents' death sounds
  Ref<PlayerController> playerInstance;
  Ref<camFollower> cam_Follower;                // (a member named camFollower would hide the class)
  std::vector<Ref<CharacterBase>> listAllChar;  // 0 the user
  std::vector<Ref<DamageEntity>> listAllWeapon;
  std::vector<Ref<Card_Particle>> listEffectGetHit;
  std::vector<Ref<Indicator>> listIndicator;
  std::vector<Ref<Energy>> listEnergy;
  std::vector<int> listIDNode_Energy;  // the pickups' route over the roaming nodes
  int idNode_Energy = 0;               // where on it the last pickup went
  ScreenHooks screen;

  void Awake() override;
  void OnDestroy() override;

  // Starts the scene's pooling routine: a projectile per thrower and a hit
  // effect per character, and in Dudire Dide the zombies one by one.
  void CreatePooling();
  // A scene load is under way (pools are not filled meanwhile).
  virtual bool IsLoading() const;

 private:
  Routine Pooling();
};
