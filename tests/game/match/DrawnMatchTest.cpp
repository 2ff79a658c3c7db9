#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "game/match/MatchStateHash.h"
#include "support/MatchScene.h"

// What is shown never steers the match: the same seeded match, drawn by the
// renderer (figures posed every frame, the see-through fade and the badges
// at work) and headless, at the same fixed frame step, goes through the
// same states.
namespace {

class DrawnMatch : public MatchScene {
 protected:
  static constexpr double kCheckpointSeconds = 5.0;
  static constexpr double kSeconds = 20.0;

  void TearDown() override {
    MatchScene::TearDown();  // the renderer goes with the engine, while its context lives
    window.reset();
  }

  // An offscreen window whose GL context the renderer draws with; the engine
  // itself stays on the headless platform and its fixed frame step. Empty
  // (and why in `why`) where there is no EGL or GLES 3.
  bool OpenWindow(std::string& why) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlPlatform::Options options;
    options.offscreen = true;
    options.windowSize = {64, 64};
    options.multisamples = 0;
    options.cacheFolder = folder / "gl-cache";
    try {
      window = std::make_unique<SdlPlatform>(folder / "gl-data", options);
    } catch (const std::exception& e) {
      why = e.what();
      return false;
    }
    if (!window->CreateGlContext()) {
      why = "no GLES 3 context";
      return false;
    }
    return true;
  }

  std::vector<uint64_t> Play(uint64_t seed) {
    Random::InitState(seed);
    std::vector<uint64_t> hashes;
    if (!BootInto(FormUI::FormGamePlay_1, true, 1)) return hashes;
    player()->isInvincible = true;
    Autopilot pilot(*platform, seed);
    const double start = Time::time();
    double next = start + kCheckpointSeconds;
    while (Time::time() - start < kSeconds && !gm()->isGameEnded) {
      engine->Step();
      if (betweenFrames) betweenFrames();
      pilot.Step();
      if (Time::time() >= next) {
        hashes.push_back(MatchStateHash::Compute(*gui(), *gm()));
        next += kCheckpointSeconds;
      }
    }
    hashes.push_back(MatchStateHash::Compute(*gui(), *gm()));
    return hashes;
  }

  std::unique_ptr<SdlPlatform> window;
};

TEST_F(DrawnMatch, DrawnAndHeadlessReachTheSameStateHash) {
  std::string why;
  if (!OpenWindow(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  ASSERT_FALSE(engine->presenting());
  const std::vector<uint64_t> headless = Play(31);
  ASSERT_GE(headless.size(), 3u);

  MatchScene::TearDown();
  MatchScene::SetUp();
  auto& renderer = static_cast<Renderer&>(engine->AddModule(std::make_unique<Renderer>()));
  ASSERT_TRUE(renderer.active());
  ASSERT_TRUE(engine->presenting());
  const std::vector<uint64_t> drawn = Play(31);
  EXPECT_GT(renderer.lastFrame().drawCalls, 0);
  EXPECT_EQ(drawn, headless);
}

}  // namespace
