#pragma once

#include <filesystem>

#include "game/data/GameTuning.h"

// Reads the authored catalogues (assets/catalogues/*.json) into the tuning
// the match controller is given, and checks every rule the game relies on.
// A broken file throws CatalogueError naming the file, the entry, the field
// and the rule; nothing is half-loaded.
class CatalogueLoader {
 public:
  static GameTuning Load(const std::filesystem::path& cataloguesFolder);

  static constexpr const char* kTuningFile = "tuning.json";
  static constexpr const char* kAiFile = "ai.json";
  static constexpr const char* kMapsFile = "maps.json";
  static constexpr const char* kDaysFile = "days.json";
  static constexpr const char* kBossesFile = "bosses.json";
  static constexpr const char* kAbilitiesFile = "abilities.json";
  static constexpr const char* kPropertiesFile = "properties.json";
  static constexpr const char* kCharSkinsFile = "charskins.json";
  static constexpr const char* kWeaponsFile = "weapons.json";

  // The skin each bot colour index is dressed in when it gets its colour set;
  // the set skin must force exactly that colour.
  struct ColourSet {
    int colour;
    int skin;
  };
  static constexpr ColourSet kColourSets[] = {
      {0, 25}, {1, 27}, {2, 31}, {3, 21}, {3, 24}, {3, 30}, {4, 28}, {5, 29}, {6, 32}, {7, 22}, {9, 26}, {11, 23},
  };
  // Skin entries the save's ownership migrations move from, with their keys.
  struct MigratedSkin {
    int skin;
    const char* keyID;
  };
  static constexpr MigratedSkin kMigratedSkins[] = {{32, "set12"}, {34, "set14"}};
  // Zombies use this skill record.
  static constexpr int kZombieAi = 9;
  // The day "Day Z" is played on.
  static constexpr int kDayZ = 364;
};
