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
//
// The rig is a child of the user's character and the camera sits at the
// rig's origin. View 2 is therefore in the character's space: it grows with
// the character, so a bigger character sees more of the street. Views 1 and
// 3 are world offsets from the target. The character's root must not turn
// (facing lives on tran_Rotate), or the view would turn with it.
class camFollower : public Component {
 public:
  static inline camFollower* Instance = nullptr;

  Ref<Camera> _camera;
  Ref<GameObject> obj_Shot_Camera;
  Ref<Transform> target;
  Vector3 positionOffset{0.0f};
  // Home view: the same framing as the match view at the starting size.
  float angle_1 = 57.0f;
  float rateXY_1 = 0.7f;
  Vector2 remapDistance_1{22.0f, 0.0f};
  // Skin shop: close and high, the character in the upper half above the shop panel.
  float angle_CharSkin = 52.0f;
  float rateXY_CharSkin = 1.05f;
  Vector2 remapDistance_CharSkin{7.0f, 0.0f};
  // Match view in the character's space (scale 0.5 at level 0): 22 up and
  // 14.3 back in the world, about 15 m of street across a 9:16 screen, so the
  // figures and the range ring read well and opponents show a few steps out.
  float angle_2 = 57.0f;
  Vector3 localPosition_2{0.0f, 44.0f, -28.6f};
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
  // Shows the shot camera and restarts the main camera (the end screen).
  void EnableCamera();
  // Switches the main camera's object off and on again (after a picture).
  void ResetMainCamera();

  // Builds "CameraRig" under the user's character, already at the match
  // view, with `cameraObject` moved to the rig's origin and a ClearViewer
  // beside the follower. The scene builder's one call; returns the follower.
  static camFollower& CreateRig(Transform& user, GameObject& cameraObject);

  // How much taller than 16.1:9 the screen is (height / width - 1.7888889);
  // zero or less for wider screens.
  static float TallScreenExcess(float width, float height);
  // Positions closer than this count as the same (the views settle on it).
  static constexpr float kSamePosition = 1e-3f;

 private:
  void RestartMainCamera();
  // States 1, 3 and 4: a world offset from the target.
  void AroundTarget(float d, float r, float a, bool jump);
  void LocalView();
};
