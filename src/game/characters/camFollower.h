#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"

class Camera;
class GameObject;
class Transform;

// Glides the camera rig between the authored views around the user's
// character: 1 and 4 the first view (4 at once), 3 the skin shop, 2 the
// in-match local view; 0 rests.
class camFollower : public Component {
 public:
  static inline camFollower* Instance = nullptr;

  Ref<Camera> _camera;
  Ref<GameObject> obj_Shot_Camera;
  Ref<Transform> target;
  Vector3 positionOffset{0.0f};
  float angle_1 = 50.0f;
  float rateXY_1 = 0.65f;
  Vector2 remapDistance_1{34.0f, 0.0f};
  float angle_CharSkin = 20.0f;
  float rateXY_CharSkin = 1.0f;
  Vector2 remapDistance_CharSkin{10.0f, 0.0f};
  float angle_2 = 57.0f;
  Vector3 localPosition_2{0.0f, 34.0f, -22.0f};
  float rate21_9 = 1.0f;
  float angle_EndGame = 0.0f;
  float rate_EndGame = 0.0f;
  Vector2 remapDistance_EndGame{0.0f, 0.0f};
  Vector3 targetPos{0.0f};
  float distance = 0.0f;
  Ref<Transform> thisTrans;
  int state = 0;

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void EnableCamera();
  void ResetMainCamera();
};
