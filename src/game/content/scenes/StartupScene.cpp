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
#include "game/ui/FormMainMenu.h"
#include "game/ui/GUIManager.h"
#include "game/ui/MatchWidgets.h"

namespace {

void Build(const GameTuning& catalogue) {
  GameObject::Create("FireBaseManager").AddComponent<FireBaseManager>();
  GameObject::Create("AppFlyerService").AddComponent<AppFlyerService>();
  GameObject& ads = GameObject::Create("IronsourceServices");
  ads.AddComponent<IronsourceServices>();
  // The facade does not keep itself; it must outlive this scene like the others.
  SceneManager::DontDestroyOnLoad(ads);

  auto& gm = GameObject::Create("GameManager").AddComponent<GameManager>();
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

  GUIManager& gui = MatchWidgets::Build(catalogue, false);
  RectTransform& canvas = MatchWidgets::FormCanvas("FormMainMenu");
  auto& form = canvas.gameObject().AddComponent<FormMainMenu>();
  form.idForm = FormUI::FormMainMenu;
  gui.formMainMenu = &form;
  gui.formCurrent = &form;
}

}  // namespace

void StartupScene::Register(const GameTuning& catalogue) {
  auto copy = std::make_shared<const GameTuning>(catalogue);
  SceneManager::RegisterScene(kName, [copy](Scene&) { Build(*copy); });
}
