/*
 * Instantiates the registered model templates on the headless engine and checks their meshes,
 * materials, bones and world boxes against the shipped catalogues. The fixture loads the
 * catalogues and registers the models before each test. Figure then hands out rigs, FigureDresser
 * hangs parts on their slots, and WorldBox and PartsOn measure what ended up there. The last test
 * loads the lineup scene and projects its renderers through the camera to see that they stay in
 * view.
 */
#include "game/content/scenes/GameModels.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "game/characters/FigureRig.h"
#include "game/characters/Obj_3D.h"
#include "game/content/figures/FigureDresser.h"
#include "game/content/scenes/LineupScene.h"
#include "game/data/CatalogueLoader.h"
#include "support/HeadlessEngine.h"

namespace {

struct Box {
  Vector3 min{1e9f};
  Vector3 max{-1e9f};
  void Add(const Vector3& lo, const Vector3& hi) {
    min = glm::min(min, lo);
    max = glm::max(max, hi);
  }
};

// World box of the enabled renderers under `go` (mesh boxes, turned into the world).
Box WorldBox(const GameObject& go) {
  Box box;
  for (MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>()) {
    // A disabled renderer must not widen the box: the figure's pants mesh, for one, is off until a
    // skin needs it.
    if (!r->enabled()) continue;
    Vector3 lo, hi;
    r->GetWorldBounds(lo, hi);
    box.Add(lo, hi);
  }
  return box;
}

class GameModelsTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    catalogue = CatalogueLoader::Load(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues");
    GameModels::RegisterAll();
  }

  // The path must name a model that carries a FigureRig, since the component is dereferenced at
  // once. EXPECT is used because gtest's ASSERT macros need a function that returns void.
  FigureRig& Figure(const char* path = "Models/Figure") {
    GameObject* go = Resources::Instantiate(path);
    EXPECT_NE(go, nullptr) << path;
    return *go->GetComponent<FigureRig>();
  }

  // Throws on an unknown key, so a renamed skin stops the test with its name. The reference points
  // into the fixture's catalogue and is good for the length of one test.
  const Data_CharSkin& Skin(const std::string& key) const {
    for (const auto& s : catalogue.listCharSkin) {
      if (s.keyID == key) return s;
    }
    throw std::runtime_error("no skin " + key);
  }

  // Loose parts (objects carrying an Obj_3D) hanging straight under a bone, not on their way out.
  static int PartsOn(const Transform& bone) {
    int n = 0;
    for (Transform* child : bone.children()) {
      // A replaced part can still be listed as a child while it waits to be destroyed; counting it
      // would give 2 right after a change of skin.
      if (!child->gameObject().IsDestroying() && child->GetComponent<Obj_3D>()) ++n;
    }
    return n;
  }

  GameTuning catalogue;
};

TEST_F(GameModelsTest, EveryModelTheCataloguesNameBuildsWithAMaterialPerSubMesh) {
  // Fixed names that are not read from the catalogues; weapon, skin and boss models are added
  // below. Being a set, it builds a model shared by several entries once.
  std::set<std::string> names = {
      "Figure",       "Zombie",      "Dog", "Crown", "Energy", "RangeCircle", "RangeCircle_Strong",
      "TargetMarker", "ShieldBubble"};
  for (const auto& w : catalogue.listWeapon) names.insert(w.rightHandObject);
  for (const auto& s : catalogue.listCharSkin) {
    for (const auto& c : s.listComponent) {
      // A component flagged isSkinMesh is not a loose model, so its obj_3D is not looked up under
      // Models.
      if (!c.isSkinMesh) names.insert(c.obj_3D);
    }
  }
  for (const auto& b : catalogue.listDataBoss) names.insert(b.mesh_Hat);

  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Resources::Exists("Models/" + name));
    GameObject* go = Resources::Instantiate("Models/" + name);
    ASSERT_NE(go, nullptr);
    auto renderers = go->GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_FALSE(renderers.empty());
    for (MeshRenderer* r : renderers) {
      ASSERT_TRUE(r->mesh);
      // Materials are matched to sub-meshes by position: three sub-meshes with two materials would
      // leave the last one without any.
      EXPECT_EQ(static_cast<size_t>(r->mesh->subMeshCount()), r->sharedMaterials.size()) << r->gameObject().name;
      for (const auto& list : r->mesh->subMeshes) EXPECT_FALSE(list.empty()) << r->gameObject().name;
      for (const auto& m : r->sharedMaterials) EXPECT_TRUE(m) << r->gameObject().name;
    }
    if (auto* obj = go->GetComponent<Obj_3D>()) {
      ASSERT_TRUE(obj->mesh3D);
      // listColor runs parallel to the material slots; the weapon test further down reads both
      // with the same index.
      EXPECT_EQ(obj->listColor.size(), obj->mesh3D->sharedMaterials.size());
    }
  }
  // The list the templates know matches what the catalogues ask for, so nothing is left unmade.
  for (const std::string& name : GameModels::CatalogueModelNames()) {
    EXPECT_TRUE(names.count(name)) << name << " is made but no catalogue uses it";
  }
}

