/*
 * Moves the camera rig towards the view picked by state, once a frame after the updates, and drops
 * back to state 0 on arrival. Callers start a move by setting state; LateUpdate then picks a world
 * offset from the target or a local position under the character. Start widens the framing for
 * tall screens, and CreateRig builds a rig that needs no opening move.
 */
#include "game/characters/camFollower.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/characters/ClearViewer.h"
#include "game/characters/PlayerController.h"
#include "game/match/SceneTables.h"

namespace {

bool SamePosition(const Vector3& a, const Vector3& b) { return glm::length(a - b) < camFollower::kSamePosition; }

// The clamp stops a long frame from overshooting: at a rate of 15, frames longer than 1/15 second
// land exactly on the goal.
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// Along the short way round, so 350 -> 57 does not swing through 200.
float LerpAngle(float a, float b, float t) {
  // From 350 to 57 the difference is -293, which becomes +67; halfway gives 383.5, the same angle
  // as 23.5.
  float delta = std::fmod(b - a, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace

void camFollower::Awake() { Instance = this; }

void camFollower::OnDestroy() {
  // A newer follower may have taken Instance over already, and its claim must survive this one's
  // end.
  if (Instance == this) Instance = nullptr;
}

float camFollower::TallScreenExcess(float width, float height) {
  // Written as a negated test so that a NaN width is turned away along with zero and negative
  // ones.
  if (!(width > 0.0f)) return 0.0f;
  return height / width - 1.7888889f;
}

camFollower& camFollower::CreateRig(Transform& user, GameObject& cameraObject) {
  GameObject& rig = GameObject::Create("CameraRig", &user);
  auto& follower = rig.AddComponent<camFollower>();
  rig.AddComponent<ClearViewer>();
  rig.transform().SetLocalPosition(follower.localPosition_2);
  rig.transform().SetEulerAngles({follower.angle_2, 0.0f, 0.0f});
  cameraObject.transform().SetParent(&rig.transform(), false);
  cameraObject.transform().SetLocalPosition(Vector3(0.0f));
  cameraObject.transform().SetLocalRotation(Quaternion(1, 0, 0, 0));
  follower._camera = cameraObject.GetComponent<Camera>();
  follower.thisTrans = &rig.transform();
  follower.target = &user;
  return follower;
}

void camFollower::Start() {
  if (!thisTrans) thisTrans = &transform();
  if (!_camera) _camera = gameObject().GetComponentInChildren<Camera>(true);
  if (obj_Shot_Camera) obj_Shot_Camera->SetActive(false);
  RestartMainCamera();
  SceneTables* tables = SceneTables::current;
  if (!target && tables && tables->playerInstance) target = &tables->playerInstance->transform();

  const Vector2 screen = Canvas::ScreenSize();
  const float x = TallScreenExcess(screen.x, screen.y);
  if (x > 0.0f) {
    const bool onMainMenu = tables && tables->screen.isMainMenu();
    if (!onMainMenu && _camera) {
      Transform& cam = _camera->transform();
      // Scales the camera's offset inside the rig, so a camera at the rig's origin, as CreateRig
      // leaves it, does not move.
      cam.SetLocalPosition(cam.localPosition() * (1.0f + 0.4f * x));
    }
    // A 1080 by 2400 screen has x of about 0.433, giving a rate near 1.18, so LocalView settles
    // about 18% further out.
    rate21_9 = 1.0f + x * 0.22f / 0.54f;
  }
}

void camFollower::LateUpdate() {
  switch (state) {
    case 1:
    case 4: AroundTarget(remapDistance_1.x, rateXY_1, angle_1, state == 4); break;
    case 3: AroundTarget(remapDistance_CharSkin.x, rateXY_CharSkin, angle_CharSkin, false); break;
    case 2: LocalView(); break;
    default: break;
  }
}

void camFollower::AroundTarget(float d, float r, float a, bool jump) {
  if (!thisTrans) thisTrans = &transform();
  distance = d;
  // With d = 22 and r = 0.7 the rig sits 22 up and 22 * 0.65 = 14.3 back.
  positionOffset = Vector3(0.0f, d, -d * (r - 0.05f));
  thisTrans->SetEulerAngles({a, 0.0f, 0.0f});
  if (!target) return;
  targetPos = target->position() + positionOffset;
  const Vector3 now = thisTrans->position();
  // Arrival is checked before moving, so a jump rests on a later frame, once the rig is found in
  // place; while the target keeps moving, state 4 keeps jumping after it.
  if (SamePosition(now, targetPos)) {
    state = 0;
  } else if (jump) {
    thisTrans->SetPosition(targetPos);
  } else {
    thisTrans->SetPosition(Lerp(now, targetPos, Time::deltaTime() * 15.0f));
  }
}

void camFollower::LocalView() {
  if (!thisTrans) thisTrans = &transform();
  // Settles on the view it actually glides to: on a tall screen that is the
  // pushed-out one, which the unscaled view would never equal.
  const Vector3 goal = localPosition_2 * rate21_9;
  const Vector3 now = thisTrans->localPosition();
  // Position alone decides arrival. The tilt below uses the same t, so both close the same share
  // of their remaining way each frame.
  if (SamePosition(now, goal)) {
    state = 0;
    return;
  }
  const float t = Time::deltaTime() * 3.5f;
  thisTrans->SetLocalPosition(Lerp(now, goal, t));
  thisTrans->SetEulerAngles({LerpAngle(thisTrans->eulerAngles().x, angle_2, t), 0.0f, 0.0f});
}

void camFollower::RestartMainCamera() {
  if (!_camera) return;
  GameObject& cam = _camera->gameObject();
  // Leaves the camera's object active whatever it was before.
  cam.SetActive(false);
  cam.SetActive(true);
}

void camFollower::EnableCamera() {
  if (obj_Shot_Camera) obj_Shot_Camera->SetActive(true);
  RestartMainCamera();
}

void camFollower::ResetMainCamera() { RestartMainCamera(); }
