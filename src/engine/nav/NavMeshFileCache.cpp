/*
 * Keeps packed mesh tiles on disk, one file per name, so a later start can skip the build. Get
 * hashes the input into a key and loads the file if its header and checksum agree; otherwise it
 * packs the mesh again and writes the result over the old file. A file that does not fit is
 * treated like a missing one, and a failed write costs no more than a warning.
 */
#include "engine/nav/NavMeshFileCache.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/nav/NavMeshBuilder.h"

namespace {

constexpr char kMagic[8] = {'Z', 'N', 'A', 'V', 'M', 'E', 'S', 'H'};
constexpr uint32_t kFormat = 1;
// A map's tile is a few hundred kilobytes; a size far beyond is damage.
constexpr uint64_t kMaxTileBytes = 64u << 20;

// Written and read as raw memory, so the member order and sizes are the file format. The members
// fill 40 bytes without padding.
struct Header {
  char magic[8];
  uint32_t format;
  uint32_t version;  // NavMeshBuilder::Version() when written
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

// FNV-1a, 64 bits: stable across runs, unlike std::hash.
class Hash {
 public:
  void Bytes(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) value_ = (value_ ^ p[i]) * 0x100000001b3ull;
  }
  // Hashes the exact bits, so a difference in the last bit, or 0 against -0, gives another key.
  // NavMeshCache is looser and accepts rounding.
  void Float(float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Vec(const Vector3& v) { Float(v.x), Float(v.y), Float(v.z); }
  // Widened to 64 bits so the hash does not depend on the width of size_t.
  void Count(size_t n) {
    const uint64_t v = n;
    Bytes(&v, sizeof v);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

uint64_t Checksum(const std::vector<uint8_t>& tile) {
  Hash h;
  h.Bytes(tile.data(), tile.size());
  return h.value();
}

}  // namespace

// The builder version goes in first, then every input field in a fixed order. The counts before
// each list keep a ground from being read as part of the obstacles.
uint64_t NavMeshFileCache::Key(const NavBuildInput& input) {
  Hash h;
  const uint32_t version = NavMeshBuilder::Version();
  h.Bytes(&version, sizeof version);
  const NavAgentSettings& a = input.agent;
  for (float f : {a.radius, a.height, a.maxClimb, a.maxSlope, a.cellSize, a.cellHeight}) h.Float(f);
  h.Count(input.grounds.size());
  for (const NavGroundRect& g : input.grounds) {
    h.Vec(g.center);
    h.Float(g.size.x), h.Float(g.size.y), h.Float(g.yaw);
  }
  h.Count(input.obstacles.size());
  for (const NavObstacleBox& o : input.obstacles) {
    h.Vec(o.center);
    h.Vec(o.size);
    h.Float(o.yaw);
  }
  return h.value();
}

// The name alone picks the file, so changed input under the same name replaces the old tile.
std::filesystem::path NavMeshFileCache::FileFor(const std::string& name) const { return folder_ / (name + ".navmesh"); }

// Returns an empty vector for any mismatch, which Get takes as a miss. The size is checked before
// it is used to allocate, so a damaged header cannot ask for a huge buffer.
std::vector<uint8_t> NavMeshFileCache::ReadTile(const std::filesystem::path& file, uint64_t key) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {};
  Header h{};
  if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return {};
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.format != kFormat ||
      h.version != NavMeshBuilder::Version() || h.key != key || h.size == 0 || h.size > kMaxTileBytes)
    return {};
  std::vector<uint8_t> tile(static_cast<size_t>(h.size));
  if (!in.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size()))) return {};
  if (in.peek() != std::char_traits<char>::eof()) return {};  // longer than it says
  if (Checksum(tile) != h.checksum) return {};
  return tile;
}

bool NavMeshFileCache::WriteTile(const std::filesystem::path& file, uint64_t key, const std::vector<uint8_t>& tile) {
  std::error_code ec;
  // An error here is not checked on its own: if the folder is missing, opening the temporary file
  // fails and the stream test below catches it.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Named for this thread of this process: two start-ups may write the same file at once.
  std::string suffix = ".";
  suffix += std::to_string(::getpid());
  suffix += '-';
  suffix += std::to_string(std::hash<std::thread::id>{}(std::this_thread::get_id()));
  suffix += ".tmp";
  std::filesystem::path temporary = file;
  temporary += suffix;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = kFormat;
    h.version = NavMeshBuilder::Version();
    h.key = key;
    h.size = tile.size();
    h.checksum = Checksum(tile);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(tile.data()), static_cast<std::streamsize>(tile.size()));
    // Closed before the test so that errors from flushing the last bytes count as well.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return false;
    }
  }
  // The temporary file sits in the same folder, so the rename swaps in a finished file and a
  // reader does not meet a half-written one.
  std::filesystem::rename(temporary, file, ec);
  if (ec) std::filesystem::remove(temporary, ec);
  return !ec;
}

std::shared_ptr<NavMeshData> NavMeshFileCache::Get(const std::string& name, const NavBuildInput& input,
                                                   std::string* error, Source* source) const {
  auto told = [&](Source s) {
    if (source) *source = s;
  };
  const uint64_t key = Key(input);
  // An empty folder turns the disk off: nothing is read or written, and each call builds.
  const std::filesystem::path file = folder_.empty() ? std::filesystem::path() : FileFor(name);
  if (!file.empty()) {
    std::vector<uint8_t> tile = ReadTile(file, key);
    if (!tile.empty()) {
      std::string why;
      // The reason for a refused tile goes to a local string, because the rebuild below may still
      // succeed and the caller's error should then stay untouched.
      if (std::shared_ptr<NavMeshData> mesh = NavMeshBuilder::Load(input.agent, tile, &why)) {
        told(Source::Disk);
        return mesh;
      }
    }
  }
  std::vector<uint8_t> tile = NavMeshBuilder::Pack(input, error);
  std::shared_ptr<NavMeshData> mesh = tile.empty() ? nullptr : NavMeshBuilder::Load(input.agent, tile, error);
  if (!mesh) {
    told(Source::Failed);
    return nullptr;
  }
  // A folder that cannot be written only costs the next start-up a build.
  if (!file.empty() && !WriteTile(file, key, tile))
    Log::Warning("Navigation mesh " + name + " could not be kept in " + file.parent_path().string());
  told(Source::Built);
  return mesh;
}
