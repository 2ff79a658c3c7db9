#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The replays in the data folder: "replays/" holds the recent ones, the
// newest kKeep of them, and "replays/kept/" the ones the player marked,
// which no pruning touches. Files are named after the time they were
// written and the match, so their names sort oldest first:
// "20270101-041500-03-Survival.zrp".
class ReplayLibrary {
 public:
  static constexpr size_t kKeep = 20;

  struct Entry {
    std::filesystem::path file;
    bool kept = false;
  };

  explicit ReplayLibrary(std::filesystem::path dataFolder);

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path keptFolder() const { return folder_ / "kept"; }

  // A new file's path (not yet there) for the match `number` in `mode`,
  // written at `stamp` ("yyyyMMdd-HHmmss").
  std::filesystem::path NewFile(const std::string& stamp, int number, const std::string& mode) const;
  // Every replay, kept ones included, oldest first.
  std::vector<Entry> List() const;
  // The newest replay, kept or not.
  std::optional<std::filesystem::path> Latest() const;
  // Moves a recent replay into the kept folder; returns where it went (the
  // same path for one already kept), nothing with `why` when it cannot.
  std::optional<std::filesystem::path> Keep(const std::filesystem::path& file, std::string& why) const;
  // Removes the oldest recent replays past kKeep.
  void Prune() const;

  // "last", a path, or a name in the folders; nothing with `why` when none is found.
  std::optional<std::filesystem::path> Find(const std::string& name, std::string& why) const;

 private:
  std::filesystem::path folder_;
};
