#pragma once

#include <string>

// A picture by name ("panel_round", "icon_coin"); the sprite atlas resolves
// the name when drawing. An empty name draws a plain coloured rectangle.
struct Sprite {
  std::string name;

  Sprite() = default;
  explicit Sprite(std::string spriteName) : name(std::move(spriteName)) {}
  bool empty() const { return name.empty(); }
  friend bool operator==(const Sprite& a, const Sprite& b) = default;
};
