/*
 * Builds a display scene from the catalogue, with rows running along z: weapons on stands in front
 * (positive z), dressed figures behind z = 0, and the zombie cast at the very back. The row counts
 * are worked out first, because the stage depth and the camera position derive from them. Seat
 * places the items across a row, Figure spawns a model and returns its rig, and FigureDresser puts
 * the look on it. Register wraps Build in a closure that holds its own copy of the catalogue.
 */
#include "game/content/scenes/LineupScene.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/TextureLibrary.h"
#include "game/characters/FigureRig.h"
#include "game/content/figures/FigureDresser.h"
#include "game/content/models/ModelKit.h"
#include "game/content/scenes/GameModels.h"

namespace {

constexpr float kFigureScale = 0.5f;  // as in a match: 2 units tall
constexpr float kBossScale = 0.8f;
constexpr int kColumns = 7;
constexpr float kColumnGap = 1.85f;
constexpr float kRowGap = 2.7f;

// Where row `row` of `count` items stands (x across, z towards the camera).
Vector3 Seat(int index, int count, int perRow, float gap, float z) {
  // A part-filled last row is centred on its own count. With 10 items, 7 per row and a gap of
  // 1.85, index 7 is in a row of 3 and gets x = -1.85, index 8 gets 0 and index 9 gets 1.85.
  int inRow = std::min(perRow, count - (index / perRow) * perRow);
  int col = index % perRow;
  float x = (static_cast<float>(col) - 0.5f * static_cast<float>(inRow - 1)) * gap;
  return {x, 0.0f, z};
}

// The stage's top face lies at y = 0, where the figures and stands are placed. The grass box tops
// out at -0.06, just below, so the two surfaces do not coincide.
void Ground(Transform& root, float front, float back) {
  const float depth = front - back;
  MeshPtr grass = ModelKit::CachedMesh("mesh/lineup/grass", [](MeshBuilder& b) {
    b.Translate({0, -0.56f, 0});
    b.AddBox({120.0f, 1.0f, 120.0f});
  });
  ModelKit::AddMesh("Grass", &root, grass, {ModelKit::Opaque("mat/lineup/grass", ModelKit::Hex(0x86C76A), 0.05f)});
  const float width = kColumns * kColumnGap + 1.6f;
  // The depth is part of the cache key because it changes with the catalogue. The width comes from
  // constants alone (7 * 1.85 + 1.6 = 14.55), so it needs no place in the key.
  MeshPtr stage = ModelKit::CachedMesh("mesh/lineup/stage/" + std::to_string(depth), [&](MeshBuilder& b) {
    b.Translate({0, -0.2f, 0});
    b.AddBeveledBox({width, 0.4f, depth}, 0.15f);
  });
  MeshRenderer& s =
      ModelKit::AddMesh("Stage", &root, stage, {ModelKit::Opaque("mat/lineup/stage", ModelKit::Hex(0xF4E6C8), 0.1f)});
  s.transform().SetLocalPosition({0, 0.0f, (front + back) * 0.5f});
}

void Stand(Transform& root, const Vector3& at) {
  MeshPtr mesh = ModelKit::CachedMesh("mesh/lineup/stand", [](MeshBuilder& b) {
    b.AddLathe({{0.55f, 0.0f}, {0.55f, 0.14f}, {0.45f, 0.22f}, {0.0f, 0.22f}}, 16);
  });
  MeshRenderer& r =
      ModelKit::AddMesh("Stand", &root, mesh, {ModelKit::Opaque("mat/lineup/stand", ModelKit::Hex(0x7E8CC8), 0.2f)});
  r.transform().SetLocalPosition(at);
  auto& shadow = r.gameObject().AddComponent<BlobShadow>();
  shadow.size = {1.3f, 1.3f};
}

// Returns null when the model is not available or carries no FigureRig; callers then skip the
// dressing and go on with the next seat.
FigureRig* Figure(Transform& root, const Vector3& at, float scale, const std::string& model = "Models/Figure") {
  GameObject* go = Resources::Instantiate(model, &root);
  if (!go) return nullptr;
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(Vector3(scale));
  return go->GetComponent<FigureRig>();
}

Color BodyColour(const GameTuning& c, int index) {
  // An empty palette gives white and also keeps the modulo below from dividing by zero. Otherwise
  // indices wrap: with 12 colours, index 14 takes colour 2.
  if (c.listColorsChar.empty()) return Color(1.0f);
  return c.listColorsChar[static_cast<size_t>(index) % c.listColorsChar.size()];
}

}  // namespace

void LineupScene::Register(const GameTuning& catalogue) {
  // The closure shares ownership of this copy, so the scene can be loaded again later whatever
  // happens to the caller's catalogue.
  auto copy = std::make_shared<GameTuning>(catalogue);
  SceneManager::RegisterScene("Lineup", [copy](Scene&) { Build(*copy); });
}

