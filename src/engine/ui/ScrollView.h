#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

// A window (the viewport) onto larger content that the pointer drags along
// the enabled axes. The content stays inside its bounds: it never leaves a
// gap at either end, and content smaller than the viewport rests where its
// pivot puts it (a top pivot keeps a short list at the top).
//
// The viewport clips hits: a part of the content outside it cannot be pressed.
// The content should be a child of the viewport; the viewport defaults to
// the scroll view's own object.
class ScrollView : public Component {
 public:
  Ref<RectTransform> viewport;
  Ref<RectTransform> content;
  bool horizontal = false;
  bool vertical = true;

  // 0..1 per axis: 0 shows the left / bottom end, 1 the right / top end.
  // An axis whose content fits reads 0 and does not move.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

  RectTransform* viewRect() const;
  bool isDragging() const { return dragging_; }

  // Content that changed size is brought back inside its bounds.
  void LateUpdate() override;
  void OnDisable() override { dragging_ = false; }

 private:
  friend class EventSystem;
  struct Bounds {
    Rect view;  // both in the space of the content's parent
    Rect content;
  };
  bool GetBounds(Bounds& out) const;
  // The move that brings the content back inside the view.
  Vector2 ClampOffset(const Bounds& b) const;
  void Clamp();
  void BeginDrag(Vector2 screenPixels);
  void Drag(Vector2 screenPixels);
  void EndDrag() { dragging_ = false; }
  bool ScreenToContentParent(Vector2 screenPixels, Vector2& local) const;

  bool dragging_ = false;
  Vector2 dragStartPointer_{0.0f};
  Vector2 dragStartContent_{0.0f};
};
