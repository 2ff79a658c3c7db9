/*
 * Checks that a mesh kept on disk stands in for a fresh build only when its file is whole and
 * belongs to the input asked for. Each test has its own temporary folder, and the reported source
 * tells whether a mesh was read, built or could not be made. Meshes are compared by their tile
 * bytes with one made directly by the builder. The usual order is to get once so that a file
 * exists, spoil the file or change the input, get again and expect a build, then get once more and
 * expect a read from disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/NavMeshFileCache.h"

namespace {

namespace fs = std::filesystem;
using Source = NavMeshFileCache::Source;

// Neither obstacle is centred and one is turned, so a mix-up of axes or signs would show in the
// tile bytes.
NavBuildInput Yard() {
  NavBuildInput in;
  in.grounds.push_back({{0, 0, 0}, {30, 30}, 0});
  in.obstacles.push_back({{4, 2, -3}, {6, 4, 3}, 25});
  in.obstacles.push_back({{-7, 1, 6}, {2, 2, 8}, 0});
  return in;
}

std::vector<uint8_t> TileBytes(const NavMeshData& mesh) { return mesh.TileBytes(); }

// Reads the raw bytes, with no skipping of whitespace. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> FileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
  // Truncating matters: a shortened version must not keep the tail of the longer file it replaces.
  // The stream closes on return, so the bytes are out before the next read.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class NavMeshFileCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so tests of this fixture that run at the same time do
    // not share files.
    folder = fs::temp_directory_path() /
             ("zandoro-test-navfile-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an interrupted run may have left. A kept file from then would turn the first
    // expected build into a read.
    fs::remove_all(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // Makes a new cache object on every call, as a new start-up would, so the tests lean on the
  // folder and not on an object kept between calls. It always uses the name "Yard", whatever the
  // input, so different inputs compete for the same file.
  std::shared_ptr<NavMeshData> Get(const NavBuildInput& in, Source& source) {
    return NavMeshFileCache(folder).Get("Yard", in, nullptr, &source);
  }

  fs::path folder;
};

TEST_F(NavMeshFileCacheTest, AMeshReadBackIsTheBuiltOneByteForByte) {
  // The reference comes straight from the builder, so an error that the cache made both when
  // writing and when reading would still show.
  const auto built = NavMeshBuilder::Build(Yard());
  ASSERT_TRUE(built);
  Source source;
  auto first = Get(Yard(), source);
  ASSERT_TRUE(first);
  EXPECT_EQ(source, Source::Built);
  EXPECT_TRUE(fs::exists(NavMeshFileCache(folder).FileFor("Yard")));
  auto second = Get(Yard(), source);
  ASSERT_TRUE(second);
  EXPECT_EQ(source, Source::Disk);

  EXPECT_EQ(TileBytes(*second), TileBytes(*built));
  EXPECT_EQ(TileBytes(*first), TileBytes(*built));
  EXPECT_EQ(second->polygonCount(), built->polygonCount());
  // And so it answers as the build does.
  std::vector<Vector3> a, b;
  EXPECT_EQ(second->CalculatePath({-12, 0, -12}, {12, 0, 12}, a), built->CalculatePath({-12, 0, -12}, {12, 0, 12}, b));
  EXPECT_EQ(a, b);
  // No file is left half written beside it.
  int files = 0;
  // Each regular file adds 1, so a temporary file left beside the kept one would make this 2.
  for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

// Every way a kept file can be wrong is built again, never trusted, and the
// file replaced so the next start-up reads it.
TEST_F(NavMeshFileCacheTest, StaleOrDamagedFilesAreRebuiltAndReplaced) {
  const auto built = NavMeshBuilder::Build(Yard());
  ASSERT_TRUE(built);
  const fs::path file = NavMeshFileCache(folder).FileFor("Yard");
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // The fields start at bytes 0, 8, 12, 16, 24 and 32, and the tile at 40. The byte numbers below
  // follow from this: 20 cuts through the key, 31 is the last byte of the size and 39 the last of
  // the checksum. A change to the header's layout has to be carried over here.
  const size_t header = 40;  // magic 8, format 4, version 4, key 8, size 8, checksum 8
  const std::vector<Case> cases = {
      {"empty", [](std::vector<uint8_t>& f) { f.clear(); }},
      {"cut inside the header", [](std::vector<uint8_t>& f) { f.resize(20); }},
      {"cut inside the tile", [](std::vector<uint8_t>& f) { f.resize(f.size() / 2); }},
      {"longer than it says", [](std::vector<uint8_t>& f) { f.push_back(0); }},
      {"another magic", [](std::vector<uint8_t>& f) { f[0] ^= 1; }},
      {"another format", [](std::vector<uint8_t>& f) { f[8] ^= 1; }},
      {"another builder or Detour version", [](std::vector<uint8_t>& f) { f[12] ^= 1; }},
      {"another key", [](std::vector<uint8_t>& f) { f[16] ^= 1; }},
      {"a huge size", [](std::vector<uint8_t>& f) { f[31] = 0x7f; }},
      {"a flipped bit in the tile", [=](std::vector<uint8_t>& f) { f[header + 100] ^= 0x10; }},
      {"a flipped bit in the checksum", [](std::vector<uint8_t>& f) { f[39] ^= 0x10; }},
      {"text",
       [](std::vector<uint8_t>& f) {
         f.assign({'n', 'o', 'p', 'e'});
       }},
  };
  for (const Case& c : cases) {
    Source source;
    // Makes sure a good file is there before it is damaged. The first row builds it; later rows
    // find the one the row before left repaired, so the source is not checked here.
    ASSERT_TRUE(Get(Yard(), source));
    std::vector<uint8_t> bytes = FileBytes(file);
    const std::vector<uint8_t> good = bytes;
    c.damage(bytes);
    WriteBytes(file, bytes);

    auto mesh = Get(Yard(), source);
    ASSERT_TRUE(mesh) << c.what;
    EXPECT_EQ(source, Source::Built) << c.what;
    EXPECT_EQ(TileBytes(*mesh), TileBytes(*built)) << c.what;
    // The new file must equal the old one in every byte, header included, so writing the same
    // input twice has to give the same file.
    EXPECT_EQ(FileBytes(file), good) << c.what;
    ASSERT_TRUE(Get(Yard(), source));
    EXPECT_EQ(source, Source::Disk) << c.what;
  }
}

TEST_F(NavMeshFileCacheTest, AChangedInputOrARefusedTileIsBuiltAgain) {
  Source source;
  ASSERT_TRUE(Get(Yard(), source));
  // The map changed since the file was kept: the file is the old map's mesh.
  NavBuildInput moved = Yard();
  moved.obstacles[0].center.x += 2;
  auto mesh = Get(moved, source);
  ASSERT_TRUE(mesh);
  EXPECT_EQ(source, Source::Built);
  EXPECT_EQ(TileBytes(*mesh), TileBytes(*NavMeshBuilder::Build(moved)));
  ASSERT_TRUE(Get(moved, source));
  EXPECT_EQ(source, Source::Disk);
  // The file now holds the moved yard under the same name, so going back to the first input is a
  // change too and has to build again.
  ASSERT_TRUE(Get(Yard(), source));
  EXPECT_EQ(source, Source::Built);

  // A whole file for the right input whose tile Detour will not take.
  const fs::path file = NavMeshFileCache(folder).FileFor("Yard");
  // The key is the right one here, so comparing keys is not enough to turn this file down. The
  // cache must fall back to building when the tile itself is refused, and then replace the file,
  // as the next two calls show.
  ASSERT_TRUE(NavMeshFileCache::WriteTile(file, NavMeshFileCache::Key(Yard()), std::vector<uint8_t>(400, 7)));
  ASSERT_TRUE(Get(Yard(), source));
  EXPECT_EQ(source, Source::Built);
  ASSERT_TRUE(Get(Yard(), source));
  EXPECT_EQ(source, Source::Disk);
}

TEST_F(NavMeshFileCacheTest, WithoutAUsableFolderItStillBuilds) {
  Source source;
  // No folder at all, and a file standing where the folder should be.
  EXPECT_TRUE(NavMeshFileCache({}).Get("Yard", Yard(), nullptr, &source));
  EXPECT_EQ(source, Source::Built);
  // This works only while nothing has created the folder: a file cannot be opened for writing
  // where a directory stands. The call above used an empty path, so the place is still free.
  WriteBytes(folder, {'x'});
  EXPECT_TRUE(NavMeshFileCache(folder).Get("Yard", Yard(), nullptr, &source));
  EXPECT_EQ(source, Source::Built);
  // Takes the blocking file away, so that the check below finds no kept file because none was
  // written and not because the folder could not be made.
  fs::remove(folder);
  // Nothing to build is a failure, and nothing is kept for it.
  std::string error;
  EXPECT_FALSE(NavMeshFileCache(folder).Get("Nothing", NavBuildInput{}, &error, &source));
  EXPECT_EQ(source, Source::Failed);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(NavMeshFileCache(folder).FileFor("Nothing")));
}

}  // namespace
