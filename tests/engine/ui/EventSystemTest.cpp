/*
 * Drives UI buttons with a simulated pointer and checks which presses become clicks. A pointer
 * call on the platform takes effect once Frames has run the engine, so the tests alternate the
 * two; UiTest::Press goes by widget name and returns whether the press worked. The fixture's
 * clicks list gathers the names of clicked buttons across a whole test, so a later check also
 * proves that earlier steps added nothing. The parameterised suite shows a cover blocking a
 * button, makes one change and presses again.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiScene.h"

namespace {

using UiPress = UiScene;

TEST_F(UiPress, AButtonClicksOnceWhenThePointerComesUpOverIt) {
  Canvas& canvas = MakeCanvas();
  Button& button = MakeButton("BtnStart", canvas.transform(), {0, -300});
  Vector2 at = Centre(button);
  // The canvas is 1920 high and the button hangs 300 below its middle: 960 - 300 = 660, with y
  // growing upwards.
  EXPECT_NEAR(at.y, 660, 1e-3);

  platform->PressPointer(at);
  Frames(1);
  EXPECT_TRUE(clicks.empty());  // not on the way down
  EXPECT_TRUE(button.isPressed());
  EXPECT_EQ(button.state(), Button::State::Pressed);
  EXPECT_TRUE(events().IsPointerOverUI());
  Frames(3);  // holding still
  platform->ReleasePointer();
  Frames(1);
  EXPECT_EQ(clicks, std::vector<std::string>{"BtnStart"});
  EXPECT_FALSE(button.isPressed());
  // Extra frames after the release show that the click is not repeated while the pointer stays up.
  Frames(3);
  EXPECT_EQ(button.clickCount(), 1);

  // By name, through the same pointer path.
  EXPECT_TRUE(UiTest::Press("BtnStart"));
  EXPECT_EQ(button.clickCount(), 2);
  EXPECT_FALSE(UiTest::Press("NoSuchButton"));

  // Empty screen is not UI: the joystick may take it.
  platform->PressPointer({100, 100});
  Frames(1);
  EXPECT_FALSE(events().IsPointerOverUI());
  platform->ReleasePointer();
  Frames(1);
  EXPECT_EQ(button.clickCount(), 2);
}

TEST_F(UiPress, SlidingOffCancelsAndComingBackRestoresThePress) {
  Canvas& canvas = MakeCanvas();
  Button& a = MakeButton("A", canvas.transform(), {0, 0});
  Button& b = MakeButton("B", canvas.transform(), {0, 300});

  platform->PressPointer(Centre(a));
  Frames(1);
  platform->MovePointer({50, 50});
  Frames(1);
  EXPECT_FALSE(a.isPressed());
  platform->ReleasePointer();
  Frames(1);
  EXPECT_TRUE(clicks.empty());

  // Down on one button, up on another: neither.
  platform->PressPointer(Centre(a));
  Frames(1);
  platform->MovePointer(Centre(b));
  Frames(1);
  // The pointer is over B here, but the press began on A, so B must not take it over.
  EXPECT_FALSE(b.isPressed());
  platform->ReleasePointer();
  Frames(1);
  EXPECT_TRUE(clicks.empty());

  // Off and back on before letting go still counts.
  platform->PressPointer(Centre(a));
  Frames(1);
  platform->MovePointer({50, 50});
  Frames(1);
  // 30 units off the centre is still on the button: the press belongs to the button, not to the
  // exact point where it started.
  platform->MovePointer(Centre(a) + Vector2(30, 0));
  Frames(1);
  EXPECT_TRUE(a.isPressed());
  platform->ReleasePointer();
  Frames(1);
  // One entry for three presses: the two cancelled ones above left nothing in the list.
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(UiPress, AButtonThatIsNotInteractableTakesThePressButIgnoresIt) {
  Canvas& canvas = MakeCanvas();
  GameObject& panel = Widget("Panel", canvas.transform(), {0, 0}, {600, 600}).gameObject();
  auto& group = panel.AddComponent<CanvasGroup>();
  // Created after the panel, this button would be drawn over it. Moving it to first sibling puts
  // it behind Btn at the same spot, where it would catch a press that fell through.
  MakeButton("Below", canvas.transform(), {0, 0}).transform().SetAsFirstSibling();
  Button& button = MakeButton("Btn", panel.transform());

  button.interactable = false;
  EXPECT_EQ(button.state(), Button::State::Disabled);
  EXPECT_FALSE(UiTest::Press("Btn"));
  button.interactable = true;
  // The button's own flag is true again, so the CanvasGroup on its parent is what disables it now.
  group.interactable = false;
  EXPECT_FALSE(button.IsInteractable());
  EXPECT_FALSE(UiTest::Press("Btn"));
  EXPECT_TRUE(clicks.empty());  // nor did the press fall through to the button below
  group.interactable = true;
  EXPECT_TRUE(UiTest::Press("Btn"));
  EXPECT_EQ(clicks, std::vector<std::string>{"Btn"});
}

TEST_F(UiPress, HitsOnAChildGraphicGoToTheButtonAbove) {
  Canvas& canvas = MakeCanvas();
  GameObject& go = Widget("BtnPlay", canvas.transform(), {0, 0}, {300, 120}).gameObject();
  auto& button = go.AddComponent<Button>();  // no graphic of its own
  Image& icon = Widget("Icon", go.transform(), {0, 0}, {80, 80}).gameObject().AddComponent<Image>();
  // The button has no graphic of its own, so it is given the child's; graphic() must then return
  // this icon.
  button.targetGraphic = &icon;
  Label& text = Widget("Text", go.transform(), {0, 0}, {300, 120}).gameObject().AddComponent<Label>("Play");
  EXPECT_FALSE(text.raycastTarget);  // text over the icon does not steal the hit
  EXPECT_TRUE(UiTest::Press("BtnPlay"));
  EXPECT_EQ(button.graphic(), &icon);

  // The label already ignores raycasts, so switching off the icon leaves the button without a
  // surface to hit.
  icon.raycastTarget = false;  // now nothing in it takes hits
  EXPECT_FALSE(UiTest::Press("BtnPlay"));
}

// A full-screen cover over a button blocks it until one change lets the press through.
struct CoverCase {
  // Doubles as the test name suffix, so it must be unique and made of letters, digits or
  // underscores, as GoogleTest requires.
  const char* what;
  bool coverOnOwnCanvas;
  // Makes the one change under test. It is handed all three objects so that the cases share a
  // signature, though each touches just one.
  std::function<void(GameObject& popup, Image& cover, Canvas& top)> letThrough;
  // GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.what; }
};

class UiCover : public UiScene, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(UiCover, BlocksPressesBelowItUntilItLetsThemThrough) {
  const CoverCase& c = GetParam();
  Canvas& canvas = MakeCanvas("Canvas");
  Button& button = MakeButton("BtnStart", canvas.transform());
  // Without a canvas of its own the popup shares the button's canvas, and top is then an alias of
  // canvas. Otherwise the order between two canvases decides which is hit first.
  Canvas& top = c.coverOnOwnCanvas ? MakeCanvas("Popups", 5) : canvas;
  // Made after the button, the popup is the later sibling on a shared canvas and so lies on top.
  // The MovedBelowTheButton case reverses exactly this order.
  GameObject& popup = GameObject::CreateWith<RectTransform>("Popup", &top.transform());
  Rt(popup).SetStretch();
  popup.AddComponent<CanvasGroup>();
  Image& cover = MakeCover("Cover", popup.transform());

  EXPECT_FALSE(UiTest::Press("BtnStart"));
  platform->PressPointer(Centre(button));
  Frames(1);
  EXPECT_TRUE(events().IsPointerOverUI());
  // Checks that the cover itself takes the hit; an empty clicks list alone would not show what
  // stopped the press.
  EXPECT_EQ(events().RaycastScreen(Centre(button)).object, &cover.gameObject());
  platform->ReleasePointer();
  Frames(1);
  EXPECT_TRUE(clicks.empty());

  c.letThrough(popup, cover, top);
  EXPECT_TRUE(UiTest::Press("BtnStart"));
  // Exactly one click: the two presses that were blocked earlier are not delivered late.
  EXPECT_EQ(clicks.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UiCover,
    ::testing::Values(
        CoverCase{"CoverDeactivated", false,
                  [](GameObject&, Image& cover, Canvas&) { cover.gameObject().SetActive(false); }},
        CoverCase{"PopupDeactivated", false, [](GameObject& popup, Image&, Canvas&) { popup.SetActive(false); }},
        CoverCase{
            "GroupStopsBlocking", false,
            [](GameObject& popup, Image&, Canvas&) { popup.GetComponent<CanvasGroup>()->blocksRaycasts = false; }},
        CoverCase{"ImageDisabled", false, [](GameObject&, Image& cover, Canvas&) { cover.SetEnabled(false); }},
        CoverCase{"NotARaycastTarget", false, [](GameObject&, Image& cover, Canvas&) { cover.raycastTarget = false; }},
        CoverCase{"ZeroSize", false,
                  [](GameObject&, Image& cover, Canvas&) {
                    // The width of a stretched rect is the parent's width plus sizeDelta.x, so
                    // 1080 - 1080 = 0. The height stays full, which shows that one empty side is
                    // enough to stop the hits.
                    static_cast<RectTransform&>(cover.transform()).sizeDelta = {-1080, 0};
                  }},
        CoverCase{"MovedBelowTheButton", false,
                  [](GameObject& popup, Image&, Canvas&) { popup.transform().SetAsFirstSibling(); }},
        CoverCase{"ItsCanvasSortedBelow", true, [](GameObject&, Image&, Canvas& top) { top.sortingOrder = -1; }},
        CoverCase{"ItsCanvasDisabled", true, [](GameObject&, Image&, Canvas& top) { top.SetEnabled(false); }}),
    [](const auto& test) { return std::string(test.param.what); });

TEST_F(UiPress, ADestroyedButtonReportsItsClickAndLeavesNothingBehind) {
  Canvas& canvas = MakeCanvas();
  Button& close = MakeButton("BtnClose", canvas.transform());
  // The listener destroys the button while that button's click is still being delivered, so the
  // event code must not rely on it afterwards.
  close.onClick.AddListener([&close] { Destroy(&close.gameObject()); });
  EXPECT_TRUE(UiTest::Press("BtnClose"));
  // The object can no longer be found once Press has returned, before the test runs more frames
  // itself.
  EXPECT_EQ(GameObject::Find("BtnClose"), nullptr);
  Frames(2);
  EXPECT_FALSE(UiTest::Press("BtnClose"));
}

TEST_F(UiPress, AThrowingListenerIsLoggedAndTheOthersStillRun) {
  Canvas& canvas = MakeCanvas();
  Button& button = MakeButton("Btn", canvas.transform());
  // Clears the listeners the button already has, leaving just the two added below.
  button.onClick.RemoveAllListeners();
  int ran = 0;
  // Added first on purpose: the counter behind it can reach 1 only if the exception is caught for
  // each listener and does not end the whole call.
  button.onClick.AddListener([] { throw std::runtime_error("boom"); });
  button.onClick.AddListener([&] { ++ran; });
  std::string logged;
  auto old = Log::SetSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) logged = text;
  });
  EXPECT_TRUE(UiTest::Press("Btn"));
  // The sink above writes to a local string by reference, so the old one has to be back before
  // this test returns.
  Log::SetSink(old);
  EXPECT_EQ(ran, 1);
  EXPECT_NE(logged.find("boom"), std::string::npos);
}

}  // namespace
