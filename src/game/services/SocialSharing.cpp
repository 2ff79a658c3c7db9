/*
 * Photographs a posed character with a camera of its own and shares the result as a PNG. Both jobs
 * are coroutines: Shot turns and poses the character, waits for the pose to settle and leaves the
 * capture in texture_camera_shot, while Share works from a copy of that picture, writes it to the
 * cache folder and passes the file to the platform. A share therefore needs a finished shot before
 * it.
 */
#include "game/services/SocialSharing.h"

#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ModelView.h"
#include "game/services/Canvas_ScreenShot.h"

namespace {

// Where the picture camera stands in the character's own space (it faces the
// camera once turned round), and the point it looks at: the whole figure,
// head to feet, with room for the caption under it.
const Vector3 kCameraSpot{0.0f, 3.6f, -15.5f};
const Vector3 kLookSpot{0.0f, 1.75f, 0.0f};

}  // namespace

void SocialSharing::Awake() {
  if (instance && instance != this) {
    Destroy(&gameObject());
    return;
  }
  instance = this;
}

void SocialSharing::OnDestroy() {
  // A duplicate destroyed by Awake is not `instance`, so its end leaves the live one registered.
  if (instance == this) instance = nullptr;
}

SocialSharing& SocialSharing::Create(Transform* parent) {
  GameObject& root = GameObject::Create("SocialSharing", parent);
  auto& sharing = root.AddComponent<SocialSharing>();
  GameObject& eye = GameObject::Create("cameraScreenShot", &root.transform());
  auto& camera = eye.AddComponent<Camera>();
  // Drawn only when a picture is taken, never as part of a frame.
  camera.SetEnabled(false);
  camera.fieldOfView = 30.0f;
  camera.backgroundColor = Color(0.42f, 0.66f, 0.93f, 1.0f);
  // Every bit is set except that of ModelView::kLayer, which keeps that layer out of the picture.
  camera.cullingMask = ~(1u << ModelView::kLayer);
  sharing.cameraScreenShot = &camera;
  sharing.renderTexture = std::make_shared<RenderTexture>(kWidth, kHeight);
  return sharing;
}

void SocialSharing::TakeScreenShot(ShotSubject subject) { StartCoroutine(Shot(std::move(subject))); }

void SocialSharing::ShareImage() { StartCoroutine(Share()); }

void SocialSharing::PlaceCamera(const Transform& body) {
  Transform& eye = cameraScreenShot->transform();
  // Both points are given in the body's space, so the camera follows wherever the character stands
  // and turns.
  eye.SetPosition(body.TransformPoint(kCameraSpot));
  eye.LookAt(body.TransformPoint(kLookSpot));
}

// `subject` is taken by value so that the coroutine owns it across its waits, after the caller has
// returned.
Routine SocialSharing::Shot(ShotSubject subject) {
  isComplete = false;
  Camera* camera = cameraScreenShot.get();
  if (!camera || !renderTexture) {
    Log::Error("SocialSharing: no picture camera; no picture taken");
    co_return;
  }
  // CaptureCamera takes the picture's size from this target and clears it afterwards, so each shot
  // needs a new one.
  camera->targetTexture = std::make_shared<RenderTexture>(renderTexture->width(), renderTexture->height());
  if (subject.anchor) subject.anchor->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  if (subject.body) PlaceCamera(*subject.body);

  // The caption is instantiated on the first shot and reused by later ones.
  if (!canvas_ScreenShot) {
    GameObject* copy = Resources::Exists(Canvas_ScreenShot::kTemplate)
                           ? Resources::Instantiate(Canvas_ScreenShot::kTemplate, &transform())
                           : nullptr;
    canvas_ScreenShot = copy ? copy->GetComponent<Canvas_ScreenShot>() : nullptr;
    if (!canvas_ScreenShot) Log::Error("SocialSharing: no caption template; the picture goes without one");
  }
  if (canvas_ScreenShot) canvas_ScreenShot->Show(subject.place, subject.name, subject.value, *camera);

  // Read before the pose changes anything, since endShot is given this state to restore. Without
  // the callback, idle is assumed. A character found idle waits twice, 0.4 seconds in all; one in
  // another state waits 0.2.
  aniOld = subject.animation ? subject.animation() : Ani_State::Idle;
  if (aniOld == Ani_State::Idle) {
    // Out of idle and back in, so the pose starts from its first frame.
    if (subject.clearIdle) subject.clearIdle();
    co_await WaitForSeconds(kPoseSeconds);
  }
  if (subject.startShot) subject.startShot();
  co_await WaitForSeconds(kPoseSeconds);

  // The camera may have gone with its scene while the pose settled.
  if (!cameraScreenShot) co_return;
  // Placed again because the character may have moved during the waits.
  if (subject.body) PlaceCamera(*subject.body);
  texture_camera_shot = CaptureCamera(*cameraScreenShot);
  if (subject.resetMainCamera) subject.resetMainCamera();
  if (subject.keep) subject.keep(texture_camera_shot);
  // Set only after `keep` has run, so whoever sees it true can rely on the picture having been
  // handed over.
  isComplete = true;
  if (subject.endShot) subject.endShot(aniOld);
}

TexturePtr SocialSharing::CaptureCamera(Camera& camera) {
  const int width = camera.pixelWidth();
  const int height = camera.pixelHeight();
  auto target = std::make_shared<RenderTexture>(width, height);
  camera.targetTexture = target;
  camera.Render();
  auto shot = std::make_shared<Texture>(target->ReadPixels());
  if (shot->width() != width || shot->height() != height) {
    // Nothing drew it (no renderer): a blank picture of the same size.
    *shot = Texture(width, height);
    shot->Fill(camera.backgroundColor);
  }
  shot->name = "screenshot";
  shot->filter = TextureFilter::Bilinear;
  shot->wrap = TextureWrap::Clamp;
  shot->Apply();
  camera.targetTexture = nullptr;
  return shot;
}

Routine SocialSharing::Share() {
  if (!_temp) {
    if (!texture_camera_shot) {
      Log::Warning("SocialSharing: no picture taken in this scene; nothing to share");
      co_return;
    }
    _temp = std::make_shared<Texture>(*texture_camera_shot);
    _temp->Apply();
    co_await NextFrame();
  }
  Platform* platform = Platform::Current();
  if (!platform || platform->CacheFolder().empty()) {
    Log::Error("SocialSharing: no cache folder; the picture cannot be shared");
    co_return;
  }
  const std::filesystem::path path = platform->CacheFolder() / kFileName;
  // sharedFile changes only after a successful write, so a failed one leaves the earlier path
  // there and shares nothing.
  if (!Renderer::WritePng(path, *_temp)) co_return;
  sharedFile = path;
  Log::Info("___________path:" + path.string());
  platform->ShareFile(path, std::string());
}
