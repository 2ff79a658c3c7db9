/*
 * Keeps a small scene of its own for a widget and has a camera render it into a texture. Build
 * makes a root, a turner under it and, when a renderer is active, a camera beside the turner, so
 * models rotate while the camera holds still. LateUpdate advances the turn first, then fits the
 * picture and sets the camera up again, which lets the public settings change at any time.
 * Enabling, disabling or destroying the widget does the same to the root.
 */
#include "engine/ui/ModelView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"

namespace {

// Far below anything a match draws and beyond every camera's far plane.
constexpr float kStageDepth = -5000.0f;
// Stages stand side by side this far apart; each camera's narrow view and
// short far plane see only its own.
constexpr float kStageGap = 60.0f;
constexpr float kLongestPicture = 1024.0f;

bool RendererDraws() {
  if (!Engine::HasCurrent()) return false;
  const Renderer* renderer = Engine::Current().FindModule<Renderer>();
  return renderer && renderer->active();
}

}  // namespace

void ModelView::SetLayerDeep(GameObject& object) {
  object.SetLayer(kLayer);
  for (Transform* child : object.transform().children()) SetLayerDeep(child->gameObject());
}

// Builds on demand, so models can be added before Awake has run; Build then returns early when
// Awake calls it.
Transform* ModelView::stage() {
  if (!turner_) Build();
  return turner_.get();
}

void ModelView::ResetTurn() {
  angle_ = 0.0f;
  if (turner_) turner_->SetLocalEulerAngles(Vector3(0.0f));
}

void ModelView::Awake() { Build(); }

void ModelView::Build() {
  if (turner_) return;
  GameObject& root = GameObject::Create(gameObject().name + " stage");
  root.SetLayer(kLayer);
  // The slot wraps at 4096 to keep x bounded: id 4100 gives slot 4, so x = 240.
  const float slot = static_cast<float>(GetInstanceID() % 4096);
  root.transform().SetPosition(Vector3(slot * kStageGap, kStageDepth, 0.0f));
  GameObject& turner = GameObject::Create("turner", &root.transform());
  turner.SetLayer(kLayer);
  root_ = &root;
  turner_ = &turner.transform();
  if (!RendererDraws()) return;

  GameObject& eye = GameObject::Create("camera", &root.transform());
  eye.SetLayer(kLayer);
  Camera& camera = eye.AddComponent<Camera>();
  camera.cullingMask = 1u << kLayer;
  camera.depth = -100.0f;  // before the screen's cameras; it draws into its picture only
  camera_ = &camera;
  // stage() can trigger the build while the widget is disabled, so the root takes over the
  // widget's present state here.
  root.SetActive(isActiveAndEnabled());
}

void ModelView::OnEnable() {
  if (root_) root_->SetActive(true);
}

void ModelView::OnDisable() {
  if (root_) root_->SetActive(false);
}

void ModelView::OnDestroy() {
  if (root_) Destroy(root_.get());
}

void ModelView::FitPicture() {
  RectTransform* rt = rectTransform();
  if (!rt || !camera_) return;
  Vector2 size = rt->rect().size() * pixelsPerUnit;
  const float longest = std::max(size.x, size.y);
  // Both sides shrink by one factor to keep the aspect: 2048 x 512 becomes 1024 x 256.
  if (longest > kLongestPicture) size *= kLongestPicture / longest;
  const int w = std::max(1, static_cast<int>(std::lround(size.x)));
  const int h = std::max(1, static_cast<int>(std::lround(size.y)));
  if (!picture_ || picture_->width() != w || picture_->height() != h) {
    picture_ = std::make_shared<RenderTexture>(w, h);
    camera_->targetTexture = picture_;
  }
}

void ModelView::LateUpdate() {
  if (!turner_) return;
  // Wrapping keeps the angle small, so float precision does not fade over time: 350 + 20 becomes
  // 10.
  angle_ = std::fmod(angle_ + turnSpeed * Time::unscaledDeltaTime(), 360.0f);
  turner_->SetLocalEulerAngles(Vector3(0.0f, angle_, 0.0f));
  if (!camera_) return;
  FitPicture();
  Camera& camera = *camera_;
  camera.fieldOfView = fieldOfView;
  camera.backgroundColor = background;
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.nearClipPlane = std::max(0.05f, cameraDistance * 0.1f);
  camera.farClipPlane = cameraDistance + 20.0f;
  Transform& eye = camera.transform();
  const Vector3 centre = root_->transform().position();
  eye.SetPosition(centre + Vector3(0.0f, cameraHeight, -cameraDistance));
  eye.LookAt(centre);
}
