/*
 * Puts buildings, a user and a camera rig into a headless engine and checks which material each
 * building ends up drawn with. Two mechanisms meet here: ClearViewer, on the rig, fades a building
 * that blocks the view and holds the faded material in OldMat until the view clears, while
 * TransparentBuilding switches between two prepared materials as the user enters and leaves a
 * trigger volume. The tests place objects, run two frames so that the components can react, then
 * compare material pointers as well as colours, since a private copy can look just like the shared
 * material.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/ClearViewer.h"
#include "game/characters/TransparentBuilding.h"
#include "support/HeadlessEngine.h"
#include "support/MatchScene.h"

namespace {

// A rig 22 up and 14.3 back from the user's feet at the origin, looking at
// them, as in the match view; buildings are boxes on the ground that share
// one material, as the map art does.
class SeeThroughTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine->KeepPresentation(true);  // the fade works as when shown
    GameObject& rig = GameObject::Create("CameraRig");
    // LookAt turns the rig from where it stands, so the position has to be set first.
    rig.transform().SetPosition(kRig);
    rig.transform().LookAt(Vector3(0.0f));
    viewer = &rig.AddComponent<ClearViewer>();
  }

  // `center` and `size` lie in the ground plane, so their y becomes world z.
  GameObject& Building(const std::string& name, Vector2 center, Vector2 size, float height,
                       int layer = ClearViewer::kSeeThroughLayer) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({center.x, 0, center.y});
    go.SetLayer(layer);
    go.tag = "MeshCollider";
    // Raising the centre by half the height puts the base on the ground: height 10 gives a centre
    // at 5 and a box from 0 to 10.
    go.AddComponent<BoxCollider>(Vector3(size.x, height, size.y)).SetCenter({0, height / 2, 0});
    go.AddComponent<MeshRenderer>().SetSharedMaterial(shared);
    return go;
  }

  static Material& Look(GameObject& go) { return *go.GetComponent<MeshRenderer>()->sharedMaterial(); }

  // Checks the raw properties and then the render state derived from them, so a value that is set
  // but not acted on also fails. Colour is left out, which lets the same check serve a faded and a
  // restored material.
  static void ExpectFadeSettings(const Material& m, const std::string& what) {
    EXPECT_EQ(m.GetInt("_Mode"), 2) << what;
    EXPECT_EQ(m.GetInt("_SrcBlend"), 5) << what;
    EXPECT_EQ(m.GetInt("_DstBlend"), 10) << what;
    EXPECT_EQ(m.GetInt("_ZWrite"), 0) << what;
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON")) << what;
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON")) << what;
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON")) << what;
    EXPECT_EQ(m.renderQueue(), 3000) << what;
    // What the renderer makes of it: blended by alpha, drawn after the opaque.
    const Material::RenderState rs = m.renderState();
    EXPECT_TRUE(rs.blend && rs.transparent() && !rs.zWrite) << what;
    EXPECT_EQ(rs.src, BlendFactor::SrcAlpha) << what;
    EXPECT_EQ(rs.dst, BlendFactor::OneMinusSrcAlpha) << what;
  }

  static constexpr Vector3 kRig{0.0f, 22.0f, -14.3f};
  MaterialPtr shared = std::make_shared<Material>("MapArt");
  ClearViewer* viewer = nullptr;
};

TEST_F(SeeThroughTest, HidingBuildingFadesAndComesBackWhenTheViewClears) {
  // The box covers z -4 to -1. The line from the rig to the origin is 22 * 4 / 14.3 = 6.2 high
  // over the near edge, below the roof at 10, so it is hit.
  GameObject& hiding = Building("Hiding", {0, -2.5f}, {6, 3}, 10);
  GameObject& other = Building("Other", {20, 20}, {6, 3}, 10);
  Frames(2);

  ASSERT_TRUE(viewer->OldMat);
  Material& faded = Look(hiding);
  EXPECT_EQ(viewer->OldMat.get(), &faded);
  EXPECT_EQ(faded.color(), Color(1, 1, 1, 0.4f));
  ExpectFadeSettings(faded, "faded");
  // Its own copy: the shared look and the other building are untouched.
  EXPECT_NE(&faded, shared.get());
  EXPECT_EQ(&Look(other), shared.get());
  EXPECT_EQ(shared->color(), Color(1.0f));
  EXPECT_FALSE(shared->renderState().blend);

  hiding.transform().SetPosition({40, 0, 40});
  Frames(2);
  // Only the colour goes back: the renderer's copy stays in its blended setup at alpha 1, and
  // OldMat lets go of it.
  EXPECT_FALSE(viewer->OldMat);
  EXPECT_EQ(faded.color(), Color(1.0f));
  ExpectFadeSettings(faded, "after the view cleared");
}

TEST_F(SeeThroughTest, FadingASecondBuildingRestoresTheFirst) {
  GameObject& first = Building("First", {0, -2.5f}, {6, 3}, 10);
  GameObject& second = Building("Second", {30, -2.5f}, {6, 3}, 10);
  Frames(2);
  Material& firstLook = Look(first);
  ASSERT_EQ(viewer->OldMat.get(), &firstLook);

  // The user walks on: the camera now looks past the second building.
  viewer->transform().SetPosition(kRig + Vector3(30, 0, 0));
  first.transform().SetPosition({-30, 0, -2.5f});  // out of the old line too
  // Only the rig's position changed, so its view line keeps its slope and now reaches the ground
  // at x 30, through the second box.
  Frames(2);
  Material& secondLook = Look(second);
  EXPECT_EQ(viewer->OldMat.get(), &secondLook);
  EXPECT_EQ(secondLook.color(), Color(1, 1, 1, 0.4f));
  EXPECT_EQ(firstLook.color(), Color(1.0f));
  ExpectFadeSettings(firstLook, "first, restored");
}

TEST_F(SeeThroughTest, OnlySeeThroughBuildingsThatReallyHideTheUserFade) {
  // At depth z the view line is 22 * -z / 14.3 high. The low box spans z -9.5 to -6.5, where the
  // line is at least 10 up, well over its roof at 4. The box under the rig ends at z -9, where the
  // line is 13.8 up, under its roof at 20.
  struct Case {
    const char* what;
    int layer;
    Vector2 center;
    Vector2 size;
    float height;
    bool fades;
  } cases[] = {
      {"tall, right in front of the user", 13, {0, -2.5f}, {6, 3}, 10, true},
      {"under the rig and tall enough to reach the view", 13, {0, -12}, {6, 6}, 20, true},
      {"the same, on an ordinary layer", 0, {0, -2.5f}, {6, 3}, 10, false},
      {"low, the view passes over it", 13, {0, -8}, {6, 3}, 4, false},
      {"behind the user", 13, {0, 6}, {6, 3}, 30, false},
      {"beside the line of view", 13, {8, -5}, {6, 3}, 30, false},
  };
  for (const Case& c : cases) {
    GameObject& b = Building(c.what, c.center, c.size, c.height, c.layer);
    Frames(2);
    const MeshRenderer& r = *b.GetComponent<MeshRenderer>();
    EXPECT_EQ(viewer->OldMat != nullptr, c.fades) << c.what;
    EXPECT_EQ(r.hasOwnMaterials(), c.fades) << c.what;
    EXPECT_EQ(shared->color(), Color(1.0f)) << c.what;
    // One viewer serves all the cases, so the building is taken out and frames run until OldMat is
    // empty; a leftover would make the next case look faded.
    b.SetActive(false);
    Destroy(&b);
    Frames(2);
    EXPECT_FALSE(viewer->OldMat) << c.what;
  }
}

// Two buildings whose inside volumes overlap in the middle; a character walks
// from one through the overlap into the other.
class TransparentBuildingTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine->KeepPresentation(true);
  }
  struct Block {
    GameObject* building;
    TransparentBuilding* swap;
    MaterialPtr look;
  };

  // Puts a solid box 4 wide inside a trigger 10 wide. With blocks at x 0 and 8 the volumes span -5
  // to 5 and 3 to 13, so they share 3 to 5.
  Block Make(const std::string& name, float x) {
    GameObject& go = GameObject::Create(name);
    go.transform().SetPosition({x, 0, 0});
    go.SetLayer(ClearViewer::kSeeThroughLayer);
    go.AddComponent<BoxCollider>(Vector3(4, 6, 4));
    auto look = std::make_shared<Material>(name, Color(0.8f, 0.6f, 0.4f, 1));
    go.AddComponent<MeshRenderer>().SetSharedMaterial(look);
    GameObject& inside = GameObject::Create("Inside", &go.transform());
    auto& trigger = inside.AddComponent<BoxCollider>(Vector3(10, 6, 10));
    trigger.SetTrigger(true);
    auto& swap = inside.AddComponent<TransparentBuilding>();
    // Collect records the renderer's present material as the default look, so it runs after the
    // renderer and its material are in place.
    swap.Collect(go);
    return {&go, &swap, look};
  }

  GameObject& Walker(const char* tag) {
    GameObject& go = GameObject::Create(tag);
    go.tag = tag;
    if (std::string(tag) == "Player") {
      go.AddComponent<CharacterController>(0.5f);
    } else {
      go.AddComponent<Rigidbody>(Rigidbody::BodyType::Kinematic);
      go.AddComponent<CircleCollider>(0.5f);
    }
    go.transform().SetPosition({-20, 0, 0});
    return go;
  }

  // Compares pointers, so a private copy with equal values counts as not swapped. It reads the
  // first list entry, so the block must have been collected with a renderer.
  static bool Transparent(const Block& b) {
    return b.building->GetComponent<MeshRenderer>()->sharedMaterial() == b.swap->listRenderer[0].material_Transparent;
  }
};

TEST_F(TransparentBuildingTest, CollectsEachBuildingsOwnFadedLook) {
  Block a = Make("A", 0), b = Make("B", 8);
  ASSERT_EQ(a.swap->listRenderer.size(), 1u);
  const RendererTransparent& entry = a.swap->listRenderer[0];
  EXPECT_EQ(entry.renderer.get(), a.building->GetComponent<MeshRenderer>());
  EXPECT_EQ(entry.material_Default, a.look);
  const Material& t = *entry.material_Transparent;
  EXPECT_EQ(t.color(), Color(0.8f, 0.6f, 0.4f, 0.4f));
  EXPECT_TRUE(t.renderState().blend && t.renderState().transparent());
  EXPECT_NE(entry.material_Transparent, b.swap->listRenderer[0].material_Transparent);
}

TEST_F(TransparentBuildingTest, EachVolumeSwapsItsOwnBuildingForTheUserOnly) {
  Block a = Make("A", 0), b = Make("B", 8);
  GameObject& bot = Walker("Leader");
  GameObject& user = Walker("Player");
  struct Step {
    const char* what;
    float botX, userX;
    bool aSeeThrough, bSeeThrough;
  } steps[] = {
      {"a bot in A's volume", 0, -20, false, false},          {"the user in A's volume", 0, -1, true, false},
      {"the user where both volumes meet", 0, 4, true, true}, {"the user out of A, still in B", 0, 9, false, true},
      {"the user out of both", 0, 20, false, false},
  };
  // The steps build on each other, each starting from where the last one left the user. The bot
  // stays at x 0, inside A, throughout, so A turning opaque with the user at 9 shows that the bot
  // does not hold it see-through.
  for (const Step& s : steps) {
    bot.transform().SetPosition({s.botX, 0, 0});
    user.transform().SetPosition({s.userX, 0, 0});
    Frames(2);
    EXPECT_EQ(Transparent(a), s.aSeeThrough) << s.what;
    EXPECT_EQ(Transparent(b), s.bSeeThrough) << s.what;
  }
  EXPECT_EQ(a.building->GetComponent<MeshRenderer>()->sharedMaterial(), a.look);
}

// A look the rig fades while the user is inside never changes the volume's
// two looks, so the next visit is see-through again and the exit opaque.
TEST_F(TransparentBuildingTest, TheRigsFadeLeavesTheTwoLooksAlone) {
  Block a = Make("A", 0);
  GameObject& user = Walker("Player");
  GameObject& rig = GameObject::Create("CameraRig");
  rig.transform().SetPosition({0, 22, -14.3f});
  // The line drops 22 over a depth of 18.3. With the box centred on A its roof is at 3, which the
  // line crosses near z 1.5, just before the far wall at 2, so A is hit.
  rig.transform().LookAt(Vector3(0, 0, 4));
  auto& viewer = rig.AddComponent<ClearViewer>();

  // The second visit is what shows damage: a look altered when the first fade was undone would be
  // carried into it.
  for (int visit = 0; visit < 2; ++visit) {
    rig.transform().SetPosition({0, 22, -14.3f});
    user.transform().SetPosition({0, 0, 4});  // north of A, inside its volume: A hides the user
    Frames(2);
    ASSERT_TRUE(viewer.OldMat) << visit;
    EXPECT_EQ(viewer.OldMat->color().a, 0.4f) << visit;
    user.transform().SetPosition({-20, 0, 4});
    rig.transform().SetPosition({-20, 22, -10.3f});
    Frames(2);
    EXPECT_EQ(a.building->GetComponent<MeshRenderer>()->sharedMaterial(), a.look) << visit;
  }
  EXPECT_EQ(a.look->color(), Color(0.8f, 0.6f, 0.4f, 1));
  EXPECT_FALSE(a.look->renderState().blend);
  EXPECT_EQ(a.swap->listRenderer[0].material_Transparent->color().a, 0.4f);
}

// The shipped arena: the rig fades, every inside volume swaps its own
// building's art.
class SeeThroughArenaTest : public MatchScene {};

TEST_F(SeeThroughArenaTest, ArenaBuildingsAndRigAreWiredForSeeThrough) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  ASSERT_TRUE(camFollower::Instance);
  EXPECT_TRUE(camFollower::Instance->gameObject().GetComponent<ClearViewer>());

  GameObject* map = GameObject::Find("Map");
  ASSERT_TRUE(map);
  Transform* buildings = map->transform().Find("Buildings");
  ASSERT_TRUE(buildings);
  std::vector<const Material*> looks;
  int volumes = 0;
  for (Transform* b : buildings->children()) {
    Transform* inside = b->Find("Inside");
    if (!inside) continue;
    ++volumes;
    auto* swap = inside->gameObject().GetComponent<TransparentBuilding>();
    ASSERT_TRUE(swap) << b->gameObject().name;
    ASSERT_EQ(swap->listRenderer.size(), 1u) << b->gameObject().name;
    const RendererTransparent& entry = swap->listRenderer[0];
    EXPECT_EQ(entry.renderer.get(), b->gameObject().GetComponent<MeshRenderer>()) << b->gameObject().name;
    EXPECT_EQ(b->gameObject().layer(), ClearViewer::kSeeThroughLayer) << b->gameObject().name;
    EXPECT_EQ(entry.material_Transparent->color().a, 0.4f);
    looks.push_back(entry.material_Transparent.get());
  }
  // Without a lower bound the loop above would pass on a map with no volumes.
  EXPECT_GT(volumes, 10);
  // std::unique drops only neighbouring equals, so the pointers are sorted first: p, q, p would
  // pass unsorted, while p, p, q is shortened and fails.
  std::sort(looks.begin(), looks.end());
  EXPECT_EQ(std::unique(looks.begin(), looks.end()), looks.end()) << "a transparent look shared by two buildings";

  // The user's own collider in a volume swaps that building only.
  Transform* first = nullptr;
  for (Transform* b : buildings->children())
    if (b->Find("Inside") && !first) first = b;
  ASSERT_TRUE(first);
  auto& swap = *first->Find("Inside")->gameObject().GetComponent<TransparentBuilding>();
  Collider& userCollider = *player()->GetComponent<CharacterController>();
  // The trigger methods are called directly, so no movement or physics step is needed and the
  // result can be read at once.
  swap.OnTriggerEnter(userCollider);
  EXPECT_EQ(swap.listRenderer[0].renderer->sharedMaterial(), swap.listRenderer[0].material_Transparent);
  swap.OnTriggerExit(userCollider);
  EXPECT_EQ(swap.listRenderer[0].renderer->sharedMaterial(), swap.listRenderer[0].material_Default);
}

}  // namespace
