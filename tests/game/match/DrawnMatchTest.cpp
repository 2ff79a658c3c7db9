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
#include "support/DrawnMatchScene.h"

// What is shown never steers the match: the same seeded match, drawn by the
// renderer (figures posed every frame, the see-through fade and the badges
// at work) and headless, at the same fixed frame step, goes through the
// same states.
namespace {

class DrawnMatch : public DrawnMatchScene {
 protected:
  static constexpr double kCheckpointSeconds = 5.0;
  static constexpr double kSeconds = 20.0;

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
