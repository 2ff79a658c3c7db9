#pragma once

#include <array>

#include "engine/core/MathTypes.h"
#include "engine/core/Transform.h"
#include "engine/ui/Rect.h"

class Canvas;

// Where a widget sits inside its parent's rect, in canvas units.
//
// The anchors pick a box inside the parent rect (as fractions of it; equal
// anchors make a point). The widget's size is that box's size plus sizeDelta,
// and its pivot sits at the anchor reference point (the point of the box at
// the pivot's fractions) moved by anchoredPosition. anchoredPosition lives in
// localPosition.xy, so position tweens move widgets; localScale and
// localRotation turn and scale the widget about its pivot.
//
// The root of a canvas ignores all of that: its rect is the canvas size.
class RectTransform : public Transform {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};

  Vector2 anchoredPosition() const { return {localPosition().x, localPosition().y}; }
  void SetAnchoredPosition(Vector2 p);
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fill the parent: anchors at its corners, no margins.
  void SetStretch();
  // Lower-left and upper-right corners relative to their anchors (margins
  // when stretched). Setting one keeps the other corner where it is.
  Vector2 offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition() + sizeDelta * (Vector2(1.0f) - pivot); }
  void SetOffsetMin(Vector2 value);
  void SetOffsetMax(Vector2 value);

  // A laid-out widget: its rect around the pivot and the matrix from that
  // space to canvas space (canvas units, origin at the screen's lower-left).
  struct Placement {
    Rect rect;
    Matrix4x4 toCanvas{1.0f};
  };

  // The rect in the widget's own space (relative to its pivot).
  Rect rect() const { return placement().rect; }
  Placement placement() const;
  // Canvas-space corners with every parent's scale and rotation applied:
  // lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> GetCanvasCorners() const;
  // The box around those corners.
  Rect canvasRect() const;
  bool ContainsCanvasPoint(Vector2 canvasPoint) const;

  // The layout rule, for walks that go down a tree with the parent's placement in hand.
  Placement PlaceIn(const Placement& parent) const;
  static Placement CanvasPlacement(const Canvas& canvas);
  static Vector2 ToCanvas(const Placement& p, Vector2 local);
  // False when the placement is squashed flat (a zero scale): no point maps back.
  static bool ToLocal(const Placement& p, Vector2 canvasPoint, Vector2& local);
  static bool Contains(const Placement& p, Vector2 canvasPoint);
  static std::array<Vector2, 4> Corners(const Placement& p);
  static Rect Bounds(const std::array<Vector2, 4>& corners);
};
