#include "engine/platform/AppFolders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScopedEnv.h"

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> FolderVariables = {"ZANDORO_DATA_DIR", "XDG_DATA_HOME", "ZANDORO_CACHE_DIR",
                                                  "XDG_CACHE_HOME",   "HOME",          "ZANDORO_ASSETS_DIR"};

class AppFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zandoro-appfolders-" + std::to_string(getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(root_);
    for (const std::string& name : FolderVariables) env_.Unset(name);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  ScopedEnv env_;
};

struct FolderCase {
  const char* label;
  std::string cli;  // data folder only
  // Variable and value; a value starting with '/' is taken under the test's folder.
  std::vector<std::pair<std::string, std::string>> env;
  bool cache;
  std::string expected;  // under the test's folder
};

}  // namespace

TEST_F(AppFoldersTest, ChoosesTheFirstGivenPlaceAndCreatesIt) {
  const std::vector<FolderCase> cases = {
      {"command line beats everything",
       "/cli",
       {{"ZANDORO_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home"}},
       false,
       "cli"},
      {"own variable beats XDG",
       "",
       {{"ZANDORO_DATA_DIR", "/env"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home"}},
       false,
       "env"},
      {"XDG beats HOME", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home"}}, false, "xdg/zandoro"},
      {"HOME last", "", {{"HOME", "/home"}}, false, "home/.local/share/zandoro"},
      {"empty variables count as unset",
       "",
       {{"ZANDORO_DATA_DIR", ""}, {"XDG_DATA_HOME", ""}, {"HOME", "/home"}},
       false,
       "home/.local/share/zandoro"},
      {"relative XDG is ignored",
       "",
       {{"XDG_DATA_HOME", "relative/xdg"}, {"HOME", "/home"}},
       false,
       "home/.local/share/zandoro"},
      {"nested folders are made", "/a/b/c", {}, false, "a/b/c"},
      {"cache: own variable",
       "",
       {{"ZANDORO_CACHE_DIR", "/cenv"}, {"XDG_CACHE_HOME", "/cxdg"}, {"HOME", "/home"}},
       true,
       "cenv"},
      {"cache: XDG", "", {{"XDG_CACHE_HOME", "/cxdg"}, {"HOME", "/home"}}, true, "cxdg/zandoro"},
      {"cache: HOME", "", {{"HOME", "/home"}, {"XDG_DATA_HOME", "/xdg"}}, true, "home/.cache/zandoro"},
  };
  for (const FolderCase& c : cases) {
    SCOPED_TRACE(c.label);
    ScopedEnv local;
    for (const auto& [name, value] : c.env) {
      local.Set(name, !value.empty() && value[0] == '/' ? (root_ / value.substr(1)).string() : value);
    }
    std::string cli = c.cli.empty() ? "" : (root_ / c.cli.substr(1)).string();
    fs::path folder = c.cache ? AppFolders::ResolveCacheFolder() : AppFolders::ResolveDataFolder(cli);
    EXPECT_EQ(folder, root_ / c.expected);
    EXPECT_TRUE(fs::is_directory(folder));
  }
}

TEST_F(AppFoldersTest, RelativeCommandLineValueBecomesAbsolute) {
  fs::path before = fs::current_path();
  fs::current_path(root_);
  fs::path folder = AppFolders::ResolveDataFolder("saves/");
  fs::current_path(before);
  EXPECT_EQ(folder, root_ / "saves");
  EXPECT_TRUE(fs::is_directory(root_ / "saves"));
}

TEST_F(AppFoldersTest, NamesThePathWhenAFileIsInTheWay) {
  std::ofstream(root_ / "taken") << "not a folder";
  try {
    AppFolders::ResolveDataFolder((root_ / "taken").string());
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find((root_ / "taken").string()), std::string::npos) << error.what();
  }
  // The file is left as it was.
  std::ifstream in(root_ / "taken");
  std::string text;
  std::getline(in, text);
  EXPECT_EQ(text, "not a folder");
}

TEST_F(AppFoldersTest, NoHomeAndNothingElseIsAClearError) {
  try {
    AppFolders::ResolveDataFolder("");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("HOME"), std::string::npos) << error.what();
  }
  EXPECT_THROW(AppFolders::ResolveCacheFolder(), std::runtime_error);
}

TEST_F(AppFoldersTest, FindsTheAssetsBesideOrAboveTheProgram) {
  auto makeAssets = [&](const fs::path& folder) { fs::create_directories(folder / "catalogues"); };
  fs::path program = root_ / "src" / "build" / "zandoro";
  fs::create_directories(program.parent_path());
  // Nothing anywhere: the error lists where it looked.
  try {
    AppFolders::ResolveAssetsFolder("", program);
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find((root_ / "src" / "assets").string()), std::string::npos) << error.what();
  }
  makeAssets(root_ / "src" / "assets");
  EXPECT_EQ(AppFolders::ResolveAssetsFolder("", program), root_ / "src" / "assets");
  makeAssets(root_ / "src" / "build" / "assets");
  EXPECT_EQ(AppFolders::ResolveAssetsFolder("", program), root_ / "src" / "build" / "assets");
  // A folder given outright wins, and must hold the data.
  makeAssets(root_ / "mine");
  env_.Set("ZANDORO_ASSETS_DIR", (root_ / "mine").string());
  EXPECT_EQ(AppFolders::ResolveAssetsFolder("", program), root_ / "mine");
  EXPECT_THROW(AppFolders::ResolveAssetsFolder((root_ / "nothing").string(), program), std::runtime_error);
}
