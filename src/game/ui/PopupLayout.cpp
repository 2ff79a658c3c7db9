/*
 * Builds the shared pieces of a popup out of UiBuilder widgets and hands back the part a caller
 * goes on to use. Root gives the full-screen object, Panel goes inside it, and the ribbon, texts
 * and buttons are placed on the panel. No state is held here, so the caller attaches its own
 * listeners and keeps its own references.
 */
#include "game/ui/PopupLayout.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/UiBuilder.h"

const Color PopupLayout::kPanel{1.0f, 0.96f, 0.88f, 1.0f};
const Color PopupLayout::kPanelText{0.23f, 0.16f, 0.33f, 1.0f};
const Color PopupLayout::kGold{1.0f, 0.84f, 0.16f, 1.0f};

RectTransform& PopupLayout::Root(const std::string& name, Transform* parent) {
  RectTransform& root = static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>(name, parent).transform());
  root.SetStretch();
  RectTransform& dim = UiBuilder::FullScreen("Backdrop", root);
  // Whatever lies under the popup is out of reach while it is open.
  UiBuilder::AddImage(dim, "", Color(0.04f, 0.03f, 0.09f, 0.72f)).raycastTarget = true;
  return root;
}

RectTransform& PopupLayout::Panel(const std::string& name, Transform& parent, Vector2 position, Vector2 size) {
  // The shadow is a sibling of the panel, 18 units lower and created first. Moving or hiding the
  // returned panel alone leaves the shadow as it was.
  RectTransform& shadow = UiBuilder::Widget(name + "_Shadow", parent, position + Vector2(0, -18), size);
  UiBuilder::AddImage(shadow, "panel_round", Color(0, 0, 0, 0.35f));
  RectTransform& panel = UiBuilder::Widget(name, parent, position, size);
  UiBuilder::AddImage(panel, "panel_round", kPanel).raycastTarget = true;
  return panel;
}

Label& PopupLayout::Ribbon(RectTransform& panel, const std::string& title, const std::string& sprite) {
  // The width comes from sizeDelta, so the panel needs a fixed size rather than stretched anchors:
  // one 1000 wide gets a ribbon of 680.
  RectTransform& ribbon = UiBuilder::Widget("Ribbon", panel, {0, 0}, {panel.sizeDelta.x * 0.68f, 150});
  ribbon.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  // The position is set again because it now counts from the top centre of the panel.
  ribbon.SetAnchoredPosition({0, 0});
  UiBuilder::AddImage(ribbon, sprite);
  RectTransform& text = UiBuilder::FullScreen("txt_Title", ribbon);
  text.SetOffsetMax({0, -8});
  return UiBuilder::AddLabel(text, title, 64, Color(1.0f), 6.0f);
}

Label& PopupLayout::PanelText(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                              const std::string& text, int fontSize) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, size);
  return UiBuilder::AddLabel(rt, text, fontSize, kPanelText, 0.0f, TextAnchor::MiddleCenter, Color(0, 0, 0, 0));
}

Button& PopupLayout::TextButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                                const std::string& sprite, const std::string& text, const std::string& icon,
                                int fontSize) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, size);
  Image& face = UiBuilder::AddImage(rt, sprite);
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  RectTransform& label = UiBuilder::FullScreen("txt_" + name, rt);
  label.SetOffsetMax({0, 6});
  // A 420 x 130 button gets a 65 unit glyph centred 54.6 from its left edge, and its label starts
  // 80.6 from that edge, so the text centres in the space that remains.
  if (!icon.empty()) {
    const float glyph = size.y * 0.5f;
    RectTransform& g = UiBuilder::Widget("icon", rt, {-size.x * 0.5f + size.y * 0.42f, 4}, {glyph, glyph});
    UiBuilder::AddImage(g, icon).preserveAspect = true;
    label.SetOffsetMin({size.y * 0.62f, 0});
  }
  UiBuilder::AddLabel(label, text, fontSize, Color(1.0f), 5.0f);
  return button;
}

Button& PopupLayout::IconButton(const std::string& name, Transform& parent, Vector2 position, float size,
                                const std::string& sprite, const std::string& icon) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, {size, size});
  Image& face = UiBuilder::AddImage(rt, sprite);
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  RectTransform& g = UiBuilder::Widget("icon", rt, {0, 4}, {size * 0.6f, size * 0.6f});
  UiBuilder::AddImage(g, icon).preserveAspect = true;
  return button;
}

Button& PopupLayout::CloseButton(const std::string& name, RectTransform& panel) {
  Button& button = IconButton(name, panel, {0, 0}, 130, "button_red", "icon_close");
  auto& rt = static_cast<RectTransform&>(button.transform());
  // The offset below counts from the top-right corner, so -20, -20 moves the button left and down
  // from it.
  rt.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  rt.SetAnchoredPosition({-20, -20});
  return button;
}
