#pragma once

#include <algorithm>

#include "engine/core/MathTypes.h"

// An axis-aligned rectangle: the lower-left corner and the size.
// Contains takes the lower edges in and leaves the upper ones out, so two
// widgets that touch never both claim the point between them.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  Rect() = default;
  Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
  Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
  static Rect MinMax(Vector2 min, Vector2 max) { return Rect(min, max - min); }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // No area: nothing to draw and nothing to hit.
  bool empty() const { return !(width > 0 && height > 0); }

  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }

  // The overlap; empty (zero size) when there is none.
  static Rect Intersection(const Rect& a, const Rect& b) {
    Vector2 lo = glm::max(a.min(), b.min());
    Vector2 hi = glm::max(lo, glm::min(a.max(), b.max()));
    return MinMax(lo, hi);
  }

  friend bool operator==(const Rect& a, const Rect& b) = default;
};
