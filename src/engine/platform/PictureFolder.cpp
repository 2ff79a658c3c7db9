/*
 * Finds a folder for shared pictures and puts uniquely named copies there. Resolve tries the
 * environment first, then the user-dirs file, passing each candidate through the same folder
 * check; the data folder is returned unchecked as the last resort. KeepCopy works on whatever
 * folder it is handed, without creating it, and tries names until one is free. No state is kept
 * between calls.
 */
#include "engine/platform/PictureFolder.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace {

// An unset variable and one set to nothing both come back empty, so callers need only one test.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

// The XDG_PICTURES_DIR value of a user-dirs.dirs file: a quoted path that is
// absolute or starts with $HOME. Empty when the file has none.
std::filesystem::path FromUserDirs(const std::filesystem::path& file, const std::filesystem::path& home) {
  std::ifstream in(file);
  std::string line;
  std::filesystem::path found;
  // Reads to the end without stopping at a match, so the last well-formed line wins and a
  // malformed later one leaves the earlier value standing.
  while (std::getline(in, line)) {
    const std::string key = "XDG_PICTURES_DIR=";
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value = line.substr(start + key.size());
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r')) value.pop_back();
    // The size test rejects a lone quote, which would otherwise count as both the opening and the
    // closing one.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
    value = value.substr(1, value.size() - 2);
    if (value.rfind("$HOME", 0) == 0) {
      const std::string rest = value.substr(5);
      // Only a whole $HOME counts: "$HOMEWORK/x" leaves "WORK/x" and is skipped.
      if (!rest.empty() && rest.front() != '/') continue;
      // Joining a path that starts with a slash would discard `home`, so relative_path drops it:
      // "/Pictures" under /home/user gives /home/user/Pictures.
      found = home / std::filesystem::path(rest).relative_path();
    } else if (!value.empty() && value.front() == '/') {
      found = value;
    }
  }
  return found;
}

bool UsableFolder(const std::filesystem::path& folder, const std::filesystem::path& home) {
  if (folder.empty()) return false;
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return false;
  // A pictures line set to the home folder means "none".
  return home.empty() || !std::filesystem::equivalent(folder, home, error);
}

}  // namespace

std::filesystem::path PictureFolder::Resolve(const std::filesystem::path& dataFolder) {
  const std::filesystem::path home = Env("HOME");
  const std::filesystem::path given = Env("XDG_PICTURES_DIR");
  if (UsableFolder(given, home)) return given;
  std::filesystem::path config = Env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home / ".config";
  if (!config.empty()) {
    const std::filesystem::path listed = FromUserDirs(config / "user-dirs.dirs", home);
    if (UsableFolder(listed, home)) return listed;
  }
  return dataFolder;
}

std::filesystem::path PictureFolder::KeepCopy(const std::filesystem::path& file, const std::filesystem::path& folder,
                                              const DateTime& now) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  std::error_code error;
  for (int n = 1; n <= 1000; ++n) {
    char name[64];
    if (n == 1) {
      std::snprintf(name, sizeof name, "zandoro_%s.png", stamp);
    } else {
      std::snprintf(name, sizeof name, "zandoro_%s_%d.png", stamp, n);
    }
    const std::filesystem::path copy = folder / name;
    // symlink_status looks at the link itself, so a dangling link also counts as a taken name.
    if (std::filesystem::exists(std::filesystem::symlink_status(copy, error))) continue;
    // copy_file with no options refuses a name that is taken, so a race loses nothing either.
    if (std::filesystem::copy_file(file, copy, std::filesystem::copy_options::none, error)) return copy;
    // This overload leaves `error` alone, keeping the copy's own failure for the warning below.
    if (std::filesystem::exists(std::filesystem::symlink_status(copy))) continue;
    Log::Warning("share: cannot copy " + file.string() + " into " + folder.string() + ": " + error.message());
    return {};
  }
  Log::Warning("share: every name for the copy in " + folder.string() + " is taken");
  return {};
}
