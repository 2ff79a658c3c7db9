#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class Camera;
class Transform;

// The root of a UI tree. Widgets are laid out in canvas units against a
// 1080 x 1920 reference; the canvas scales that to the window by blending
// the width and height ratios in log space (matchWidthOrHeight 0 follows the
// width, 1 the height), so every portrait aspect keeps the layout whole.
// Canvas space has its origin at the screen's lower-left corner, y up.
//
// A canvas nested under another widget is only part of its parent's tree;
// a root canvas is one whose object does not sit under a RectTransform.
// Root canvases draw and take hits by sortingOrder (higher on top; equal
// orders in the order they were enabled).
//
// A root canvas given a worldCamera is drawn into that camera's picture (its
// targetTexture) right after the camera's view, laid out over the picture,
// and never on the screen; it takes no touches (a caption burnt into a
// snapshot).
class Canvas : public Component {
 public:
  Vector2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;
  Ref<Camera> worldCamera;

  // The pixels it is laid out over: the screen's or the camera's.
  Vector2 pixelSize() const;
  // Pixels per canvas unit.
  float scaleFactor() const;
  // The root rect: the pixel size over the scale.
  Vector2 size() const;
  Vector2 ScreenToCanvas(Vector2 pixels) const { return pixels / scaleFactor(); }
  Vector2 CanvasToScreen(Vector2 point) const { return point * scaleFactor(); }
  bool isRootCanvas() const;

  // The root canvas a transform is drawn on, or null.
  static Canvas* RootCanvasOf(const Transform& t);
  static float ScaleFor(Vector2 screenPixels, Vector2 reference, float matchWidthOrHeight);
  // The running platform's screen, or the reference when there is none.
  static Vector2 ScreenSize();

  void OnEnable() override;
  void OnDisable() override;
};
