/*
 * Boots real matches and checks the play form's in-match display: which widgets are wired and
 * shown, where they sit, and whether their text fits. The fixture looks widgets up by object name
 * under the current form, so a match has to be booted before any lookup. The parameterised test
 * compares those lookups with the form's own references across arenas and modes. The two plain
 * tests boot a single arena in mode 0, then measure rectangles in canvas units and lay out text
 * with the default font.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLayout.h"
#include "game/match/GameTimer.h"
#include "game/ui/Card_TopPlayer.h"
#include "support/MatchScene.h"

namespace {

// Depth-first search that tests the root before its children, so with duplicate names the first
// one met wins. It never looks at the active flag, which lets it find widgets that are currently
// switched off.
GameObject* FindIn(Transform& root, const std::string& name) {
  if (root.gameObject().name == name) return &root.gameObject();
  for (Transform* child : root.children())
    if (GameObject* found = FindIn(*child, name)) return found;
  return nullptr;
}

// One arena and mode pairing. Mode 0 expects the clock and standings, any other mode the head
// count.
struct HudCase {
  FormUI arena;
  int mode;
};

// Serves both TEST_P and TEST_F; GetParam() is only valid in the TEST_P body, as the plain tests
// have no parameter.
class Hud : public MatchScene, public ::testing::WithParamInterface<HudCase> {
 protected:
  // A missing name fails the test without stopping it and still returns null, so callers assert
  // before dereferencing.
  GameObject* Named(const std::string& name) {
    GameObject* go = FindIn(gui()->formGamePlay->transform(), name);
    EXPECT_TRUE(go) << "no widget " << name;
    return go;
  }
  static Rect Box(GameObject* go) { return static_cast<RectTransform&>(go->transform()).canvasRect(); }
};

}  // namespace

// Every arena's form carries the display, wired into the form and its clock,
// and shows the pieces of the mode being played.
TEST_P(Hud, WidgetsByNameShowPerMode) {
  const HudCase c = GetParam();
  ASSERT_TRUE(BootInto(c.arena, true, c.mode));
  FormGamePlay& form = *gui()->formGamePlay;
  const bool raroza = c.mode == 0;

  ASSERT_TRUE(form.obj_Time && form.obj_Alive && form.obj_Pause_Classic && form.obj_Pause_Survival);
  // Compares addresses, so a second object with the same name ahead of the wired one would fail
  // here.
  EXPECT_EQ(form.obj_Time.get(), Named("obj_Time"));
  EXPECT_EQ(form.obj_Alive.get(), Named("obj_Alive"));
  EXPECT_EQ(form.obj_Pause_Classic.get(), Named("obj_Pause_Classic"));
  EXPECT_EQ(form.obj_Pause_Survival.get(), Named("obj_Pause_Survival"));
  ASSERT_TRUE(form.txt_time && form.txt_TimeEnd && form.txt_alive && form.gt);
  EXPECT_EQ(&form.txt_time->gameObject(), Named("txt_time"));
  EXPECT_EQ(&form.txt_TimeEnd->gameObject(), Named("txt_TimeEnd"));
  EXPECT_EQ(&form.txt_alive->gameObject(), Named("txt_alive"));
  EXPECT_EQ(form.gt->txt_time.get(), form.txt_time.get()) << "the clock writes the display's own labels";
  EXPECT_EQ(form.gt->txt_TimeEnd.get(), form.txt_TimeEnd.get());

  EXPECT_EQ(form.obj_Time->activeSelf(), raroza);
  EXPECT_EQ(form.obj_Pause_Classic->activeSelf(), raroza);
  EXPECT_EQ(form.obj_Alive->activeSelf(), !raroza);
  EXPECT_EQ(form.obj_Pause_Survival->activeSelf(), !raroza);
  EXPECT_FALSE(form.txt_TimeEnd->gameObject().activeSelf()) << "the last seconds wait for the end";

  ASSERT_GE(form.card_Top_AI.size(), 3u);
  std::vector<Card_TopPlayer*> rows;
  for (size_t j = 0; j < form.card_Top_AI.size(); ++j) {
    ASSERT_TRUE(form.card_Top_AI[j]);
    EXPECT_EQ(&form.card_Top_AI[j]->gameObject(), Named("card_Top_AI_" + std::to_string(j)));
    rows.push_back(form.card_Top_AI[j].get());
  }
  ASSERT_TRUE(form.card_Top_Player);
  EXPECT_EQ(&form.card_Top_Player->gameObject(), Named("card_Top_Player"));
  rows.push_back(form.card_Top_Player.get());
  // The player's own row was added last, so it is held to the same rules as the others.
  for (Card_TopPlayer* row : rows) {
    SCOPED_TRACE(row->gameObject().name);
    ASSERT_TRUE(row->obj_All && row->img_BG && row->txt_IDTop && row->icon_Kill && row->txt_X && row->txt_KillCount &&
                row->txt_Name && row->txt_Reward);
    EXPECT_EQ(row->gameObject().activeSelf(), raroza) << "the standings are Raroza VI's";
    // No kills yet: the rows wait hidden until the standings have points to show.
    EXPECT_FALSE(row->obj_All->activeSelf());
  }
}

INSTANTIATE_TEST_SUITE_P(Arenas, Hud,
                         ::testing::Values(HudCase{FormUI::FormGamePlay_0, 0}, HudCase{FormUI::FormGamePlay_1, 1},
                                           HudCase{FormUI::FormGamePlay_2, 0}, HudCase{FormUI::FormGamePlay_2, 1}),
                         [](const auto& test) {
                           // Test names must be unique within the suite, and FormGamePlay_2 is
                           // listed with both modes, so the mode suffix tells the two apart.
                           return std::string(EnumName(test.param.arena)) + "_Mode" + std::to_string(test.param.mode);
                         });

// On the reference screen, a tall phone and a tablet the top pieces stay on
// screen and clear of each other: the clock between the standings and the
// pause button, the head count (Survival has no standings) clear of the pause.
TEST_F(Hud, TopBarFitsTallAndWideScreens) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  Seconds(0.5);  // the display slides in once play starts
  FormGamePlay& form = *gui()->formGamePlay;
  GameObject* clock = Named("Clock");
  ASSERT_TRUE(clock && form.obj_Alive && form.obj_Pause_Classic && !form.card_Top_AI.empty());
  GameObject* standings = Named("Standings");
  ASSERT_TRUE(standings);

  for (glm::ivec2 screen :
       {glm::ivec2(1080, 1920), glm::ivec2(1080, 2520), glm::ivec2(540, 960), glm::ivec2(1536, 2048)}) {
    SCOPED_TRACE(::testing::Message() << screen.x << "x" << screen.y);
    // No frame is stepped after the resize, so the canvas size and rectangles read below must
    // already reflect it.
    platform->SetScreenSize(screen);
    const Canvas* canvas = Canvas::RootCanvasOf(form.transform());
    ASSERT_TRUE(canvas);
    const Rect whole(Vector2(0.0f), canvas->size());
    // The head count is switched off in mode 0, but its rectangle is measured all the same, so one
    // boot covers both layouts.
    const std::vector<GameObject*> top = {standings, clock, form.obj_Alive.get(), form.obj_Pause_Classic.get()};
    for (GameObject* piece : top) {
      const Rect box = Box(piece);
      // Clipping leaves a box unchanged only if it lies wholly inside: on a canvas 1080 wide, one
      // spanning 1000 to 1100 would be cut to 80 and differ.
      EXPECT_EQ(Rect::Intersection(box, whole), box) << piece->name << " leaves the screen";
    }
    EXPECT_TRUE(Rect::Intersection(Box(standings), Box(clock)).empty()) << "the clock covers the standings";
    for (GameObject* middle : {clock, form.obj_Alive.get()}) {
      EXPECT_TRUE(Rect::Intersection(Box(form.obj_Pause_Classic.get()), Box(middle)).empty())
          << middle->name << " covers the pause button";
    }
  }
}

// A standings row keeps three digits of kills on one line.
TEST_F(Hud, KillCountsStayOnOneLine) {
  std::unique_ptr<Font> font = Font::LoadDefault();
  if (!font) GTEST_SKIP() << Font::kNoFontMessage;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  FormGamePlay& form = *gui()->formGamePlay;
  ASSERT_FALSE(form.card_Top_AI.empty());
  const Label& count = *form.card_Top_AI[0]->txt_KillCount;
  // The label's own width becomes the wrapping limit, so a count too wide for it would show up as
  // a second line.
  const float width = static_cast<const RectTransform&>(count.transform()).canvasRect().width;
  TextLayout layout;
  TextLayout::Result result;
  for (const char* kills : {"9", "12", "99", "188"}) {
    TextLayout::Settings settings;
    settings.size = static_cast<float>(count.fontSize);
    settings.width = width;
    layout.Run(*font, kills, settings, result);
    EXPECT_EQ(result.lines, 1) << kills;
  }
}
