#pragma once

#include <string>

#include "engine/core/MathTypes.h"
#include "engine/ui/Label.h"

class Image;
class TweenAlpha;
class RectTransform;
class Transform;

// Small pieces the content's screens are built from.
class UiBuilder {
 public:
  UiBuilder() = delete;

  static RectTransform& NewRect(const std::string& name, Transform& parent);
  // A rect of `size` at `position` in its parent.
  static RectTransform& Widget(const std::string& name, Transform& parent, Vector2 position, Vector2 size);
  // A rect whose anchor and pivot are the same corner or edge point of its parent.
  static RectTransform& Pinned(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                               Vector2 size);
  // A rect filling its parent.
  static RectTransform& FullScreen(const std::string& name, Transform& parent);
  // An image that never takes the finger: decoration must let touches
  // through to the joystick and the buttons under it.
  static Image& AddImage(RectTransform& rt, const std::string& sprite, const Color& color = Color(1.0f));
  // Bold text with a dark rim `outline` units wide, so it reads over the street.
  static Label& AddLabel(RectTransform& rt, const std::string& text, int size, const Color& color, float outline,
                         TextAnchor alignment = TextAnchor::MiddleCenter, const Color& ink = kInk);
  // A red flash over a gold counter, resting until played: the gold is short.
  static TweenAlpha& AddGoldFlash(RectTransform& gold);

  static const Color kInk;
};
