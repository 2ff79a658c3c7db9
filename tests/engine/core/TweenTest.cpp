/*
 * Plays tweens on live objects and checks the values they leave on the transform and on an alpha
 * target after a set number of frames. Forward and reverse runs share the same from and to values,
 * and reaching either end counts as finishing.
 */
#include <gtest/gtest.h>

#include "support/HeadlessEngine.h"

namespace {

struct Fade : Component, AlphaTarget {
  float alpha = 1;
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
};

using Tweens = HeadlessEngine;

TEST_F(Tweens, ReachTheirEndValuesForwardAndBackward) {
  platform->SetFrameStep(0.1);
  GameObject& go = GameObject::Create("t");
  auto& pos = go.AddComponent<TweenPosition>();
  pos.from = {0, 0, 0};
  pos.to = {10, 0, 0};
  pos.duration = 0.5f;
  pos.delay = 0.2f;
  auto& scale = go.AddComponent<TweenScale>();
  scale.from = Vector3(1);
  scale.to = Vector3(2);
  scale.duration = 0.5f;
  auto& alpha = go.AddComponent<TweenAlpha>();
  // Added after TweenAlpha, whose Awake has already run, so the tween must find its target later
  // than that.
  auto& fade = go.AddComponent<Fade>();
  alpha.from = 1;
  alpha.to = 0;
  alpha.duration = 0.5f;
  int finished = 0;
  pos.onFinished = [&] { ++finished; };

  pos.ResetToBeginning();
  pos.PlayForward();
  scale.PlayForward();
  alpha.PlayForward();
  Frames(2);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);  // still in its delay
  Frames(3);
  // Five frames make 0.5 s; less the 0.2 s delay, 0.3 s of the 0.5 s duration has passed, and 60%
  // of 10 is 6.
  EXPECT_NEAR(go.transform().localPosition().x, 6.0f, 1e-4);
  Frames(10);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 10.0f);
  EXPECT_FLOAT_EQ(go.transform().localScale().y, 2.0f);
  EXPECT_FLOAT_EQ(fade.alpha, 0.0f);
  EXPECT_FALSE(pos.enabled());  // a Once tween stops at its end
  EXPECT_EQ(finished, 1);

  pos.delay = 0;
  pos.PlayReverse();
  scale.PlayReverse();
  alpha.PlayReverse();
  Frames(10);
  EXPECT_FLOAT_EQ(go.transform().localPosition().x, 0.0f);
  EXPECT_FLOAT_EQ(go.transform().localScale().y, 1.0f);
  EXPECT_FLOAT_EQ(fade.alpha, 1.0f);
  // The same callback also fires when the reverse run ends.
  EXPECT_EQ(finished, 2);
}

TEST_F(Tweens, RunOnRealTimeWhilePausedUnlessToldOtherwise) {
  platform->SetFrameStep(0.1);
  GameObject& go = GameObject::Create("t");
  auto& ui = go.AddComponent<TweenScale>();
  ui.to = Vector3(3);
  ui.duration = 0.2f;
  GameObject& other = GameObject::Create("u");
  auto& world = other.AddComponent<TweenScale>();
  world.to = Vector3(3);
  world.duration = 0.2f;
  // Real time is the default, so only this tween stands still at time scale zero.
  world.ignoreTimeScale = false;
  Time::SetTimeScale(0);
  ui.PlayForward();
  world.PlayForward();
  Frames(5);
  EXPECT_FLOAT_EQ(go.transform().localScale().x, 3.0f);
  EXPECT_FLOAT_EQ(other.transform().localScale().x, 1.0f);
}

TEST_F(Tweens, EasingsKeepTheirEnds) {
  for (Ease e : {Ease::Linear, Ease::EaseIn, Ease::EaseOut, Ease::EaseInOut, Ease::BounceIn, Ease::BounceOut}) {
    // The ends must hold so that a tween lands on from and to whichever curve shapes the middle.
    EXPECT_NEAR(Tween::Evaluate(e, 0), 0.0f, 1e-5) << static_cast<int>(e);
    EXPECT_NEAR(Tween::Evaluate(e, 1), 1.0f, 1e-5) << static_cast<int>(e);
  }
}

}  // namespace
