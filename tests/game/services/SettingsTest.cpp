/*
 * Checks how the settings are put together from a shipped file, which must be complete and well
 * formed, and an optional override in the data folder, which may replace single keys. Faults are
 * treated differently in the two: a bad shipped file throws, while a bad override is logged and
 * the shipped value stays. The fixture gives each test its own copy of the shipped file to damage
 * and collects warnings and errors from the log, so the tests can check both the resulting values
 * and what was reported.
 */
#include "game/services/Settings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

// `length` letters and digits, plus any of `extra`.
bool Made(const std::string& text, size_t length, const std::string& extra) {
  if (text.size() != length) return false;
  for (char c : text) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    if (!std::isalnum(static_cast<unsigned char>(c)) && extra.find(c) == std::string::npos) return false;
  }
  return true;
}

std::string ReadText(const fs::path& file) {
  // Binary mode keeps line endings as they are, so the tests can compare a file byte for byte with
  // what was written.
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  // Replaces the earlier content, and the temporary stream closes at the end of the statement, so
  // a Load right after sees the whole text.
  std::ofstream(file, std::ios::binary) << text;
}

// {"key": "value"} for values with no quote or backslash in them.
std::string OneKeyObject(const std::string& key, const std::string& value) {
  return "{\"" + key + "\": \"" + value + "\"}";
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so different tests of this fixture do not share files.
    folder = fs::temp_directory_path() /
             ("zandoro-settings-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // An interrupted run may have left its folder behind, and copy_file below fails if the target
    // already exists.
    fs::remove_all(folder);
    fs::create_directories(folder / "assets");
    fs::create_directories(folder / "data");
    fs::copy_file(shippedAssets / "settings.json", folder / "assets" / "settings.json");
    // The sink captures this fixture, so TearDown has to put the previous one back before the
    // fixture is destroyed.
    previousSink = Log::SetSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) logged.emplace_back(text);
    });
  }
  void TearDown() override {
    Log::SetSink(previousSink);
    fs::remove_all(folder);
  }
  bool Logged(const std::string& part) const {
    for (const auto& line : logged) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  const fs::path shippedAssets = fs::path(ZANDORO_SOURCE_DIR) / "assets";
  fs::path folder;
  std::vector<std::string> logged;
  Log::Sink previousSink;
};

TEST_F(SettingsTest, ShippedFileHoldsEveryKeyInItsFormAndAReachableConfigFile) {
  // The data folder has no settings.json yet, so the empty log below also shows that a missing
  // override is no cause for a warning.
  const Settings& s = Settings::Load(shippedAssets, folder / "data");
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(logged.empty()) << logged.front();
  EXPECT_TRUE(Made(s.adSdkKey, 86, "-_"));
  for (const std::string* unit : {&s.adUnitInterstitialAndroid, &s.adUnitRewardedAndroid, &s.adUnitBannerAndroid,
                                  &s.adUnitInterstitialIos, &s.adUnitRewardedIos, &s.adUnitBannerIos}) {
    EXPECT_TRUE(unit->size() == 16 && unit->find_first_not_of("0123456789abcdef") == std::string::npos) << *unit;
  }
  EXPECT_TRUE(Made(s.attributionDevKey, 22, ""));
  // Load returns the very object that Current gives, not a copy.
  EXPECT_EQ(&Settings::Current(), &s);

  // The default configuration address is a file shipped beside the settings.
  ASSERT_EQ(s.remoteConfigUrl.rfind("file://", 0), 0u) << s.remoteConfigUrl;
  EXPECT_TRUE(fs::exists(s.remoteConfigUrl.substr(7))) << s.remoteConfigUrl;
}

TEST_F(SettingsTest, OverrideReplacesGoodKeysAndSkipsBadOnesWithoutTouchingTheFile) {
  // Two good keys and the address stand beside three kinds of bad entry: a value of the wrong
  // form, one of the wrong type and an unknown key. Each bad one is skipped alone, without losing
  // the good ones.
  const std::string overrideText = R"({"iosStoreId": "42", "timeService": "http://127.0.0.1:9/time",
    "adUnitBannerIos": "NOT-HEX", "attributionDevKey": 7, "noSuchKey": 1,
    "remoteConfigAddress": "http://127.0.0.1:9/config"})";
  WriteText(folder / "data" / "settings.json", overrideText);
  // Held by value, because the next Load could change the object that a reference would point to.
  const Settings shipped = Settings::Load(folder / "assets", "");
  const Settings& s = Settings::Load(folder / "assets", folder / "data");

  EXPECT_EQ(s.iosStoreId, "42");
  EXPECT_EQ(s.timeService, "http://127.0.0.1:9/time");
  EXPECT_EQ(s.remoteConfigUrl, "http://127.0.0.1:9/config");  // a full address is kept as it is
  EXPECT_EQ(s.adUnitBannerIos, shipped.adUnitBannerIos);
  EXPECT_EQ(s.attributionDevKey, shipped.attributionDevKey);
  EXPECT_EQ(s.adSdkKey, shipped.adSdkKey);
  EXPECT_TRUE(Logged("adUnitBannerIos"));
  EXPECT_TRUE(Logged("attributionDevKey"));
  EXPECT_TRUE(Logged("noSuchKey"));
  EXPECT_EQ(ReadText(folder / "data" / "settings.json"), overrideText);
}

