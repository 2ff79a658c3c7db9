#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshData.h"

// Navigation meshes kept on disk between runs, one file per name: a start-up
// that finds a map's mesh there reads it in place of building it. A file is
// used only when its header names the same input, build settings and Detour
// version (NavMeshBuilder::Version) and its checksum holds; anything else
// (stale, damaged, cut short, unreadable) is built again and the file
// replaced. A mesh read back is the very tile that was built, so it answers
// every query as the build does. Calls for different names may run side by side.
class NavMeshFileCache {
 public:
  enum class Source { Disk, Built, Failed };

  // An empty folder keeps nothing: every Get builds.
  explicit NavMeshFileCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // The mesh of `input`, read from the file `name` or built (and the file
  // written). Null, with the reason in *error, when it cannot be built.
  std::shared_ptr<NavMeshData> Get(const std::string& name, const NavBuildInput& input, std::string* error = nullptr,
                                   Source* source = nullptr) const;

  std::filesystem::path FileFor(const std::string& name) const;
  // What a file must name to stand for `input`.
  static uint64_t Key(const NavBuildInput& input);
  // The tile a file holds when it is whole and made for `key`; empty otherwise.
  static std::vector<uint8_t> ReadTile(const std::filesystem::path& file, uint64_t key);
  // Written beside and moved over, so a reader never sees half a file. False when it cannot be written.
  static bool WriteTile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile);

 private:
  std::filesystem::path folder_;
};
