#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/render/TextureLibrary.h"

// The costume set textures: the body pattern a whole figure wears
// (tex_set_banana: yellow with brown tips, tex_set_tiger: stripes ...) and
// the matching pants (tex_set_banana_pants ...). They are drawn in full
// colour (the body material is white) and repeat across the box and
// cylinder wraps of the figure.
class CostumePatterns {
 public:
  static std::vector<std::pair<std::string, TextureLibrary::Painter>> Entries();
};
