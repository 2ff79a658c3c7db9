#pragma once

#include <string>

#include "engine/core/MathTypes.h"

class MeshBuilder;

// Fences, walls and barricades along the long side of their box (x by z,
// centred, standing on y = 0), and the practice yard's gates. The style
// follows the height: pickets for low garden fences, posts and rails on a
// plinth for the usual fences, brick with pillars and coping for tall walls.
class FenceModels {
 public:
  enum class Style { Pickets, Rails, Brick, Barricade, Barrier };
  static Style StyleOf(const std::string& name, float height);

  static void Wall(MeshBuilder& b, Style style, const Vector2& size, float height, const Color& color, bool ruined);
  // An arch over a passage `width` wide: two pillars, a beam with a banner in
  // `color`, and a painted line on the ground.
  static void Gate(MeshBuilder& b, float width, const Color& color);
  // Arrows painted on a passage, pointing along +z.
  static void Arrows(MeshBuilder& b, const Vector2& size, const Color& paint);
};
