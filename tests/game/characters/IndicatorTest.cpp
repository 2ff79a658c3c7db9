/*
 * Tests the badge and arrow that mark a character on the screen, by placing characters around a
 * fixed camera and reading back where the marks land. A test first calls Screen for the canvas,
 * then builds characters and badges, binds them with setUpIndicator and runs a few frames so that
 * the positions settle. The expected values come from the camera's own projection and from the
 * screen size, not from stored pixel positions. The match controller, scene tables and save are
 * global state that the fixture sets up and clears around each test, and some tests change them to
 * choose the banner or mode rule.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/Indicator.h"
#include "game/characters/LocationIndicator.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/SceneTables.h"
#include "game/ui/IndicatorBadge.h"
#include "support/HeadlessEngine.h"

namespace {

// A camera 34 up and 22 back looking at the origin, the real badge on a
// 1080 x 1920 reference canvas, and characters built by hand. The match
// controller and the screen manager sit on inactive objects: only their
// fields are read.
class IndicatorTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    engine->KeepPresentation(true);  // the badges move as when shown
    // An empty save gives each test the same starting mode; the Dudire Dide test fills it in
    // itself.
    DataLoader::gameSave.reset();
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    camera = &cam.AddComponent<Camera>();
    camera->fieldOfView = 55.0f;
    cam.transform().SetPosition({0, 34, -22});
    // From 34 up and 22 back the whole view slopes down, so a ray through a screen point meets the
    // ground. The banner test relies on that.
    cam.transform().LookAt(Vector3(0.0f));

    GameObject& managers = GameObject::Create("Managers");
    managers.SetActive(false);
    gm = &managers.AddComponent<GameManager>();
    tables = &managers.AddComponent<SceneTables>();
    // The statics are assigned by hand and outlive the fixture, so TearDown has to clear them
    // again.
    GameManager::instance = gm;
    SceneTables::current = tables;
  }

  void TearDown() override {
    // Cleared before the base TearDown, so that no global still points at this test's objects
    // while the engine goes down or when the next test starts.
    GameManager::instance = nullptr;
    SceneTables::current = nullptr;
    DataLoader::gameSave.reset();
    HeadlessEngine::TearDown();
  }

  // Must come before Badge, which hangs its object under canvasObject. The size is set before the
  // canvas is made, and a second call replaces canvasObject without destroying the earlier canvas.
  void Screen(int w, int h) {
    platform->SetScreenSize({w, h});
    canvasObject = &GameObject::CreateWith<RectTransform>("indicatorCanvas");
    canvasObject->AddComponent<Canvas>();
  }

  Indicator& Badge() {
    GameObject& go = IndicatorBadge::Build(&canvasObject->transform());
    return *go.GetComponent<Indicator>();
  }

  // Makes a bare character with its indicator point 2 above its root, so the projected point is
  // `at` plus 2 in height unless a test moves the child back to zero. The object is switched off
  // before the component is added, which keeps activation hooks from running on a half-built
  // character.
  template <class T = CharacterBase>
  T& Character(Vector3 at, int level = 0) {
    GameObject& go = GameObject::Create("Char");
    go.SetActive(false);  // no hooks: only the fields matter here
    T& c = go.AddComponent<T>();
    GameObject& centre = GameObject::Create("obj_CenterIndicator", &go.transform());
    centre.transform().SetLocalPosition({0, 2, 0});
    go.transform().SetPosition(at);
    c.obj_CenterIndicator = &centre;
    c.level = level;
    return c;
  }

  // Registers the character as the match's user, whose level the other badges' height depends on.
  // Each call replaces the previous user in the tables.
  PlayerController& User(Vector3 at, int level) {
    PlayerController& user = Character<PlayerController>(at, level);
    user.playerController = &user;
    tables->playerInstance = &user;
    return user;
  }

  static RectTransform& Rt(Ref<RectTransform>& r) { return *r; }
  // Anchored positions are in canvas units; multiplying by this turns them into screen pixels,
  // comparable with the camera's projection.
  float CanvasScale() const { return canvasObject->GetComponent<Canvas>()->scaleFactor(); }

  Camera* camera = nullptr;
  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
  GameObject* canvasObject = nullptr;
};

TEST_F(IndicatorTest, SetUpTakesColourNameAndPointsAndShowsTheBadge) {
  Screen(1080, 1920);
  Indicator& badge = Badge();
  EXPECT_FALSE(badge.gameObject().activeSelf()) << "unassigned badges stay hidden";
  CharacterBase& c = Character({0, 0, 0});
  c.color = {0.9f, 0.2f, 0.1f, 1.0f};
  c.namePlayer = "Milo";
  c.point_gold = 7;
  badge.setUpIndicator(&c);

  EXPECT_TRUE(badge.gameObject().activeSelf());
  EXPECT_EQ(badge.data.get(), &c);
  EXPECT_EQ(badge.locationIndicator->TargetToIndicate.get(), c.obj_CenterIndicator.get());
  EXPECT_EQ(badge.txt_NamePlayer->text, "Milo");
  EXPECT_EQ(badge.txt_NamePlayer->color, c.color);
  // Without this check an empty list would let the loop below pass without testing anything.
  ASSERT_FALSE(badge.imageRenders.empty());
  for (auto& image : badge.imageRenders) EXPECT_EQ(image->color, c.color);
  EXPECT_EQ(badge.txt_KillCount->text, "7");
}

TEST_F(IndicatorTest, PointsBackgroundWidensAtTwoAndThreeDigits) {
  Screen(1080, 1920);
  Indicator& badge = Badge();
  CharacterBase& c = Character({0, 0, 0});
  badge.setUpIndicator(&c);
  RectTransform& bg = *badge.img_BGKill->rectTransform();
  const float height = bg.sizeDelta.y;
  struct Case {
    int points;
    float width;
  };
  // Values on both sides of each step: 9 and 10 go from 340 to 385, 99 and 100 from 385 to 430.
  // Four digits stay at 430, so the width stops growing there.
  for (Case k : {Case{0, 340}, {9, 340}, {10, 385}, {99, 385}, {100, 430}, {1234, 430}}) {
    c.point_gold = k.points;
    badge.UpdateText();
    EXPECT_EQ(bg.sizeDelta.x, k.width) << k.points << " points";
    EXPECT_EQ(bg.sizeDelta.y, height);
    EXPECT_EQ(badge.txt_KillCount->text, std::to_string(k.points));
  }
}

// The raise above the body centre: the user's own badge by its level, the
// others' by theirs less the user's (the view widens as the user grows).
TEST_F(IndicatorTest, OnScreenBadgeSitsAboveTheTargetByLevel) {
  struct Case {
    int w, h;
  };
  // The rates for these heights are 2, 1 and 2.4375. The last screen is taller in proportion,
  // which shows that the rate follows height and not width.
  for (Case s : {Case{1080, 1920}, {540, 960}, {1080, 2340}}) {
    Screen(s.w, s.h);
    PlayerController& user = User({0, 0, 0}, 4);
    CharacterBase& bot = Character({3, 0, 2}, 9);
    Indicator& mine = Badge();
    Indicator& theirs = Badge();
    mine.setUpIndicator(&user);
    theirs.setUpIndicator(&bot);
    Frames(3);

    const float rate = s.h / 960.0f;
    struct Expect {
      Indicator* badge;
      CharacterBase* who;
      float k;
    };
    // The user's raise is 34 at level 4. The bot's is 35 at level 9, a difference of 5 from the
    // user, so both fit 30 plus the level that counts. At 1920 high the user's badge sits 34 * 2 =
    // 68 pixels above the projected point.
    for (Expect e : {Expect{&mine, &user, 34.0f}, Expect{&theirs, &bot, 35.0f}}) {
      LocationIndicator& loc = *e.badge->locationIndicator;
      EXPECT_FLOAT_EQ(loc.rateResolution, rate);
      const Vector3 screen = camera->WorldToScreenPoint(e.who->obj_CenterIndicator->transform().position());
      ASSERT_TRUE(loc.isOnScreen) << s.w << "x" << s.h;
      EXPECT_NEAR(loc.pos_Display.x, screen.x, 1e-3f);
      EXPECT_NEAR(loc.pos_Display.y, screen.y + rate * e.k, 1e-3f);
      const Vector2 placed = loc.UiStational->anchoredPosition() * CanvasScale();
      EXPECT_NEAR(placed.x, loc.pos_Display.x, 1e-2f);
      EXPECT_NEAR(placed.y, loc.pos_Display.y, 1e-2f);
      EXPECT_FALSE(loc.UiRotational->gameObject().activeSelf());
      EXPECT_TRUE(e.badge->txt_NamePlayer->gameObject().activeSelf());
      // The badge is as big in screen pixels as rateResolution says, whatever the canvas scale.
      EXPECT_NEAR(loc.UiStational->localScale().x * CanvasScale(), rate, 1e-4f);
    }
    // Takes this size's badges away with their canvas, and the frame lets that happen before the
    // next size is set.
    Destroy(canvasObject);
    Frames(1);
  }
}

// The arrow's tip (its up) points from the screen centre towards the character.
Vector2 ArrowPointing(const RectTransform& arrow) {
  // Turns the arrow's local up by its rotation and drops z, leaving a unit direction on the
  // screen.
  const Vector3 up = arrow.localRotation() * Vector3(0, 1, 0);
  return glm::normalize(Vector2(up.x, up.y));
}

TEST_F(IndicatorTest, OffScreenBadgeAndArrowSitOnTheInsetBorder) {
  Screen(1080, 1920);
  gm->isNoBanner = true;
  CharacterBase& right = Character({60, 0, 0});
  // The indicator point ends up at height 34, level with the lens and 8 further back, so its depth
  // along the sloping view is only about -4.
  CharacterBase& behind = Character({-150, 32, -30});  // just behind the lens, far to its left
  Indicator& a = Badge();
  Indicator& b = Badge();
  a.setUpIndicator(&right);
  b.setUpIndicator(&behind);
  Frames(3);

  // 32 times the rate of 2 for a 1920 high screen, so the right border lies at 1080 - 64 = 1016.
  const float inset = 32.0f * 2.0f;
  LocationIndicator& ra = *a.locationIndicator;
  ASSERT_FALSE(ra.isOnScreen);
  EXPECT_TRUE(ra.UiRotational->gameObject().activeSelf());
  EXPECT_FALSE(a.txt_NamePlayer->gameObject().activeSelf());
  EXPECT_NEAR(ra.UiStational->anchoredPosition().x, 1080 - inset, 1e-2f);
  EXPECT_EQ(ra.UiRotational->anchoredPosition(), ra.UiStational->anchoredPosition());
  EXPECT_GT(ArrowPointing(*ra.UiRotational).x, 0.9f);

  // Behind the camera the projection mirrors the point to the right half;
  // the badge goes to the edge on the character's side, the left one.
  LocationIndicator& rb = *b.locationIndicator;
  // These two check the setup: the point must really be behind the lens and mirrored to the right
  // of the middle, or the left edge below would prove nothing.
  ASSERT_LT(rb.pos.z, 0.0f);
  ASSERT_GT(rb.pos.x, 540.0f);
  EXPECT_FALSE(rb.isOnScreen);
  const Vector2 at = rb.UiStational->anchoredPosition();
  EXPECT_NEAR(at.x, inset, 1e-2f);
  EXPECT_GT(at.y, inset - 1e-2f);
  EXPECT_LT(at.y, 1920 - inset + 1e-2f);
  EXPECT_LT(ArrowPointing(*rb.UiRotational).x, -0.5f);
}

// Each side of the inset border, the bottom one above the banner, and a
// character behind the lens: badge and arrow meet on the border along the
// line from the screen centre towards the character (away from its mirrored
// projection when behind), the arrow pointing outwards.
TEST_F(IndicatorTest, OffScreenRuleOnEveryEdgeAndBehindTheCamera) {
  enum Edge { Left, Right, Top, Bottom };
  struct Case {
    const char* what;
    Vector3 at;  // relative to the camera when behind
    bool behind;
    Edge edge;
  };
  const Case cases[] = {
      {"left", {-60, 0, 0}, false, Left},
      {"right", {60, 0, 10}, false, Right},
      {"far ahead", {8, 0, 90}, false, Top},
      {"at the camera's feet", {-2, 0, -20}, false, Bottom},
      {"behind and below the lens", {0, 10, -30}, true, Bottom},
      {"behind and to the left", {-40, 0, -30}, true, Left},
  };
  Screen(1080, 1920);
  const Vector3 eye = camera->transform().position();
  const float inset = 32.0f * 2.0f;
  for (const Case& c : cases) {
    CharacterBase& who = Character(c.behind ? eye + c.at : c.at);
    // Puts the indicator point exactly at the case's position, without the usual raise of 2.
    who.obj_CenterIndicator->transform().SetLocalPosition({0, 0, 0});
    Indicator& badge = Badge();
    badge.setUpIndicator(&who);
    Frames(2);
    LocationIndicator& loc = *badge.locationIndicator;
    ASSERT_EQ(loc.pos.z < 0.0f, c.behind) << c.what;
    ASSERT_FALSE(loc.isOnScreen) << c.what;
    EXPECT_TRUE(loc.UiRotational->gameObject().activeSelf()) << c.what;
    EXPECT_FALSE(badge.txt_NamePlayer->gameObject().activeSelf()) << c.what;

    const Vector2 at = loc.UiStational->anchoredPosition() * CanvasScale();
    EXPECT_EQ(loc.UiRotational->anchoredPosition(), loc.UiStational->anchoredPosition()) << c.what;
    // Banners are on here, so the lower border is 155.25 + 64 = 219.25 pixels up.
    const float bottom = loc.highBanner + inset;
    switch (c.edge) {
      case Left: EXPECT_NEAR(at.x, inset, 0.05f) << c.what; break;
      case Right: EXPECT_NEAR(at.x, 1080 - inset, 0.05f) << c.what; break;
      case Top: EXPECT_NEAR(at.y, 1920 - inset, 0.05f) << c.what; break;
      case Bottom: EXPECT_NEAR(at.y, bottom, 0.05f) << c.what; break;
    }
    EXPECT_GE(at.x, inset - 0.05f) << c.what;
    EXPECT_LE(at.x, 1080 - inset + 0.05f) << c.what;
    EXPECT_GE(at.y, bottom - 0.05f) << c.what;
    EXPECT_LE(at.y, 1920 - inset + 0.05f) << c.what;

    const Vector2 centre(540, 960);
    Vector2 toward = Vector2(loc.pos) - centre;
    // Behind the lens the projection is flipped through the centre, so the opposite direction is
    // the one towards the character.
    if (c.behind) toward = -toward;
    const Vector2 out = glm::normalize(at - centre);
    // The dot product of two unit vectors is 1 when they point the same way; this tolerance allows
    // a little under one degree.
    EXPECT_NEAR(glm::dot(out, glm::normalize(toward)), 1.0f, 1e-4f) << c.what;
    EXPECT_NEAR(glm::dot(ArrowPointing(*loc.UiRotational), out), 1.0f, 1e-4f) << c.what;
    Destroy(&badge.gameObject());
    Destroy(&who.gameObject());
    Frames(1);
  }
}

TEST_F(IndicatorTest, BehindTheCameraIsNeverOnScreenEvenWhenItProjectsInside) {
  Screen(1080, 1920);
  gm->isNoBanner = true;
  // Straight back along the view, far enough that its mirror lands mid-screen.
  const Vector3 eye = camera->transform().position();
  // The 2 taken off the height cancels the indicator point's raise, so the point lies exactly on
  // the view axis, 60 behind the lens.
  const Vector3 back = eye - camera->transform().forward() * 60.0f - Vector3(0, 2, 0);
  CharacterBase& c = Character(back);
  Indicator& badge = Badge();
  badge.setUpIndicator(&c);
  Frames(3);
  LocationIndicator& loc = *badge.locationIndicator;
  ASSERT_LT(loc.pos.z, 0.0f);
  ASSERT_GT(loc.pos.x, 0.0f);
  ASSERT_LT(loc.pos.x, 1080.0f);
  ASSERT_GT(loc.pos.y, 0.0f);
  ASSERT_LT(loc.pos.y, 1920.0f);
  EXPECT_FALSE(loc.isOnScreen);
  EXPECT_TRUE(loc.UiRotational->gameObject().activeSelf());
}

TEST_F(IndicatorTest, BannerMarginCountsAsOffScreenUnlessBannersAreOff) {
  Screen(1080, 1920);
  // Low on the screen: above the bottom edge, inside the banner's strip.
  const Camera::Ray ray = camera->ScreenPointToRay({540, 60});
  // Follows the ray to height 0, which gives the ground point seen at pixel (540, 60).
  CharacterBase& c = Character(ray.origin - ray.direction * (ray.origin.y / ray.direction.y));
  c.obj_CenterIndicator->transform().SetLocalPosition({0, 0, 0});
  Indicator& badge = Badge();
  badge.setUpIndicator(&c);
  Frames(3);
  LocationIndicator& loc = *badge.locationIndicator;
  ASSERT_NEAR(loc.pos.y, 60.0f, 0.5f);
  // Comes to 155.25 pixels, so a point at 60 is within the screen but inside the strip.
  EXPECT_NEAR(loc.highBanner, 1920.0f / 2560.0f * 207.0f, 1e-3f);
  EXPECT_FALSE(loc.isOnScreen);
  // Kept above the banner and the inset.
  EXPECT_NEAR(loc.UiStational->anchoredPosition().y, loc.highBanner + 64.0f, 1e-2f);

  // The character has not moved; dropping the strip alone makes the same point count as on screen.
  gm->isNoBanner = true;
  Frames(2);
  EXPECT_TRUE(loc.isOnScreen);
}

TEST_F(IndicatorTest, DudireDideShowsOnlyTheUsersBadgeButEveryArrow) {
  Screen(1080, 1920);
  gm->isNoBanner = true;
  DataLoader::gameSave.emplace();
  // Mode 2 selects the Dudire Dide rule. The near zombie is on screen and gets neither mark, while
  // the far one keeps its arrow without a badge.
  DataLoader::gameSave->idMode = 2;
  PlayerController& user = User({0, 0, 0}, 0);
  CharacterBase& nearZombie = Character({2, 0, 2});
  CharacterBase& farZombie = Character({80, 0, 0});
  Indicator& mine = Badge();
  Indicator& near = Badge();
  Indicator& far = Badge();
  mine.setUpIndicator(&user);
  near.setUpIndicator(&nearZombie);
  far.setUpIndicator(&farZombie);
  Frames(3);

  EXPECT_TRUE(mine.locationIndicator->UiStational->gameObject().activeSelf());
  EXPECT_FALSE(near.locationIndicator->UiStational->gameObject().activeSelf());
  EXPECT_FALSE(near.locationIndicator->UiRotational->gameObject().activeSelf());
  EXPECT_FALSE(far.locationIndicator->UiStational->gameObject().activeSelf());
  EXPECT_TRUE(far.locationIndicator->UiRotational->gameObject().activeSelf());
}

TEST_F(IndicatorTest, DeathFadesOutAndRebirthFadesBackInForTheSameCharacter) {
  Screen(1080, 1920);
  CharacterBase& c = Character({0, 0, 0});
  c.point_gold = 3;
  Indicator& badge = Badge();
  badge.setUpIndicator(&c);
  auto* group = badge.GetComponent<CanvasGroup>();
  Frames(2);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f) << "shown from the start, no fade-in";

  badge.OnDeath();
  // Thirty frames are half a second, by which time the fade has to be complete.
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 0.0f);

  // Changed while the badge is invisible: after the rebirth it must show the new points and the
  // two-digit width of 385, with no second setUpIndicator.
  c.point_gold = 12;
  badge.OnReborn();
  Frames(30);
  EXPECT_FLOAT_EQ(group->alpha, 1.0f);
  EXPECT_EQ(badge.txt_KillCount->text, "12");
  EXPECT_EQ(badge.img_BGKill->rectTransform()->sizeDelta.x, 385.0f);
}

}  // namespace
