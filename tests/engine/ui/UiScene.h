/*
 * Builds small widget trees for UI tests and records which buttons get pressed. A test makes a
 * canvas first, because the other builders need a parent transform, then hangs widgets, buttons
 * and covers below it. Button listeners all write to one shared list, which the test compares with
 * the presses it expects.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Ui.h"
#include "engine/ui/UiTest.h"
#include "support/HeadlessEngine.h"

// A headless engine (1080 x 1920 screen, so canvas units are pixels) with
// helpers that build widgets the way the game's screens do.
class UiScene : public HeadlessEngine {
 protected:
  Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    auto& canvas = GameObject::CreateWith<RectTransform>(name).AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
  }

  // The cast is unchecked, so the object must have been created with a RectTransform, as the
  // builders here do.
  static RectTransform& Rt(GameObject& go) { return static_cast<RectTransform&>(go.transform()); }
  static RectTransform& Rt(Component& c) { return Rt(c.gameObject()); }

  // A centre-anchored widget.
  RectTransform& Widget(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
    RectTransform& rt = Rt(GameObject::CreateWith<RectTransform>(name, &parent));
    rt.sizeDelta = size;
    rt.SetAnchoredPosition(position);
    return rt;
  }

  Button& MakeButton(const std::string& name, Transform& parent, Vector2 position = {0, 0}, Vector2 size = {200, 100}) {
    GameObject& go = Widget(name, parent, position, size).gameObject();
    go.AddComponent<Image>();
    auto& button = go.AddComponent<Button>();
    // The name is captured by value because callers may pass a temporary, such as "Row" +
    // std::to_string(i), that is gone before the click.
    button.onClick.AddListener([this, name] { clicks.push_back(name); });
    return button;
  }

  // A raycast-target image over the whole parent.
  Image& MakeCover(const std::string& name, Transform& parent) {
    GameObject& go = GameObject::CreateWith<RectTransform>(name, &parent);
    Rt(go).SetStretch();
    auto& image = go.AddComponent<Image>();
    image.color = {0, 0, 0, 0.6f};
    return image;
  }

  Vector2 Centre(Component& widget) { return *UiTest::ScreenCentre(Rt(widget)); }

  EventSystem& events() { return engine->Module<EventSystem>(); }

  // Names in press order, repeats included.
  std::vector<std::string> clicks;
};
