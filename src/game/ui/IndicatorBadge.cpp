#include "game/ui/IndicatorBadge.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/TweenAlpha.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kInk{0.10f, 0.08f, 0.16f, 0.95f};

// The badge is drawn for a 960-pixel-high screen; its parts are laid out ten
// times larger than the pixels they take there. The tag is a 12-pixel bold
// name over a points pill about 17 pixels high and 23 to 32 wide (one to
// three digits), small enough that a crowd's tags do not hide the street.
constexpr float kContentScale = 0.1f;
constexpr float kPillHeight = 170.0f;
// The pill is narrower than its background by this much, so a single digit
// sits in a near-round pill and each extra digit adds a little.
constexpr float kPillSideInset = 55.0f;
// The tag sits just over the head: the anchor is the point the badge is
// placed at, the pill's lower edge a little above it.
constexpr float kAboveAnchor = 40.0f;
constexpr float kNameGap = 70.0f;
constexpr int kNumberSize = 120;
constexpr int kNameSize = 120;
// The pill sprite's rounded ends come out as full half circles when it is
// drawn this many units high.
constexpr float kSpritePillHeight = 62.0f;

// A point on the canvas's lower-left corner: anchored positions are then canvas coordinates.
RectTransform& CornerAnchored(const std::string& name, Transform& parent, Vector2 size, Vector2 pivot) {
  RectTransform& rt = UiBuilder::NewRect(name, parent);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.pivot = pivot;
  rt.sizeDelta = size;
  return rt;
}

// A pill sprite over the parent's whole rect, `inset` inside its left and
// right edges. It is laid out small and drawn scaled up, so the sprite's
// rounded ends stay half circles at any height.
Image& Pill(const std::string& name, RectTransform& parent, const std::string& sprite, const Color& color,
            float inset) {
  RectTransform& rt = UiBuilder::NewRect(name, parent);
  const float scale = parent.sizeDelta.y / kSpritePillHeight;
  const float half = 0.5f / scale;
  rt.SetAnchors({0.5f - half, 0.5f - half}, {0.5f + half, 0.5f + half});
  rt.sizeDelta = Vector2(-2.0f * inset / scale, 0.0f);
  rt.SetLocalScale({scale, scale, 1.0f});
  return UiBuilder::AddImage(rt, sprite, color);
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
  RectTransform& content = UiBuilder::NewRect("Content", badge);
  content.SetLocalScale({kContentScale, kContentScale, 1.0f});

  // The points background only sets the width; the pill drawn inside it follows.
  RectTransform& points = UiBuilder::NewRect("img_BGKill", content);
  points.sizeDelta = {Indicator::PointsWidth(0), kPillHeight};
  points.SetAnchoredPosition({0, kAboveAnchor + kPillHeight * 0.5f});
  indicator.img_BGKill = &UiBuilder::AddImage(points, "", Color(1, 1, 1, 0));
  Image& pill = Pill("img_Color", points, "indicator_badge", Color(1.0f), kPillSideInset);
  RectTransform& count = UiBuilder::NewRect("txt_KillCount", points);
  count.SetStretch();
  count.SetAnchoredPosition({0, 4});
  indicator.txt_KillCount =
      &UiBuilder::AddLabel(count, std::to_string(0), kNumberSize, Color(1.0f), 9.0f, TextAnchor::MiddleCenter, kInk);

  RectTransform& name = UiBuilder::NewRect("txt_NamePlayer", content);
  name.sizeDelta = {2000, 150};
  name.SetAnchoredPosition({0, kAboveAnchor + kPillHeight + kNameGap});
  indicator.txt_NamePlayer =
      &UiBuilder::AddLabel(name, "", kNameSize, Color(1.0f), 10.0f, TextAnchor::MiddleCenter, kInk);

  // Drawn over the badge; it turns about a point below itself, so it sticks
  // out of the badge on the side of the character it points to.
  RectTransform& arrow = CornerAnchored("Arrow", root.transform(), {18, 18}, {0.5f, -0.8f});
  Image& arrowImage = UiBuilder::AddImage(arrow, "indicator_arrow", Color(1.0f));
  location.UiRotational = &arrow;
  arrow.gameObject().SetActive(false);
  indicator.imageRenders = {&pill, &arrowImage};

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
