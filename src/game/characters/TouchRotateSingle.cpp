#include "game/characters/TouchRotateSingle.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

void TouchRotateSingle::ReadPress() {
  Platform* platform = Platform::Current();
  if (!platform) return;
  if (!platform->PointerHeld()) {
    pressOnWidget_ = false;
    pressFrame_ = -1;
    return;
  }
  if (!platform->PointerDown() || pressFrame_ == Time::frameCount()) return;
  pressFrame_ = Time::frameCount();
  EventSystem* events = EventSystem::Current();
  pressOnWidget_ = events && events->IsPointerOverUI();
}

bool TouchRotateSingle::IsHolding() {
  ReadPress();
  Platform* platform = Platform::Current();
  return platform && platform->PointerHeld() && !pressOnWidget_;
}

void TouchRotateSingle::ResetShared() {
  eulerRotation = Vector3(0.0f);
  pressOnWidget_ = false;
  pressFrame_ = -1;
}

void TouchRotateSingle::FixedUpdate() {
  if (!IsHolding()) {
    dragging = false;
    return;
  }
  const Platform& platform = *Platform::Current();
  const Vector3 at(platform.PointerPosition(), 0.0f);
  // A press this tick, or one that came in a frame without a fixed step.
  if (platform.PointerDown() || !dragging) {
    dragging = true;
    center = at;
  }
  direction = at - center;
  eulerRotation = Vector3(direction.x, 0.0f, direction.y);
}

void TouchRotateSingle::Update() { ReadPress(); }

void TouchRotateSingle::OnDisable() { dragging = false; }
