#pragma once

#include <string>

#include "engine/ui/Graphic.h"

// Where text sits in its rect.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

// A line or block of UTF-8 text in the rect, wrapped at its width by the
// renderer. Text does not take hits unless asked to.
class Label : public Graphic {
 public:
  Label() : Graphic(false) {}
  explicit Label(std::string initialText) : Graphic(false), text(std::move(initialText)) {}

  std::string text;
  int fontSize = 40;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool bold = false;

  // 0 left, 1 centre, 2 right; 0 top, 1 middle, 2 bottom.
  int horizontalAlignment() const { return static_cast<int>(alignment) % 3; }
  int verticalAlignment() const { return static_cast<int>(alignment) / 3; }
};
