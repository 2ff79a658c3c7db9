/*
 * Supplies the starting record of each mode and carries a record to and from its JSON object. Read
 * takes the starting record as its fallback, so Write and Read must use the same five keys.
 */
#include "game/data/GameMode_Save.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/data/SaveJsonReader.h"
#include "game/data/SaveJsonWriter.h"

GameMode_Save::GameMode_Save(int id, std::string name, int bestCore, int top, int idMap)
    : id(id), name(std::move(name)), bestCore(bestCore), top(top), idMap(idMap) {}

GameMode_Save GameMode_Save::Default(int id) {
  switch (id) {
    case 0: return GameMode_Save(0, "Raroza VI", 0, 9, 2);
    case 1: return GameMode_Save(1, "Survival", 0, 49, 0);
    case 2: return GameMode_Save(2, "Dudire Dide", 0, 999, 0);
    default: return GameMode_Save(id, "", 0, 0, 0);
  }
}

void GameMode_Save::Write(SaveJsonWriter& out) const {
  out.BeginObject();
  out.Key("id");
  out.Int(id);
  out.Key("name");
  out.String(name);
  out.Key("bestCore");
  out.Int(bestCore);
  out.Key("top");
  out.Int(top);
  out.Key("idMap");
  out.Int(idMap);
  out.EndObject();
}

GameMode_Save GameMode_Save::Read(const nlohmann::json& object, const GameMode_Save& defaults,
                                  SaveJsonReader& in) {
  // Copying first is what lets absent keys keep their defaults. The stored id also replaces the
  // default one, so it may differ from the record's position.
  GameMode_Save mode = defaults;
  in.Read(object, "id", mode.id);
  in.Read(object, "name", mode.name);
  in.Read(object, "bestCore", mode.bestCore);
  in.Read(object, "top", mode.top);
  in.Read(object, "idMap", mode.idMap);
  return mode;
}
