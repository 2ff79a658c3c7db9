/*
 * Checks the objects a match is made of, from single templates to whole scenes, against the
 * shipped catalogues. The first fixture registers the full content on the headless engine; its
 * tests then instantiate a template or load a scene and follow the references found there. In a
 * loaded scene, GUIManager::instance is the way to the user, the forms, the camera, the pickups
 * and the sounds. The last two tests go through BootInto of the match fixture instead, which
 * covers the path from the start-up scene into an arena.
 */
#include "game/content/scenes/MatchContent.h"

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Animator.h"
#include "engine/core/TweenScale.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/ai/Corona.h"
#include "game/ai/Leader.h"
#include "game/characters/Card_Particle.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/DamageEntity.h"
#include "game/characters/EffectEntity.h"
#include "game/characters/FigureRig.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/characters/camFollower.h"
#include "game/content/maps/MapScenes.h"
#include "game/content/scenes/CharacterTemplates.h"
#include "game/content/scenes/GameContent.h"
#include "game/match/Energy.h"
#include "game/match/GameManager.h"
#include "game/services/AppFlyerService.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MatchWidgets.h"
#include "support/HeadlessEngine.h"
#include "support/MatchScene.h"

namespace {

class MatchContentTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    GameContent::RegisterAll(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets");
  }
  // Reads the tuning back from the registered content, so the expected values come from the same
  // data as the templates.
  const GameTuning& catalogue() const { return GameContent::Catalogue(); }
};

// Every object of the tree is on `layer`.
bool AllOnLayer(const Transform& t, int layer) {
  // Depth-first walk that ends at the first object on another layer; an object without children is
  // judged by its own layer alone.
  if (t.gameObject().layer() != layer) return false;
  for (const Transform* child : t.children())
    if (!AllOnLayer(*child, layer)) return false;
  return true;
}

// The references every character has, and where they sit in its tree.
void ExpectCharacterBody(CharacterBase& c, const std::string& tag) {
  // A failed ASSERT leaves this helper but not the test that called it, so the caller still runs
  // its own checks afterwards.
  GameObject& root = c.gameObject();
  EXPECT_EQ(root.tag, tag);
  EXPECT_TRUE(AllOnLayer(root.transform(), CharacterTemplates::kCharacterLayer));
  EXPECT_FLOAT_EQ(c.Huge, GameContent::Catalogue().hugeBase);
  // Huge doubles as the scale of the root, so a newly built character must already stand at
  // hugeBase in both places.
  EXPECT_FLOAT_EQ(root.transform().localScale().x, c.Huge);

  ASSERT_TRUE(c.tran_Rotate);
  // The expected chain is root, tran_Rotate, Model. Turning the middle node turns the model while
  // the root keeps its own rotation.
  EXPECT_EQ(c.tran_Rotate->parent(), &root.transform());
  ASSERT_TRUE(c.obj_3d);
  EXPECT_EQ(c.obj_3d->name, "Model");
  EXPECT_EQ(c.obj_3d->transform().parent(), c.tran_Rotate.get());
  ASSERT_TRUE(c.characterModel);
  EXPECT_EQ(&c.characterModel->gameObject(), c.obj_3d.get());
  EXPECT_TRUE(c.characterModel->TempAnimator);
  EXPECT_TRUE(c.animator);
  EXPECT_TRUE(c.mesh3D);

  ASSERT_TRUE(c.obj_CenterIndicator);
  // Hit effects and badges hang on the centre: it must be inside the body,
  // between the hips and the head, whatever the figure.
  auto* rig = c.obj_3d->GetComponent<FigureRig>();
  ASSERT_TRUE(rig);
  ASSERT_TRUE(rig->Slot(CharSkin_Skeleton::Spine) && rig->Slot(CharSkin_Skeleton::Head));
  // The limits come from the bones of this rig and not from fixed heights, so one check serves a
  // standing figure and a low dog alike.
  const float centre = c.obj_CenterIndicator->transform().position().y;
  EXPECT_GT(centre, rig->Slot(CharSkin_Skeleton::Spine)->position().y);
  EXPECT_LT(centre, rig->Slot(CharSkin_Skeleton::Head)->position().y);
  ASSERT_TRUE(c.tran_AllWeaponRotate);
  ASSERT_TRUE(c.obj_Crown);
  // The crown, the target marker and the level-up effect are built in but switched off; one left
  // active would show on a character from its first frame.
  EXPECT_FALSE(c.obj_Crown->activeSelf());
  EXPECT_EQ(c.obj_Crown->transform().parent(), c.tran_AllWeaponRotate.get());
  ASSERT_TRUE(c.targetAttack);
  EXPECT_FALSE(c.targetAttack->activeSelf());
  ASSERT_TRUE(c.effect_LevelUp);
  EXPECT_FALSE(c.effect_LevelUp->gameObject().activeSelf());
  EXPECT_TRUE(c.effect_LevelUp->particleSystem);
  ASSERT_TRUE(c.audio_SizeUp);
  EXPECT_TRUE(c.audio_SizeUp->clip());
  EXPECT_TRUE(c.audio_Die);
  // Growing and dying need a source each, as a shared one would hold a single clip for both.
  EXPECT_NE(c.audio_SizeUp.get(), c.audio_Die.get());
  ASSERT_TRUE(c.myCollider);
  // The body is solid; the triggers sit on the projectiles and pickups, as the tests below check.
  EXPECT_FALSE(c.myCollider->isTrigger());
}

}  // namespace

