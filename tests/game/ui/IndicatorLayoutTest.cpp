// The badges and edge arrows kept clear of the HUD and apart from each other.

#include "game/ui/IndicatorLayout.h"

#include <gtest/gtest.h>

#include <vector>

// A badge under the clock pill, or under the standings rows, goes just below
// what covers it, through stacked rows too; one in the open stays put.
TEST(IndicatorLayout, ClearOfTheHud) {
  const Rect pill = Rect::MinMax({395, 1792}, {685, 1892});
  const Rect row0 = Rect::MinMax({28, 1832}, {358, 1892});
  const Rect row1 = Rect::MinMax({28, 1764}, {358, 1824});
  const std::vector<Rect> hud = {pill, row0, row1};
  const float gap = IndicatorLayout::kClearance;
  struct Case {
    Vector2 at, cleared;
  };
  const Case cases[] = {
      {{540, 1850}, {540, 1792 - gap}},  // under the pill
      {{100, 1860}, {100, 1764 - gap}},  // under the first row, then the second
      {{540, 1500}, {540, 1500}},        // in the open
      {{20, 1860}, {20, 1860}},          // beside the rows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << "," << c.at.y);
    const Vector2 got = IndicatorLayout::ClearOf(c.at, hud);
    EXPECT_FLOAT_EQ(got.x, c.cleared.x);
    EXPECT_FLOAT_EQ(got.y, c.cleared.y);
  }
}

// Arrows piled on one spot of an edge spread out below it, keep their
// order, stay on the edge, and share it evenly when there are too many.
TEST(IndicatorLayout, ArrowsSpreadAlongTheEdge) {
  const float s = IndicatorLayout::kArrowSpacing;
  std::vector<float> piled = {900, 900, 900, 1200};
  IndicatorLayout::Spread(piled, s, 0, 1920);
  EXPECT_FLOAT_EQ(piled[3], 1200);  // alone, unmoved
  EXPECT_FLOAT_EQ(piled[0], 900);
  EXPECT_FLOAT_EQ(piled[1], 900 - s);
  EXPECT_FLOAT_EQ(piled[2], 900 - 2 * s);

  std::vector<float> atTheFoot = {10, 10, 10};
  IndicatorLayout::Spread(atTheFoot, s, 0, 1920);
  for (size_t i = 1; i < atTheFoot.size(); ++i) EXPECT_NEAR(atTheFoot[i - 1] - atTheFoot[i], s, 1e-3f);
  EXPECT_GE(atTheFoot.back(), 0.0f);

  std::vector<float> crowded(30, 500.0f);
  IndicatorLayout::Spread(crowded, s, 0, 1000);
  for (float v : crowded) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1000.0f);
  }
  for (size_t i = 1; i < crowded.size(); ++i) EXPECT_NEAR(crowded[i - 1] - crowded[i], 1000.0f / 29.0f, 1e-2f);
}
