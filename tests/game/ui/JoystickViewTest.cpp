// The floating joystick's drawing in a running match: under the finger
// while it is held, the knob held to the base's rim, gone when it lifts.

#include "game/ui/JoystickView.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "support/MatchScene.h"

namespace {
class Joystick : public MatchScene {};
}  // namespace

TEST_F(Joystick, DrawnUnderTheHeldFinger) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true));
  Seconds(1.2);
  JoystickView* view = UiTest::FindWidget<JoystickView>("Joystick");
  ASSERT_TRUE(view && view->obj_Base && view->obj_Knob);
  EXPECT_FALSE(view->obj_Base->gameObject().activeSelf());

  const Canvas* canvas = Canvas::RootCanvasOf(view->transform());
  ASSERT_TRUE(canvas);
  const glm::vec2 down(200.0f, 300.0f);
  platform->PressPointer(down);
  Frames(3);
  EXPECT_TRUE(view->obj_Base->gameObject().activeSelf());
  const Vector2 base = view->obj_Base->anchoredPosition();
  EXPECT_NEAR(glm::length(base - canvas->ScreenToCanvas(down)), 0.0f, 1.0f);

  // Dragged far: the knob stops at the rim, the base stays where the finger went down.
  platform->MovePointer(down + glm::vec2(0.0f, 600.0f));
  Frames(3);
  EXPECT_NEAR(glm::length(view->obj_Base->anchoredPosition() - base), 0.0f, 1.0f);
  const Vector2 knob = view->obj_Knob->anchoredPosition();
  EXPECT_NEAR(glm::length(knob), JoystickView::kReach, 1.0f);
  EXPECT_GT(knob.y, 0.0f);

  platform->ReleasePointer();
  Frames(2);
  EXPECT_FALSE(view->obj_Base->gameObject().activeSelf());
}

// On the home screen the finger steers nothing, so nothing is drawn.
TEST_F(Joystick, NotDrawnOnTheHomeScreen) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  Seconds(1.2);
  JoystickView* view = UiTest::FindWidget<JoystickView>("Joystick");
  ASSERT_TRUE(view);
  platform->PressPointer({540.0f, 700.0f});
  Frames(3);
  EXPECT_FALSE(view->obj_Base->gameObject().activeSelf());
  platform->ReleasePointer();
  Frames(1);
}
