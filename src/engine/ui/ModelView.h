#pragma once

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

class Camera;
class GameObject;
class Transform;

// A small 3D stage drawn inside a UI rect: whatever is put under stage()
// turns slowly in front of its own camera, lit by the scene's sun, and the
// picture is drawn as part of the UI in its place (clipped and faded like any
// image). The stage stands far below the world on its own layer, so the
// other cameras never see it. Without a GL renderer there is no camera and
// no picture: the stage is a plain transform and costs nothing to draw.
class ModelView : public Graphic {
 public:
  ModelView() : Graphic(false) {}

  // The layer the stage and everything put on it draws on.
  static constexpr int kLayer = 31;

  // Degrees a second (real time, so a paused game still turns it); 0 holds it.
  float turnSpeed = 40.0f;
  // The camera stands this far in front of the stage's centre, looking at it.
  float cameraDistance = 3.0f;
  float cameraHeight = 0.0f;
  float fieldOfView = 30.0f;
  // Picture pixels per canvas unit (the canvas is larger than most screens).
  float pixelsPerUnit = 1.0f;
  // Transparent by default, so the panel under the widget shows.
  Color background{0.0f, 0.0f, 0.0f, 0.0f};

  // Where models go (their local placement is the caller's); it turns.
  Transform* stage();
  // Turns the stage back to its start.
  void ResetTurn();
  // The picture the UI draws; null without a renderer.
  const RenderTexturePtr& picture() const { return picture_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Puts an object and everything under it on the stage's layer.
  static void SetLayerDeep(GameObject& object);

 private:
  void Build();
  void FitPicture();

  Ref<GameObject> root_;
  Ref<Transform> turner_;
  Ref<Camera> camera_;
  RenderTexturePtr picture_;
  float angle_ = 0.0f;
};
