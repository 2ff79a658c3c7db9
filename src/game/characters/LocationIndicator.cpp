#include "game/characters/LocationIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/SceneTables.h"

namespace {

constexpr float kRadToDeg = 57.2957795f;

void SetShown(Transform* t, bool shown) {
  if (t && t->gameObject().activeSelf() != shown) t->gameObject().SetActive(shown);
}

Camera* FollowerCamera() {
  if (camFollower* follower = camFollower::Instance) {
    if (follower->_camera) return follower->_camera.get();
  }
  return Camera::main();
}

}  // namespace

void LocationIndicator::Follow(GameObject* target) {
  TargetToIndicate = target;
  targetTransform = target ? &target->transform() : nullptr;
}

void LocationIndicator::Start() {
  mainCam = FollowerCamera();
  if (TargetToIndicate) targetTransform = &TargetToIndicate->transform();
  const Vector2 screen = Canvas::ScreenSize();
  rateResolution = screen.y / 960.0f;
  // Tall screens count as 16:9, so the banner does not grow with them. 1080x1920 and 1080x2400
  // both give 1920, hence a highBanner of 155.25 pixels.
  standardHeight = screen.y / screen.x <= 1.8333334f ? screen.y : screen.x * 16.0f / 9.0f;
  highBanner = standardHeight / 2560.0f * 207.0f;
  // The art is drawn for a 960-pixel-high screen; the canvas already scales
  // by its own factor, so only the rest of the ratio goes on the widgets.
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  // At 1920 pixels high the ratio is 2; with a canvas factor of 1.5 the widgets get the remaining
  // 1.33.
  const float scale = rateResolution / (canvas ? canvas->scaleFactor() : 1.0f);
  if (UiRotational) UiRotational->SetLocalScale(Vector3(scale, scale, 1.0f));
  if (UiStational) UiStational->SetLocalScale(Vector3(scale, scale, 1.0f));
}

void LocationIndicator::FixedUpdate() {
  // Badges and arrows are only for the eye: they wait while nothing is shown.
  if (!Application::isPresenting()) return;
  if (!mainCam) mainCam = FollowerCamera();
  if (!mainCam || !targetTransform) return;

  const Vector2 screen = Canvas::ScreenSize();
  const Canvas* canvas = Canvas::RootCanvasOf(transform());
  const float canvasScale = canvas ? canvas->scaleFactor() : 1.0f;

  CharacterBase* shown = indicator ? indicator->data.get() : nullptr;
  SceneTables* tables = SceneTables::current;
  const CharacterBase* user = tables && tables->playerInstance ? tables->playerInstance.get() : nullptr;
  const bool isUser = shown && shown->IsUser();
  const int userLevel = user ? user->level : 0;
  const int ownLevel = shown ? shown->level : userLevel;
  // The camera backs off as the user grows, so the others' badges sit lower.
  const float k = isUser ? static_cast<float>(userLevel + 30) : static_cast<float>(ownLevel + 30 - userLevel);

  pos = mainCam->WorldToScreenPoint(targetTransform->position());
  pos_Display = pos + Vector3(0.0f, rateResolution * k, 0.0f);

  const GameManager* gm = GameManager::instance;
  const float bottomMargin = gm && gm->isNoBanner ? 0.0f : highBanner;
  // A point behind the camera projects mirrored and may land inside the
  // screen; it is never on screen.
  isOnScreen = pos.z > 0.0f && pos.x > 0.0f && pos.x < screen.x && pos.y > bottomMargin && pos.y < screen.y;

  const bool badgeShown = GameManager::Mode() != MatchRules::kDudireDide || isUser;
  SetShown(UiStational.get(), badgeShown);
  Transform* nameLabel = indicator && indicator->txt_NamePlayer ? &indicator->txt_NamePlayer->transform() : nullptr;

  if (isOnScreen) {
    SetShown(UiRotational.get(), false);
    SetShown(nameLabel, true);
    if (UiStational) UiStational->SetAnchoredPosition(Vector2(pos_Display) / canvasScale);
  } else {
    SetShown(UiRotational.get(), true);
    SetShown(nameLabel, false);
    PlaceOnBorder(screen, bottomMargin, canvasScale);
  }
}

void LocationIndicator::PlaceOnBorder(Vector2 screen, float bottomMargin, float canvasScale) {
  const Vector2 centre = screen * 0.5f;
  Vector2 offset = Vector2(pos) - centre;
  // Undoes the mirrored projection of a point behind the camera.
  if (pos.z < 0.0f) offset = -offset;
  // Dead ahead of or behind the lens: no direction to read, point down.
  if (glm::length(offset) < 1e-4f) offset = Vector2(0.0f, -1.0f);
  // An upward offset gives 0 degrees and one to the right gives -90, so unrotated arrow art has to
  // point up.
  const float theta = std::atan2(offset.y, offset.x) * kRadToDeg - 90.0f;

  const float inset = kBorderInset * rateResolution;
  const float left = inset;
  const float right = screen.x - inset;
  const float top = screen.y - inset;
  // Capped at the centre so that a large margin cannot put the bottom side above the ray's start.
  const float bottom = std::min(bottomMargin + inset, centre.y);
  // How far along the offset the ray from the centre meets each side; the nearest side wins.
  float t = std::numeric_limits<float>::max();
  if (offset.x > 0.0f) t = std::min(t, (right - centre.x) / offset.x);
  if (offset.x < 0.0f) t = std::min(t, (left - centre.x) / offset.x);
  if (offset.y > 0.0f) t = std::min(t, (top - centre.y) / offset.y);
  if (offset.y < 0.0f) t = std::min(t, (bottom - centre.y) / offset.y);
  t = std::max(t, 0.0f);
  const Vector2 border = (centre + offset * t) / canvasScale;

  if (UiStational) UiStational->SetAnchoredPosition(border);
  if (UiRotational) {
    UiRotational->SetAnchoredPosition(border);
    UiRotational->SetLocalEulerAngles({0.0f, 0.0f, theta});
  }
}
