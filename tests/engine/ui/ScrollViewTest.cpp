#include <gtest/gtest.h>

#include <string>

#include "UiScene.h"

namespace {

// A 400 x 400 list in the middle of the screen (canvas y 760..1160) over a
// 1000-tall content of ten 100-tall rows, the first at the top.
class UiScroll : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    Canvas& canvas = MakeCanvas();
    RectTransform& view = Widget("List", canvas.transform(), {0, 0}, {400, 400});
    view.gameObject().AddComponent<Image>();  // so drags between rows land on the list
    scroll = &view.gameObject().AddComponent<ScrollView>();
    content = &Widget("Content", view, {0, 0}, {0, 1000});
    content->SetAnchors({0, 1}, {1, 1});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
      RectTransform& row = Rt(MakeButton("Row" + std::to_string(i), *content, {0, -50.0f - 100.0f * i}, {380, 80}));
      row.SetAnchors({0.5f, 1}, {0.5f, 1});
    }
  }

  void Drag(Vector2 from, Vector2 by, int steps = 4) {
    platform->PressPointer(from);
    Frames(1);
    for (int i = 1; i <= steps; ++i) {
      platform->MovePointer(from + by * (float(i) / steps));
      Frames(1);
    }
    platform->ReleasePointer();
    Frames(1);
  }

  ScrollView* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(UiScroll, RowsOutsideTheViewportCannotBePressed) {
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4);  // at the top
  EXPECT_TRUE(UiTest::Press("Row0"));
  EXPECT_FALSE(UiTest::Press("Row9"));  // drawn below the list, clipped away
  EXPECT_FALSE(UiTest::Press("Row4"));  // half in view, its centre just outside

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  EXPECT_TRUE(UiTest::Press("Row9"));
  EXPECT_FALSE(UiTest::Press("Row0"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Row0", "Row9"}));
}

TEST_F(UiScroll, DraggingScrollsWithinTheContentAndCancelsThePress) {
  // The row moves with the finger and is still under it, inside the list, on release.
  Vector2 row2 = Centre(*UiTest::FindWidget<Button>("Row2"));
  Drag(row2, {0, 200});
  EXPECT_EQ(events().RaycastScreen(row2 + Vector2(0, 200)).object, &UiTest::FindWidget<Button>("Row2")->gameObject());
  EXPECT_TRUE(clicks.empty());
  EXPECT_NEAR(content->anchoredPosition().y, 200, 1e-3);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 200.0f / 600, 1e-4);

  Vector2 middle = Centre(*scroll);
  Drag(middle, {0, 5000});  // past the end stops at the end
  EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3);
  Drag(middle, {0, -5000});
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  Drag(middle, {300, 0});  // not a horizontal list
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
  EXPECT_TRUE(clicks.empty());

  // A finger that wobbles less than the threshold still taps.
  Drag(Centre(*UiTest::FindWidget<Button>("Row1")), {0, 5}, 1);
  EXPECT_EQ(clicks, std::vector<std::string>{"Row1"});
}

TEST_F(UiScroll, ContentThatChangesSizeIsKeptInBounds) {
  scroll->SetVerticalNormalizedPosition(0);
  content->sizeDelta = {0, 500};  // the list got shorter: the bottom may not float up
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 100, 1e-3);
  content->sizeDelta = {0, 200};  // shorter than the view: rests at the top
  Frames(1);
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  Drag(Centre(*scroll), {0, 150});
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

}  // namespace