TEST_F(SettingsTest, ConfigAddressTakesOnlyWebAndFileSchemes) {
  const Settings shipped = Settings::Load(folder / "assets", "");
  struct Case {
    std::string address;
    bool taken;
  };
  const Case cases[] = {
      {"https://example.org/c.json", true},
      {"HTTP://127.0.0.1:9/c", true},
      {"file:///srv/c.json", true},
      {"conf/c.json", true},
      {"gopher://127.0.0.1:70/_x", false},
      {"ftp://example.org/c.json", false},
      {"dict://127.0.0.1:11211/stats", false},
      {"ldap://example.org", false},
      {"file:c.json", false},
      {"http:/example.org", false},
      {"https://", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // Without this, a warning from an earlier refused address would count for the next one.
    logged.clear();
    WriteText(folder / "data" / "settings.json", OneKeyObject("remoteConfigAddress", c.address));
    const Settings& s = Settings::Load(folder / "assets", folder / "data");
    EXPECT_EQ(s.remoteConfigAddress, c.taken ? c.address : shipped.remoteConfigAddress);
    // The warning must come exactly when the address is refused; an accepted one stays silent.
    EXPECT_EQ(Logged("remoteConfigAddress"), !c.taken);
  }

  // The shipped file follows the same rule, and breaking it stops the start.
  const std::string good = ReadText(folder / "assets" / "settings.json");
  std::string text = good;
  const std::string from = "\"remote_config.json\"";
  text.replace(text.find(from), from.size(), "\"ftp://example.org/c.json\"");
  WriteText(folder / "assets" / "settings.json", text);
  EXPECT_THROW(Settings::Load(folder / "assets", ""), std::runtime_error);
}

TEST_F(SettingsTest, DamagedOverrideIsNamedIgnoredAndKept) {
  // In turn: an object cut off before its end, valid JSON that is not an object, and bytes that
  // are not valid UTF-8.
  for (const std::string& damaged :
       {std::string("{\"iosStoreId\": \"42\""), std::string("[1, 2]"), std::string("\xff\xfe garbage")}) {
    logged.clear();
    WriteText(folder / "data" / "settings.json", damaged);
    const Settings& s = Settings::Load(folder / "assets", folder / "data");
    // This is the shipped value. The cut-off text had a readable 42 for this key, yet nothing is
    // salvaged from a damaged override.
    EXPECT_EQ(s.iosStoreId, "1000000000") << damaged;
    EXPECT_TRUE(Logged((folder / "data" / "settings.json").string())) << damaged;
    EXPECT_EQ(ReadText(folder / "data" / "settings.json"), damaged);
  }
}

TEST_F(SettingsTest, BrokenShippedFileStopsWithTheFileAndTheKey) {
  struct Case {
    std::string from, to, expected;
  };
  const std::string good = ReadText(folder / "assets" / "settings.json");
  // Each case starts again from the good text, so there is one fault at a time. The second changes
  // a single digit from a to A, since ad unit ids must be in lower case.
  for (const Case& c : {Case{"\"iosStoreId\"", "\"iosStoreIdX\"", "iosStoreId' is missing"},
                        Case{"00000000000000a1", "00000000000000A1", "adUnitInterstitialAndroid' must be"},
                        Case{"{", "[", "not valid JSON"}}) {
    std::string text = good;
    text.replace(text.find(c.from), c.from.size(), c.to);
    WriteText(folder / "assets" / "settings.json", text);
    try {
      Settings::Load(folder / "assets", folder / "data");
      ADD_FAILURE() << "no error for " << c.expected;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("settings.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Unlike the override, the shipped file may not be absent.
  fs::remove(folder / "assets" / "settings.json");
  EXPECT_THROW(Settings::Load(folder / "assets", folder / "data"), std::runtime_error);
}

TEST(SettingsAddress, RelativePathsBecomeFileUrlsAndAddressesStay) {
  EXPECT_EQ(Settings::ResolveAddress("https://example.org/c.json", "/a"), "https://example.org/c.json");
  EXPECT_EQ(Settings::ResolveAddress("file:///x/c.json", "/a"), "file:///x/c.json");
  // The base folder is put in front and the space becomes %20, as a URL cannot hold a bare space.
  EXPECT_EQ(Settings::ResolveAddress("conf/remote config.json", "/game/assets"),
            "file:///game/assets/conf/remote%20config.json");
  // An absolute path ignores the base folder and only gains the scheme.
  EXPECT_EQ(Settings::ResolveAddress("/etc/c.json", "/game/assets"), "file:///etc/c.json");
}

}  // namespace