TEST_F(MatchContentTest, CharacterTemplatesCarryTheirReferences) {
  // What sets the three templates apart: a Corona component makes a zombie, and a hat object may
  // or may not be there. The dog is a zombie without a hat.
  struct Case {
    const char* path;
    bool zombie;
    bool hat;
  };
  for (const Case& k :
       {Case{"Char_Leader", false, false}, Case{"Char_Zombie", true, true}, Case{"Char_Zombie_Dog", true, false}}) {
    SCOPED_TRACE(k.path);
    GameObject* go = Resources::Instantiate(k.path);
    ASSERT_TRUE(go);
    auto* bot = go->GetComponent<Leader>();
    ASSERT_TRUE(bot);
    ExpectCharacterBody(*bot, "Leader");
    // A bot's leader link points back at itself and its playerController link stays empty. The
    // user has playerController set to itself instead, so code that holds a CharacterBase can tell
    // the two apart.
    EXPECT_EQ(bot->leader.get(), bot);
    EXPECT_FALSE(bot->playerController);
    EXPECT_EQ(bot->zombie.get(), k.zombie ? go->GetComponent<Corona>() : nullptr);
    // The line before would also pass for a zombie if both the link and the component were null.
    // This one demands that the component is there exactly when the case says so.
    EXPECT_EQ(k.zombie, go->GetComponent<Corona>() != nullptr);

    auto* body = go->GetComponent<Rigidbody>();
    ASSERT_TRUE(body);
    // A kinematic body is moved by code and not by forces or collisions.
    EXPECT_EQ(body->bodyType(), Rigidbody::BodyType::Kinematic);
    EXPECT_EQ(bot->myCollider.get(), go->GetComponent<CircleCollider>());
    ASSERT_TRUE(bot->thisAgent);
    // The agent starts disabled, so instantiating a bot does not by itself set it navigating.
    EXPECT_FALSE(bot->thisAgent->enabled());

    // Compared as two bools, so a hat on a template that should have none fails just as a missing
    // one does.
    EXPECT_EQ(k.hat, bot->obj_Hat.get() != nullptr);
    if (bot->obj_Hat) {
      EXPECT_FALSE(bot->obj_Hat->activeSelf());
    }
  }
}

