#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "game/content/MapLoader.h"

namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets";
const char* const kMaps[] = {"FormGamePlay_0", "FormGamePlay_1", "FormGamePlay_2", "FormZombieCity",
                             "FormTutorial"};

std::string ErrorOf(const nlohmann::json& doc, const std::string& label = "maps/X.json") {
  try {
    MapLoader::Check(MapLoader::Parse(doc.dump(), label), label);
  } catch (const MapLoader::Error& e) {
    return e.what();
  }
  return "";
}

nlohmann::json ShippedJson(const std::string& name) {
  std::ifstream in(kAssets / "maps" / (name + ".json"));
  return nlohmann::json::parse(in);
}

}  // namespace

TEST(MapLoader, ShippedMapsPassEveryRule) {
  for (const char* name : kMaps) {
    SCOPED_TRACE(name);
    MapData map;
    ASSERT_NO_THROW(map = MapLoader::Load(kAssets, name));
    EXPECT_EQ(map.name, name);
    EXPECT_EQ(map.kind, MapLoader::KindFor(name));
  }
}
