#include <cmath>

#include "engine/core/GameObject.h"
#include "game/characters/TouchRotateSingle.h"
#include "support/HeadlessEngine.h"

namespace {

// The joystick alone on the headless platform, at a chosen frame rate.
class TouchRotateSingleTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    TouchRotateSingle::ResetShared();
    stick = &GameObject::Create("Joystick").AddComponent<TouchRotateSingle>();
    Frames(1);
  }

  void TearDown() override {
    TouchRotateSingle::ResetShared();
    HeadlessEngine::TearDown();
  }

  // Enough frames for at least two fixed steps at any rate.
  void Settle() { Frames(static_cast<int>(std::ceil(0.05 / platform->FrameStep())) + 1); }

  TouchRotateSingle* stick = nullptr;
};

// The drag starts where the finger went down, whichever frame that was: one
// with a fixed step or one without, and also for a quick lift and re-touch
// that no step saw in between.
TEST_F(TouchRotateSingleTest, DragStartsWhereTheFingerWentDownAtAnyFrameRate) {
  for (int fps : {30, 60, 144}) {
    platform->SetFrameStep(1.0 / fps);
    for (int phase = 0; phase < 6; ++phase) {
      SCOPED_TRACE(testing::Message() << fps << " fps, phase " << phase);
      // Down at `from`, a frame later at `to`, then held still.
      auto drag = [&](glm::vec2 from, glm::vec2 to) {
        SCOPED_TRACE(testing::Message() << "down at " << from.x << ", " << from.y);
        platform->PressPointer(from);
        Frames(1);
        platform->MovePointer(to);
        Settle();
        EXPECT_TRUE(stick->dragging);
        EXPECT_EQ(stick->center, Vector3(from, 0));
        EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(to.x - from.x, 0, to.y - from.y));
      };
      Frames(phase);
      drag({300, 400}, {420, 440});
      platform->ReleasePointer();
      Frames(1);
      drag({700, 900}, {650, 1000});

      platform->ReleasePointer();
      Settle();
      EXPECT_FALSE(stick->dragging);
      EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(-50, 0, 100));  // kept after the lift
    }
  }
}

// Counts the fixed steps that take the finger as down, as the user's character asks.
struct HoldProbe : Component {
  int heldSteps = 0;
  void FixedUpdate() override { heldSteps += TouchRotateSingle::IsHolding() ? 1 : 0; }
};

// A tap inside one frame, or across frames that run no step, is still a
// press and a release: the centre moves to it, the drag is over, and a step
// counts the finger as down (exactly one for a tap inside one frame).
TEST_F(TouchRotateSingleTest, TapBetweenTwoStepsIsSeenOnce) {
  HoldProbe& probe = GameObject::Create("Probe").AddComponent<HoldProbe>();
  for (int fps : {30, 60, 144}) {
    platform->SetFrameStep(1.0 / fps);
    for (int phase = 0; phase < 6; ++phase) {
      for (bool sameFrame : {true, false}) {
        SCOPED_TRACE(testing::Message() << fps << " fps, phase " << phase
                                        << (sameFrame ? ", one frame" : ", two frames"));
        Frames(phase);
        probe.heldSteps = 0;
        const Vector3 at(200 + phase, 250, 0);
        platform->PressPointer({at.x, at.y});
        if (!sameFrame) Frames(1);  // may run no step, one or two
        platform->ReleasePointer();
        Settle();
        if (sameFrame) {
          EXPECT_EQ(probe.heldSteps, 1);
        } else {
          EXPECT_GE(probe.heldSteps, 1);
        }
        EXPECT_EQ(stick->center, at);
        EXPECT_FALSE(stick->dragging);
      }
    }
  }
}

}  // namespace
