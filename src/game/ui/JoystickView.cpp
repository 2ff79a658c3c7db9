/*
 * Draws the joystick from the state that TouchRotateSingle holds, without changing it. Build
 * creates a full-screen area with a base and a knob in it, and LateUpdate decides each frame
 * whether they show and where. The component sits on the area and only the base is switched, so
 * hiding the joystick does not switch off the object that has to show it again.
 */
#include "game/ui/JoystickView.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerController.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "game/ui/UiBuilder.h"

namespace {
// Only while the user's character can be steered in a running match.
bool Steering() {
  // The manager, the scene tables and the user's character may each be absent, so all are tested
  // before use.
  GameManager* gm = GameManager::instance;
  SceneTables* tables = SceneTables::current;
  PlayerController* user = tables ? tables->playerInstance.get() : nullptr;
  return gm && gm->isGameRunning && !gm->isGameEnded && user && user->isCanMove && !gm->isNoUIGamePlay;
}
}  // namespace

void JoystickView::LateUpdate() {
  TouchRotateSingle* stick = joystick.get();
  const Platform* platform = Platform::Current();
  // Every condition must hold in the same frame; losing one, such as the match ending mid-drag,
  // hides the base even though the stick still reports a drag.
  const bool shown = stick && platform && stick->dragging && platform->PointerHeld() && Steering();
  if (obj_Base && obj_Base->gameObject().activeSelf() != shown) obj_Base->gameObject().SetActive(shown);
  if (!shown || !obj_Base || !obj_Knob) return;
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  if (!canvas) return;
  // The joystick's points are screen pixels from the bottom-left; the
  // canvas's too, in its own units, and the base is pinned there.
  const Vector2 centre = canvas->ScreenToCanvas(Vector2(stick->center.x, stick->center.y));
  // This is an offset, not a point. It can take the same conversion because both spaces start at
  // the bottom-left corner, which leaves only a change of scale.
  Vector2 offset = canvas->ScreenToCanvas(Vector2(stick->direction.x, stick->direction.y));
  const float length = glm::length(offset);
  // An offset 260 long is scaled by 130 / 260 = 0.5, keeping its direction. A zero offset never
  // reaches the division.
  if (length > kReach) offset *= kReach / length;
  obj_Base->SetAnchoredPosition(centre);
  obj_Knob->SetAnchoredPosition(offset);
}

JoystickView& JoystickView::Build(RectTransform& canvas, TouchRotateSingle& joystick) {
  RectTransform& area = UiBuilder::FullScreen("Joystick", canvas);
  auto& view = area.gameObject().AddComponent<JoystickView>();
  view.joystick = &joystick;
  RectTransform& base = UiBuilder::NewRect("obj_Base", area);
  base.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  // Gives 2 * 130 + 60 = 320, a radius of 160, so the knob's centre stops 30 units inside the
  // edge.
  base.sizeDelta = {2.0f * kReach + 60.0f, 2.0f * kReach + 60.0f};
  UiBuilder::AddImage(base, "joystick_base", Color(1.0f, 1.0f, 1.0f, 0.85f));
  RectTransform& knob = UiBuilder::Widget("obj_Knob", base, {0.0f, 0.0f}, {130.0f, 130.0f});
  UiBuilder::AddImage(knob, "joystick_knob");
  view.obj_Base = &base;
  view.obj_Knob = &knob;
  base.gameObject().SetActive(false);
  return view;
}
