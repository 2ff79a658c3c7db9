#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

class SaveJsonReader;
class SaveJsonWriter;

// One mode's progress inside the save: index = mode number.
class GameMode_Save {
 public:
  GameMode_Save(int id, std::string name, int bestCore, int top, int idMap);

  // The fixed table of modes: 0 "Raroza VI", 1 "Survival", 2 "Dudire Dide".
  static constexpr int ModeCount = 3;
  // Row `id` of that table; past its end a nameless record of zeros.
  static GameMode_Save Default(int id);

  int id;
  std::string name;
  int bestCore;
  int top;
  int idMap;

  void Write(SaveJsonWriter& out) const;
  // Rebuilt from a stored object; keys the text lacks keep `defaults`' values.
  static GameMode_Save Read(const nlohmann::json& object, const GameMode_Save& defaults,
                            SaveJsonReader& in);
};
