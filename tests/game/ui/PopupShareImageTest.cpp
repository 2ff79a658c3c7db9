// The share popup at the end of a real Raroza VI match on the headless
// platform: the picture it takes (blank without a renderer, at full size),
// the last three kept, the browsing arrows and the share of the file.

#include "game/ui/Popup_ShareImage.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiTest.h"
#include "game/services/SocialSharing.h"
#include "support/MatchScene.h"
#include "support/PngFile.h"

namespace {

class SharePopup : public MatchScene {
 protected:
  Popup_ShareImage* popup() const { return dynamic_cast<Popup_ShareImage*>(gui()->popup_ShareImage.get()); }
  bool Open() const { return popup() && popup()->isOpened; }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }

  // A won match's end screen, with its buttons up.
  void WonMatchEnds() {
    ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
    Seconds(1.2);
    player()->point_gold = 9;
    gm()->StopGameByTimeOut();
    for (int i = 0; i < 400 && !(gui()->popup_EndGame && gui()->popup_EndGame->isOpened); ++i) engine->Step();
    Seconds(2.2);
  }
  // Opens the share popup and steps until it shows; the frames it took.
  int OpenShare() {
    gui()->ShowPopup_Share();
    int frames = 0;
    for (; frames < 200 && !Open(); ++frames) engine->Step();
    return frames;
  }
  static TexturePtr Marker(const Color& c) {
    auto t = std::make_shared<Texture>(4, 4);
    t->Fill(c);
    return t;
  }
};

TEST_F(SharePopup, ANewPictureDropsTheOldestAndASecondOpeningTakesNone) {
  WonMatchEnds();
  const std::vector<TexturePtr> older = {Marker(Color(1, 0, 0, 1)), Marker(Color(0, 1, 0, 1)),
                                         Marker(Color(0, 0, 1, 1))};
  gm()->ds = older;
  const Ani_State before = player()->ani;

  OpenShare();
  ASSERT_TRUE(Open());
  ASSERT_TRUE(SocialSharing::instance && SocialSharing::instance->isComplete);
  const TexturePtr taken = SocialSharing::instance->texture_camera_shot;
  ASSERT_TRUE(taken);
  EXPECT_EQ(gm()->ds, (std::vector<TexturePtr>{older[1], older[2], taken}));
  // Drawn nowhere headless, yet a whole picture in the camera's background.
  EXPECT_EQ(taken->width(), SocialSharing::kWidth);
  EXPECT_EQ(taken->height(), SocialSharing::kHeight);
  const Color sky = SocialSharing::instance->cameraScreenShot->backgroundColor;
  EXPECT_EQ(taken->pixels()[0], Texture::ToByte(sky.r));
  EXPECT_EQ(taken->pixels()[2], Texture::ToByte(sky.b));
  // On the newest, with only the way back.
  EXPECT_EQ(popup()->indexImg, 2);
  EXPECT_TRUE(Shown(popup()->btn_back));
  EXPECT_FALSE(Shown(popup()->btn_next));
  // Posed facing the camera, then given back its state and its updates.
  EXPECT_NEAR(player()->tran_Rotate->localEulerAngles().y, 180.0f, 0.01f);
  EXPECT_EQ(player()->ani, before);
  EXPECT_FALSE(player()->isStopUpdate);

  ASSERT_TRUE(UiTest::Press("btn_back"));
  EXPECT_EQ(popup()->indexImg, 1);
  EXPECT_TRUE(Shown(popup()->btn_back));
  EXPECT_TRUE(Shown(popup()->btn_next));
  ASSERT_TRUE(UiTest::Press("Btn_Close_Share"));
  EXPECT_FALSE(Open());

  // Again on the same end screen: at once, on the picture last viewed, nothing new taken.
  EXPECT_EQ(OpenShare(), 0);
  EXPECT_EQ(gm()->ds, (std::vector<TexturePtr>{older[1], older[2], taken}));
  EXPECT_EQ(popup()->indexImg, 1);
}

TEST_F(SharePopup, TheShareWritesThisScreensPictureToTheCacheFolderAndHandsItOver) {
  WonMatchEnds();
  gm()->ds = {Marker(Color(1, 0, 0, 1)), Marker(Color(0, 1, 0, 1))};
  OpenShare();
  ASSERT_TRUE(Open());
  // Whichever picture is on view, the one taken here is shared.
  ASSERT_TRUE(UiTest::Press("btn_back"));
  const std::filesystem::path file = folder / "cache" / SocialSharing::kFileName;
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(UiTest::Press("Btn_NativeShare"));
    Frames(3);
    EXPECT_EQ(platform->ShareCount(), round);
    EXPECT_EQ(platform->LastSharedFile(), file);
    PngPicture png;
    ASSERT_TRUE(ReadPng(file, png));
    EXPECT_EQ(png.width, SocialSharing::kWidth);
    EXPECT_EQ(png.height, SocialSharing::kHeight);
    const Color sky = SocialSharing::instance->cameraScreenShot->backgroundColor;
    EXPECT_EQ(png.rgba[0], Texture::ToByte(sky.r));
    EXPECT_EQ(png.rgba[2], Texture::ToByte(sky.b));
  }
  // Replaced, never piled up.
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "cache")) {
    files += entry.path().extension() == ".png";
  }
  EXPECT_EQ(files, 1);
}

}  // namespace
