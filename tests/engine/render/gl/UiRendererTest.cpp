#include "engine/render/gl/UiRenderer.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/OffscreenGl.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderTargets.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/ui/Font.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Ui.h"

namespace {

// 540 x 960 pixels: half the reference, so one pixel is two canvas units.
// The canvas is cleared white before each draw.
class UiRendererTest : public OffscreenGl {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;

  void SetUp() override {
    OpenGl({kWidth, kHeight});
    engine_ = std::make_unique<Engine>(*platform_);
    SceneManager::RegisterScene("UiDraw", [](Scene&) {});
    engine_->sceneManager().LoadNow("UiDraw");
    canvas_ = &GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
    ui_ = std::make_unique<UiRenderer>();
    textures_ = std::make_unique<GlTextureCache>();
  }
  void TearDown() override {
    ui_.reset();
    textures_.reset();
    engine_.reset();
    OffscreenGl::TearDown();
  }

  // A widget by its lower-left corner and size in canvas units (the canvas is 1080 x 1920).
  RectTransform& Widget(const std::string& name, Transform& parent, Rect r) {
    auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
    rt.SetAnchors({0, 0}, {0, 0});
    rt.pivot = {0, 0};
    rt.sizeDelta = r.size();
    rt.SetAnchoredPosition(r.min());
    return rt;
  }
  Image& Panel(const std::string& name, Transform& parent, Rect r, Color c) {
    auto& image = Widget(name, parent, r).gameObject().AddComponent<Image>();
    image.color = c;
    return image;
  }

