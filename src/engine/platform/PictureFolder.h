#pragma once

#include <filesystem>

#include "engine/core/DateTime.h"

// Where a desktop keeps the pictures the user shares: the XDG pictures
// directory, else the data folder.
class PictureFolder {
 public:
  PictureFolder() = delete;

  // $XDG_PICTURES_DIR, else the XDG_PICTURES_DIR line of user-dirs.dirs (in
  // $XDG_CONFIG_HOME, else ~/.config), when it names a folder that is there
  // and is not the home folder itself (the way that file turns one off);
  // otherwise `dataFolder`.
  static std::filesystem::path Resolve(const std::filesystem::path& dataFolder);
  // Copies `file` into `folder` as "zandoro_<date>_<time>.png", with "_2",
  // "_3" ... when that name is taken, so no earlier copy is ever replaced.
  // The copy's path, or an empty path (with a logged warning) when it fails.
  static std::filesystem::path KeepCopy(const std::filesystem::path& file, const std::filesystem::path& folder,
                                        const DateTime& now);
};
