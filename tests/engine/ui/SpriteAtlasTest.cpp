/*
 * Checks that the atlas paints a sprite when it is first looked up, keeps the result and paints
 * afresh after the name is registered again. Names or painters that cannot give a picture are
 * either refused at Register or yield a null texture from Find.
 */
#include "engine/ui/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"

namespace {

using SpriteAtlasTest = HeadlessEngine;

TEST_F(SpriteAtlasTest, PaintsOnFirstUseOnceAndAgainAfterARegister) {
  SpriteAtlas& atlas = SpriteAtlas::Current();
  int painted = 0;
  auto painter = [&painted](int size) {
    // The size is copied because the painter runs later, inside Find, when the outer call has long
    // returned.
    return [&painted, size] {
      ++painted;
      SpriteImage s;
      s.texture = std::make_shared<Texture>(size, size);
      return s;
    };
  };
  atlas.Register("icon_test", painter(4));
  EXPECT_EQ(painted, 0);
  EXPECT_EQ(atlas.Find("icon_test").texture->width(), 4);
  // The painter leaves the name unset, so the atlas must fill it in.
  EXPECT_EQ(atlas.Find("icon_test").texture->name, "icon_test");
  EXPECT_EQ(painted, 1);
  atlas.Register("icon_test", painter(8));
  EXPECT_EQ(atlas.Find("icon_test").texture->width(), 8);
  EXPECT_EQ(painted, 2);
}

TEST_F(SpriteAtlasTest, BadNamesAndPaintersAreRefusedOrDrawBlank) {
  SpriteAtlas& atlas = SpriteAtlas::Current();
  EXPECT_THROW(atlas.Register("", [] { return SpriteImage{}; }), std::invalid_argument);
  EXPECT_THROW(atlas.Register("icon_none", SpriteAtlas::Painter{}), std::invalid_argument);
  EXPECT_FALSE(atlas.Has("icon_none"));
  atlas.Register("icon_broken", []() -> SpriteImage { throw std::runtime_error("out of paint"); });

  LogCapture log;
  // Six failed lookups give two lines: the empty name stays silent, and a repeat of the other two
  // adds nothing.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(atlas.Find("").texture, nullptr);
    EXPECT_EQ(atlas.Find("icon_missing").texture, nullptr);
    EXPECT_EQ(atlas.Find("icon_broken").texture, nullptr);
  }
  log.Stop();
  const std::vector<std::string> logged = log.Problems();
  // One line each, not one a frame.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_NE(logged[0].find("icon_missing"), std::string::npos);
  EXPECT_NE(logged[1].find("out of paint"), std::string::npos);
}

}  // namespace
