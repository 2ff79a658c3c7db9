/*
 * Makes one temporary directory per process on the first Path() call, which also silences the log
 * echo, and removes it when statics are destroyed.
 */
#include "FuzzFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {

struct Folder {
  std::filesystem::path path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zandoro-fuzz-XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!::mkdtemp(pattern.data())) std::abort();
    path = pattern;
    Log::SetEcho(false);
  }
  ~Folder() {
    // The error_code overload reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

const std::filesystem::path& FuzzFolder::Path() {
  static Folder folder;
  return folder.path;
}

void FuzzFolder::Write(const std::filesystem::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) std::abort();
}
