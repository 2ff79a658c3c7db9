#include "engine/ui/ModelView.h"

#include <gtest/gtest.h>

#include "engine/render/RenderScene.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiScene.h"

namespace {

// A 320 x 480 window: the canvas (1080 x 1920 reference) is scaled by 0.25.
class ModelViewTest : public RenderScene {
 protected:
  RectTransform& Widget(Transform& parent, Rect r) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("widget", &parent).transform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    rt.sizeDelta = r.size();
    rt.SetAnchoredPosition(r.min());
    return rt;
  }
};

// The stage's red box shows inside the widget, over the panel under it (the
// picture is clear where the model is not), and the screen's camera, looking
// at the world origin, never sees the stage.
TEST_F(ModelViewTest, DrawsItsStageInsideItsRectOnly) {
  Open({320, 480});
  Camera* cam = LookFrom({0, 2, -6}, {0, 0, 0});
  cam->backgroundColor = Color(0, 0, 1, 1);
  Sun({0.3f, -1.0f, 0.4f});
  auto& canvas = GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
  Image& panel = Widget(canvas.transform(), Rect(100, 100, 800, 800)).gameObject().AddComponent<Image>();
  panel.color = Color(0.5f, 0.5f, 0.5f, 1);
  ModelView& view = Widget(panel.transform(), Rect(0, 0, 800, 800)).gameObject().AddComponent<ModelView>();
  view.turnSpeed = 0.0f;
  view.cameraDistance = 6.0f;
  MeshRenderer* box = Place("Box", Box({1, 1, 1}), Matte(Color(1, 0, 0, 1)), {0, 0, 0});
  box->transform().SetParent(view.stage(), false);
  ModelView::SetLayerDeep(box->gameObject());

  engine_->Step();
  engine_->Step();
  ASSERT_NE(view.picture(), nullptr);
  const Texture screen = renderer_->ReadScreen();
  // The widget covers screen pixels 25..225 both ways; its centre is at 125.
  const Color middle = screen.GetPixel(125, 125);
  EXPECT_GT(middle.r, 0.4f);
  EXPECT_LT(middle.g, 0.2f);
  const Color corner = screen.GetPixel(30, 30);
  EXPECT_NEAR(corner.r, 0.5f, 0.05f) << "the panel shows where the stage is empty";
  EXPECT_NEAR(corner.g, 0.5f, 0.05f);
  const Color world = screen.GetPixel(160, 400);
  EXPECT_GT(world.b, 0.9f) << "the screen's camera sees only its clear colour";
  EXPECT_LT(world.r, 0.1f);
}

// Without a GL renderer the stage is a plain transform: models can be put on
// it, nothing is drawn and no camera or picture is made.
class ModelViewHeadless : public UiScene {};

TEST_F(ModelViewHeadless, HasAStageButNoCamera) {
  Canvas& canvas = MakeCanvas();
  ModelView& view = Widget("view", canvas.transform(), {0, 0}, {400, 400}).gameObject().AddComponent<ModelView>();
  ASSERT_NE(view.stage(), nullptr);
  Frames(1);
  EXPECT_EQ(view.picture(), nullptr);
  EXPECT_TRUE(Camera::main() == nullptr);
}

}  // namespace
