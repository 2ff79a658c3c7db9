// The catalogue loader on any text in place of one of the shipped files (the
// first byte picks which): it loads, or it refuses with a CatalogueError
// naming the file; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzFolder.h"
#include "game/data/CatalogueError.h"
#include "game/data/CatalogueLoader.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {
    CatalogueLoader::kTuningFile,     CatalogueLoader::kAiFile,        CatalogueLoader::kMapsFile,
    CatalogueLoader::kDaysFile,       CatalogueLoader::kBossesFile,    CatalogueLoader::kAbilitiesFile,
    CatalogueLoader::kPropertiesFile, CatalogueLoader::kCharSkinsFile, CatalogueLoader::kWeaponsFile,
};
constexpr size_t kFileCount = sizeof kFiles / sizeof kFiles[0];

const fs::path& Shipped() {
  static const fs::path path = fs::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path folder = FuzzFolder::Path() / "catalogues";
  static const bool copied = [&] {
    fs::create_directories(folder);
    for (const char* file : kFiles)
      fs::copy_file(Shipped() / file, folder / file, fs::copy_options::overwrite_existing);
    return true;
  }();
  (void)copied;
  const char* file = kFiles[data[0] % kFileCount];
  FuzzFolder::Write(folder / file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  try {
    (void)CatalogueLoader::Load(folder);
  } catch (const CatalogueError&) {
  }
  fs::copy_file(Shipped() / file, folder / file, fs::copy_options::overwrite_existing);
  return 0;
}