TEST_F(MatchContentTest, UserCharacterCarriesItsReferences) {
  // Unlike the bots, the user is made by a direct call with the catalogue and not instantiated
  // from a path.
  PlayerController& user = CharacterTemplates::BuildUser(nullptr, catalogue());
  ExpectCharacterBody(user, "Player");
  EXPECT_EQ(user.gameObject().name, "Player");
  EXPECT_EQ(user.playerController.get(), &user);
  ASSERT_TRUE(user.controller);
  // The mover is the body collider the projectiles and pickups see.
  EXPECT_EQ(static_cast<Collider*>(user.controller.get()), user.myCollider.get());
  // The controller is itself the collider, so no Rigidbody is expected beside it, in contrast to
  // the bots.
  EXPECT_FALSE(user.GetComponent<Rigidbody>());

  ASSERT_TRUE(user.twn_Scale_RangeAttack);
  EXPECT_EQ(user.twn_Scale_RangeAttack->gameObject().name, "RangeCircle");
  // A disabled tween leaves the ring as it is until something enables it.
  EXPECT_FALSE(user.twn_Scale_RangeAttack->enabled());
  ASSERT_TRUE(user.twn_Scale_RangeAttack_Fake);
  EXPECT_EQ(user.twn_Scale_RangeAttack_Fake->gameObject().name, "RangeCircle_Strong");
  // Grown, the strong ring is half as wide again as the normal one it sits in.
  EXPECT_FLOAT_EQ(user.twn_Scale_RangeAttack_Fake->to.x, 1.5f);
  // Parent and child scales multiply, which is why the strong ring needs no size of its own: with
  // the normal ring at 4, a local 1.5 gives 6.
  EXPECT_EQ(user.twn_Scale_RangeAttack_Fake->transform().parent(), &user.twn_Scale_RangeAttack->transform());
  ASSERT_TRUE(user.obj_Shield);
  EXPECT_FALSE(user.obj_Shield->activeSelf());
}

TEST_F(MatchContentTest, ProjectileTemplatesCarryTheirWeaponsValues) {
  // An empty weapon list would skip the loop and let the test pass with nothing checked.
  ASSERT_FALSE(catalogue().listWeapon.empty());
  for (size_t i = 0; i < catalogue().listWeapon.size(); ++i) {
    // The index in listWeapon is the weapon's id: it selects the template path and must come back
    // as idWeapon. Reordering the list therefore changes which projectile belongs to which id.
    const int id = static_cast<int>(i);
    SCOPED_TRACE(id);
    const DamageEntityTemplate& authored = catalogue().listWeapon[i].damagePrefab;
    GameObject* go = Resources::Instantiate(DamageEntity::TemplatePath(id));
    ASSERT_TRUE(go);
    // The copy comes out inactive, so a projectile does nothing until it is switched on.
    EXPECT_FALSE(go->activeSelf());
    auto* d = go->GetComponent<DamageEntity>();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->idWeapon, id);
    EXPECT_FLOAT_EQ(d->lifeTime, authored.lifeTime);
    EXPECT_FLOAT_EQ(d->spawnForwardOffset, authored.spawnForwardOffset);
    EXPECT_FLOAT_EQ(d->speed, authored.speed);
    EXPECT_EQ(d->speedRotate, authored.speedRotate);
    EXPECT_EQ(d->isRotate, authored.isRotate);
    EXPECT_EQ(d->isRotate_Y, authored.isRotate_Y);
    EXPECT_EQ(d->isComeBack, authored.isComeBack);
    // A missing clip reads as an empty name. A weapon with no sound in the catalogue thus matches
    // a null clip, while a named sound that was not found shows up as a mismatch.
    auto clipName = [](const AudioClipPtr& clip) { return clip ? clip->name() : std::string(); };
    EXPECT_EQ(clipName(d->audioClip_GamePlay), authored.audioClip_GamePlay);
    EXPECT_EQ(clipName(d->audioClip_ZombieCity), authored.audioClip_ZombieCity);
    EXPECT_EQ(clipName(d->audioClip_Attack), authored.audioClip_Attack);

    ASSERT_TRUE(d->TempRigidbody);
    EXPECT_EQ(d->TempRigidbody->bodyType(), Rigidbody::BodyType::Kinematic);
    auto* trigger = go->GetComponent<CircleCollider>();
    ASSERT_TRUE(trigger);
    EXPECT_TRUE(trigger->isTrigger());
    // The hit radius has a floor of 0.5, however thin the weapon's mesh is.
    EXPECT_GE(trigger->radius(), 0.5f);
    EXPECT_TRUE(d->audioSource);
    ASSERT_TRUE(d->tran_Rotate);
    EXPECT_EQ(d->tran_Rotate->gameObject().name, "tran_Rotate");
    ASSERT_TRUE(d->meshRenderer);
    // With the mesh below tran_Rotate, spinning that node turns the weapon and leaves the
    // direction of the root alone.
    EXPECT_TRUE(d->meshRenderer->transform().IsChildOf(*d->tran_Rotate));
  }
}