  void Draw() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ui_->Draw(kWidth, kHeight, *textures_, targets_);
    pixels_.assign(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // At a canvas point (two units a pixel).
  Color At(float x, float y) const {
    const int px = static_cast<int>(x / 2), py = static_cast<int>(y / 2);
    const uint8_t* p = &pixels_[(static_cast<size_t>(py) * kWidth + px) * 4];
    return Color(p[0], p[1], p[2], p[3]) / 255.0f;
  }
  // Pixels in a canvas rect whose test passes.
  template <class Test>
  int Count(Rect r, Test&& test) const {
    int n = 0;
    for (int py = static_cast<int>(r.yMin() / 2); py < static_cast<int>(r.yMax() / 2); ++py) {
      for (int px = static_cast<int>(r.xMin() / 2); px < static_cast<int>(r.xMax() / 2); ++px) {
        const uint8_t* p = &pixels_[(static_cast<size_t>(py) * kWidth + px) * 4];
        if (test(p)) ++n;
      }
    }
    return n;
  }
  static bool Dark(const uint8_t* p) { return p[0] < 100 && p[1] < 100 && p[2] < 100; }
  static bool White(const uint8_t* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255; }

  std::unique_ptr<Engine> engine_;
  Canvas* canvas_ = nullptr;
  std::unique_ptr<UiRenderer> ui_;
  GlRenderTargets targets_;
  std::unique_ptr<GlTextureCache> textures_;
  std::vector<uint8_t> pixels_;
};

void ExpectColor(Color got, Color want, float tolerance = 2.5f / 255.0f) {
  EXPECT_NEAR(got.r, want.r, tolerance);
  EXPECT_NEAR(got.g, want.g, tolerance);
  EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(UiRendererTest, PanelLabelClippedScrollContentAndFadedGroup) {
  Transform& root = canvas_->transform();
  const Color blue(0.2f, 0.6f, 1.0f, 1.0f);
  Panel("Panel", root, Rect(40, 1500, 250, 200), blue);

  const Rect labelRect(350, 1500, 700, 200);
  auto& label = Widget("Label", root, labelRect).gameObject().AddComponent<Label>("Xin ch\xc3\xa0o!");
  label.color = Color(0, 0, 0, 1);
  label.fontSize = 80;

  // A 400 x 400 window onto content twice its size that hangs out on every side.
  const Rect viewRect(300, 700, 400, 400);
  RectTransform& view = Widget("View", root, viewRect);
  auto& scroll = view.gameObject().AddComponent<ScrollView>();
  Image& content = Panel("Content", view, Rect(-200, -200, 800, 800), Color(1, 0, 0, 1));
  scroll.content = static_cast<RectTransform*>(&content.transform());

  RectTransform& faded = Widget("Faded", root, Rect(100, 200, 200, 200));
  faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Panel("InGroup", faded, Rect(0, 0, 200, 200), Color(1, 0, 0, 1));

  Draw();
  ExpectColor(At(150, 1600), blue);

  if (Font::LoadDefault()) {
    EXPECT_GT(Count(labelRect, Dark), 50);
    const Rect around(labelRect.x - 20, labelRect.y - 40, labelRect.width + 40, labelRect.height + 80);
    EXPECT_EQ(Count(around, Dark), Count(labelRect, Dark)) << "text outside its rect";
  }

  // The whole window is red, and not one pixel round it.
  EXPECT_EQ(Count(viewRect, [](const uint8_t* p) { return p[0] == 255 && p[1] == 0; }), 200 * 200);
  for (Rect outside :
       {Rect(100, 700, 200, 400), Rect(700, 700, 200, 400), Rect(300, 500, 400, 200), Rect(300, 1100, 400, 200)}) {
    EXPECT_EQ(Count(outside, White), static_cast<int>(outside.width / 2 * outside.height / 2))
        << outside.x << "," << outside.y;
  }

  // Half of a red panel over white.
  ExpectColor(At(200, 300), Color(1.0f, 0.5f, 0.5f, 1.0f));

  // Plain rects and text share the atlas: only the clip breaks the batch.
  EXPECT_LE(ui_->drawCalls(), 3);

  if (Font::LoadDefault()) {
    // New text and alignment take effect at once: the last layout is not kept past a change.
    label.text = "II";
    label.alignment = TextAnchor::MiddleRight;
    Draw();
    const Rect rightEnd(labelRect.xMax() - 100, labelRect.y, 100, labelRect.height);
    EXPECT_GT(Count(rightEnd, Dark), 20);
    EXPECT_EQ(Count(labelRect, Dark), Count(rightEnd, Dark));
  }
}

TEST_F(UiRendererTest, SpritesSlicedOutlinedAndTurned) {
  // An 8 x 8 sprite: a green frame two pixels wide round a yellow middle.
  SpriteAtlas::Current().Register("test_frame", [] {
    SpriteImage s;
    s.texture = std::make_shared<Texture>(8, 8);
    s.texture->filter = TextureFilter::Point;
    s.texture->wrap = TextureWrap::Clamp;
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool frame = x < 2 || y < 2 || x >= 6 || y >= 6;
        s.texture->SetPixel(x, y, frame ? Color(0, 1, 0, 1) : Color(1, 1, 0, 1));
      }
    }
    s.border = Vector4(2.0f);
    s.pixelsPerUnit = 0.1f;  // a texture pixel is ten canvas units of border
    return s;
  });
  Transform& root = canvas_->transform();
  Image& framed = Panel("Framed", root, Rect(100, 1200, 600, 400), Color(1, 1, 1, 1));
  framed.sprite = Sprite("test_frame");

  // A green square with a red outline 20 units out.
  Image& outlined = Panel("Outlined", root, Rect(200, 600, 200, 200), Color(0, 1, 0, 1));
  auto& outline = outlined.gameObject().AddComponent<Outline>();
  outline.color = Color(1, 0, 0, 1);
  outline.distance = Vector2(20, 20);

  // A wide bar turned a quarter round its centre stands upright.
  Image& bar = Panel("Bar", root, Rect(600, 200, 400, 40), Color(0, 0, 1, 1));
  auto& barRt = static_cast<RectTransform&>(bar.transform());
  barRt.pivot = {0.5f, 0.5f};
  barRt.SetAnchoredPosition({800, 220});
  barRt.SetLocalEulerAngles({0, 0, 90});

  Draw();
  // The frame stays 20 units wide however far the panel stretches.
  ExpectColor(At(110, 1400), Color(0, 1, 0, 1));
  ExpectColor(At(690, 1400), Color(0, 1, 0, 1));
  ExpectColor(At(400, 1590), Color(0, 1, 0, 1));
  ExpectColor(At(130, 1400), Color(1, 1, 0, 1));
  ExpectColor(At(400, 1400), Color(1, 1, 0, 1));

