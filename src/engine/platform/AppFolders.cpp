/*
 * Picks the folders the game writes to and the one it reads its assets from, using command-line
 * values, environment variables and fixed fallbacks. The written folders share one search,
 * Resolve, which stops at the first source that gives a value and hands it to Create, so a choice
 * that cannot be made throws instead of falling through to the next. The assets search creates
 * nothing and accepts a folder only by what it holds. Nothing is kept between calls.
 */
#include "engine/platform/AppFolders.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace {

// An unset and an empty variable mean the same: not given.
std::string Env(const char* name) {
  // getenv gives null for an unset variable, and a std::string must not be built from null.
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

std::filesystem::path AppFolders::ResolveAssetsFolder(const std::string& cliValue,
                                                      const std::filesystem::path& programFile) {
  namespace fs = std::filesystem;
  auto holdsAssets = [](const fs::path& folder) {
    // With an error code the test does not throw: a missing or unreadable candidate counts as no,
    // and the search moves on.
    std::error_code error;
    return fs::is_directory(folder / "catalogues", error);
  };
  auto absolute = [](const fs::path& folder) {
    std::error_code error;
    fs::path result = fs::absolute(folder, error);
    // The normal form is worked out from the text alone: ".." is folded without following links.
    return (error ? folder : result).lexically_normal();
  };
  // A folder named outright must be right: falling back past it would hide the mistake.
  for (const std::string& given : {cliValue, Env("ZANDORO_ASSETS_DIR")}) {
    if (given.empty()) continue;
    fs::path folder = absolute(given);
    if (!holdsAssets(folder)) {
      throw std::runtime_error("the assets folder " + folder.string() + " has no catalogues folder in it");
    }
    return folder;
  }
  std::vector<fs::path> candidates;
  // For a program /opt/z/build/bin/game the candidates are /opt/z/build/bin/assets,
  // /opt/z/build/assets, /opt/z/assets and /opt/z/build/share/zandoro/assets, in that order.
  fs::path programFolder = absolute(programFile).parent_path();
  candidates.push_back(programFolder / "assets");
  candidates.push_back(programFolder.parent_path() / "assets");
  candidates.push_back(programFolder.parent_path().parent_path() / "assets");
  candidates.push_back(programFolder.parent_path() / "share" / "zandoro" / "assets");
  std::string looked;
  for (const fs::path& candidate : candidates) {
    fs::path folder = candidate.lexically_normal();
    if (holdsAssets(folder)) return folder;
    looked += "\n  " + folder.string();
  }
  throw std::runtime_error("cannot find the game's assets folder; looked in:" + looked +
                           "\n(give it with --assets-dir or ZANDORO_ASSETS_DIR)");
}

std::filesystem::path AppFolders::ProgramFile(const char* argv0) {
  std::error_code error;
  // On Linux this link names the running binary whatever the working folder is, while argv0 may be
  // a bare name found through PATH. It is therefore the fallback only.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error && !self.empty()) return self;
  return argv0 ? std::filesystem::path(argv0) : std::filesystem::path();
}

std::filesystem::path AppFolders::Resolve(const char* what, const std::string& explicitValue,
                                          const char* overrideVariable, const char* xdgVariable,
                                          const char* homeFallback) {
  if (!explicitValue.empty()) return Create(what, explicitValue);
  if (std::string value = Env(overrideVariable); !value.empty()) return Create(what, value);
  // The XDG rules say a relative path in these variables is to be ignored.
  if (std::filesystem::path xdg = Env(xdgVariable); !xdg.empty() && xdg.is_absolute()) {
    // "zandoro" is added because this base is shared by many programs; the explicit value and the
    // override variable are used exactly as given.
    return Create(what, xdg / "zandoro");
  }
  std::filesystem::path home = Env("HOME");
  if (home.empty()) {
    throw std::runtime_error(std::string("cannot choose a ") + what + " folder: HOME is not set (set " +
                             overrideVariable + " or " + xdgVariable + ")");
  }
  // The fallback has to be relative, since joining an absolute path with / would drop the home
  // part.
  return Create(what, home / homeFallback / "zandoro");
}

std::filesystem::path AppFolders::Create(const char* what, const std::filesystem::path& folder) {
  std::error_code error;
  // Absolute, so that a later change of working folder moves nothing.
  std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  if (error) absolute = folder;
  absolute = absolute.lexically_normal();
  // A trailing slash leaves an empty last part, so "/srv/x/" becomes "/srv/x". The root has no
  // relative part and stays as it is.
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  std::filesystem::create_directories(absolute, error);
  // create_directories returns false for a folder that already exists too, so the error code and a
  // second look decide, not its result.
  if (error || !std::filesystem::is_directory(absolute)) {
    std::string reason = error ? error.message() : "a file is in the way";
    throw std::runtime_error(std::string("cannot create the ") + what + " folder " + absolute.string() + ": " + reason);
  }
  return absolute;
}
