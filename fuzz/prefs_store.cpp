// The preference store's file reading on any bytes, as the file or, with the
// file missing, as its backup: it never fails to open, what it loads it
// saves whole, and the saved file reads back to the same values.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/platform/PrefsStore.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path folder = FuzzFolder::Path() / "store";
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  fs::create_directories(folder);
  const fs::path file = folder / "prefs.json";
  // The first byte says where the rest goes.
  const bool asBackup = size > 0 && (data[0] & 1);
  const std::string_view bytes(reinterpret_cast<const char*>(data) + (size > 0), size - (size > 0));
  FuzzFolder::Write(asBackup ? fs::path(file.native() + ".bak") : file, bytes);

  std::string first;
  {
    PrefsStore store(file);
    store.SetInt("fuzz_marker", 1);
    if (!store.Save()) std::abort();
    first = std::to_string(store.GetInt("fuzz_marker"));
    for (const char* key : {"GameSave", "Vibrate", "", "ints", "strings"}) {
      first += "|" + std::to_string(store.HasKey(key)) + std::to_string(store.GetInt(key)) + store.GetString(key);
    }
  }
  PrefsStore again(file);
  std::string second = std::to_string(again.GetInt("fuzz_marker"));
  for (const char* key : {"GameSave", "Vibrate", "", "ints", "strings"}) {
    second += "|" + std::to_string(again.HasKey(key)) + std::to_string(again.GetInt(key)) + again.GetString(key);
  }
  if (first != second) std::abort();
  return 0;
}