TEST_F(GameModelsTest, FigureHasEverySlotBoneAndStandsFourTall) {
  for (const char* path : {"Models/Figure", "Models/Zombie"}) {
    SCOPED_TRACE(path);
    FigureRig& rig = Figure(path);
    // Slots 1 to 11 must all exist on both figures, and the bone object must carry the name of its
    // enumerator.
    for (int s = 1; s <= 11; ++s) {
      auto slot = static_cast<CharSkin_Skeleton>(s);
      ASSERT_NE(rig.Slot(slot), nullptr) << EnumName(slot);
      EXPECT_EQ(rig.Slot(slot)->gameObject().name, EnumName(slot));
    }
    ASSERT_TRUE(rig.r_Shoulder && rig.r_Arm && rig.r_ForeArm && rig.rightHandContainer);
    // The weapon container hangs on the right hand bone, so a weapon at local position zero
    // follows the hand.
    EXPECT_EQ(rig.rightHandContainer->parent(), rig.Slot(CharSkin_Skeleton::R_Hand));
    EXPECT_TRUE(rig.GetComponent<Animator>());
    EXPECT_TRUE(rig.GetComponent<BlobShadow>());
    ASSERT_TRUE(rig.body && rig.pantsMesh);
    // The pants layer starts switched off; it comes on with a skin that has a pants texture and
    // goes off again with one that has none.
    EXPECT_FALSE(rig.pantsMesh->enabled());
    EXPECT_EQ(rig.pantsMesh->transform().parent(), rig.Slot(CharSkin_Skeleton::Pants));

    Box box = WorldBox(rig.gameObject());
    // The feet rest on y = 0 within 0.05, so a figure placed at ground height neither sinks nor
    // floats.
    EXPECT_NEAR(box.min.y, 0.0f, 0.05f);
    EXPECT_GT(box.max.y, 3.7f);
    EXPECT_LT(box.max.y, 4.3f);  // boxes of turned parts run a little over
    EXPECT_GT(box.max.x - box.min.x, 1.7f);
    EXPECT_LT(box.max.x - box.min.x, 2.6f);
    // The hands are on the right sides: L on -x.
    EXPECT_LT(rig.Slot(CharSkin_Skeleton::L_Hand)->position().x, 0.0f);
    EXPECT_GT(rig.Slot(CharSkin_Skeleton::R_Hand)->position().x, 0.0f);
  }
}

TEST_F(GameModelsTest, OneBodyColourDressesTheWholeFigureAndEachFigureKeepsItsOwn) {
  FigureRig& a = Figure();
  FigureRig& b = Figure();
  // One figure is painted and the other left alone. If the copies shared a material, b would turn
  // red too and the check on it below would fail.
  FigureDresser::Of(a).SetBodyLook({1, 0, 0, 1}, nullptr);
  for (auto* r : a.gameObject().GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
    // The pants mesh is a layer with its own look, so the body colour is not expected on it.
    if (r == a.pantsMesh.get()) continue;
    EXPECT_EQ(r->sharedMaterials.front()->color(), Color(1, 0, 0, 1)) << r->gameObject().name;
  }
  EXPECT_NE(b.body->sharedMaterials.front()->color(), Color(1, 0, 0, 1));
  // Meshes are shared between copies; nothing is rebuilt per figure.
  EXPECT_EQ(a.body->mesh, b.body->mesh);
}

TEST_F(GameModelsTest, DogHasItsBones) {
  FigureRig& dog = Figure("Models/Dog");
  EXPECT_EQ(dog.kind, FigureRig::Kind::Dog);
  for (auto s : {CharSkin_Skeleton::Spine, CharSkin_Skeleton::Spine2, CharSkin_Skeleton::Head}) {
    EXPECT_NE(dog.Slot(s), nullptr) << EnumName(s);
  }
  for (const auto& leg : dog.legs) EXPECT_TRUE(leg);
  EXPECT_TRUE(dog.tail && dog.body);
  Box box = WorldBox(dog.gameObject());
  EXPECT_NEAR(box.min.y, 0.0f, 0.05f);
  EXPECT_GT(box.max.z - box.min.z, box.max.x - box.min.x);  // longer than wide, facing +z
}

