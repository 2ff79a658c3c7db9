/*
 * Queues scripted pointer calls, then turns them into the frame's input in the order they were
 * made, and passes each finished frame to the watcher.
 */
#include "engine/platform/Platform.h"

void Platform::PressPointer(glm::vec2 position) { scriptedPointer_.push_back({PointerCall::Press, position}); }

void Platform::MovePointer(glm::vec2 position) { scriptedPointer_.push_back({PointerCall::Move, position}); }

void Platform::ReleasePointer() { scriptedPointer_.push_back({PointerCall::Release}); }

bool Platform::PutPointerDown(glm::vec2 position) {
  input_.pointerPosition = position;
  // The position is already updated, so a press while held acts as a move and raises no second
  // pointerDown.
  if (input_.pointerHeld) return false;
  input_.pointerHeld = true;
  input_.pointerDown = true;
  return true;
}

void Platform::LiftPointer() {
  if (!input_.pointerHeld) return;
  input_.pointerHeld = false;
  // pointerDown is left as it is, so a press and release in one frame report both edges.
  input_.pointerUp = true;
}

void Platform::ApplyScriptedPointer() {
  for (const ScriptedPointer& event : scriptedPointer_) {
    switch (event.call) {
      case PointerCall::Press:
        if (PutPointerDown(event.position)) ++scriptedPresses_;
        break;
      case PointerCall::Move: input_.pointerPosition = event.position; break;
      case PointerCall::Release: LiftPointer(); break;
    }
  }
  scriptedPointer_.clear();
}

void Platform::FrameTaken(double deltaSeconds, double realtime) {
  if (!frameWatcher_) return;
  frameWatcher_(FrameInput{deltaSeconds, realtime, LocalNow().Ticks(), ScreenSize(), input_});
}
