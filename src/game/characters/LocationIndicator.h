#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class Camera;
class GameObject;
class Indicator;
class RectTransform;
class Transform;

// Places an indicator's badge over its character on screen, or its badge
// and arrow on the screen border when the character is off screen; only
// while something is shown (headless the badges stay as they are).
// Screen values (pos, pos_Display, highBanner) are pixels from the lower-left
// corner; the widgets sit on a canvas, so they are placed in canvas units.
class LocationIndicator : public Component {
 public:
  Ref<Indicator> indicator;
  Ref<GameObject> TargetToIndicate;
  Ref<Transform> targetTransform;
  float rateResolution = 1.0f;
  float standardHeight = 1920.0f;
  float highBanner = 0.0f;
  Ref<Camera> mainCam;
  Ref<RectTransform> UiRotational;  // the edge arrow
  Ref<RectTransform> UiStational;   // the badge
  Vector3 pos{0.0f};
  Vector3 pos_Display{0.0f};
  bool isOnScreen = false;
  float lastUpdateTime = 0.0f;

  void Start() override;
  void FixedUpdate() override;

  // Follows another object (a character's obj_CenterIndicator).
  void Follow(GameObject* target);

  // Screen pixels kept clear of the border for an off-screen badge, at 960 pixels high.
  static constexpr float kBorderInset = 32.0f;

 private:
  void PlaceOnBorder(Vector2 screen, float bottomMargin, float canvasScale);
};
