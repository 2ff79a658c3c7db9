/*
 * Creates UI objects under a parent and hands back references to their rects or components for the
 * caller to finish. NewRect underlies the other rect makers, which add size, anchors or stretch;
 * the Add methods attach components to an existing rect, and AddGoldFlash combines both steps.
 */
#include "game/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

const Color UiBuilder::kInk{0.10f, 0.08f, 0.16f, 0.9f};

RectTransform& UiBuilder::NewRect(const std::string& name, Transform& parent) {
  // CreateWith gives the object a RectTransform as its transform, which makes this downcast valid.
  return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
}

RectTransform& UiBuilder::Pinned(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
  RectTransform& rt = NewRect(name, parent);
  rt.SetAnchors(anchor, anchor);
  // With the pivot equal to the anchor, position {0, 0} puts the rect's own corner exactly on the
  // parent's.
  rt.pivot = anchor;
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return rt;
}

RectTransform& UiBuilder::Widget(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  RectTransform& rt = NewRect(name, parent);
  rt.sizeDelta = size;
  rt.SetAnchoredPosition(position);
  return rt;
}

RectTransform& UiBuilder::FullScreen(const std::string& name, Transform& parent) {
  RectTransform& rt = NewRect(name, parent);
  rt.SetStretch();
  return rt;
}

Image& UiBuilder::AddImage(RectTransform& rt, const std::string& sprite, const Color& color) {
  auto& image = rt.gameObject().AddComponent<Image>();
  image.sprite = Sprite(sprite);
  image.color = color;
  // Callers that need clicks, such as a button's face, must turn this back on.
  image.raycastTarget = false;
  return image;
}

Label& UiBuilder::AddLabel(RectTransform& rt, const std::string& text, int size, const Color& color, float outline,
                           TextAnchor alignment, const Color& ink) {
  auto& label = rt.gameObject().AddComponent<Label>();
  label.text = text;
  label.fontSize = size;
  label.bold = true;
  label.color = color;
  label.alignment = alignment;
  auto& rim = rt.gameObject().AddComponent<Outline>();
  rim.color = ink;
  rim.distance = Vector2(outline);
  return label;
}

TweenAlpha& UiBuilder::AddGoldFlash(RectTransform& gold) {
  RectTransform& flash = FullScreen("Flash", gold);
  AddImage(flash, "panel_round", Color(1.0f, 0.2f, 0.15f, 1.0f));
  auto& blink = flash.gameObject().AddComponent<TweenAlpha>();
  blink.from = 0.85f;
  blink.to = 0.0f;
  blink.duration = 0.5f;
  // Rests at the end of the blink, where alpha is 0; otherwise the opaque red would cover the
  // counter before any flash is played.
  blink.SetEnabled(false);
  blink.SetFactor(1.0f);
  return blink;
}