TEST_F(GameModelsTest, WeaponModelsHaveOneMaterialPerColourSlotOfEverySkin) {
  for (const WeaponData& w : catalogue.listWeapon) {
    SCOPED_TRACE(w.keyID);
    GameObject* go = Resources::Instantiate("Models/" + w.rightHandObject);
    ASSERT_NE(go, nullptr);
    auto* obj = go->GetComponent<Obj_3D>();
    ASSERT_TRUE(obj && obj->mesh3D);
    // The material count fixes how many colours a skin has to give: a weapon with three slots and
    // a skin that lists two colours fails here.
    const size_t slots = obj->mesh3D->sharedMaterials.size();
    ASSERT_FALSE(w.listSkin.empty());
    for (const auto& skin : w.listSkin) EXPECT_EQ(skin.listColor.size(), slots);
    // idMat_Bright is an index into the materials, so it must lie between 0 and slots - 1. The
    // sign is tested on its own because -1 cast to size_t turns into a huge number.
    EXPECT_GE(w.idMat_Bright, 0);
    EXPECT_LT(static_cast<size_t>(w.idMat_Bright), slots);
    // Extents in the mesh's own space, before a hand or a figure scales it. The longer of x and y
    // counts: a mesh 0.4 wide and 1.8 high passes by its 1.8.
    Vector3 size = obj->mesh3D->mesh->boundsMax() - obj->mesh3D->mesh->boundsMin();
    EXPECT_GT(std::max(size.x, size.y), 1.2f);
    EXPECT_LT(std::max(size.x, size.y), 2.3f);
  }
}

TEST_F(GameModelsTest, WeaponInTheHandTakesItsSkinColoursAndReplacesTheLastOne) {
  FigureRig& rig = Figure();
  FigureDresser& dresser = FigureDresser::Of(rig);
  const WeaponData& axe = catalogue.listWeapon[1];
  // This weapon is there to be replaced: the count at the end must find the axe alone in the hand.
  dresser.PutWeapon(catalogue.listWeapon[0], 0);
  GameObject* go = dresser.PutWeapon(axe, 2);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->transform().parent(), rig.rightHandContainer.get());
  EXPECT_EQ(go->transform().localPosition(), Vector3(0.0f));
  auto* obj = go->GetComponent<Obj_3D>();
  for (size_t i = 0; i < axe.listSkin[2].listColor.size(); ++i) {
    EXPECT_EQ(obj->mesh3D->sharedMaterials[i]->color(), axe.listSkin[2].listColor[i]) << i;
    EXPECT_EQ(obj->listColor[i], axe.listSkin[2].listColor[i]);
  }
  // Another copy of the template keeps the authored colours.
  GameObject* fresh = Resources::Instantiate("Models/" + axe.rightHandObject);
  // A material shared with the dressed axe would show the skin's colour here as well, so the two
  // must differ.
  EXPECT_NE(fresh->GetComponent<Obj_3D>()->mesh3D->sharedMaterials[2]->color(), axe.listSkin[2].listColor[2]);
  // Running a frame lets the removal of the first weapon finish before the parts are counted.
  Frames(1);
  EXPECT_EQ(PartsOn(*rig.rightHandContainer), 1);
}

TEST_F(GameModelsTest, DressingASetTwiceLeavesOnePartPerSlotAndSkinZeroUndresses) {
  FigureRig& rig = Figure();
  FigureDresser& dresser = FigureDresser::Of(rig);
  const Data_CharSkin& bee = Skin("set4");  // head, pants texture and tail
  dresser.DressSkin(&bee);
  // Dressing again within the same frame is the hard case, as the first set may still hang on the
  // bones. The counts are taken now and once more for the head after a frame.
  dresser.DressSkin(&bee);
  for (auto slot : {CharSkin_Skeleton::Head, CharSkin_Skeleton::Spine}) {
    EXPECT_EQ(PartsOn(*rig.Slot(slot)), 1) << EnumName(slot);
  }
  EXPECT_TRUE(rig.pantsMesh->enabled());
  Frames(1);
  EXPECT_EQ(PartsOn(*rig.Slot(CharSkin_Skeleton::Head)), 1);

  // This skin fills neither the spine nor the pants, so what the earlier set put there must be
  // cleared at once, before a frame has run.
  dresser.DressSkin(&Skin("hat_cap"));
  EXPECT_EQ(PartsOn(*rig.Slot(CharSkin_Skeleton::Spine)), 0);
  EXPECT_FALSE(rig.pantsMesh->enabled());
  dresser.DressSkin(&catalogue.listCharSkin[0]);
  Frames(1);
  for (int s = 1; s <= 11; ++s) EXPECT_EQ(PartsOn(*rig.Slot(static_cast<CharSkin_Skeleton>(s))), 0) << s;
}

