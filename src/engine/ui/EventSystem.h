#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class Button;
class Camera;
class Canvas;
class Component;
class GameObject;
class InputField;
class ScrollView;

// Turns the platform pointer into UI presses, at the start of each frame
// right after input is read. Get it with Engine::Current().Module<EventSystem>();
// root canvases register with it while enabled.
//
// A hit test looks at the root canvases from the highest sortingOrder down
// and, within a canvas, takes the widget drawn last (later sibling, deeper)
// whose raycast-target graphic covers the point. Inactive objects, disabled
// components, zero-size rects, subtrees of a CanvasGroup that does not block
// raycasts, and content outside a scroll view's viewport are not hit. The hit
// widget's nearest Button or InputField (itself or above) takes the press,
// and its nearest ScrollView the drag.
//
// A click is a pointer down and up over the same button. Moving the pointer
// more than dragThresholdPixels over a scroll view starts a drag instead,
// which cancels the press.
class Platform;

class EventSystem : public EngineModule {
 public:
  struct Hit {
    GameObject* object = nullptr;
    Canvas* canvas = nullptr;
    explicit operator bool() const { return object != nullptr; }
  };

  // The running engine's event system; null when there is none yet.
  static EventSystem* Current();

  float dragThresholdPixels = 10.0f;

  void BeginFrame() override;

  // The topmost raycast target under a point in screen pixels.
  Hit RaycastScreen(Vector2 screenPixels) const;
  // Whether the pointer is over a raycast target (so the game ignores the
  // touch), as of the start of this frame.
  bool IsPointerOverUI();
  // A press and release at a point at once, through the same hit test, for
  // callers that cannot script the pointer.
  void Tap(Vector2 screenPixels);

  // Text entry goes to the focused field (the platform's text input feeds these).
  InputField* focusedInputField() const { return focused_.get(); }
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();

  Button* pressedButton() const { return shownPressed_.get(); }
  bool isDragging() const { return dragging_; }

  // Root canvases of the screen, first drawn first (lowest sortingOrder first).
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  // The root canvases drawn into `camera`'s picture, in draw order.
  std::vector<Canvas*> CanvasesOnCamera(const Camera& camera) const;

  // Every click so far, and the instance id of the last button clicked.
  int64_t clickCount() const { return clickCount_; }
  uint64_t lastClickedId() const { return lastClickedId_; }

 private:
  friend class Canvas;
  friend class InputField;
  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);
  void SetFocus(InputField* field);

  void FeedText(Platform& platform);
  void PointerFrame(Platform& platform);
  void Pressed(Vector2 at);
  void Moved(Vector2 at);
  void Released(Vector2 at);
  void Cancel();
  Hit HitAt(Vector2 at);
  void ShowPressed(Component* over);
  static Component* PressHandler(GameObject* hit);
  static ScrollView* DragHandler(GameObject* hit);

  std::vector<Canvas*> canvases_;  // in the order they were enabled
  Ref<Component> pressTarget_;
  Ref<ScrollView> dragTarget_;
  Ref<Button> shownPressed_;
  Ref<InputField> focused_;
  Vector2 pressAt_{0.0f};
  bool dragging_ = false;
  int64_t hitFrame_ = -1;
  bool hitOverUI_ = false;
  int64_t clickCount_ = 0;
  uint64_t lastClickedId_ = 0;
};
