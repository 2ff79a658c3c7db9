#include "game/characters/TouchRotateSingle.h"

#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/EventSystem.h"

void TouchRotateSingle::ForgetFinger() {
  frameRead_ = -1;
  stepRead_ = -1.0;
  pressWaiting_ = pressOnWidget_ = stepPressed_ = stepHeld_ = false;
  pressAt_ = Vector3(0.0f);
}

void TouchRotateSingle::ReadFrame() {
  const int64_t frame = Time::frameCount();
  // The clock went back: a new engine, nothing of the old one's finger applies.
  if (frame < frameRead_) ForgetFinger();
  if (frame == frameRead_) return;
  frameRead_ = frame;
  const Platform* platform = Platform::Current();
  if (!platform || !platform->PointerDown()) return;
  pressWaiting_ = true;
  pressAt_ = Vector3(platform->PointerPosition(), 0.0f);
  EventSystem* events = EventSystem::Current();
  pressOnWidget_ = events && events->IsPointerOverUI();
}

void TouchRotateSingle::ReadStep() {
  ReadFrame();
  const double step = Time::fixedTime();
  if (step == stepRead_) return;
  stepRead_ = step;
  const Platform* platform = Platform::Current();
  stepPressed_ = pressWaiting_ && !pressOnWidget_;
  stepHeld_ = stepPressed_ || (platform && platform->PointerHeld() && !pressOnWidget_);
  pressWaiting_ = false;
}

bool TouchRotateSingle::IsHolding() {
  if (Time::inFixedTimeStep()) {
    ReadStep();
    return stepHeld_;
  }
  ReadFrame();
  const Platform* platform = Platform::Current();
  return platform && platform->PointerHeld() && !pressOnWidget_;
}

void TouchRotateSingle::ResetShared() {
  eulerRotation = Vector3(0.0f);
  ForgetFinger();
}

// A new joystick is a new scene: a press the old one was keeping is not its.
void TouchRotateSingle::Awake() { ForgetFinger(); }

void TouchRotateSingle::FixedUpdate() {
  ReadStep();
  if (stepPressed_) {
    dragging = true;
    center = pressAt_;
  }
  const Platform* platform = Platform::Current();
  if (!stepHeld_ || !platform) {
    dragging = false;
    return;
  }
  const Vector3 at(platform->PointerPosition(), 0.0f);
  if (!dragging) {
    // Held without a press this joystick saw: start from here.
    dragging = true;
    center = at;
  }
  direction = at - center;
  eulerRotation = Vector3(direction.x, 0.0f, direction.y);
  // A tap that came and went between two steps ends its drag here.
  if (!platform->PointerHeld()) dragging = false;
}

void TouchRotateSingle::Update() { ReadFrame(); }

void TouchRotateSingle::OnDisable() { dragging = false; }
