#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/ui/Rect.h"

class RectTransform;

// Keeps the match's badges and edge arrows readable around the HUD: a badge
// or arrow that would sit under a HUD widget (the clock pill, the head
// count, the standings rows, the pause button) moves down clear of it, and
// arrows on the same screen edge are spread so they never pile on one
// another. Runs after the indicators have placed themselves, and only while
// something is shown.
class IndicatorLayout : public Component {
 public:
  // Canvas units between two arrows' centres along an edge.
  static constexpr float kArrowSpacing = 84.0f;
  // Canvas units kept between a moved badge or arrow and the widget it clears.
  static constexpr float kClearance = 46.0f;

  void LateUpdate() override;

  // The placement rules on plain points (canvas units, origin lower-left):
  // below every rect that holds it...
  static Vector2 ClearOf(Vector2 point, const std::vector<Rect>& covered);
  // ...and spread along one edge: `along` are positions on it, kept in
  // [low, high] and at least `spacing` apart (less when they do not fit),
  // in their order, the crowded ones moved toward low.
  static void Spread(std::vector<float>& along, float spacing, float low, float high);
};
