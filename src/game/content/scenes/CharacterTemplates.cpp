#include "game/content/scenes/CharacterTemplates.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/TweenScale.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/FigureRig.h"
#include "game/characters/PlayerController.h"
#include "game/content/maps/MapNavigation.h"
#include "game/data/GameTuning.h"

namespace {

enum class Body { Human, Zombie, Dog };

void SetLayer(Transform& t, int layer) {
  t.gameObject().SetLayer(layer);
  for (Transform* child : t.children()) SetLayer(*child, layer);
}

GameObject* Spawn(const std::string& path, Transform& parent, const std::string& name) {
  GameObject* go = Resources::Instantiate(path, &parent);
  if (go) go->name = name;
  return go;
}

AudioSource& Sound(GameObject& on, const std::string& clip) {
  auto& source = on.AddComponent<AudioSource>();
  if (!clip.empty()) source.SetClip(AudioClipLibrary::Current().Find(clip));
  return source;
}

// A short ring of sparks around the feet; tinted with the character's colour when played.
EffectEntity& LevelUpEffect(Transform& parent) {
  GameObject& go = GameObject::Create("effect_LevelUp", &parent);
  go.transform().SetLocalPosition({0, 0.6f, 0});
  auto& particles = go.AddComponent<ParticleSystem>();
  particles.playOnAwake = true;
  particles.burstCount = 28;
  particles.startSpeed = 5.0f;
  particles.startLifetime = 0.7f;
  particles.startSize = 0.3f;
  particles.gravity = -1.5f;  // rises a little: reads as a lift, not a splash
  particles.shapeRadius = 0.5f;
  auto& effect = go.AddComponent<EffectEntity>();
  effect.lifeTime = 1.0f;
  effect.particleSystem = &particles;
  go.SetActive(false);
  return effect;
}

// What every character has: pivot, model, centre, crown, marker, effect, sounds.
void BuildBody(CharacterBase& c, Body body, float huge) {
  GameObject& root = c.gameObject();
  Transform& t = root.transform();
  root.SetLayer(CharacterTemplates::kCharacterLayer);
  c.Huge = huge;
  t.SetLocalScale(Vector3(huge));

  GameObject& pivot = GameObject::Create("tran_Rotate", &t);
  c.tran_Rotate = &pivot.transform();

  const char* modelPath = body == Body::Dog ? "Models/Dog" : body == Body::Zombie ? "Models/Zombie" : "Models/Figure";
  if (GameObject* model = Spawn(modelPath, pivot.transform(), "Model")) {
    auto& characterModel = model->AddComponent<CharacterModel>();
    characterModel.BindFigure();
    c.characterModel = &characterModel;
    c.obj_3d = model;
    c.animator = model->GetComponent<Animator>();
    if (auto* rig = model->GetComponent<FigureRig>()) c.mesh3D = rig->body.get();
  }

  GameObject& center = GameObject::Create("obj_CenterIndicator", &t);
  // The dog is low and long: its middle is at its back, not at a person's chest.
  const bool dog = body == Body::Dog;
  center.transform().SetLocalPosition(
      {0, dog ? CharacterTemplates::kDogCenterHeight : CharacterTemplates::kCenterHeight, 0});
  c.obj_CenterIndicator = &center;

  GameObject& spin = GameObject::Create("tran_AllWeaponRotate", &t);
  c.tran_AllWeaponRotate = &spin.transform();
  if (GameObject* crown = Spawn("Models/Crown", spin.transform(), "obj_Crown")) {
    crown->transform().SetLocalPosition(
        {0, dog ? CharacterTemplates::kDogCrownHeight : CharacterTemplates::kCrownHeight, 0});
    crown->SetActive(false);
    c.obj_Crown = crown;
  }

  if (GameObject* marker = Spawn("Models/TargetMarker", t, "targetAttack")) {
    marker->transform().SetLocalPosition({0, 0.02f, 0});
    marker->SetActive(false);
    c.targetAttack = marker;
  }

  c.effect_LevelUp = &LevelUpEffect(t);
  c.audio_SizeUp = &Sound(root, "size_up");
  c.audio_Die = &Sound(root, "");
}

// Bots and zombies: a kinematic body the agent moves, seen by the triggers.
void BuildBot(Leader& bot, Body body, float huge) {
  GameObject& root = bot.gameObject();
  root.tag = "Leader";
  bot.leader = &bot;
  root.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
  bot.myCollider = &root.AddComponent<CircleCollider>(CharacterTemplates::kBodyRadius);
  auto& agent = root.AddComponent<NavMeshAgent>();
  agent.radius = MapNavigation::kAgentRadius;
  agent.height = MapNavigation::kAgentHeight;
  // The agent turns the root along its path; quick enough that a bot faces
  // where it runs at the corners of its loop instead of sliding sideways.
  agent.updateRotation = true;
  agent.angularSpeed = 540.0f;
  agent.stoppingDistance = 0.0f;
  // Up to full speed in about a tenth of a second: bots start and stop
  // crisply between standing and running poses.
  bot.followingAccel = 20.0f;
  agent.acceleration = bot.followingAccel;
  // The bot code switches it on when it starts driving.
  agent.SetEnabled(false);
  bot.thisAgent = &agent;
  // tran_Reborn stays empty: it is the node of the last rebirth, set when one happens.
  BuildBody(bot, body, huge);
  SetLayer(root.transform(), CharacterTemplates::kCharacterLayer);
}

GameObject& Leader_(Transform* parent, float huge) {
  GameObject& root = GameObject::Create("Char_Leader", parent);
  BuildBot(root.AddComponent<Leader>(), Body::Human, huge);
  return root;
}

GameObject& Zombie(Transform* parent, float huge, bool dog) {
  GameObject& root = GameObject::Create(dog ? "Char_Zombie_Dog" : "Char_Zombie", parent);
  auto& zombie = root.AddComponent<Corona>();
  zombie.zombie = &zombie;
  BuildBot(zombie, dog ? Body::Dog : Body::Zombie, huge);
  // Zombies hurt by touch: a ring a little wider than the body, so it meets
  // the user's body before the bodies stop each other.
  auto& touch = root.AddComponent<CircleCollider>(CharacterTemplates::kBodyRadius * CharacterTemplates::kTouchReach);
  touch.SetTrigger(true);
  FigureRig* rig = zombie.obj_3d ? zombie.obj_3d->GetComponent<FigureRig>() : nullptr;
  if (!dog && rig) {
    // The mini boss's hat: shown only on the hat-wearing kind, knocked off by the first hit.
    if (Transform* head = rig->Slot(CharSkin_Skeleton::Head)) {
      if (GameObject* hat = Spawn("Models/hat_viking", *head, "obj_Hat")) {
        hat->transform().SetLocalPosition({0, 0.42f, 0});
        hat->SetActive(false);
        zombie.obj_Hat = hat;
        SetLayer(hat->transform(), CharacterTemplates::kCharacterLayer);
      }
    }
  }
  return root;
}

// The range ring's resting size for the first weapon at the base size, until play sets it.
float RestingRange(const GameTuning& catalogue) {
  const float range = catalogue.listWeapon.empty() ? 2.0f : catalogue.listWeapon[0].rangeAttackUI;
  return range / (1.0f + 0.17f * (2.0f * catalogue.hugeBase - 1.0f));
}

}  // namespace

