/*
 * Finds active widgets by name and presses them through the engine's pointer input, reporting
 * whether the click arrived. Press locates an enabled button, takes its centre in screen pixels,
 * calls Tap there and then compares the EventSystem's click record with the button's id. Tap steps
 * whole frames on the headless platform and otherwise goes straight to the EventSystem.
 */
#include "engine/ui/UiTest.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/headless/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace {

GameObject* Search(GameObject& go, std::string_view name, const std::function<bool(GameObject&)>& accept) {
  // An inactive or dying object hides its whole subtree from the search.
  if (!go.activeInHierarchy() || go.IsDestroying()) return nullptr;
  // A name match that accept refuses does not end the search; its children and later objects are
  // still tried.
  if (go.name == name && accept(go)) return &go;
  for (Transform* child : go.transform().children()) {
    if (GameObject* found = Search(child->gameObject(), name, accept)) return found;
  }
  return nullptr;
}

}  // namespace

GameObject* UiTest::FindActive(std::string_view name, const std::function<bool(GameObject&)>& accept) {
  SceneManager& scenes = Engine::Current().sceneManager();
  for (Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()}) {
    for (GameObject* root : scene->GetRootGameObjects()) {
      if (GameObject* found = Search(*root, name, accept)) return found;
    }
  }
  return nullptr;
}

std::optional<Vector2> UiTest::ScreenCentre(const RectTransform& widget) {
  Canvas* canvas = Canvas::RootCanvasOf(widget);
  if (!canvas) return std::nullopt;
  RectTransform::Placement p = widget.placement();
  // Uses the rect's centre, not the pivot, which may lie on an edge.
  return canvas->CanvasToScreen(RectTransform::ToCanvas(p, p.rect.center()));
}

void UiTest::Tap(Vector2 screenPixels) {
  Engine& engine = Engine::Current();
  auto* headless = dynamic_cast<HeadlessPlatform*>(&engine.platform());
  if (headless && !engine.inFrame()) {
    // A pointer left down is released in a frame of its own first, so the press below starts a new
    // one.
    if (headless->PointerHeld()) {
      headless->ReleasePointer();
      engine.Step();
    }
    headless->PressPointer(screenPixels);
    engine.Step();
    headless->ReleasePointer();
    engine.Step();
  } else {
    engine.Module<EventSystem>().Tap(screenPixels);
  }
}

bool UiTest::Press(std::string_view name) {
  GameObject* go = FindActive(name, [](GameObject& g) {
    Button* b = g.GetComponent<Button>();
    return b && b->enabled();
  });
  if (!go) {
    Log::Warning("UiTest::Press: no active object '" + std::string(name) + "' with an enabled Button");
    return false;
  }
  auto* rt = dynamic_cast<RectTransform*>(&go->transform());
  std::optional<Vector2> centre = rt ? ScreenCentre(*rt) : std::nullopt;
  if (!centre) {
    Log::Warning("UiTest::Press: '" + std::string(name) + "' is not a widget on a canvas");
    return false;
  }
  EventSystem& events = Engine::Current().Module<EventSystem>();
  // The id, click count and hit name are read before the tap, because a click handler may destroy
  // the button or the object hit.
  const uint64_t id = go->GetComponent<Button>()->GetInstanceID();
  const int64_t before = events.clickCount();
  EventSystem::Hit hit = events.RaycastScreen(*centre);
  const std::string hitName = hit ? "'" + hit.object->name + "'" : std::string("nothing");
  Tap(*centre);
  // Both tests are needed: the id alone could be left from an earlier click, and the count alone
  // could come from another button.
  bool clicked = events.clickCount() > before && events.lastClickedId() == id;
  if (!clicked) Log::Info("UiTest::Press: '" + std::string(name) + "' was not clicked; the pointer hit " + hitName);
  return clicked;
}
