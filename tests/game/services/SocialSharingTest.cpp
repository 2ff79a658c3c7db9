// The shared picture drawn for real: a Raroza VI match played by the
// autopilot and won, its end screen, the share popup and the file it writes,
// with the renderer drawing the picture camera offscreen. The picture is
// copied to $ZANDORO_SHARE_OUT when that is set, to be looked at.

#include "game/services/SocialSharing.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "app/Autopilot.h"
#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiTest.h"
#include "game/ui/Popup_EndGame.h"
#include "support/DrawnMatchScene.h"
#include "support/PngFile.h"

namespace {

class DrawnShare : public DrawnMatchScene {
 protected:
  static constexpr uint64_t kPlaySeed = 5;
  static constexpr double kPlaySeconds = 30.0;
};

// Share of the pixels in rows [y0, y1) (from the top) that pass `test`.
template <class F>
double ShareOf(const PngPicture& png, int y0, int y1, F&& test) {
  int n = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = 0; x < png.width; ++x, ++all) {
      const uint8_t* p = &png.rgba[(static_cast<size_t>(y) * png.width + x) * 4];
      n += test(p[0], p[1], p[2]);
    }
  }
  return all ? static_cast<double>(n) / all : 0.0;
}

TEST_F(DrawnShare, TheSharedPictureOfAWonMatchShowsTheCharacterAndItsCaption) {
  std::string why;
  if (!OpenWindow(why)) GTEST_SKIP() << "no offscreen drawing here: " << why;
  auto& renderer = static_cast<Renderer&>(engine->AddModule(std::make_unique<Renderer>()));
  ASSERT_TRUE(renderer.active());
  // Only the picture is drawn; the match's frames need not be.
  renderer.drawEachFrame = false;

  Random::InitState(kPlaySeed);
  save.user_name = "Ava";
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  player()->isInvincible = true;
  Autopilot pilot(*platform, kPlaySeed);
  const double start = Time::time();
  while (Time::time() - start < kPlaySeconds && !gm()->isGameEnded) {
    engine->Step();
    pilot.Step();
  }
  // The clock, run out early.
  gm()->StopGameByTimeOut();
  auto* end = dynamic_cast<Popup_EndGame*>(gui()->popup_EndGame.get());
  for (int i = 0; i < 400 && !(end && end->isOpened); ++i) {
    engine->Step();
    end = dynamic_cast<Popup_EndGame*>(gui()->popup_EndGame.get());
  }
  ASSERT_TRUE(end && end->isOpened);
  ASSERT_EQ(end->top, 0) << "the autopilot did not win this match";
  ASSERT_GT(player()->point_gold, 0);

  gui()->ShowPopup_Share();
  for (int i = 0; i < 200 && !gui()->popup_ShareImage->isOpened; ++i) engine->Step();
  ASSERT_TRUE(gui()->popup_ShareImage->isOpened);
  ASSERT_TRUE(UiTest::Press("Btn_NativeShare"));
  Frames(3);
  const std::filesystem::path file = folder / "cache" / SocialSharing::kFileName;
  PngPicture png;
  ASSERT_TRUE(ReadPng(file, png));
  if (const char* out = std::getenv("ZANDORO_SHARE_OUT")) {
    std::filesystem::copy_file(file, out, std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_EQ(png.width, SocialSharing::kWidth);
  ASSERT_EQ(png.height, SocialSharing::kHeight);
  // A scene, not the bare background colour.
  EXPECT_GT(png.ShareUnlikeBackground(), 0.5);
  // The caption's blue ribbon across the foot, with white text on it.
  const int h = png.height;
  EXPECT_GT(ShareOf(png, h - 170, h - 60, [](int r, int g, int b) { return b > 170 && r < 140 && g > 90; }), 0.3);
  EXPECT_GT(ShareOf(png, h - 150, h - 80, [](int r, int g, int b) { return r > 235 && g > 235 && b > 235; }), 0.02);
  // The user's character in the middle, in its own colour.
  const Color c = player()->color;
  auto near = [&c](int r, int g, int b) {
    const float d = std::abs(r / 255.0f - c.r) + std::abs(g / 255.0f - c.g) + std::abs(b / 255.0f - c.b);
    return d < 0.45f;
  };
  EXPECT_GT(ShareOf(png, h / 4, h / 2, near), 0.05);
}

}  // namespace
