#include "game/content/scenes/ProjectileTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/Weapon_OnTrigger.h"
#include "game/content/scenes/CharacterTemplates.h"
#include "game/data/GameTuning.h"

namespace {

AudioClipPtr Clip(const std::string& name) { return name.empty() ? nullptr : AudioClipLibrary::Current().Find(name); }

GameObject& Projectile(Transform* parent, int id, const WeaponData& weapon) {
  const DamageEntityTemplate& values = weapon.damagePrefab;
  GameObject& root = GameObject::Create("Damage_" + std::to_string(id), parent);
  root.SetLayer(CharacterTemplates::kCharacterLayer);
  // Off until thrown: the flight starts on activation.
  root.SetActive(false);

  auto& entity = root.AddComponent<DamageEntity>();
  entity.idWeapon = id;
  entity.isWeaponRotate = values.isWeaponRotate;
  entity.lifeTime = values.lifeTime;
  entity.spawnForwardOffset = values.spawnForwardOffset;
  entity.speed = values.speed;
  entity.speedRotate = values.speedRotate;
  entity.isRotate = values.isRotate;
  entity.isRotate_Y = values.isRotate_Y;
  entity.isComeBack = values.isComeBack;
  entity.audioClip_GamePlay = Clip(values.audioClip_GamePlay);
  entity.audioClip_ZombieCity = Clip(values.audioClip_ZombieCity);
  entity.audioClip_Attack = Clip(values.audioClip_Attack);

  entity.TempRigidbody = &root.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
  root.AddComponent<CircleCollider>(ProjectileTemplates::kTriggerRadius).SetTrigger(true);
  // Contacts of the trigger: a stop at a wall or building, a hit on a character.
  auto& contacts = root.AddComponent<Weapon_OnTrigger>();
  contacts.damageEntity = &entity;
  contacts.isTriggerStop = true;
  contacts.isTriggerDestroy = true;
  entity.audioSource = &root.AddComponent<AudioSource>();

  // Flies at about hand height; the flight keeps its own height near the ground.
  GameObject& pivot = GameObject::Create("tran_Rotate", &root.transform());
  pivot.SetLayer(root.layer());
  pivot.transform().SetLocalPosition({0, 0.8f, 0});
  entity.tran_Rotate = &pivot.transform();
  if (!weapon.rightHandObject.empty()) {
    if (GameObject* model =
            Resources::Instantiate(CharacterModel::ModelPath(weapon.rightHandObject), &pivot.transform())) {
      model->SetLayer(root.layer());
      // Hand models stand up along +y from the grip: lay it flat, pointing
      // ahead, with its middle on the pivot so it spins about its centre.
      model->transform().SetLocalEulerAngles({90, 0, 0});
      model->transform().SetLocalScale(Vector3(ProjectileTemplates::kModelScale));
      model->transform().SetLocalPosition({0, 0, -0.9f * ProjectileTemplates::kModelScale});
      entity.meshRenderer = model->GetComponentInChildren<MeshRenderer>(true);
    }
  }
  return root;
}

}  // namespace

void ProjectileTemplates::Register(const GameTuning& catalogue) {
  auto weapons = std::make_shared<const std::vector<WeaponData>>(catalogue.listWeapon);
  for (size_t i = 0; i < weapons->size(); ++i) {
    const int id = static_cast<int>(i);
    Resources::Register(DamageEntity::TemplatePath(id),
                        [weapons, id](Transform* p) -> GameObject& { return Projectile(p, id, (*weapons)[id]); });
  }
}
