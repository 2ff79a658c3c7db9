/*
 * Checks the painted sprites and textures by reading their pixels, and the gallery scene that
 * shows the sprites. The wanted names come from the loaded catalogues, joined for sprites by a
 * fixed list of interface pieces. The tests register the art first and then look it up in the
 * current SpriteAtlas and TextureLibrary, so registration has to come before the lookups. Two
 * further tests compare pixels across a second registration and load the gallery through the scene
 * manager.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Ui.h"
#include "game/content/art/GameSprites.h"
#include "game/content/art/GameTextures.h"
#include "game/content/scenes/GalleryScene.h"
#include "game/data/CatalogueLoader.h"
#include "support/HeadlessEngine.h"

namespace {

// Sets, so a name used by several catalogue entries counts once; the exact texture count tested
// below relies on that.
struct Catalogue {
  std::set<std::string> sprites;
  std::set<std::string> textures;
};

// Collects the picture names from the catalogue fields listed here. A new catalogue field that
// names a picture must be added by hand, or its pictures go untested.
Catalogue NamesInCatalogues() {
  const GameTuning t = CatalogueLoader::Load(std::filesystem::path(ZANDORO_SOURCE_DIR) / "assets" / "catalogues");
  Catalogue c;
  // Empty fields are skipped, otherwise the tests would demand a picture with an empty name.
  auto sprite = [&](const std::string& s) {
    if (!s.empty()) c.sprites.insert(s);
  };
  auto texture = [&](const std::string& s) {
    if (!s.empty()) c.textures.insert(s);
  };
  for (const auto& s : t.sprite_Ranks) sprite(s);
  sprite(t.iconMapComingSoon);
  for (const auto& b : t.listDataBoss) sprite(b.sprite_Boss);
  for (const auto& m : t.listMap) sprite(m.icon);
  for (const auto& a : t.listAbility) sprite(a.icon);
  for (const auto& p : t.listProperty) sprite(p.icon);
  // A skin feeds both sets: its icon is a sprite, while its own texture and those of its parts are
  // textures.
  for (const auto& skin : t.listCharSkin) {
    sprite(skin.iconSkin);
    texture(skin.texure_Skin);
    for (const auto& part : skin.listComponent) texture(part.texture);
  }
  for (const auto& w : t.listWeapon) {
    for (const auto& s : w.listSkin) texture(s.texture);
  }
  return c;
}

// The kit the screens and the match draw by name.
const char* const kUiKit[] = {
    "icon_coin",
    "icon_crown",
    "icon_lock",
    "icon_video",
    "icon_star",
    "icon_shield",
    "icon_skull",
    "icon_gold_pile",
    "icon_settings",
    "icon_sound_on",
    "icon_sound_off",
    "icon_vibrate_on",
    "icon_vibrate_off",
    "icon_pause",
    "icon_home",
    "icon_close",
    "icon_back",
    "icon_arrow_left",
    "icon_arrow_right",
    "icon_play",
    "icon_trophy",
    "icon_timer",
    "icon_person",
    "panel_round",
    "panel_round_dark",
    "panel_outline",
    "button_green",
    "button_orange",
    "button_blue",
    "button_red",
    "button_gray",
    "bar_bg",
    "bar_fill",
    "tab",
    "card",
    "circle",
    "circle_soft",
    "ring",
    "indicator_badge",
    "indicator_arrow",
    "joystick_base",
    "joystick_knob",
    "kill_text_bg",
    "vignette",
};

struct AlphaRange {
  int clear = 0;
  int opaque = 0;
  int total = 0;
};

// Pixels are four bytes each with alpha last, so the walk starts at byte 3 and steps by 4. Partly
// clear pixels count only towards the total: alphas 0, 128 and 255 give clear 1, opaque 1, total
// 3.
AlphaRange Alphas(const Texture& t) {
  AlphaRange r;
  const auto& px = t.pixels();
  for (size_t i = 3; i < px.size(); i += 4) {
    r.clear += px[i] == 0;
    r.opaque += px[i] == 255;
    ++r.total;
  }
  return r;
}

using GameSpritesTest = HeadlessEngine;

TEST_F(GameSpritesTest, EveryNamedSpritePaintsAPictureWithClearCorners) {
  GameSprites::RegisterAll();
  std::set<std::string> wanted = NamesInCatalogues().sprites;
  EXPECT_GE(wanted.size(), 50u);  // the catalogues did load their sprite fields
  wanted.insert(std::begin(kUiKit), std::end(kUiKit));
  SpriteAtlas& atlas = SpriteAtlas::Current();
  for (const std::string& name : wanted) {
    SCOPED_TRACE(name);
    // Stops here if the name is missing, since the lines below use the image and its texture.
    ASSERT_TRUE(atlas.Has(name));
    const SpriteImage& image = atlas.Find(name);
    ASSERT_TRUE(image.texture);
    const Texture& t = *image.texture;
    EXPECT_GE(t.width(), 32);
    EXPECT_LE(t.width(), 512);
    EXPECT_GE(t.height(), 32);
    EXPECT_LE(t.height(), 512);
    const AlphaRange a = Alphas(t);
    EXPECT_LT(a.clear, a.total) << "nothing painted";
    // Together these two say that some pixel is not fully clear and some pixel is not fully
    // opaque. A picture that is half clear throughout would pass both, so the corners are tested
    // separately.
    EXPECT_LT(a.opaque, a.total) << "no clear pixels";
    if (name != "vignette") {  // the one picture that darkens its corners
      EXPECT_EQ(t.GetPixel(0, 0).a, 0.0f) << "corner";
      EXPECT_EQ(t.GetPixel(t.width() - 1, t.height() - 1).a, 0.0f) << "corner";
    }
    if (image.sliced()) {
      // x and z are the borders taken from the width, y and w those from the height. Keeping each
      // below half leaves a middle strip to stretch: at a width of 128, borders of 63 and 63 leave
      // 2 pixels.
      EXPECT_LT(image.border.x, t.width() / 2.0f);
      EXPECT_LT(image.border.z, t.width() / 2.0f);
      EXPECT_LT(image.border.y, t.height() / 2.0f);
      EXPECT_LT(image.border.w, t.height() / 2.0f);
    }
  }
  // Nine-slice where a screen stretches them.
  for (const char* name :
       {"panel_round", "panel_round_dark", "button_green", "bar_bg", "bar_fill", "card", "tab", "indicator_badge"}) {
    EXPECT_TRUE(atlas.Find(name).sliced()) << name;
  }
  // White pieces take the Image colour as their tint.
  for (const char* name : {"panel_round", "circle", "ring"}) {
    const Texture& t = *atlas.Find(name).texture;
    // The ring is sampled near its edge and not at its centre. At a height of 128 the row is 64 +
    // 56 = 120, and the other two pieces are read at row 64.
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2 + (std::string(name) == "ring" ? t.height() * 7 / 16 : 0)),
              Color(1.0f))
        << name;
  }
}

TEST_F(GameSpritesTest, EveryNamedTextureTilesAt128) {
  GameTextures::RegisterAll();
  const std::set<std::string> wanted = NamesInCatalogues().textures;
  // An exact count, so adding a texture to the catalogues, or sharing one between entries, means
  // changing this number.
  EXPECT_EQ(wanted.size(), 41u);  // 11 weapon patterns, 15 sets, 15 pants
  TextureLibrary& library = TextureLibrary::Current();
  for (const std::string& name : wanted) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(library.Has(name));
    const TexturePtr t = library.Find(name);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 128);
    EXPECT_EQ(t->height(), 128);
    EXPECT_EQ(t->wrap, TextureWrap::Repeat);
    EXPECT_EQ(t->name, name);
    // Rules out fully clear pixels; a partly clear one would still pass.
    EXPECT_EQ(Alphas(*t).clear, 0);
    // A pattern, not a flat colour.
    std::set<uint32_t> colours;
    const auto& px = t->pixels();
    // Packs red, green and blue into one number and leaves alpha out, so pixels that differ in
    // alpha alone count as one colour. Red 255, green 128 and blue 0 become 0xFF8000.
    for (size_t i = 0; i < px.size(); i += 4) colours.insert(px[i] << 16 | px[i + 1] << 8 | px[i + 2]);
    EXPECT_GE(colours.size(), 2u);
  }
}

TEST_F(GameSpritesTest, PaintingAgainGivesTheSamePixels) {
  GameSprites::RegisterAll();
  GameTextures::RegisterAll();
  // Holds copies of the pixels, sprites first and then textures, each in Names() order. They must
  // be copies, because the second registration drops the pictures they came from.
  std::vector<std::vector<uint8_t>> first;
  for (const auto& name : GameSprites::Names()) first.push_back(SpriteAtlas::Current().Find(name).texture->pixels());
  for (const auto& name : GameTextures::Names()) first.push_back(TextureLibrary::Current().Find(name)->pixels());
  // Registering again drops the painted pictures, so they are painted anew.
  GameSprites::RegisterAll();
  GameTextures::RegisterAll();
  // Runs on through both loops below, so they have to visit sprites and textures in the order in
  // which the copies were stored.
  size_t i = 0;
  for (const auto& name : GameSprites::Names()) {
    EXPECT_EQ(SpriteAtlas::Current().Find(name).texture->pixels(), first[i++]) << name;
  }
  for (const auto& name : GameTextures::Names()) {
    EXPECT_EQ(TextureLibrary::Current().Find(name)->pixels(), first[i++]) << name;
  }
}

TEST_F(GameSpritesTest, GalleryShowsEverySpriteSampleButtonsAndACamera) {
  GalleryScene::Register();
  ASSERT_TRUE(engine->sceneManager().LoadNow(GalleryScene::kName));
  Frames(2);
  for (const auto& name : GameSprites::Names()) {
    // A cell is found by its sprite's name, so another object of that name in the scene could be
    // picked up in its place.
    GameObject* cell = GameObject::Find(name);
    ASSERT_NE(cell, nullptr) << name;
    // Has to stop the test on failure, because the next line reads through the pointer.
    ASSERT_NE(cell->GetComponent<Image>(), nullptr) << name;
    EXPECT_EQ(cell->GetComponent<Image>()->sprite.name, name);
  }
  GameObject* hello = GameObject::Find("BtnHello");
  ASSERT_NE(hello, nullptr);
  // The accented letters also check that the text reaches the label unchanged.
  EXPECT_EQ(hello->GetComponentInChildren<Label>()->text, "Xin chào!");
  const GameObject* fill = GameObject::Find("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_FLOAT_EQ(fill->GetComponent<Image>()->fillAmount(), 0.6f);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_EQ(Camera::main()->clearFlags, CameraClearFlags::SolidColor);
}

}  // namespace
