#include "game/services/Canvas_ScreenShot.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"

namespace {

const Color kInk{0.12f, 0.07f, 0.2f, 1.0f};
const Color kGold{1.0f, 0.84f, 0.16f, 1.0f};

// A rect pinned to a point of its parent (anchor and pivot alike).
RectTransform& Pinned(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position, Vector2 size) {
  auto& rt = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
  rt.SetAnchors(anchor, anchor);
  rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return rt;
}

Image& Picture(RectTransform& rt, const std::string& sprite, const Color& color = Color(1.0f)) {
  auto& image = rt.gameObject().AddComponent<Image>();
  image.sprite = Sprite(sprite);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

Label& Text(RectTransform& rt, int size, const Color& color, float rim, TextAnchor alignment) {
  auto& label = rt.gameObject().AddComponent<Label>();
  label.fontSize = size;
  label.bold = true;
  label.color = color;
  label.alignment = alignment;
  auto& outline = rt.gameObject().AddComponent<Outline>();
  outline.color = kInk;
  outline.distance = Vector2(rim);
  return label;
}

}  // namespace

void Canvas_ScreenShot::Show(int place, const std::string& userName, int value, Camera& camera) {
  if (canvas) canvas->worldCamera = &camera;
  if (txt_name) {
    // Appended piece by piece: GCC 12 warns falsely on a chain of + starting from a literal.
    std::string caption = "#";
    caption += std::to_string(place);
    caption += ' ';
    caption += userName;
    txt_name->text = caption;
  }
  if (txt_value_kill) txt_value_kill->text = std::to_string(value);
  gameObject().SetActive(true);
}

GameObject& Canvas_ScreenShot::Build(Transform* parent) {
  // Laid out on the picture's own pixels: 720 x 960.
  GameObject& root = GameObject::CreateWith<RectTransform>("Canvas_ScreenShot", parent);
  auto& overlay = root.AddComponent<Canvas_ScreenShot>();
  auto& canvas = root.AddComponent<Canvas>();
  canvas.referenceResolution = Vector2(720.0f, 960.0f);
  overlay.canvas = &canvas;
  auto& rt = static_cast<RectTransform&>(root.transform());

  // A soft dark fade at the foot, so the caption reads over any street.
  RectTransform& shade = Pinned("Shade", rt, {0.5f, 0.0f}, {0, 0}, {720, 300});
  Picture(shade, "vignette", Color(0.05f, 0.02f, 0.12f, 0.55f));

  // Place and name on a ribbon.
  RectTransform& band = Pinned("Band", rt, {0.5f, 0.0f}, {0, 46}, {640, 132});
  Picture(band, "button_blue");
  RectTransform& trophy = Pinned("Trophy", band, {0.0f, 0.5f}, {26, 6}, {92, 92});
  Picture(trophy, "icon_trophy").preserveAspect = true;
  RectTransform& name = Pinned("txt_name", band, {0.0f, 0.5f}, {132, 6}, {490, 110});
  overlay.txt_name = &Text(name, 58, Color(1.0f), 4.0f, TextAnchor::MiddleLeft);

  // The gold points, in a pill at the top.
  RectTransform& pill = Pinned("Gold", rt, {1.0f, 1.0f}, {-28, -28}, {250, 96});
  Picture(pill, "panel_round_dark", Color(1.0f, 1.0f, 1.0f, 0.9f));
  RectTransform& coin = Pinned("Coin", pill, {0.0f, 0.5f}, {12, 0}, {74, 74});
  Picture(coin, "icon_coin").preserveAspect = true;
  RectTransform& value = Pinned("txt_value_kill", pill, {0.0f, 0.5f}, {96, 2}, {140, 86});
  overlay.txt_value_kill = &Text(value, 56, kGold, 3.0f, TextAnchor::MiddleLeft);

  // The game's name, small, at the top left.
  RectTransform& brand = Pinned("Brand", rt, {0.0f, 1.0f}, {30, -36}, {360, 80});
  Text(brand, 46, Color(1.0f), 4.0f, TextAnchor::MiddleLeft).text = "ZANDORO.IO";

  root.SetActive(false);
  return root;
}