  ExpectColor(At(300, 700), Color(0, 1, 0, 1));
  ExpectColor(At(410, 810), Color(1, 0, 0, 1));  // the outline shows past the corner
  ExpectColor(At(190, 590), Color(1, 0, 0, 1));
  ExpectColor(At(450, 700), Color(1, 1, 1, 1));  // and no further

  ExpectColor(At(800, 380), Color(0, 0, 1, 1));
  ExpectColor(At(800, 60), Color(0, 0, 1, 1));
  ExpectColor(At(700, 220), Color(1, 1, 1, 1));
}

TEST_F(UiRendererTest, AGroupFadedOutDrawsNothingButAChildThatIgnoresIt) {
  RectTransform& group = Widget("Hidden", canvas_->transform(), Rect(0, 0, 1080, 1920));
  group.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
  Panel("Backdrop", group, Rect(0, 0, 1080, 1920), Color(0, 0, 0, 1));
  auto& label = Widget("Caption", group, Rect(100, 100, 800, 200)).gameObject().AddComponent<Label>("Hidden");
  label.color = Color(0, 0, 0, 1);
  Draw();
  EXPECT_EQ(ui_->drawCalls(), 0);
  EXPECT_EQ(Count(Rect(0, 0, 1080, 1920), White), kWidth * kHeight);

  Image& badge = Panel("Badge", group, Rect(500, 500, 100, 100), Color(0, 0, 1, 1));
  badge.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
  Draw();
  EXPECT_EQ(ui_->drawCalls(), 1);
  ExpectColor(At(550, 550), Color(0, 0, 1, 1));
  ExpectColor(At(300, 300), Color(1, 1, 1, 1));
}

TEST_F(UiRendererTest, TextInScaledAndTurnedWidgetsStaysOnItsWidget) {
  if (!Font::LoadDefault()) GTEST_SKIP() << Font::kNoFontMessage;
  // A label centred on a widget that a tween may grow or turn about its middle.
  RectTransform& holder = Widget("Holder", canvas_->transform(), Rect(340, 860, 400, 200));
  holder.pivot = {0.5f, 0.5f};
  holder.SetAnchoredPosition({540, 960});
  auto& label = holder.gameObject().AddComponent<Label>("HHH");
  label.color = Color(0, 0, 0, 1);
  label.fontSize = 60;

  // The box round the dark pixels, in canvas units.
  auto inked = [&] {
    Vector2 lo(1e9f), hi(-1e9f);
    for (int py = 0; py < kHeight; ++py) {
      for (int px = 0; px < kWidth; ++px) {
        if (!Dark(&pixels_[(static_cast<size_t>(py) * kWidth + px) * 4])) continue;
        lo = glm::min(lo, Vector2(px, py) * 2.0f);
        hi = glm::max(hi, Vector2(px + 1, py + 1) * 2.0f);
      }
    }
    return Rect::MinMax(lo, hi);
  };
  Draw();
  const Rect plain = inked();
  ASSERT_GT(plain.width, 100.0f);

  struct Case {
    const char* what;
    Vector3 scale;
    float turn;
    Vector2 size;  // the inked box's expected size
  };
  for (const Case& c :
       {Case{"grown", {2, 2, 1}, 0, plain.size() * 2.0f}, Case{"shrunk", {0.5f, 0.5f, 1}, 0, plain.size() * 0.5f},
        Case{"turned", {1, 1, 1}, 90, {plain.height, plain.width}}}) {
    SCOPED_TRACE(c.what);
    holder.SetLocalScale(c.scale);
    holder.SetLocalEulerAngles({0, 0, c.turn});
    Draw();
    const Rect r = inked();
    EXPECT_NEAR(r.center().x, plain.center().x, 4.0f);
    EXPECT_NEAR(r.center().y, plain.center().y, 4.0f);
    EXPECT_NEAR(r.width, c.size.x, 0.1f * c.size.x + 4.0f);
    EXPECT_NEAR(r.height, c.size.y, 0.1f * c.size.y + 4.0f);
  }
}

// The widget tree goes on the screen only: a camera drawing into a picture
// (in the frame or on its own) gets the 3D view without the UI over it.
class UiOverCamerasTest : public RenderScene {};

TEST_F(UiOverCamerasTest, PicturesTakenByCamerasHaveNoUiAndTheScreenKeepsIt) {
  Open({108, 192});
  auto& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  auto& panel = static_cast<RectTransform&>(
      GameObject::CreateWith<RectTransform>("Panel", &canvasObject.transform()).transform());
  panel.SetStretch();
  panel.gameObject().AddComponent<Image>().color = Color(1, 0, 0, 1);

  Camera* picture = LookFrom({0, 5, -5}, {0, 0, 0});
  picture->clearFlags = CameraClearFlags::SolidColor;
  picture->backgroundColor = Color(0, 0, 1, 1);
  picture->targetTexture = std::make_shared<RenderTexture>(32, 32);
  picture->targetTexture->antiAliasing = 0;
  auto redIn = [](const Texture& t) {
    int n = 0;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) n += t.GetPixel(x, y).r > 0.5f;
    }
    return n;
  };
  for (bool screenCamera : {false, true}) {
    SCOPED_TRACE(screenCamera ? "with a screen camera" : "the picture camera alone");
    if (screenCamera) LookFrom({0, 5, -5}, {0, 0, 0})->clearFlags = CameraClearFlags::SolidColor;
    engine_->Step();
    const Texture shot = picture->targetTexture->ReadPixels();
    ASSERT_EQ(shot.width(), 32);
    EXPECT_EQ(redIn(shot), 0) << "the UI was drawn into the picture";
    EXPECT_GT(shot.GetPixel(16, 16).b, 0.5f);
    const Texture screen = renderer_->ReadScreen();
    EXPECT_EQ(redIn(screen), 108 * 192) << "the UI left the screen";

    // Taken on demand, between frames, just the same.
    picture->Render();
    EXPECT_EQ(redIn(picture->targetTexture->ReadPixels()), 0);
  }
}

