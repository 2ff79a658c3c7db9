#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/SpriteAtlas.h"

// The small pictures of the menus and the match: coin, crown, lock, video,
// star, shield, skull, the settings and sound toggles, arrows and so on.
// Glyphs that sit on coloured buttons (gear, speaker, arrows, pause ...) are
// white with a dark rim so they read on any button and take a tint.
class UiIcons {
 public:
  static std::vector<std::pair<std::string, SpriteAtlas::Painter>> Entries();

  static constexpr int kPixels = 128;
};
