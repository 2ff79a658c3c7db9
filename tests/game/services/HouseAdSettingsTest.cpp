/*
 * Checks the house ad settings loader from both sides: the shipped file must load with usable
 * values, and damaged copies of it must be refused with an exception. Each damaged copy is the
 * shipped text with one piece swapped, so the cases depend on that file's exact spelling and
 * spacing.
 */
#include "game/services/HouseAdSettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

const fs::path kShipped = fs::path(ZANDORO_SOURCE_DIR) / "assets" / HouseAdSettings::kFileName;

}  // namespace

TEST(HouseAdSettings, ShippedFileLoads) {
  const HouseAdSettings s = HouseAdSettings::Load(kShipped);
  EXPECT_GT(s.fillRate, 0.0);
  EXPECT_LE(s.fillRate, 1.0);
  EXPECT_FALSE(s.loadFailureCodes.empty());
  EXPECT_FALSE(s.fillNothing) << "the shipped network fills";
  EXPECT_GT(s.rewardedSeconds, s.interstitialSkipSeconds);
}

// A broken file stops with the file and the key named.
TEST(HouseAdSettings, BrokenFileNamesTheFileAndTheKey) {
  struct Case {
    std::string from, to, expected;
  };
  const std::string good = ReadText(kShipped);
  const fs::path file = fs::temp_directory_path() / "zandoro-house-ads-test.json";
  // Only the first match is swapped, so the last case turns just the first brace into a bracket
  // and leaves its partner unmatched.
  for (const Case& c : {Case{"\"fillRate\"", "\"fillRateX\"", "'fillRate' is missing"},
                        Case{"\"fillRate\": 0.9", "\"fillRate\": 1.5", "'fillRate' must be a number from 0 to 1"},
                        Case{"[204, -1009, -1001]", "[]", "'loadFailureCodes' must be a list"},
                        Case{"\"fillNothing\": false", "\"fillNothing\": 0", "'fillNothing' must be true or false"},
                        Case{"{", "[", "is not a JSON object"}}) {
    SCOPED_TRACE(c.expected);
    std::string text = good;
    // Without this check a reworded shipped file would make replace throw std::out_of_range at
    // npos.
    ASSERT_NE(text.find(c.from), std::string::npos);
    text.replace(text.find(c.from), c.from.size(), c.to);
    // The temporary stream closes, and so flushes, at the end of this statement, before Load reads
    // the file.
    std::ofstream(file) << text;
    try {
      HouseAdSettings::Load(file);
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  fs::remove(file);
  EXPECT_THROW(HouseAdSettings::Load(file), std::runtime_error);
}