void LineupScene::Build(const GameTuning& catalogue) {
  if (!Resources::Exists("Models/Figure")) GameModels::RegisterAll();
  GameObject& rootObject = GameObject::Create("Lineup");
  Transform& root = rootObject.transform();

  const int skins = static_cast<int>(catalogue.listCharSkin.size());
  const int weapons = static_cast<int>(catalogue.listWeapon.size());
  const int skinRows = (skins + kColumns - 1) / kColumns;
  const int weaponRows = (weapons + 4) / 5;
  // From the back: bosses, skin rows, then the weapons nearest the camera.
  const float bossZ = -(skinRows + 1) * kRowGap;
  // Weapon rows fill z from 0 to here, and the skin rows go the other way from 0. With 3 skin rows
  // the cast stands at z = -10.8.
  const float front = weaponRows * kRowGap;

  Ground(root, front + 0.6f, bossZ - 3.2f);

  for (int i = 0; i < skins; ++i) {
    const Data_CharSkin& skin = catalogue.listCharSkin[static_cast<size_t>(i)];
    // Row 0 stands at z = -1.35, row 1 at -4.05: half a row gap behind z = 0, then a full gap per
    // row.
    Vector3 at = Seat(i, skins, kColumns, kColumnGap, -(i / kColumns + 1) * kRowGap + kRowGap * 0.5f);
    FigureRig* rig = Figure(root, at, kFigureScale);
    if (!rig) continue;
    FigureDresser& dresser = FigureDresser::Of(*rig);
    TexturePtr texture =
        TextureLibrary::Current().Has(skin.texure_Skin) ? TextureLibrary::Current().Find(skin.texure_Skin) : nullptr;
    // A negative idMaterial means the skin names no colour, so its place in the list picks one.
    Color colour = skin.idMaterial >= 0 ? BodyColour(catalogue, skin.idMaterial) : BodyColour(catalogue, i);
    // White leaves a texture's own colours untinted; the body colour is used when there is no
    // texture.
    dresser.SetBodyLook(texture ? Color(1.0f) : colour, texture);
    dresser.DressSkin(&skin);
    if (weapons > 0) {
      const WeaponData& w = catalogue.listWeapon[static_cast<size_t>(i % weapons)];
      // Weapons cycle along the figures, and the weapon's skin moves on after each full cycle.
      // With 12 weapons, figure 25 holds weapon 1 in skin 2 (wrapped to the skins it has). A
      // weapon without skins gets -1.
      dresser.PutWeapon(w, w.listSkin.empty() ? -1 : (i / weapons) % static_cast<int>(w.listSkin.size()));
    }
  }

  // The zombie city's cast at the back, as a day shows them: a zombie, a
  // mini boss in its hat, a dog, then each boss (a zombie in its boss hat).
  const int bosses = static_cast<int>(catalogue.listDataBoss.size());
  const int cast = 3 + bosses;
  for (int i = 0; i < cast; ++i) {
    const bool boss = i >= 3;
    // The whole cast shares one row, but bosses use a wider gap plus a shift of 0.6 to the right.
    // With two bosses the x positions are -4.6, -2.3, 0, 3.5 and 6.4.
    Vector3 at = Seat(i, cast, cast, boss ? 2.9f : 2.3f, bossZ);
    if (boss) at.x += 0.6f;
    FigureRig* rig = Figure(root, at, boss ? kBossScale : kFigureScale, i == 2 ? "Models/Dog" : "Models/Zombie");
    if (!rig) continue;
    FigureDresser& dresser = FigureDresser::Of(*rig);
    dresser.SetBodyLook(BodyColour(catalogue, i + 1), nullptr);
    if (i == 1) {
      if (Transform* head = rig->Slot(CharSkin_Skeleton::Head)) {
        // Parented to the head, the hat moves with it, and its 0.42 offset is in the head's space.
        if (GameObject* hat = Resources::Instantiate("Models/hat_viking", head))
          hat->transform().SetLocalPosition({0, 0.42f, 0});
      }
    }
    if (boss) dresser.PutBossHat(catalogue.listDataBoss[static_cast<size_t>(i - 3)]);
  }

  for (int i = 0; i < weapons; ++i) {
    const WeaponData& w = catalogue.listWeapon[static_cast<size_t>(i)];
    Vector3 at = Seat(i, weapons, 5, 2.4f, (i / 5) * kRowGap + kRowGap * 0.6f);
    Stand(root, at);
    GameObject* go = Resources::Instantiate("Models/" + w.rightHandObject, &root);
    // The stand is already placed, so a weapon whose model is not available leaves it empty.
    if (!go) continue;
    // Upright on the stand, leaning back a little towards the camera above.
    go->transform().SetLocalPosition(at + Vector3(0, 0.85f, 0));
    go->transform().SetLocalEulerAngles({-20, 0, 0});
  }

  GameObject& sun = GameObject::Create("Sun", &root);
  sun.transform().SetLocalEulerAngles({52, -35, 0});
  sun.AddComponent<Light>();

  GameObject& cam = GameObject::Create("Main Camera", &root);
  cam.tag = "MainCamera";
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 50.0f;
  camera.backgroundColor = ModelKit::Hex(0x9FD3F0);
  // The camera follows the middle of the rows, looking down at about 53 degrees, but its height
  // and distance are fixed. A much longer catalogue therefore runs out of the picture unless these
  // numbers change.
  const float middle = (front + bossZ) * 0.5f;
  cam.transform().SetPosition({0, 24.0f, middle + 18.8f});
  cam.transform().LookAt(Vector3(0, 0.0f, middle + 0.5f));
}