TEST_F(MatchContentTest, HitEffectPlaysItsBurstAndSound) {
  GameObject* go = Resources::Instantiate(Card_Particle::TemplatePath);
  ASSERT_TRUE(go);
  auto* card = go->GetComponent<Card_Particle>();
  ASSERT_TRUE(card);
  ASSERT_TRUE(card->particleSystem_1);
  ASSERT_TRUE(card->audio_Collision);
  EXPECT_EQ(card->audio_Collision->clip()->name(), "hit");
  // The pool switches it off and on for each hit: each switch-on bursts.
  go->SetActive(false);
  // The change from off to on is what counts; on an object already active this call would change
  // nothing. No frame runs before the count is read, so the burst has to come from the switch
  // itself.
  go->SetActive(true);
  EXPECT_GT(card->particleSystem_1->particleCount(), 0);
}

TEST_F(MatchContentTest, EveryMapSceneGetsTheMatchLayer) {
  // The names come from MapScenes, so a map added there is covered without a change here.
  // GUIManager::instance is read afresh after each load, because it must describe the scene just
  // loaded.
  for (const std::string& name : MapScenes::Names()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(engine->sceneManager().LoadNow(name));
    std::shared_ptr<const MapData> map = MapScenes::Get(name);
    ASSERT_TRUE(map);
    GUIManager* gui = GUIManager::instance;
    ASSERT_TRUE(gui);
    EXPECT_EQ(gui->gameObject().name, "GUIManager");

    // The user on the first player group's start.
    ASSERT_TRUE(gui->playerInstance);
    const Vector3 at = gui->playerInstance->transform().position();
    // Markers are two-dimensional: pos.y becomes the world's z and the height stays 0. A marker at
    // (3, -7) puts the user at (3, 0, -7), and the pickups below follow the same rule.
    const Vector2 start = map->nodes_Player.front().node_Player.pos;
    EXPECT_NEAR(at.x, start.x, 1e-4f);
    EXPECT_NEAR(at.z, start.y, 1e-4f);
    EXPECT_EQ(at.y, 0.0f);
    // A lookup by tag has to reach this very user, so no other object may answer to it first.
    EXPECT_EQ(GameObject::FindWithTag("Player"), &gui->playerInstance->gameObject());

    // One badge per character slot under the badge layer, which waits for play.
    ASSERT_EQ(gui->listIndicator.size(), static_cast<size_t>(MatchWidgets::kIndicators));
    ASSERT_TRUE(gui->indicatorCanvas);
    EXPECT_FALSE(gui->indicatorCanvas->activeSelf());
    for (const auto& indicator : gui->listIndicator) {
      ASSERT_TRUE(indicator);
      EXPECT_TRUE(indicator->transform().IsChildOf(gui->indicatorCanvas->transform()));
    }

    // A pickup on every marker.
    ASSERT_EQ(gui->listEnergy.size(), map->energy.size());
    for (size_t i = 0; i < map->energy.size(); ++i) {
      const Energy& e = *gui->listEnergy[i];
      const Vector3 p = e.transform().position();
      EXPECT_NEAR(p.x, map->energy[i].pos.x, 1e-4f);
      EXPECT_NEAR(p.z, map->energy[i].pos.y, 1e-4f);
      ASSERT_TRUE(e.collider);
      EXPECT_TRUE(e.collider->isTrigger());
      EXPECT_TRUE(e.obj_3D);
      EXPECT_TRUE(e.twn_Pos);
    }

    // The form of the scene, and the camera on its rig.
    ASSERT_TRUE(gui->formCurrent);
    // A scene is named after its form's enumerator, so loading FormGamePlay_1 must make the form
    // with that id current.
    EXPECT_EQ(EnumName(gui->formCurrent->idForm), name);
    // The kind of map decides which form exists: an arena has formGamePlay and no formZombieCity,
    // a zombie city the reverse.
    EXPECT_EQ(gui->formGamePlay.get() != nullptr, map->kind == MapData::Kind::Arena);
    EXPECT_EQ(gui->formZombieCity.get() != nullptr, map->kind == MapData::Kind::ZombieCity);
    ASSERT_TRUE(gui->cam_Follower);
    EXPECT_EQ(gui->cam_Follower->gameObject().name, "CameraRig");
    EXPECT_TRUE(gui->cam_Follower->transform().IsChildOf(gui->playerInstance->transform()));
    ASSERT_TRUE(gui->cam_Follower->_camera);
    // The camera sits right under the rig and the rig below the user, so moving the user carries
    // the view along.
    EXPECT_EQ(gui->cam_Follower->_camera->transform().parent(), &gui->cam_Follower->transform());
    EXPECT_EQ(gui->cam_Follower->_camera->gameObject().name, "Main Camera");
  }
}