// Every loose part at its catalogue placement sits where it belongs on the figure.
TEST_F(GameModelsTest, SkinPartsSitOnTheFigure) {
  FigureRig& rig = Figure();
  const Vector3 headCentre = rig.Slot(CharSkin_Skeleton::Head)->position();
  // The head's top is taken as 0.75 above its bone. For a bone at y = 3.2 that is 3.95, so a hat
  // has to begin below 3.85 and reach above 4.0.
  const float headTop = headCentre.y + 0.75f;
  auto check = [&](const std::string& model, CharSkin_Skeleton slot, const Box& box) {
    SCOPED_TRACE(model);
    switch (slot) {
      case CharSkin_Skeleton::Head:
        // Covers the top of the head: neither floating above it nor sunk inside.
        EXPECT_LT(box.min.y, headTop - 0.1f);
        EXPECT_GT(box.max.y, headTop + 0.05f);
        EXPECT_GT(box.max.x - box.min.x, 0.9f);
        break;
      case CharSkin_Skeleton::L_Hand:
        // Just outside the left hand, away from the body.
        EXPECT_LT(box.max.x, rig.Slot(slot)->position().x);
        EXPECT_GT(box.max.y - box.min.y, 0.8f);
        break;
      case CharSkin_Skeleton::Spine:
        EXPECT_LT(box.min.z, -0.9f);  // out behind the body
        break;
      case CharSkin_Skeleton::Pants:
        EXPECT_GT(box.max.x - box.min.x, 1.4f);  // wider than the hips
        EXPECT_LT(box.max.y, 1.6f);
        break;
      // A catalogue part on a further slot needs a placement rule of its own here, or the test
      // fails.
      default: ADD_FAILURE() << "unexpected slot";
    }
  };
  FigureDresser& dresser = FigureDresser::Of(rig);
  for (const Data_CharSkin& skin : catalogue.listCharSkin) {
    for (const CharSkin_Component& c : skin.listComponent) {
      if (c.isSkinMesh) continue;
      dresser.DressSkin(nullptr);
      // Wrapping the component in a skin of its own, after undressing, lets its placement be
      // judged apart from the rest of its set.
      Data_CharSkin one;
      one.listComponent = {c};
      dresser.DressSkin(&one);
      GameObject* part = dresser.part(c.skeleton);
      ASSERT_NE(part, nullptr) << c.obj_3D;
      check(c.obj_3D, c.skeleton, WorldBox(*part));
    }
  }
  for (const Data_Boss& boss : catalogue.listDataBoss) {
    // Boss hats go on through a separate call but must meet the same rule as the head parts of
    // skins.
    GameObject* hat = dresser.PutBossHat(boss);
    ASSERT_NE(hat, nullptr);
    check(boss.mesh_Hat, CharSkin_Skeleton::Head, WorldBox(*hat));
  }
}

TEST_F(GameModelsTest, LineupShowsEverythingInsideThePortraitView) {
  // The scene has to be registered before it can be loaded by name.
  LineupScene::Register(catalogue);
  engine->sceneManager().LoadNow("Lineup");
  Frames(1);
  GameObject* camObject = GameObject::FindWithTag("MainCamera");
  ASSERT_NE(camObject, nullptr);
  Camera* cam = camObject->GetComponent<Camera>();
  ASSERT_NE(cam, nullptr);
  // Width to height must be 9 to 16. Cross-multiplying keeps the test in whole numbers: 1080 by
  // 1920 gives 17280 on both sides.
  ASSERT_EQ(cam->pixelWidth() * 16, cam->pixelHeight() * 9);
  int figures = 0;
  for (GameObject* root : SceneManager::GetActiveScene().GetRootGameObjects()) {
    EXPECT_FALSE(root->GetComponentsInChildren<Light>().empty());
    figures += static_cast<int>(root->GetComponentsInChildren<FigureRig>().size());
    for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
      // Ground and stage may run past the screen edges, so they are left out.
      if (r->gameObject().name == "Grass" || r->gameObject().name == "Stage") continue;
      Vector3 lo, hi;
      r->GetWorldBounds(lo, hi);
      // The two extreme corners stand for the box. Viewport coordinates run from 0 to 1 across the
      // picture, so an x of 1.1 lies past the right edge.
      for (const Vector3& p : {lo, hi}) {
        Vector3 v = cam->WorldToViewportPoint(p);
        EXPECT_GT(v.x, 0.0f) << r->gameObject().name;
        EXPECT_LT(v.x, 1.0f) << r->gameObject().name;
        EXPECT_GT(v.y, 0.0f) << r->gameObject().name;
        EXPECT_LT(v.y, 1.0f) << r->gameObject().name;
      }
    }
  }
  // Every skin, and the zombie city's cast: a zombie, a mini boss, a dog and each boss.
  EXPECT_EQ(figures, static_cast<int>(catalogue.listCharSkin.size() + 3 + catalogue.listDataBoss.size()));
}

}  // namespace
