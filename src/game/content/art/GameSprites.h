#pragma once

#include <string>
#include <vector>

// Every sprite the game's screens and catalogues name (ranks, abilities,
// properties, maps, bosses, costume heads and the UI kit), registered with
// the sprite atlas; each is painted the first time it is drawn.
class GameSprites {
 public:
  // Into SpriteAtlas::Current(); call once the engine exists, before any screen is built.
  static void RegisterAll();
  // The registered names, in the order they are listed (by family).
  static std::vector<std::string> Names();
};
