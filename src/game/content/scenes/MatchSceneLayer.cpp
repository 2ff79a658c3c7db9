/*
 * Adds the match to a map that is already built. The GUI manager comes first because later steps
 * store their results in it: the user, the pickups, the camera rig and the current form. The user
 * is then placed on the map's start, and the map kind decides which opponent manager and which
 * form are created. The form comes last, since it may rely on all the rest.
 */
#include "game/content/scenes/MatchSceneLayer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/TweenPosition.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/PlayerMaterialChanger.h"
#include "game/characters/camFollower.h"
#include "game/content/scenes/CharacterTemplates.h"
#include "game/content/scenes/TutorialLayer.h"
#include "game/data/GameEnums.h"
#include "game/data/GameTuning.h"
#include "game/match/Energy.h"
#include "game/match/GameTimer.h"
#include "game/match/OfflineManager.h"
#include "game/match/OnlineManager.h"
#include "game/services/SocialSharing.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HomeWidgets.h"
#include "game/ui/HudWidgets.h"
#include "game/ui/MatchWidgets.h"
#include "game/ui/ZombieCityWidgets.h"

namespace {

// Uses the first start of the map. Map positions are flat, so their y becomes the world's z. The
// yaw goes to the tran_Rotate pivot, leaving the root's own rotation alone.
void PlaceUser(PlayerController& user, const MapData& map) {
  if (map.nodes_Player.empty()) {
    Log::Warning("map " + map.name + " has no player start; the user stands at the centre");
    return;
  }
  const MapData::Node& start = map.nodes_Player.front().node_Player;
  user.transform().SetPosition({start.pos.x, 0, start.pos.y});
  if (user.tran_Rotate) user.tran_Rotate->SetLocalEulerAngles({0, start.yaw, 0});
}

// A pickup on its marker: the trigger on the root, the model dropping in when it comes back.
void Pickups(GUIManager& gui, GameObject& mapRoot) {
  Transform* folder = mapRoot.transform().Find("Energy");
  // A map without an "Energy" folder simply has no pickups.
  if (!folder) return;
  for (Transform* marker : folder->children()) {
    // As a child of the marker, the pickup takes its place from it.
    GameObject& go = GameObject::Create("Pickup", marker);
    auto& energy = go.AddComponent<Energy>();
    auto& volume = go.AddComponent<CircleCollider>(MatchSceneLayer::kPickupRadius);
    volume.SetTrigger(true);
    energy.collider = &volume;
    // Without the model the pickup still gets its trigger and its entry in the GUI's list, but no
    // obj_3D and no twn_Pos.
    if (GameObject* model = Resources::Instantiate("Models/Energy", &go.transform())) {
      model->name = "obj_3D";
      auto& drop = model->AddComponent<TweenPosition>();
      drop.from = {0, 2.5f, 0};
      drop.to = {0, 0, 0};
      drop.duration = 0.45f;
      drop.easing = Ease::BounceOut;
      // Left off so the 2.5 unit drop does not play as soon as the scene loads.
      drop.SetEnabled(false);
      energy.obj_3D = model;
      energy.twn_Pos = &drop;
    }
    gui.listEnergy.push_back(&energy);
  }
}

void Form(GUIManager& gui, PlayerController& user, const MapData& map, GameObject& mapRoot,
          const GameTuning& catalogue) {
  // The map's name doubles as the form's id; a name that is not a FormUI value gives None, and the
  // form is built all the same.
  const FormUI id = EnumParse<FormUI>(map.name).value_or(FormUI::None);
  if (map.kind == MapData::Kind::Arena) {
    // Arena maps share one canvas name, whatever the map is called; the other kinds name the
    // canvas after the map.
    RectTransform& canvas = MatchWidgets::FormCanvas("FormGamePlay");
    auto& form = canvas.gameObject().AddComponent<FormGamePlay>();
    form.idForm = id;
    // These components are attached and stored in the form before HudWidgets::Build receives it.
    form.CanvasGroupAll = &canvas.gameObject().AddComponent<CanvasGroup>();
    form.playerMaterialChanger = &canvas.gameObject().AddComponent<PlayerMaterialChanger>();
    form.gt = &canvas.gameObject().AddComponent<GameTimer>();
    HudWidgets::Build(form, canvas, catalogue);
    GameObject& home = GameObject::CreateWith<RectTransform>("obj_AllMainMenu", &canvas);
    static_cast<RectTransform&>(home.transform()).SetStretch();
    form.obj_AllMainMenu = &home;
    HomeWidgets::Build(form, static_cast<RectTransform&>(home.transform()));
    // The same form is kept twice: under its own type for arena code, and as the current form that
    // the GUI manager holds for other kinds too.
    gui.formGamePlay = &form;
    gui.formCurrent = &form;
    return;
  }
  RectTransform& canvas = MatchWidgets::FormCanvas(map.name);
  if (map.kind == MapData::Kind::Tutorial) {
    // Here the form is left to TutorialLayer, which receives the GUI manager, the user and the
    // canvas.
    TutorialLayer::Build(gui, user, map, mapRoot, canvas, catalogue);
    return;
  }
  if (map.kind == MapData::Kind::ZombieCity) {
    auto& city = canvas.gameObject().AddComponent<FormZombieCity>();
    city.idForm = id;
    ZombieCityWidgets::Build(city, canvas, gui, catalogue);
    gui.formZombieCity = &city;
    gui.formCurrent = &city;
    return;
  }
  // Remaining map kinds get a bare FormBase, so there is a current form for them as well.
  auto& form = canvas.gameObject().AddComponent<FormBase>();
  form.idForm = id;
  gui.formCurrent = &form;
}

// The map's camera rides on the user's rig at the match view.
void CameraRig(GUIManager& gui, PlayerController& user, Scene& scene) {
  GameObject* view = nullptr;
  // Searches root objects only, so the map's camera must not be nested under another object. There
  // is no early exit: if several share the name, the last one is used.
  for (GameObject* go : scene.GetRootGameObjects())
    if (go->name == "Main Camera") view = go;
  if (!view) {
    // The match goes on without a rig, and cam_Follower is not set here.
    Log::Warning("the map scene has no \"Main Camera\"; the match has no camera rig");
    return;
  }
  gui.cam_Follower = &camFollower::CreateRig(user.transform(), *view);
}

}  // namespace

void MatchSceneLayer::Build(const MapData& map, GameObject& mapRoot, Scene& scene, const GameTuning& catalogue) {
  GUIManager& gui = MatchWidgets::Build(catalogue, true);
  PlayerController& user = CharacterTemplates::BuildUser(nullptr, catalogue);
  // Done before the camera rig is created from the user's transform, so the rig starts out at the
  // map's start position.
  PlaceUser(user, map);
  gui.playerInstance = &user;
  Pickups(gui, mapRoot);
  CameraRig(gui, user, scene);
  SocialSharing::Create();
  // The arena modes' opponents are run by the population manager.
  if (map.kind == MapData::Kind::Arena) GameObject::Create("OnlineManager").AddComponent<OnlineManager>();
  // The zombie city's by the wave manager.
  if (map.kind == MapData::Kind::ZombieCity) GameObject::Create("OfflineManager").AddComponent<OfflineManager>();
  // Last: an arena form opened without the start-up scene routes there on
  // creation, and by then the rest of the scene must exist.
  Form(gui, user, map, mapRoot, catalogue);
}
