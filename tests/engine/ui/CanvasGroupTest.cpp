/*
 * Tests how a faded alpha reaches a widget, both as CanvasGroup computes it and as the walk over
 * the widget tree reports it. One test fades a group that sits above a second group and an icon;
 * the other fades an image and a label with no group. Each starts its tweens, then steps frames of
 * 0.1 seconds until the fade is over, so the checks read settled values.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "engine/ui/WidgetWalker.h"

namespace {

using UiAlpha = UiScene;

// Gives the alpha the walk carries for the target, or -1, which no real alpha equals, if the walk
// does not reach it.
float DrawnAlpha(const Canvas& canvas, const GameObject& target) {
  float found = -1;
  WidgetWalker::Walk(canvas, [&](const WidgetWalker::Node& node) {
    if (node.object == &target) found = node.alpha;
    return true;
  });
  return found;
}

void PlayFade(GameObject& go, float from, float to, float duration) {
  auto& fade = go.AddComponent<TweenAlpha>();
  fade.from = from;
  fade.to = to;
  fade.duration = duration;
  fade.PlayForward();
}

TEST_F(UiAlpha, TweenAlphaFadesAGroupAndItsAlphaMultipliesDown) {
  platform->SetFrameStep(0.1);
  Canvas& canvas = MakeCanvas();
  GameObject& popup = Widget("Popup", canvas.transform(), {0, 0}, {600, 600}).gameObject();
  auto& panel = popup.AddComponent<Image>();  // added first, but the fade goes to the group
  auto& group = popup.AddComponent<CanvasGroup>();
  GameObject& inner = Widget("Inner", popup.transform(), {0, 0}, {300, 300}).gameObject();
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& icon = Widget("Icon", inner.transform(), {0, 0}, {50, 50}).gameObject();
  icon.AddComponent<Image>();

  PlayFade(popup, 1, 0.5f, 0.4f);
  // Six frames of 0.1 seconds outlast the 0.4 second fade.
  Frames(6);
  EXPECT_FLOAT_EQ(group.alpha, 0.5f);
  EXPECT_FLOAT_EQ(panel.color.a, 1.0f);
  // 0.5 from the popup's group times 0.5 from the inner one.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon.transform()), 0.25f);
  EXPECT_FLOAT_EQ(DrawnAlpha(canvas, icon), 0.25f);

  group.SetEnabled(false);  // a disabled group does nothing
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(icon.transform()), 0.5f);
  EXPECT_FLOAT_EQ(DrawnAlpha(canvas, icon), 0.5f);
}

TEST_F(UiAlpha, TweenAlphaFadesAnImageOrALabel) {
  platform->SetFrameStep(0.1);
  Canvas& canvas = MakeCanvas();
  GameObject& go = Widget("Flash", canvas.transform(), {0, 0}, {100, 100}).gameObject();
  auto& image = go.AddComponent<Image>();
  image.color = {1, 0, 0, 1};
  PlayFade(go, 1, 0, 0.2f);
  GameObject& textGo = Widget("Text", canvas.transform(), {0, 0}, {100, 100}).gameObject();
  auto& label = textGo.AddComponent<Label>("+5");
  PlayFade(textGo, 0, 1, 0.2f);
  Frames(4);
  EXPECT_FLOAT_EQ(image.color.a, 0.0f);
  EXPECT_FLOAT_EQ(image.color.r, 1.0f);
  EXPECT_FLOAT_EQ(label.color.a, 1.0f);
}

}  // namespace
