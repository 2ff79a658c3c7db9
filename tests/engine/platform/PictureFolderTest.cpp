/*
 * Checks where shared pictures are put and how a copy gets its name. The fixture builds a private
 * home and data folder and points the environment at them, so each lookup sees the test's own
 * settings, then puts the old variables back. The first test adds one source after another and
 * sees the choice change; the second copies twice at one moment.
 */
#include "engine/platform/PictureFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

class PictureFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("zandoro_pictures_" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "home" / ".config");
    fs::create_directories(root_ / "data");
    for (const char* name : {"HOME", "XDG_PICTURES_DIR", "XDG_CONFIG_HOME"}) {
      const char* v = std::getenv(name);
      // An empty optional marks a variable that was unset, which TearDown must unset again rather
      // than set to an empty string.
      saved_.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    setenv("HOME", (root_ / "home").c_str(), 1);
    unsetenv("XDG_PICTURES_DIR");
    unsetenv("XDG_CONFIG_HOME");
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
    fs::remove_all(root_);
  }
  // Opening the stream truncates the file, so each call replaces the earlier setting. With
  // XDG_CONFIG_HOME unset, the folder .config under HOME is where it is looked up.
  void UserDirs(const std::string& line) {
    std::ofstream(root_ / "home" / ".config" / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                                 << line << "\n";
  }

  fs::path root_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(PictureFolderTest, TheXdgPicturesFolderWhenThereIsOneElseTheDataFolder) {
  const fs::path data = root_ / "data";
  const fs::path pictures = root_ / "home" / "Bilder";
  EXPECT_EQ(PictureFolder::Resolve(data), data) << "no user-dirs file";
  UserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"");
  EXPECT_EQ(PictureFolder::Resolve(data), data) << "a folder that is not there";
  fs::create_directories(pictures);
  EXPECT_EQ(PictureFolder::Resolve(data), pictures);
  // This names the home folder itself, which does exist, so the fallback comes from the setting
  // and not from a missing folder.
  UserDirs("XDG_PICTURES_DIR=\"$HOME/\"");
  EXPECT_EQ(PictureFolder::Resolve(data), data) << "the home folder turns it off";
  UserDirs("XDG_PICTURES_DIR=\"" + pictures.string() + "\"");
  EXPECT_EQ(PictureFolder::Resolve(data), pictures) << "an absolute path";
  const fs::path given = root_ / "given";
  fs::create_directories(given);
  setenv("XDG_PICTURES_DIR", given.c_str(), 1);
  EXPECT_EQ(PictureFolder::Resolve(data), given) << "the variable comes first";
}

TEST_F(PictureFolderTest, ACopyNeverReplacesAnEarlierOne) {
  const fs::path picture = root_ / "shared_img.png";
  std::ofstream(picture) << "first";
  const DateTime now(2027, 1, 2, 9, 5, 7);
  const fs::path first = PictureFolder::KeepCopy(picture, root_ / "data", now);
  // The name is built from the time, each part padded with zeros, and the picture's own extension:
  // 2027-01-02 09:05:07 gives 20270102_090507.
  EXPECT_EQ(first, root_ / "data" / "zandoro_20270102_090507.png");
  std::ofstream(picture) << "second";
  // The same second gives the same base name, so the copy takes the suffix _2.
  const fs::path second = PictureFolder::KeepCopy(picture, root_ / "data", now);
  EXPECT_EQ(second, root_ / "data" / "zandoro_20270102_090507_2.png");
  std::ifstream in(first);
  std::string kept;
  in >> kept;
  EXPECT_EQ(kept, "first");
  // A target folder that is not there is not created; an empty path reports the failure.
  EXPECT_TRUE(PictureFolder::KeepCopy(picture, root_ / "missing", now).empty());
}

}  // namespace
