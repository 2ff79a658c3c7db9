// The data folder's replays: the newest twenty are kept, a kept one survives
// every pruning, "last" is the newest of all.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayLibrary.h"

namespace {

// Exercises ReplayLibrary on a temporary folder named after the running test and cleared before
// and after it. Add gets a path from the library for a given minute and writes a short text there,
// so nothing here needs the files to be readable replays. The tests add files in rising order of
// time and then check what the library lists, finds and prunes.
class ReplayFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() /
        ("zandoro-test-ReplayFolder-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "replays");
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A replay written at minute `m` of the day.
  std::filesystem::path Add(const ReplayLibrary& library, int m) {
    char stamp[32];
    // Minute 75 becomes 20270101-011500.
    std::snprintf(stamp, sizeof stamp, "20270101-%02d%02d00", m / 60, m % 60);
    const std::filesystem::path file = library.NewFile(stamp, 1, "Raroza VI");
    std::ofstream(file) << "replay " << m;
    return file;
  }

  std::filesystem::path folder;
};

TEST_F(ReplayFolder, TheNewestTwentyAndTheKeptOnesStay) {
  ReplayLibrary library(folder);
  const std::filesystem::path first = Add(library, 0);
  const std::filesystem::path second = Add(library, 1);
  std::string why;
  const std::optional<std::filesystem::path> kept = library.Keep(first, why);
  ASSERT_TRUE(kept) << why;
  EXPECT_EQ(kept->parent_path(), library.keptFolder());
  EXPECT_EQ(library.Keep(*kept, why), kept) << "keeping a kept one again changes nothing";
  for (int m = 2; m < 30; ++m) {
    Add(library, m);
    library.Prune();
  }
  const auto all = library.List();
  // Of the 30 files, minute 0 is kept and does not count towards the limit. The other 29 are cut
  // to the newest twenty, minutes 10 to 29, so the entry after the kept one is stamped 001000.
  ASSERT_EQ(all.size(), ReplayLibrary::kKeep + 1);
  EXPECT_TRUE(all.front().kept);
  EXPECT_EQ(all.front().file.filename(), first.filename());
  EXPECT_FALSE(std::filesystem::exists(second));
  EXPECT_EQ(all[1].file.filename().string().substr(0, 15), "20270101-001000");
  EXPECT_EQ(library.Find("last", why), all.back().file);
  // The original name still works after keeping and leads to the kept file.
  EXPECT_EQ(library.Find(first.filename().string(), why), *kept);
  EXPECT_FALSE(library.Find("nowhere.zrp", why));
  EXPECT_NE(why.find("nowhere.zrp"), std::string::npos);
}

TEST_F(ReplayFolder, TwoMatchesWrittenInOneSecondKeepApart) {
  ReplayLibrary library(folder);
  const std::filesystem::path a = Add(library, 5);
  const std::filesystem::path b = Add(library, 5);
  // Both calls pass the same stamp, number and mode, so the library itself must tell the names
  // apart and still rank the second as newer.
  EXPECT_NE(a, b);
  EXPECT_EQ(library.List().size(), 2u);
  EXPECT_EQ(library.Latest(), b);
}

}  // namespace
