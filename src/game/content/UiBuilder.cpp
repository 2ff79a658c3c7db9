/*
 * Creates UI objects under a given parent, either placed at a position and size or stretched over
 * it, and puts images on them.
 */
#include "game/content/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

RectTransform& UiBuilder::NewRect(const std::string& name, Transform& parent) {
  // The downcast holds because the object was just created with a RectTransform as its transform.
  return static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, &parent).transform());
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
  // Images let touches through by default; a caller that wants one to be pressed must turn this
  // back on.
  image.raycastTarget = false;
  return image;
}
