#include "engine/platform/AppFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace {

// An unset and an empty variable mean the same: not given.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::filesystem::path AppFolders::ResolveDataFolder(const std::string& cliValue) {
  return Resolve("data", cliValue, "ZANDORO_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

std::filesystem::path AppFolders::ResolveCacheFolder() {
  return Resolve("cache", std::string(), "ZANDORO_CACHE_DIR", "XDG_CACHE_HOME", ".cache");
}

std::filesystem::path AppFolders::Resolve(const char* what, const std::string& explicitValue,
                                          const char* overrideVariable, const char* xdgVariable,
                                          const char* homeFallback) {
  if (!explicitValue.empty()) return Create(what, explicitValue);
  if (std::string value = Env(overrideVariable); !value.empty()) return Create(what, value);
  // The XDG rules say a relative path in these variables is to be ignored.
  if (std::filesystem::path xdg = Env(xdgVariable); !xdg.empty() && xdg.is_absolute()) {
    return Create(what, xdg / "zandoro");
  }
  std::filesystem::path home = Env("HOME");
  if (home.empty()) {
    throw std::runtime_error(std::string("cannot choose a ") + what + " folder: HOME is not set (set " +
                             overrideVariable + " or " + xdgVariable + ")");
  }
  return Create(what, home / homeFallback / "zandoro");
}

std::filesystem::path AppFolders::Create(const char* what, const std::filesystem::path& folder) {
  std::error_code error;
  // Absolute, so that a later change of working folder moves nothing.
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error) absolute = folder;
  absolute = absolute.lexically_normal();
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  std::filesystem::create_directories(absolute, error);
  if (error || !std::filesystem::is_directory(absolute)) {
    std::string reason = error ? error.message() : "a file is in the way";
    throw std::runtime_error(std::string("cannot create the ") + what + " folder " +
                             absolute.string() + ": " + reason);
  }
  return absolute;
}