void CharacterTemplates::Register(const GameTuning& catalogue) {
  const float huge = catalogue.hugeBase > 0 ? catalogue.hugeBase : 0.5f;
  Resources::Register("Char_Leader", [huge](Transform* p) -> GameObject& { return Leader_(p, huge); });
  Resources::Register("Char_Zombie", [huge](Transform* p) -> GameObject& { return Zombie(p, huge, false); });
  Resources::Register("Char_Zombie_Dog", [huge](Transform* p) -> GameObject& { return Zombie(p, huge, true); });
}

PlayerController& CharacterTemplates::BuildUser(Transform* parent, const GameTuning& catalogue) {
  const float huge = catalogue.hugeBase > 0 ? catalogue.hugeBase : 0.5f;
  GameObject& root = GameObject::Create("Player", parent);
  root.tag = "Player";
  auto& user = root.AddComponent<PlayerController>();
  user.playerController = &user;
  // The mover is also the collider the projectiles and pickups see.
  auto& controller = root.AddComponent<CharacterController>(kBodyRadius);
  user.controller = &controller;
  user.myCollider = &controller;
  BuildBody(user, Body::Human, huge);
  Transform& t = root.transform();

  if (GameObject* ring = Spawn("Models/RangeCircle", t, "RangeCircle")) {
    ring->transform().SetLocalPosition({0, 0.03f, 0});
    const Vector3 size(RestingRange(catalogue));
    ring->transform().SetLocalScale(size);
    auto& tween = ring->AddComponent<TweenScale>();
    tween.from = tween.to = size;
    tween.duration = 0.3f;
    tween.easing = Ease::EaseOut;
    tween.SetEnabled(false);
    user.twn_Scale_RangeAttack = &tween;
    // Inside the normal ring, so it follows every size change: it reaches
    // half as far again when grown.
    if (GameObject* strong = Spawn("Models/RangeCircle_Strong", ring->transform(), "RangeCircle_Strong")) {
      strong->transform().SetLocalPosition({0, 0.01f, 0});
      auto& grow = strong->AddComponent<TweenScale>();
      grow.from = Vector3(0.001f);
      grow.to = Vector3(1.5f);
      grow.duration = 0.35f;
      grow.easing = Ease::EaseOut;
      grow.SetEnabled(false);
      strong->transform().SetLocalScale(grow.from);
      strong->SetActive(false);
      user.twn_Scale_RangeAttack_Fake = &grow;
    }
  }

  if (GameObject* shield = Spawn("Models/ShieldBubble", t, "obj_Shield")) {
    shield->SetActive(false);
    user.obj_Shield = shield;
  }
  SetLayer(t, kCharacterLayer);
  return user;
}