TEST_F(MatchContentTest, ScreenWidgetsAreWired) {
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormGamePlay_1"));
  GUIManager& gui = *GUIManager::instance;
  EXPECT_TRUE(gui.GetComponent<TouchRotateSingle>());
  EXPECT_TRUE(gui.popupCanvas);
  EXPECT_TRUE(gui.playerCanvas);
  EXPECT_TRUE(gui.obj_TouchToResume);
  ASSERT_TRUE(gui.obj_Loading);
  EXPECT_FALSE(gui.obj_Loading->activeSelf());
  EXPECT_TRUE(gui.txt_Loading);
  EXPECT_GE(gui.obj_ListImageLoading.size(), 2u);

  // The cover is opaque at its start and gone at its end.
  ASSERT_TRUE(gui.twn_FakeLoading);
  EXPECT_FLOAT_EQ(gui.twn_FakeLoading->from, 1.0f);
  EXPECT_FLOAT_EQ(gui.twn_FakeLoading->to, 0.0f);

  // The block covers the whole screen, above everything else, and takes touches.
  ASSERT_TRUE(gui.obj_BlockInput);
  auto* block = gui.obj_BlockInput->GetComponent<Image>();
  ASSERT_TRUE(block);
  EXPECT_TRUE(block->raycastTarget);
  const Canvas* top = Canvas::RootCanvasOf(gui.obj_BlockInput->transform());
  ASSERT_TRUE(top);
  // Root canvases alone are compared, as a nested one belongs to its root. Inactive ones are
  // included, so a popup hidden now cannot later open above the block. The order must be strictly
  // lower: a tie would leave open which one is on top.
  for (const Canvas* c : gui.gameObject().GetComponentsInChildren<Canvas>(true))
    if (c != top && c->isRootCanvas()) {
      EXPECT_LT(c->sortingOrder, top->sortingOrder) << c->gameObject().name;
    }

  // The kill texts, their fades and their moves are parallel lists with one entry per slot, so the
  // three lengths have to agree.
  EXPECT_EQ(gui.txt_AddKillPoint.size(), static_cast<size_t>(MatchWidgets::kKillSlots));
  EXPECT_EQ(gui.twn_Alpha_Kill.size(), gui.txt_AddKillPoint.size());
  EXPECT_EQ(gui.twn_Position_Kill.size(), gui.txt_AddKillPoint.size());
  EXPECT_TRUE(gui.txt_Size && gui.twn_Alpha_SizeUp && gui.twn_Position_SizeUp);

  // Checking each source by the name of its clip catches two sounds that were swapped, which a
  // plain null check would miss.
  for (const auto& [source, clip] :
       std::vector<std::pair<AudioSource*, std::string>>{{gui.audio_Click.get(), "click"},
                                                         {gui.audio_Count.get(), "count"},
                                                         {gui.audio_Count2.get(), "count_go"},
                                                         {gui.audio_Lose.get(), "lose"},
                                                         {gui.audio_Win.get(), "win"}}) {
    ASSERT_TRUE(source) << clip;
    ASSERT_TRUE(source->clip()) << clip;
    EXPECT_EQ(source->clip()->name(), clip);
  }
  EXPECT_FALSE(gui.list_audio_Die.empty());
  EXPECT_FALSE(gui.list_audio_DieAI.empty());
}

// Nothing drawn over the arena during play may take the finger from the joystick.
TEST_F(MatchContentTest, OnlyTheBlockAndResumeOverlayTakeTouches) {
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormGamePlay_0"));
  GUIManager& gui = *GUIManager::instance;
  // Inactive graphics are searched too, so an overlay that is hidden at load cannot go unnoticed
  // and take touches once it is shown.
  for (const Graphic* g : gui.gameObject().GetComponentsInChildren<Graphic>(true)) {
    if (!g->raycastTarget) continue;
    const Transform& t = g->transform();
    // The badge layer is let through as a third exception beside the two overlays in the test's
    // name.
    const bool allowed = t.IsChildOf(gui.obj_BlockInput->transform()) ||
                         t.IsChildOf(gui.obj_TouchToResume->transform()) ||
                         t.IsChildOf(gui.indicatorCanvas->transform());
    EXPECT_TRUE(allowed) << g->gameObject().name;
  }
}

