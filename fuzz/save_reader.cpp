// The save reader on any text, and the round trip: a record it reads, once
// written, reads back to a record that is written the same, byte for byte.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzFolder.h"
#include "game/data/GameSave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)FuzzFolder::Path();  // the quiet log
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  int warnings = 0;
  std::optional<GameSave> save = GameSave::FromJson(text, &error, &warnings);
  if (!save) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  const std::string once = save->ToJson();
  int again = 0;
  std::optional<GameSave> reread = GameSave::FromJson(once, &error, &again);
  if (!reread || again != 0 || reread->ToJson() != once) std::abort();
  return 0;
}
