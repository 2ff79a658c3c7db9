/*
 * Runs SceneTables without any screens to check two things: what CreatePooling hands to each
 * character, and which scene's tables SceneTables::current points to. The pooling test registers
 * small templates, fills listAllChar by hand and calls CreatePooling. It then steps frames,
 * because the pool fills some time after the call and not inside it. The mode in the save record
 * decides which characters get a projectile or a hit effect.
 */
#include "game/match/SceneTables.h"

#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/Obj_3D.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "support/HeadlessEngine.h"

namespace {

// The tables of a scene on their own, no screens: a match controller (kept
// out of its start-up) and a save record in the mode under test.
class SceneTablesPooling : public HeadlessEngine, public ::testing::WithParamInterface<int> {
 protected:
  // The save record has to be put in place after Reset, since the test writes idMode through it.
  // The holder is switched off before the controller is added, because a component added to an
  // active object would begin its start-up at once. For the same reason instance is set by hand
  // here.
  void SetUp() override {
    HeadlessEngine::SetUp();
    DataLoader::Reset();
    DataLoader::gameSave.emplace();
    GameObject& holder = GameObject::Create("GameManager");
    holder.SetActive(false);
    gm = &holder.AddComponent<GameManager>();
    GameManager::instance = gm;
    tables = &GameObject::Create("SceneTables").AddComponent<SceneTables>();
  }

  // instance is a static, so it would outlast this test's controller if it were not cleared.
  void TearDown() override {
    GameManager::instance = nullptr;
    HeadlessEngine::TearDown();
    DataLoader::Reset();
  }

  // Converts at 60 frames a second: 0.5 s is 30 frames, 0.1 s is 6, 1.1 s is 66. Rounding keeps a
  // product that lands just under a whole number from losing a frame.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
};

// One projectile per thrower, coloured like the weapon in its hand; hit
// effects in the arena modes; zombies switched on one by one in Dudire Dide.
TEST_P(SceneTablesPooling, OneProjectilePerCharacter) {
  const int mode = GetParam();
  DataLoader::gameSave->idMode = mode;
  gm->listWeapon.resize(1);
  // The two slots get separate materials, so tinting the first cannot show up in the second.
  Resources::Register(DamageEntity::TemplatePath(0), [](Transform* parent) -> GameObject& {
    GameObject& object = GameObject::Create("Damage", parent);
    DamageEntity& damage = object.AddComponent<DamageEntity>();
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    renderer.sharedMaterials = {std::make_shared<Material>("plain"), std::make_shared<Material>("plain")};
    damage.meshRenderer = &renderer;
    return object;
  });
  Resources::Register(Card_Particle::TemplatePath, [](Transform* parent) -> GameObject& {
    GameObject& object = GameObject::Create("Effect_GetHit", parent);
    Card_Particle& card = object.AddComponent<Card_Particle>();
    card.particleSystem_1 = &object.AddComponent<ParticleSystem>();
    return object;
  });

  // Each character has its own colour and skin number (10, 11, 12), so a projectile matched to the
  // wrong owner fails the checks below.
  const Color colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
  for (int i = 0; i < 3; ++i) {
    GameObject& object = GameObject::Create("Char");
    CharacterBase& character = object.AddComponent<CharacterBase>();
    character.idChar = i;
    character.idSkin = 10 + i;
    character.color = colours[i];
    GameObject& hand = GameObject::Create("Weapon", &object.transform());
    Obj_3D& weapon = hand.AddComponent<Obj_3D>();
    weapon.mesh3D = &hand.AddComponent<MeshRenderer>();
    weapon.mesh3D->sharedMaterials = {std::make_shared<Material>("held", colours[i])};
    character.characterModel = &object.AddComponent<CharacterModel>();
    character.characterModel->weapon = &weapon;
    // In mode 2 only character 0 starts active; the other two must be switched on by the tables.
    if (mode == 2 && i > 0) object.SetActive(false);
    tables->listAllChar.push_back(&character);
  }

  // After 30 frames the list must still be empty and after 36 it must be full, which places the
  // filling between 0.5 and 0.6 s.
  tables->CreatePooling();
  Seconds(0.5);
  EXPECT_TRUE(tables->listAllWeapon.empty());
  Seconds(0.1);
  const size_t throwers = mode == 2 ? 1 : 3;
  ASSERT_EQ(tables->listAllWeapon.size(), throwers);
  for (size_t i = 0; i < throwers; ++i) {
    DamageEntity& projectile = *tables->listAllWeapon[i];
    CharacterBase& owner = *tables->listAllChar[i];
    EXPECT_EQ(projectile.attacker.get(), &owner);
    EXPECT_EQ(projectile.idSkin, owner.idSkin);
    EXPECT_FALSE(projectile.gameObject().activeSelf());
    // Only slot 0 takes the held weapon's colour; slot 1 stays plain.
    EXPECT_EQ(projectile.meshRenderer->sharedMaterials[0]->color(), colours[i]);
    EXPECT_EQ(projectile.meshRenderer->sharedMaterials[1]->color(), Color(1.0f));
  }
  // In mode 2 no character gets a hit effect. Otherwise the effect starts switched off, in the
  // character's colour at nine tenths: a red of 1 becomes 0.9.
  for (size_t i = 0; i < 3; ++i) {
    Card_Particle* effect = tables->listAllChar[i]->effect_GetHit.get();
    if (mode == 2) {
      EXPECT_EQ(effect, nullptr);
      continue;
    }
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->gameObject().activeSelf());
    EXPECT_EQ(effect->particleSystem_1->startColor, colours[i] * 0.9f);
  }
  // Character 2 is still off at 0.6 s, and both waiting characters must be on by 1.7 s.
  if (mode == 2) {
    EXPECT_FALSE(tables->listAllChar[2]->gameObject().activeSelf());
    Seconds(1.1);
    EXPECT_TRUE(tables->listAllChar[1]->gameObject().activeSelf());
    EXPECT_TRUE(tables->listAllChar[2]->gameObject().activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, SceneTablesPooling, ::testing::Values(1, 2));

// The tables of the newest scene are the current ones; an older scene going
// afterwards leaves them registered.
using SceneTablesCurrent = HeadlessEngine;

// Destroying the older tables must not clear a registration that has passed to the newer ones;
// only the end of the registered tables themselves leaves null.
TEST_F(SceneTablesCurrent, TheNewestSceneKeepsTheRegistration) {
  SceneTables& old = GameObject::Create("Old").AddComponent<SceneTables>();
  EXPECT_EQ(SceneTables::current, &old);
  SceneTables& next = GameObject::Create("Next").AddComponent<SceneTables>();
  EXPECT_EQ(SceneTables::current, &next);
  DestroyImmediate(&old.gameObject());
  EXPECT_EQ(SceneTables::current, &next);
  DestroyImmediate(&next.gameObject());
  EXPECT_EQ(SceneTables::current, nullptr);
}

}  // namespace