TEST_F(MatchContentTest, StartupSceneHoldsThePersistentComponentsInOrder) {
  ASSERT_TRUE(engine->sceneManager().LoadNow("FormMainMenu"));
  // The four pointers are dereferenced below, so a missing one has to end the test here.
  ASSERT_TRUE(FireBaseManager::me);
  ASSERT_TRUE(AppFlyerService::me);
  ASSERT_TRUE(IronsourceServices::me);
  ASSERT_TRUE(GameManager::instance);
  // Made in this order: the analytics first, so the save load reports to it.
  EXPECT_EQ(FireBaseManager::me->gameObject().name, "FireBaseManager");
  EXPECT_EQ(AppFlyerService::me->gameObject().name, "AppFlyerService");
  // Creation order is read from the instance ids, a lower id standing for an object made earlier.
  // Ids 10, 11, 12 and 13 would pass; swapping two of the creations breaks at least one of the
  // three comparisons.
  EXPECT_LT(FireBaseManager::me->gameObject().GetInstanceID(), AppFlyerService::me->gameObject().GetInstanceID());
  EXPECT_LT(AppFlyerService::me->gameObject().GetInstanceID(), IronsourceServices::me->gameObject().GetInstanceID());
  EXPECT_LT(IronsourceServices::me->gameObject().GetInstanceID(), GameManager::instance->gameObject().GetInstanceID());

  const GameManager& gm = *GameManager::instance;
  EXPECT_EQ(gm.listWeapon.size(), catalogue().listWeapon.size());
  EXPECT_EQ(gm.listMap.size(), catalogue().listMap.size());
  // The switches are joined with or, so a single one left on is enough to fail.
  EXPECT_FALSE(gm.isNoUIGamePlay || gm.isUndying || gm.isCheatGold || gm.isSkipTut);
  // As -1 lies outside any list, neither id can be taken for entry 0 before a choice is made.
  EXPECT_EQ(gm.idSurvival_Map, -1);
  EXPECT_EQ(gm.idZombieCity_Boss, -1);

  ASSERT_TRUE(GUIManager::instance);
  ASSERT_TRUE(GUIManager::instance->formMainMenu);
  EXPECT_EQ(GUIManager::instance->formCurrent.get(), GUIManager::instance->formMainMenu.get());
  EXPECT_EQ(GUIManager::instance->formMainMenu->idForm, FormUI::FormMainMenu);
}

namespace {
// Adds nothing to MatchScene; the separate name keeps the boot tests apart from those that load a
// scene directly.
class MatchContentBootTest : public MatchScene {};
}  // namespace

// The program's path: start-up scene, then the home arena with the field
// populated, and with play running when asked; the persistent components come along.
TEST_F(MatchContentBootTest, BootsFromStartUpIntoTheHomeArena) {
  // The second argument asks for play to be running. It is false here and true in the next test,
  // and isGameRunning must agree in both.
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_2, false, 1));
  ASSERT_TRUE(gm());
  EXPECT_FALSE(gm()->isGameRunning);
  // These were made in the start-up scene, so finding them here shows that they outlived the
  // change to the arena.
  EXPECT_TRUE(FireBaseManager::me);
  EXPECT_TRUE(AppFlyerService::me);
  EXPECT_TRUE(IronsourceServices::me);
  ASSERT_TRUE(player());
  // The user has to come first in listAllChar, ahead of the bots.
  EXPECT_EQ(gui()->listAllChar.front().get(), player());
  EXPECT_FALSE(bots().empty());
  for (CharacterBase* bot : bots()) EXPECT_EQ(bot->gameObject().tag, "Leader");
}

TEST_F(MatchContentBootTest, BootsIntoARunningMatch) {
  // With play running the user may move, and the badge layer, which is off after a plain scene
  // load, must be showing.
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_0, true, 0));
  EXPECT_TRUE(gm()->isGameRunning);
  EXPECT_TRUE(player()->isCanMove);
  EXPECT_TRUE(gui()->indicatorCanvas->activeSelf());
}
