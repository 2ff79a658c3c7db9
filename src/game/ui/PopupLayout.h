#pragma once

#include <string>

#include "engine/core/MathTypes.h"

class Button;
class GameObject;
class Label;
class RectTransform;
class Transform;

// The pieces every popup is laid out from, on the 1080 x 1920 canvas: a dim
// backdrop that takes every touch, a rounded cream panel with a coloured
// title ribbon, chunky text buttons with an optional glyph, round icon
// buttons and the red close button on the panel's corner.
class PopupLayout {
 public:
  PopupLayout() = delete;

  static const Color kPanel;      // cream
  static const Color kPanelText;  // deep purple ink on the panel
  static const Color kGold;

  // The popup's object over the whole screen, under `parent`, with its backdrop.
  static RectTransform& Root(const std::string& name, Transform* parent);
  static RectTransform& Panel(const std::string& name, Transform& parent, Vector2 position, Vector2 size);
  // A ribbon across the panel's top edge showing `title`, on a button sprite
  // (button_blue, button_orange, button_red ...), clear of the close button.
  static Label& Ribbon(RectTransform& panel, const std::string& title, const std::string& sprite = "button_blue");
  // A label on the panel in its ink, without the rim the street needs.
  static Label& PanelText(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                          const std::string& text, int fontSize);
  static Button& TextButton(const std::string& name, Transform& parent, Vector2 position, Vector2 size,
                            const std::string& sprite, const std::string& text, const std::string& icon = "",
                            int fontSize = 58);
  static Button& IconButton(const std::string& name, Transform& parent, Vector2 position, float size,
                            const std::string& sprite, const std::string& icon);
  // The round red button with a cross on the panel's top-right corner.
  static Button& CloseButton(const std::string& name, RectTransform& panel);
};
