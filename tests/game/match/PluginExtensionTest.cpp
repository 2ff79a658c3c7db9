#include "game/match/PluginExtension.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>

namespace {
std::vector<int> Numbers(int n) {
  std::vector<int> v(n);
  std::iota(v.begin(), v.end(), 0);
  return v;
}
}  // namespace

TEST(PluginExtension, SeededShuffleRepeatsForSeedAndLength) {
  for (int seed : {0, 3, -1, 12345}) {
    auto a = Numbers(20), b = Numbers(20);
    PluginExtension::Shuffle(a, seed);
    Random::InitState(seed + 1);  // the shared generator plays no part
    PluginExtension::Shuffle(b, seed);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), Numbers(20).begin()));
    // The order is the same whatever the list holds.
    std::vector<std::string> words;
    for (int i = 0; i < 20; ++i) words.push_back(std::string(1, static_cast<char>('a' + i)));
    PluginExtension::Shuffle(words, seed);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(words[i], std::string(1, static_cast<char>('a' + a[i])));
  }
  auto three = Numbers(20), four = Numbers(20);
  PluginExtension::Shuffle(three, 3);
  PluginExtension::Shuffle(four, 4);
  EXPECT_NE(three, four);
}

TEST(PluginExtension, UnseededShuffleFollowsTheSharedGenerator) {
  auto a = Numbers(30), b = Numbers(30);
  Random::InitState(42);
  PluginExtension::Shuffle(a);
  Random::InitState(42);
  PluginExtension::Shuffle(b);
  EXPECT_EQ(a, b);
  std::vector<int> empty, one{7};
  PluginExtension::Shuffle(empty);
  PluginExtension::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

// Each order of three items comes out about as often as the others: a loop
// that never swaps an item with itself, or draws from the whole list each
// step, skews this at once.
TEST(PluginExtension, EveryOrderIsEquallyLikely) {
  std::map<std::vector<int>, int> seen;
  const int runs = 24000;
  for (int seed = 0; seed < runs; ++seed) {
    auto v = Numbers(3);
    PluginExtension::Shuffle(v, seed);
    ++seen[v];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) EXPECT_NEAR(count, runs / 6, 200) << order[0] << order[1] << order[2];
}
