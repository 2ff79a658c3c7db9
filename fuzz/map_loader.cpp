// The map loader on any text: it reads and checks it, or refuses it with a
// MapLoader::Error naming the map; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFolder.h"
#include "game/content/maps/MapLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)FuzzFolder::Path();  // the quiet log
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    MapData map = MapLoader::Parse(text, "maps/Fuzz.json");
    MapLoader::Check(map, "maps/Fuzz.json");
  } catch (const MapLoader::Error&) {
  }
  return 0;
}
