#pragma once

#include <filesystem>

#include "game/data/GameTuning.h"

// Registers the game's scenes and templates with the running engine.
class GameContent {
 public:
  // Reads and checks the authored data under `assetsFolder` (settings,
  // catalogues, maps). A file that breaks a rule throws with a message
  // naming the file, the entry and the rule, so the game does not start on
  // data it would trip over later.
  static void RegisterAll(const std::filesystem::path& assetsFolder);
  // The scene the program opens with.
  static const char* StartScene();
  // The catalogues as loaded: the match controller takes its copy from here.
  static const GameTuning& Catalogue();

 private:
  static inline GameTuning catalogue_;
};
