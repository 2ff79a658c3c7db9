/*
 * Steps a camFollower on a headless engine and checks where it puts the camera rig. The follower
 * hangs under the user's character and acts on its `state`: a non-zero value picks a view to move
 * to, and it returns to 0 once the view is reached. Tests that move the rig set a starting place
 * and a state, then step frames until it rests. State 2 is checked in the parent's space, states
 * 1, 3 and 4 in world space.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/match/SceneTables.h"
#include "support/HeadlessEngine.h"

namespace {

// A user's character (scale 0.5, as at level 0, its controller switched off)
// with the rig under it; the scene's tables sit on an inactive object, only
// their fields and the home screen's hook are read.
class camFollowerTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    GameObject& managers = GameObject::Create("Managers");
    managers.SetActive(false);
    tables = &managers.AddComponent<SceneTables>();
    // The hook reads `mainMenu` when called, so a test can change the flag after set-up.
    tables->screen.isMainMenu = [this] { return mainMenu; };
    SceneTables::current = tables;

    GameObject& userObject = GameObject::Create("Player");
    user = &userObject.AddComponent<PlayerController>();
    user->SetEnabled(false);  // its own ticks play no part here
    userObject.transform().SetPosition({5, 0, 7});
    userObject.transform().SetLocalScale(Vector3(0.5f));
    tables->playerInstance = user;
  }

  void TearDown() override {
    // The static pointer would outlast the object it points to, so it is cleared before the engine
    // goes down.
    SceneTables::current = nullptr;
    HeadlessEngine::TearDown();
  }

  // The rig as the scene builds it, its camera `cameraLocal` inside it.
  camFollower& Rig(Vector3 cameraLocal = Vector3(0.0f)) {
    GameObject& cam = GameObject::Create("Main Camera");
    cam.AddComponent<Camera>();
    camFollower& f = camFollower::CreateRig(user->transform(), cam);
    // Set after CreateRig has put the camera under the rig, so the offset counts from the rig, and
    // before the first frame, which scales it on tall screens.
    cam.transform().SetLocalPosition(cameraLocal);
    return f;
  }

  // Steps until the follower rests, at most `limit` frames; the frames taken.
  int UntilResting(camFollower& f, int limit = 2000) {
    // The result equals `limit` when the follower is still moving, so callers have to look at the
    // state as well.
    int n = 0;
    while (f.state != 0 && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }

  SceneTables* tables = nullptr;
  bool mainMenu = true;
  PlayerController* user = nullptr;
};

TEST_F(camFollowerTest, RigHangsOffTheUserAtTheMatchView) {
  camFollower& f = Rig();
  EXPECT_EQ(camFollower::Instance, &f);
  EXPECT_EQ(f.transform().parent(), &user->transform());
  ASSERT_TRUE(f._camera);
  EXPECT_EQ(f._camera->transform().position(), f.transform().position());
  // The view grows with the character: its offset is the local view at the character's scale.
  const Vector3 offset = f.transform().position() - user->transform().position();
  EXPECT_NEAR(glm::length(offset - f.localPosition_2 * 0.5f), 0.0f, 1e-3f);
  EXPECT_GT(offset.y, 0.0f);
  EXPECT_LT(offset.z, 0.0f);
  EXPECT_NEAR(f.transform().eulerAngles().x, f.angle_2, 1e-3f);
  // Looking down at the character: it stands in the middle of the picture.
  const Vector3 seen = f._camera->WorldToViewportPoint(user->transform().position());
  EXPECT_NEAR(seen.x, 0.5f, 0.01f);
  EXPECT_NEAR(seen.y, 0.5f, 0.03f);
}

TEST_F(camFollowerTest, TallScreensPushTheCameraOutOffTheMainMenu) {
  struct Case {
    int w, h;
    bool mainMenu;
    float cameraFactor;
    float rate;
  };
  // 18:9 is x = 0.2111: 1 + 0.4 x and 1 + x 0.22 / 0.54.
  for (Case c : {Case{1080, 1920, false, 1.0f, 1.0f}, Case{1080, 2160, false, 1.0844444f, 1.0860082f},
                 Case{1080, 2160, true, 1.0f, 1.0860082f}}) {
    platform->SetScreenSize({c.w, c.h});
    mainMenu = c.mainMenu;
    camFollower& f = Rig({0, 0, -10});
    Frames(1);
    // The menu flag holds back just the camera push: at 1080 by 2160 z goes from -10 to -10.84 off
    // the menu and stays -10 on it, while rate21_9 is the same in both.
    EXPECT_NEAR(f._camera->transform().localPosition().z, -10.0f * c.cameraFactor, 1e-4f) << c.w << "x" << c.h;
    EXPECT_NEAR(f.rate21_9, c.rate, 1e-5f) << c.w << "x" << c.h;
    Destroy(&f.gameObject());
    Frames(1);
  }
}

TEST_F(camFollowerTest, StartTakesTheUserAndHidesTheShotCamera) {
  GameObject& rig = GameObject::Create("CameraRig");
  // Inactive while it is put together, so that the shot camera is assigned before the follower
  // starts.
  rig.SetActive(false);
  auto& f = rig.AddComponent<camFollower>();
  GameObject& shot = GameObject::Create("Shot Camera");
  f.obj_Shot_Camera = &shot;
  rig.SetActive(true);
  Frames(1);
  EXPECT_EQ(f.target.get(), &user->transform());
  EXPECT_EQ(f.thisTrans.get(), &rig.transform());
  EXPECT_FALSE(shot.activeSelf());
  f.EnableCamera();
  EXPECT_TRUE(shot.activeSelf());
}

TEST_F(camFollowerTest, LocalViewGlidesInAndRests) {
  struct Case {
    int h;
    float rate;
  };
  for (Case c : {Case{1920, 1.0f}, Case{2160, 1.0860082f}}) {
    platform->SetScreenSize({1080, c.h});
    camFollower& f = Rig();
    Frames(1);
    f.transform().SetLocalPosition({0, 10, -5});
    f.transform().SetEulerAngles({20, 0, 0});
    f.state = 2;
    Frames(1);
    // The goal is local, so the character's 0.5 scale does not enter; the screen rate stretches
    // it, but not the angle checked below.
    const float early = glm::length(f.transform().localPosition() - f.localPosition_2 * c.rate);
    EXPECT_GT(early, 1.0f) << "glides, does not jump";
    const int frames = UntilResting(f);
    EXPECT_EQ(f.state, 0) << "height " << c.h;
    EXPECT_LT(frames, 2000);
    EXPECT_NEAR(glm::length(f.transform().localPosition() - f.localPosition_2 * c.rate), 0.0f, 2e-3f);
    EXPECT_NEAR(f.transform().eulerAngles().x, f.angle_2, 0.05f);
    Destroy(&f.gameObject());
    Frames(1);
  }
}

TEST_F(camFollowerTest, ViewsAroundTheTargetReachTheirOffsetAndRest) {
  camFollower& f = Rig();
  Frames(1);
  struct Case {
    int state;
    float d, r, a;
  };
  for (Case c :
       {Case{4, f.remapDistance_1.x, f.rateXY_1, f.angle_1}, Case{1, f.remapDistance_1.x, f.rateXY_1, f.angle_1},
        Case{3, f.remapDistance_CharSkin.x, f.rateXY_CharSkin, f.angle_CharSkin}}) {
    f.transform().SetPosition({0, 3, 0});
    f.state = c.state;
    Frames(1);
    // With d = 10 and r = 0.85, for example, the goal is 10 up and 10 * 0.8 = 8 back: (5, 10, -1)
    // for the user at (5, 0, 7).
    const Vector3 goal = user->transform().position() + Vector3(0, c.d, -c.d * (c.r - 0.05f));
    EXPECT_EQ(f.targetPos, goal);
    // The tilt is due after one frame in each of these states, even where the position still
    // glides.
    EXPECT_NEAR(f.transform().eulerAngles().x, c.a, 1e-3f);
    if (c.state == 4) {
      EXPECT_NEAR(glm::length(f.transform().position() - goal), 0.0f, 1e-3f) << "state 4 jumps";
    } else {
      EXPECT_GT(glm::length(f.transform().position() - goal), 1.0f) << "state " << c.state << " glides";
    }
    UntilResting(f);
    EXPECT_EQ(f.state, 0) << "state " << c.state;
    EXPECT_NEAR(glm::length(f.transform().position() - goal), 0.0f, 2e-3f);
  }
}

TEST_F(camFollowerTest, RestingFollowerLeavesTheRigAlone) {
  camFollower& f = Rig();
  Frames(1);
  // Compared exactly below, so even a tiny correction during the five frames would fail.
  f.transform().SetLocalPosition({1, 2, 3});
  Frames(5);
  EXPECT_EQ(f.transform().localPosition(), Vector3(1, 2, 3));
}

}  // namespace
