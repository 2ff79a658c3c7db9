/*
 * Lays out one static screen in code: a camera with a flat background, then a canvas carrying a
 * title, sample buttons, a progress bar, the rank badges and a scrolling grid of the sprites. The
 * upper parts hang at fixed distances from the top edge, and the panel with the grid takes the
 * space left below them. Register ties the build function to the scene name, and the build
 * registers the sprites itself if they are not there yet.
 */
#include "game/content/scenes/GalleryScene.h"
#include "game/ui/UiBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Ui.h"
#include "game/content/art/GameSprites.h"
#include "game/content/art/RankBadges.h"

namespace {

// The text sits on its own child stretched over the parent, so it follows the parent's size and
// leaves the parent free to carry an image.
Label& AddLabel(RectTransform& parent, const std::string& text, int size, const Color& color = Color(1.0f)) {
  RectTransform& rt = UiBuilder::NewRect("txt", parent);
  rt.SetStretch();
  auto& label = rt.gameObject().AddComponent<Label>();
  label.text = text;
  label.fontSize = size;
  label.bold = true;
  label.color = color;
  auto& outline = rt.gameObject().AddComponent<Outline>();
  outline.color = Color(0.17f, 0.12f, 0.24f, 0.8f);
  return label;
}

void SampleButton(Transform& parent, const std::string& name, const std::string& sprite, const std::string& text,
                  Vector2 position, Vector2 size, int fontSize = 44) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, size);
  UiBuilder::AddImage(rt, sprite).raycastTarget = true;
  rt.gameObject().AddComponent<Button>();
  AddLabel(rt, text, fontSize);
}

void Build(Scene&) {
  // One sprite stands for the whole set: if "panel_round" is known, the rest is taken as
  // registered too. This lets the scene open without the full start-up.
  if (!SpriteAtlas::Current().Has("panel_round")) GameSprites::RegisterAll();

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.clearFlags = CameraClearFlags::SolidColor;
  camera.backgroundColor = Color(0.56f, 0.66f, 0.85f, 1.0f);

  GameObject& canvasObject = GameObject::CreateWith<RectTransform>("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.transform();

  RectTransform& title = UiBuilder::Widget("txt_Title", root, {0, 880}, {1000, 90});
  title.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // This call decides the final place, 70 units below the top edge; the position given to Widget
  // above no longer counts.
  title.SetAnchoredPosition({0, -70});
  AddLabel(title, "Gallery", 72);

  // Sample buttons.
  RectTransform& buttons = UiBuilder::Widget("Buttons", root, {0, -190}, {1040, 130});
  buttons.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  SampleButton(buttons, "BtnPlay", "button_green", "PLAY", {-380, 0}, {260, 120});
  SampleButton(buttons, "BtnHello", "button_orange", "Xin chào!", {-60, 0}, {330, 120});
  // A long message wraps onto two lines inside the button.
  SampleButton(buttons, "BtnError", "button_blue", "Lỗi animationState Player", {330, 0}, {400, 120}, 32);

  // A progress bar at 60 %.
  RectTransform& bar = UiBuilder::Widget("Bar", root, {0, -310}, {640, 56});
  bar.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  UiBuilder::AddImage(bar, "bar_bg");
  RectTransform& fill = UiBuilder::NewRect("Fill", bar);
  fill.SetStretch();
  // The fill covers the whole bar and is cut to 60 % by its fill amount, not by its width. The
  // "60%" label is plain text, so change both together.
  UiBuilder::AddImage(fill, "bar_fill").SetFillAmount(0.6f);
  AddLabel(bar, "60%", 36);

  // The rank ladder.
  RectTransform& ranks = UiBuilder::Widget("Ranks", root, {0, -420}, {1040, 110});
  ranks.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  for (int r = 0; r < RankBadges::kRanks; ++r) {
    const std::string name = "rank_" + std::to_string(r);
    // The name serves as both object name and sprite name. The 4.5 centres a row of ten badges: r
    // = 0 lands at x = -459 and r = 9 at +459. Another number of ranks needs another offset, or
    // the row drifts sideways.
    UiBuilder::AddImage(UiBuilder::Widget(name, ranks, {(r - 4.5f) * 102.0f, 0}, {100, 100}), name);
  }

  // Every sprite on a panel, in a scroll view so a long list stays inside it.
  RectTransform& panel = UiBuilder::NewRect("Panel", root);
  panel.SetStretch();
  panel.SetOffsetMin({20, 20});
  // The 490 units kept free at the top hold the title, buttons, bar and rank row; adding a row
  // there means raising this too.
  panel.SetOffsetMax({-20, -490});
  UiBuilder::AddImage(panel, "panel_round_dark");

  RectTransform& view = UiBuilder::NewRect("View", panel);
  view.SetStretch();
  view.SetOffsetMin({20, 20});
  view.SetOffsetMax({-20, -20});
  UiBuilder::AddImage(view, "", Color(1, 1, 1, 0.0f));
  auto& scroll = view.gameObject().AddComponent<ScrollView>();

  const std::vector<std::string> names = GameSprites::Names();
  constexpr int kColumns = 10;
  constexpr float kCell = 100.0f;
  // Rounds up so a part-filled last row still gets its height: 40 names give 4 rows, 41 give 5,
  // none give 0.
  const int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
  RectTransform& content = UiBuilder::NewRect("Content", view);
  content.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // With anchor and pivot both at the top centre, the content hangs from the view's top edge and
  // extra rows extend it downwards.
  content.pivot = {0.5f, 1.0f};
  content.sizeDelta = {kColumns * kCell, rows * kCell};
  content.SetAnchoredPosition({0, 0});
  scroll.viewport = Ref<RectTransform>(view);
  scroll.content = Ref<RectTransform>(content);

  for (size_t i = 0; i < names.size(); ++i) {
    const int col = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    // Cell centres are measured from the middle of the content. With 3 rows (300 tall) the first
    // cell is at (-450, 100) and the last at (450, -100).
    const Vector2 at{(col - (kColumns - 1) * 0.5f) * kCell, -(row + 0.5f) * kCell + rows * kCell * 0.5f};
    // Keep each picture's shape inside its cell; sliced ones show stretched.
    const SpriteImage& image = SpriteAtlas::Current().Find(names[i]);
    Vector2 size{88, 88};
    // The height test keeps the division below from dividing by zero. The longer side becomes 88:
    // a 128 x 64 picture shows at 88 x 44, a 64 x 128 one at 44 x 88. A sprite without a texture
    // that is not sliced keeps the full square.
    if (image.texture && !image.sliced() && image.texture->height() > 0) {
      const float aspect = static_cast<float>(image.texture->width()) / image.texture->height();
      size = aspect >= 1.0f ? Vector2(88, 88 / aspect) : Vector2(88 * aspect, 88);
    } else if (image.sliced()) {
      size = {92, 60};
    }
    UiBuilder::AddImage(UiBuilder::Widget(names[i], content, at, size), names[i]);
  }
}

}  // namespace

void GalleryScene::Register() { SceneManager::RegisterScene(kName, Build); }
