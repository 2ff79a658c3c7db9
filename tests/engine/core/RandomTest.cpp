/*
 * Checks the generator three ways: as instances with their own seed, as one shared static stream,
 * and as a bare mapping from 32 bits to a float. Exact checks pin down the output and its
 * repeatability. Statistical checks count draws from fixed seeds, so a run gives the same counts
 * each time and the tolerances can't fail by chance on some runs only.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

TEST(RandomTest, MatchesReferencePcg32) {
  // Published output of the reference PCG32 demo (state 42, stream 54). The
  // same numbers on every platform is the point of writing the generator out.
  Random r(42u, 54u);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t e : expected) EXPECT_EQ(r.NextUInt(), e);
}

TEST(RandomTest, SameSeedRepeatsAndSeedsDiffer) {
  Random a(12345), b(12345), c(12346);
  int differ = 0;
  for (int i = 0; i < 200; ++i) {
    const uint32_t x = a.NextUInt();
    EXPECT_EQ(x, b.NextUInt());
    // Both sides draw once per round, so draws at the same place in the two streams are compared.
    // Neighbouring seeds must not give nearly equal streams.
    differ += x != c.NextUInt();
  }
  EXPECT_GT(differ, 190);
  Random d(7), e(7);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(d.NextInt(-10, 10), e.NextInt(-10, 10));
    EXPECT_EQ(d.NextFloat(0.5f, 2.0f), e.NextFloat(0.5f, 2.0f));
  }
}

TEST(RandomTest, SharedGeneratorFollowsInitState) {
  Random::InitState(99);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
  // Every draw moves the shared stream on, so the replay below has to make the same calls in the
  // same order.
  const float v = Random::value();
  const float f = Random::Range(-1.0f, 1.0f);

  Random::InitState(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(0, 1000), first[i]);
  EXPECT_EQ(Random::value(), v);
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), f);

  // The statics draw from the same stream an instance with that seed gives.
  Random local(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(local.NextInt(0, 1000), first[i]);
  Random::InitFromClock();
}

TEST(RandomTest, IntegerRangeExcludesUpperEndAndHitsEveryValue) {
  Random r(1);
  struct Case {
    int a, b;
  };
  for (Case c : {Case{0, 1}, Case{0, 2}, Case{-3, 2}, Case{1, 7}, Case{-100, -95}}) {
    std::vector<int> hits(c.b - c.a, 0);
    for (int i = 0; i < 5000; ++i) {
      const int v = r.NextInt(c.a, c.b);
      // A failed ASSERT leaves the test, which keeps a stray value from indexing outside hits.
      ASSERT_GE(v, c.a);
      ASSERT_LT(v, c.b);
      ++hits[v - c.a];
    }
    for (size_t k = 0; k < hits.size(); ++k)
      EXPECT_GT(hits[k], 0) << "value " << c.a + static_cast<int>(k) << " of [" << c.a << ", " << c.b << ")";
  }
}

TEST(RandomTest, EmptyOrReversedIntegerRangeReturnsA) {
  Random r(2);
  EXPECT_EQ(r.NextInt(5, 5), 5);
  EXPECT_EQ(r.NextInt(5, 3), 5);
  // Here b - a doesn't fit an int, so the reversed range has to be recognised without relying on
  // that difference.
  EXPECT_EQ(r.NextInt(INT_MAX, INT_MIN), INT_MAX);
}

TEST(RandomTest, ExtremeIntegerRanges) {
  Random r(3);
  EXPECT_EQ(r.NextInt(INT_MIN, INT_MIN + 1), INT_MIN);
  EXPECT_EQ(r.NextInt(INT_MAX - 1, INT_MAX), INT_MAX - 1);
  int negative = 0, positive = 0;
  for (int i = 0; i < 2000; ++i) {
    const int v = r.NextInt(INT_MIN, INT_MAX);
    ASSERT_NE(v, INT_MAX);
    (v < 0 ? negative : positive) += 1;
  }
  // The range holds 2^32 - 1 values, about half of them negative, so roughly 1000 of 2000 draws
  // are expected on each side.
  EXPECT_GT(negative, 800);
  EXPECT_GT(positive, 800);
}

TEST(RandomTest, LargeIntegerRangeHasNoModuloBias) {
  // A range of 3 * 2^30: reducing a 32-bit draw by modulo would put half the
  // results in the lowest third. Unbiased, each third gets a third.
  Random r(4);
  const int a = INT_MIN;
  const int b = 1 << 30;  // a + 3 * 2^30
  const int64_t third = int64_t{1} << 30;
  int low = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) {
    const int v = r.NextInt(a, b);
    ASSERT_LT(v, b);
    // Widened first because v - a can reach 3 * 2^30 - 1, more than an int holds.
    low += static_cast<int64_t>(v) - a < third;
  }
  EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, FloatMappingReachesBothEndsExactly) {
  struct Case {
    float a, b;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{0.1f, 0.7f}, Case{-2.5f, 7.25f}, Case{3.0f, 3.0f}, Case{-FLT_MAX, FLT_MAX},
                 Case{5.0f, -5.0f}}) {
    // The ends are compared exactly. A plain a + (b - a) * t would overflow to infinity for the
    // FLT_MAX case. For the reversed case, zero bits still give a, which is 5.
    EXPECT_EQ(Random::FloatFromBits(c.a, c.b, 0u), c.a);
    EXPECT_EQ(Random::FloatFromBits(c.a, c.b, 0xFFFFFFFFu), c.b);
    // Only the top 24 bits count.
    EXPECT_EQ(Random::FloatFromBits(c.a, c.b, 0xFFFFFF00u), c.b);
    EXPECT_EQ(Random::FloatFromBits(c.a, c.b, 0x000000FFu), c.a);
  }
  EXPECT_FLOAT_EQ(Random::FloatFromBits(0.0f, 1.0f, 0x80000000u), 0.5f);
  // The widest range neither overflows nor strays from the middle.
  EXPECT_LT(std::abs(Random::FloatFromBits(-FLT_MAX, FLT_MAX, 0x80000000u)), FLT_MAX * 1e-6f);
}

TEST(RandomTest, FloatDrawsStayInBoundsAndSpreadOverTheRange) {
  Random r(5);
  float lo = 10.0f, hi = -10.0f;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.NextFloat(-2.5f, 7.25f);
    ASSERT_GE(v, -2.5f);
    ASSERT_LE(v, 7.25f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    const float u = r.NextValue();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    const float w = r.NextFloat(1.0f, -1.0f);
    ASSERT_GE(w, -1.0f);
    ASSERT_LE(w, 1.0f);
  }
  // A margin of 0.1 is about 1% of the 9.75 wide range, so some 200 of the 20000 draws should land
  // in it at each end.
  EXPECT_LT(lo, -2.4f);
  EXPECT_GT(hi, 7.15f);
}