// A canvas given a picture camera is burnt into that camera's picture, laid
// out over the picture's size, and stays off the screen and out of reach of
// the pointer, whether the picture is taken in the frame or on its own.
TEST_F(UiOverCamerasTest, ACanvasOnAPictureCameraDrawsIntoItsPictureOnly) {
  Open({108, 192});
  Camera* picture = LookFrom({0, 5, -5}, {0, 0, 0});
  picture->clearFlags = CameraClearFlags::SolidColor;
  picture->backgroundColor = Color(0, 0, 1, 1);
  picture->targetTexture = std::make_shared<RenderTexture>(40, 30);
  picture->targetTexture->antiAliasing = 0;
  LookFrom({0, 5, -5}, {0, 0, 0})->backgroundColor = Color(0, 0, 1, 1);

  auto& canvasObject = GameObject::CreateWith<RectTransform>("Caption");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  canvas.worldCamera = picture;
  canvas.referenceResolution = Vector2(40, 30);
  // The lower half of whatever it is laid out over.
  auto& band =
      static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Band", &canvasObject.transform()).transform());
  band.SetAnchors({0, 0}, {1, 0.5f});
  band.sizeDelta = Vector2(0);
  band.gameObject().AddComponent<Image>().color = Color(1, 0, 0, 1);
  EXPECT_EQ(canvas.size(), Vector2(40, 30));

  auto red = [](const Texture& t, int x, int y) { return t.GetPixel(x, y).r > 0.5f; };
  engine_->Step();
  const Texture shot = picture->targetTexture->ReadPixels();
  ASSERT_EQ(shot.width(), 40);
  EXPECT_TRUE(red(shot, 20, 5)) << "the caption is missing from the picture";
  EXPECT_FALSE(red(shot, 20, 25)) << "the caption is not laid out over the picture";
  const Texture screen = renderer_->ReadScreen();
  for (int y = 0; y < screen.height(); y += 8) {
    for (int x = 0; x < screen.width(); x += 8) ASSERT_FALSE(red(screen, x, y)) << "on the screen at " << x << "," << y;
  }
  EXPECT_FALSE(EventSystem::Current()->RaycastScreen({54, 20}));

  picture->Render();
  EXPECT_TRUE(red(picture->targetTexture->ReadPixels(), 20, 5)) << "taken on its own";
}

}  // namespace
