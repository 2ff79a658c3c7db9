#include "engine/platform/Platform.h"

void Platform::PressPointer(glm::vec2 position) { scriptedPointer_.push_back({PointerCall::Press, position}); }

void Platform::MovePointer(glm::vec2 position) { scriptedPointer_.push_back({PointerCall::Move, position}); }

void Platform::ReleasePointer() { scriptedPointer_.push_back({PointerCall::Release}); }

void Platform::ApplyScriptedPointer() {
  for (const ScriptedPointer& event : scriptedPointer_) {
    switch (event.call) {
      case PointerCall::Press:
        input_.pointerPosition = event.position;
        if (!input_.pointerHeld) {
          input_.pointerHeld = true;
          input_.pointerDown = true;
          ++scriptedPresses_;
        }
        break;
      case PointerCall::Move:
        input_.pointerPosition = event.position;
        break;
      case PointerCall::Release:
        if (input_.pointerHeld) {
          input_.pointerHeld = false;
          input_.pointerUp = true;
        }
        break;
    }
  }
  scriptedPointer_.clear();
}
