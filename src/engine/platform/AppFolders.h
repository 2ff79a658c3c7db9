#pragma once

#include <filesystem>
#include <string>

// Where the game keeps its files on a desktop. Both folders are created when
// missing; a folder that cannot be made (or a file in its place) is an error
// that names the path.
class AppFolders {
 public:
  // The save, preferences and logs. In order: the --data-dir value (when not
  // empty), $ZANDORO_DATA_DIR, $XDG_DATA_HOME/zandoro, ~/.local/share/zandoro.
  static std::filesystem::path ResolveDataFolder(const std::string& cliValue);
  // Files that may be thrown away (the shared picture). In order:
  // $ZANDORO_CACHE_DIR, $XDG_CACHE_HOME/zandoro, ~/.cache/zandoro.
  static std::filesystem::path ResolveCacheFolder();
  // The authored data the game reads (catalogues, maps, settings). In order:
  // the --assets-dir value, $ZANDORO_ASSETS_DIR, then "assets" beside the
  // program or one or two folders above it (a build folder inside the source
  // tree), then share/zandoro/assets beside an installed program. The first
  // that holds a catalogues folder wins; none is an error naming where it looked.
  static std::filesystem::path ResolveAssetsFolder(const std::string& cliValue,
                                                   const std::filesystem::path& programFile);
  // The running program's file, for ResolveAssetsFolder.
  static std::filesystem::path ProgramFile(const char* argv0);

 private:
  static std::filesystem::path Resolve(const char* what, const std::string& explicitValue, const char* overrideVariable,
                                       const char* xdgVariable, const char* homeFallback);
  static std::filesystem::path Create(const char* what, const std::filesystem::path& folder);
};
