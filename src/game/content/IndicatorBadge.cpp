#include "game/content/IndicatorBadge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TweenAlpha.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"

namespace {

const Color kInk{0.10f, 0.08f, 0.16f, 0.95f};

// The badge is drawn for a 960-pixel-high screen, where the tag is about
// 68 x 24 pixels; its parts are laid out five times larger than that.
constexpr float kContentScale = 0.2f;
constexpr float kPillHeight = 120.0f;
constexpr float kRim = 14.0f;

RectTransform& NewRect(const std::string& name, Transform& parent) {
  return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
}

// A point on the canvas's lower-left corner: anchored positions are then canvas coordinates.
RectTransform& CornerAnchored(const std::string& name, Transform& parent, Vector2 size, Vector2 pivot) {
  RectTransform& rt = NewRect(name, parent);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.pivot = pivot;
  rt.sizeDelta = size;
  return rt;
}

// Nothing on the tag takes the finger: touches go through to the joystick.
Image& AddImage(RectTransform& rt, const std::string& sprite, const Color& color) {
  auto& image = rt.gameObject().AddComponent<Image>();
  image.sprite = Sprite(sprite);
  image.color = color;
  image.raycastTarget = false;
  return image;
}

// A pill sprite over the parent's whole rect, `inset` inside its edges. It
// is laid out at half size and drawn twice as big, so the sprite's rounded
// ends come out as full half circles at this height.
Image& Pill(const std::string& name, RectTransform& parent, const std::string& sprite, const Color& color,
            float inset) {
  RectTransform& rt = NewRect(name, parent);
  rt.SetAnchors({0.25f, 0.25f}, {0.75f, 0.75f});
  rt.sizeDelta = Vector2(-inset);
  rt.SetLocalScale({2.0f, 2.0f, 1.0f});
  return AddImage(rt, sprite, color);
}

Label& AddLabel(RectTransform& rt, int size, float outline) {
  auto& label = rt.gameObject().AddComponent<Label>();
  label.fontSize = size;
  label.bold = true;
  label.color = Color(1.0f);
  auto& rim = rt.gameObject().AddComponent<Outline>();
  rim.color = kInk;
  rim.distance = Vector2(outline);
  return label;
}

}  // namespace

void IndicatorBadge::Register() { Resources::Register(kTemplatePath, &IndicatorBadge::Build); }

GameObject& IndicatorBadge::Build(Transform* parent) {
  GameObject& root = GameObject::CreateWith<RectTransform>("Indicator", parent);
  // Spread over the canvas so the badge's corner anchor is the screen's lower-left.
  static_cast<RectTransform&>(root.transform()).SetStretch();
  auto& group = root.AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  group.interactable = false;
  auto& indicator = root.AddComponent<Indicator>();
  auto& location = root.AddComponent<LocationIndicator>();
  indicator.locationIndicator = &location;
  location.indicator = &indicator;

  RectTransform& badge = CornerAnchored("Badge", root.transform(), {0, 0}, {0.5f, 0.5f});
  location.UiStational = &badge;
  RectTransform& content = NewRect("Content", badge);
  content.SetLocalScale({kContentScale, kContentScale, 1.0f});

  // The points background only sets the width; the pills drawn inside it follow.
  RectTransform& points = NewRect("img_BGKill", content);
  points.sizeDelta = {Indicator::PointsWidth(0), kPillHeight};
  indicator.img_BGKill = &AddImage(points, "", Color(1, 1, 1, 0));
  Image& rim = Pill("img_Color", points, "indicator_badge", Color(1.0f), 0.0f);
  Pill("img_Inner", points, "bar_bg", Color(1.0f), kRim);
  RectTransform& count = NewRect("txt_KillCount", points);
  count.SetStretch();
  count.SetAnchoredPosition({0, 2});
  indicator.txt_KillCount = &AddLabel(count, 80, 4.0f);
  indicator.txt_KillCount->text = std::to_string(0);

  RectTransform& name = NewRect("txt_NamePlayer", content);
  name.sizeDelta = {1400, 96};
  name.SetAnchoredPosition({0, kPillHeight * 0.5f + 54.0f});
  indicator.txt_NamePlayer = &AddLabel(name, 68, 5.0f);

  // Drawn over the badge; it turns about a point below itself, so it sticks
  // out of the badge on the side of the character it points to.
  RectTransform& arrow = CornerAnchored("Arrow", root.transform(), {18, 18}, {0.5f, -0.8f});
  Image& arrowImage = AddImage(arrow, "indicator_arrow", Color(1.0f));
  location.UiRotational = &arrow;
  arrow.gameObject().SetActive(false);
  indicator.imageRenders = {&rim, &arrowImage};

  auto& fade = root.AddComponent<TweenAlpha>();
  fade.SetEnabled(false);
  fade.from = 0.0f;
  fade.to = 1.0f;
  fade.duration = 0.3f;
  fade.easing = Ease::EaseOut;
  fade.SetFactor(1.0f);  // shown until the character dies
  indicator.twn_Alpha = &fade;

  root.SetActive(false);
  return root;
}
