/*
 * Registers a builder with SceneManager under kName and, when that scene is built, creates the
 * service objects, the GameManager with its catalogue values, a camera and the main menu form. The
 * builder works from a shared copy of the catalogue. The screen manager from MatchWidgets::Build
 * must exist before the form can be stored in it.
 */
#include "game/content/scenes/StartupScene.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/data/GameTuning.h"
#include "game/match/GameManager.h"
#include "game/services/AppFlyerService.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/services/MobileNotificationManager.h"
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"
#include "game/ui/HouseAdView.h"
#include "game/ui/MatchWidgets.h"

namespace {

void Build(const GameTuning& catalogue) {
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  GameObject::Create("AppFlyerService").AddComponent<AppFlyerService>();
  // The adapter first: the facade starts it on its first activation.
  auto& adapter = GameObject::Create("MaxManager").AddComponent<MaxManager>();
  auto& ads = GameObject::Create("IronsourceServices").AddComponent<IronsourceServices>();
  GameObject::Create("MobileNotificationManager").AddComponent<MobileNotificationManager>();

  auto& gm = GameObject::Create("GameManager").AddComponent<GameManager>();
  // The callback holds a Ref and tests it before use, so a call after the manager is gone does
  // nothing.
  ads.resetTimeVideoAds = [game = Ref<GameManager>(&gm)] {
    if (game) game->timeVideoAds = 0;
  };
  // Assigns just the GameTuning part of the manager. It must come before the resets below:
  // idSurvival_Map and idZombieCity_Boss are catalogue fields, and copying later would bring the
  // file's values back over -1 (off).
  static_cast<GameTuning&>(gm) = catalogue;
  gm.isNoUIGamePlay = false;
  gm.isUndying = false;
  gm.isCheatGold = false;
  gm.isSkipTut = false;
  gm.idSurvival_Map = -1;
  gm.idZombieCity_Boss = -1;

  GameObject& view = GameObject::Create("Main Camera");
  view.tag = "MainCamera";
  view.AddComponent<Camera>().backgroundColor = Color(0.07f, 0.08f, 0.13f, 1.0f);

  // The house network's ads, drawn over every scene from here on (once:
  // a later visit here finds the first adapter and its view alive).
  if (!MaxManager::Ins || MaxManager::Ins == &adapter) HouseAdView::Build(catalogue);

  GUIManager& gui = MatchWidgets::Build(catalogue, false);
  RectTransform& canvas = MatchWidgets::FormCanvas("FormMainMenu");
  auto& form = canvas.gameObject().AddComponent<FormMainMenu>();
  form.idForm = FormUI::FormMainMenu;
  gui.formMainMenu = &form;
  gui.formCurrent = &form;
}

}  // namespace

void StartupScene::Register(const GameTuning& catalogue) {
  // The builder runs after Register has returned, so it shares ownership of its own copy instead
  // of holding the caller's reference.
  auto copy = std::make_shared<const GameTuning>(catalogue);
  SceneManager::RegisterScene(kName, [copy](Scene&) { Build(*copy); });
}
