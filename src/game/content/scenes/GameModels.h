#pragma once

#include <string>
#include <vector>

// Every model template of the game ("Models/<name>"): figures, weapons,
// skin parts, boss hats and props. Register on each engine before loading a
// scene that spawns them; meshes are built on first use and shared.
class GameModels {
 public:
  static void RegisterAll();
  // The names (without "Models/") of the weapon, skin part and boss hat models.
  static std::vector<std::string> CatalogueModelNames();
};
