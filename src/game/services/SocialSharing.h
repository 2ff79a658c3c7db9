#pragma once

#include <filesystem>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "game/data/GameEnums.h"
#include "game/services/ShotSubject.h"

class Camera;
class Canvas_ScreenShot;
class Transform;

// Takes the posed, captioned picture of the user's character for the share
// popup and hands it to the device's share. One live instance per scene; a
// second one destroys itself.
//
// Without a renderer (headless) the camera draws nothing: a picture is still
// taken, blank in the camera's background colour at the picture's size, so
// the flow and its files are the same.
class SocialSharing : public Component {
 public:
  static inline SocialSharing* instance = nullptr;
  static constexpr const char* kFileName = "shared_img.png";
  static constexpr double kPoseSeconds = 0.2;
  // The picture's size in pixels (portrait, as the popup shows it).
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 960;

  Ref<Camera> cameraScreenShot;
  RenderTexturePtr renderTexture;  // the target the camera's copies are made from
  TexturePtr texture_camera_shot;  // the last picture taken
  Ref<Canvas_ScreenShot> canvas_ScreenShot;
  Ani_State aniOld = Ani_State::Idle;
  bool isComplete = false;
  TexturePtr _temp;  // the copy that is shared
  // The file the last share wrote (empty before one).
  std::filesystem::path sharedFile;

  void Awake() override;
  void OnDestroy() override;

  // Starts taking a picture of `subject`; isComplete is set once it is kept.
  void TakeScreenShot(ShotSubject subject);
  // Starts the share of the picture taken in this scene.
  void ShareImage();
  // Renders `camera` into a fresh target of its target's size and reads it
  // back; the camera is left without a target.
  static TexturePtr CaptureCamera(Camera& camera);

  // A scene object holding the sharing and its picture camera.
  static SocialSharing& Create(Transform* parent = nullptr);

 private:
  Routine Shot(ShotSubject subject);
  Routine Share();
  void PlaceCamera(const Transform& body);
};
