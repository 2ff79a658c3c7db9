/*
 * Measures the game's sound clips as raw samples and checks that the names other data asks for
 * exist. The first two tests make each clip in GameSounds::Names() directly and look at its level,
 * ends, offset, length and repeatability. The catalogue test gathers clip names from the weapon
 * JSON and looks them up in the same list. The library test alone runs on the engine fixture,
 * because RegisterAll works on the current engine and clip library.
 */
#include "game/content/art/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "support/HeadlessEngine.h"

namespace {

bool Known(const std::string& name) {
  const auto& names = GameSounds::Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Every string value under a key starting with "audioClip" anywhere in the JSON.
void CollectClipNames(const nlohmann::json& j, std::set<std::string>& out) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      // The reverse search from position 0 is a prefix test. Strings inside an array are not
      // collected, even under a matching key, since array elements have no key of their own.
      if (it.key().rfind("audioClip", 0) == 0 && it.value().is_string()) out.insert(it.value().get<std::string>());
      CollectClipNames(it.value(), out);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) CollectClipNames(v, out);
  }
}

}  // namespace

TEST(GameSoundsTest, EveryClipIsAudibleUnclippedFadedAndShort) {
  for (const std::string& name : GameSounds::Names()) {
    SCOPED_TRACE(name);
    AudioClipPtr clip = GameSounds::Make(name);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), name);
    const auto& s = clip->samples();
    float peak = 0;
    double energy = 0;
    for (float v : s) {
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    // At most 0.8; the dense ones sit lower so that all sound about as loud.
    EXPECT_LE(peak, 0.8f + 1e-5f);
    EXPECT_GE(peak, 0.4f);
    // The root mean square catches a clip that passes the peak test with one lone spike and is
    // near silent elsewhere.
    EXPECT_GT(std::sqrt(energy / s.size()), 0.03) << "almost silent";
    EXPECT_LT(std::fabs(s.front()), 0.01f);
    EXPECT_LT(std::fabs(s.back()), 0.01f);
    // No standing offset: the mixer would carry it as a thump at start and stop.
    double sum = 0;
    for (float v : s) sum += v;
    EXPECT_LT(std::fabs(sum / s.size()), 0.002) << "DC offset";
    // Sound that starts or stops inside the clip ramps: out of a millisecond of
    // silence, the next sample is still near silent (and the same backwards).
    const size_t quiet = AudioClip::kSampleRate / 1000;
    for (int direction : {1, -1}) {
      size_t silentRun = 0;
      for (size_t k = 0; k < s.size(); ++k) {
        const float v = s[direction > 0 ? k : s.size() - 1 - k];
        // The sample is judged by the run before it, so this test has to come before the run is
        // updated. After a quiet stretch a sample of 0.02 passes but ends the run, which lets the
        // sound climb freely from there.
        if (silentRun >= quiet) {
          ASSERT_LT(std::fabs(v), 0.05f) << "click at sample " << k << " going " << direction;
        }
        silentRun = std::fabs(v) < 1e-3f ? silentRun + 1 : 0;
      }
    }
    EXPECT_GE(clip->length(), 0.04f);
    EXPECT_LE(clip->length(), 2.0f);
  }
}

TEST(GameSoundsTest, MakingAClipTwiceGivesTheSameSamples) {
  for (const std::string& name : GameSounds::Names()) {
    // The vectors are compared exactly, so unseeded randomness in a clip would fail here.
    EXPECT_EQ(GameSounds::Make(name)->samples(), GameSounds::Make(name)->samples()) << name;
  }
  EXPECT_THROW(GameSounds::Make("kazoo"), std::invalid_argument);
}

TEST(GameSoundsTest, CoversTheCataloguesClipsAndTheDeathLists) {
  std::ifstream file(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues" / "weapons.json");
  ASSERT_TRUE(file);
  std::set<std::string> used;
  CollectClipNames(nlohmann::json::parse(file), used);
  // Without this, a renamed key would leave the set empty and the loop below would pass without
  // testing anything.
  EXPECT_FALSE(used.empty());
  for (const std::string& name : used) EXPECT_TRUE(Known(name)) << name;
  for (const char* name : {"click", "count", "count_go", "win", "lose", "wall", "size_up"}) {
    EXPECT_TRUE(Known(name)) << name;
  }
  // Order counts as well as content in these two comparisons.
  EXPECT_EQ(GameSounds::PlayerDeathNames(), (std::vector<std::string>{"die_player_0", "die_player_1", "die_player_2"}));
  EXPECT_EQ(GameSounds::AiDeathNames(), (std::vector<std::string>{"die_ai_0", "die_ai_1", "die_ai_2", "die_ai_3"}));
}

using GameSoundsLibraryTest = HeadlessEngine;

TEST_F(GameSoundsLibraryTest, RegisterAllFillsTheLibrary) {
  GameSounds::RegisterAll();
  EXPECT_NE(engine->FindModule<AudioSystem>(), nullptr) << "ready before the first frame plays a sound";
  AudioClipLibrary& library = AudioClipLibrary::Current();
  // Equal sizes together with the lookups below also rule out extra clips in the library.
  EXPECT_EQ(library.size(), GameSounds::Names().size());
  for (const std::string& name : GameSounds::Names()) EXPECT_TRUE(library.Has(name)) << name;
  EXPECT_EQ(GameSounds::Clips(GameSounds::AiDeathNames()).size(), 4u);
  // Clips leaves out an unknown name, so two names give one clip, whereas Make throws for one.
  EXPECT_EQ(GameSounds::Clips({"die_player_1", "nope"}).size(), 1u);
}
