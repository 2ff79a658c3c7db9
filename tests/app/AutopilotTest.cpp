#include "app/Autopilot.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "app/AutoplayRun.h"
#include "app/MatchReport.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/match/Energy.h"
#include "support/MatchScene.h"

namespace {

class AutopilotTest : public MatchScene {
 protected:
  // Frames with the autopilot looking after each, as the program runs it.
  void Play(Autopilot& pilot, double seconds) {
    const int frames = static_cast<int>(seconds / HeadlessPlatform::DefaultFrameStep + 0.5);
    for (int i = 0; i < frames; ++i) {
      engine->Step();
      pilot.Step();
    }
  }

  // A roaming node with nothing solid within `clear` metres along either
  // ground axis, so a run from it in any of those directions is not stopped.
  static bool OpenSpot(float clear, Vector3& spot) {
    const int allButCharacters = ~(1 << 8);
    for (const Ref<Transform>& node : AllNodes::Instance->nodes_MoveAI) {
      if (!node) continue;
      const Vector3 at = node->position() + Vector3(0.0f, 1.0f, 0.0f);
      bool open = true;
      for (Vector3 d : {Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1), Vector3(0, 0, -1)}) {
        RaycastHit hit;
        if (Physics::Raycast(at, d, clear, allButCharacters, hit)) open = false;
      }
      if (open) {
        spot = node->position();
        return true;
      }
    }
    return false;
  }

  // The autoplay loop on the match booted here: the reports it handed on.
  std::vector<MatchReport> RunMatches(const AutoplayRun::Settings& settings) {
    AutoplayRun run(*engine, settings);
    std::vector<MatchReport> reports;
    std::string error;
    EXPECT_TRUE(run.Run([&](const MatchReport& r) { reports.push_back(r); }, error)) << error;
    return reports;
  }

  // Nothing but the autopilot moves the user's character: it cannot be hit,
  // and no pickup draws it off its heading.
  void Undisturbed() {
    player()->isInvincible = true;
    for (const Ref<Energy>& e : gui()->listEnergy)
      if (e) e->gameObject().SetActive(false);
  }
};

TEST_F(AutopilotTest, MovesTheCharacterOnlyThroughThePointer) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  ASSERT_NE(player(), nullptr);
  Undisturbed();
  for (CharacterBase* b : bots()) b->gameObject().SetActive(false);
  const Vector3 start = player()->transform().position();
  // Without a finger the character stays where the match put it.
  Seconds(1.0);
  EXPECT_LT(glm::distance(player()->transform().position(), start), 0.01f);
  EXPECT_EQ(platform->ScriptedPressCount(), 0);

  Autopilot pilot(*platform, 5);
  Play(pilot, 4.0);
  EXPECT_GE(pilot.presses(), 1);
  EXPECT_GE(platform->ScriptedPressCount(), pilot.presses());
  EXPECT_GT(glm::distance(player()->transform().position(), start), 1.0f);
}

TEST_F(AutopilotTest, ThrowsAtAnOpponentInReachThenSideStepsWhileTheWeaponComesBack) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  ASSERT_FALSE(bots().empty());
  Undisturbed();
  CharacterBase* bot = bots().front();
  // Every bot far off while the finger goes down and the form's input block
  // passes, so the autopilot comes to the opponent with no throw behind it.
  float away = 500.0f;
  for (CharacterBase* b : bots()) {
    b->transform().SetPosition(player()->transform().position() + Vector3(away, 0.0f, 0.0f));
    away += 10.0f;
  }
  gm()->ReloadAll_CharMinDistance();
  Autopilot pilot(*platform, 5);
  Play(pilot, 2.0);
  ASSERT_TRUE(platform->PointerHeld());

  // An opponent steps up beside the character and keeps there. The nearest
  // targets are refreshed here as the arena's population tick does.
  int heldWindingUp = 0;  // frames the finger was down while a throw wound up
  Vector3 stoodAt{0.0f};
  bool stood = false;
  float walked = 0.0f;  // how far the character went from where it last threw
  for (int i = 0; i < 150; ++i) {
    const Vector3 at = player()->transform().position();
    ASSERT_TRUE(player()->IsInReach(0.5f));
    bot->Hp = bot->HpMax;  // a throw that lands does not take it away
    bot->transform().SetPosition(at + Vector3(0.5f, 0.0f, 0.0f));
    gm()->ReloadAll_CharMinDistance();
    engine->Step();
    pilot.Step();
    const bool windingUp =
        player()->isPlayingAttackAnim() && player()->characterModel->weapon->gameObject().activeSelf();
    if (windingUp && platform->PointerHeld()) ++heldWindingUp;
    if (windingUp) {
      stoodAt = player()->transform().position();
      stood = true;
    } else if (stood) {
      walked = std::max(walked, glm::distance(player()->transform().position(), stoodAt));
    }
  }
  EXPECT_GE(pilot.lifts(), 1);
  EXPECT_GE(pilot.throwsSeen(), 2) << "one throw, then no more";
  EXPECT_GE(pilot.dodges(), 1);
  EXPECT_EQ(heldWindingUp, 0) << "a touch during the wind-up cancels the throw";
  EXPECT_GT(walked, 0.2f) << "stood still between throws";

  // Once the opponent is gone far away it drives again.
  bot->transform().SetPosition(player()->transform().position() + Vector3(500.0f, 0.0f, 0.0f));
  Play(pilot, 2.0);
  EXPECT_TRUE(platform->PointerHeld());
}

// The joystick lays the drag on the ground as (x, 0, y), and the camera looks
// up the arena along +z: an opponent to the right on screen is at +x, one up
// the screen at +z. The character must run toward it in every direction,
// with the camera following it the whole way.
TEST_F(AutopilotTest, SteersTowardTheTargetInEveryDirectionWhileTheCameraFollows) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  std::vector<CharacterBase*> others = bots();
  ASSERT_FALSE(others.empty());
  Undisturbed();
  // Clear of walls, which would bend the runs measured here.
  Vector3 open;
  ASSERT_TRUE(OpenSpot(8.0f, open));
  CharacterBase* target = others.front();
  for (size_t i = 1; i < others.size(); ++i) others[i]->gameObject().SetActive(false);
  Autopilot pilot(*platform, 5);
  auto keepTargetAt = [&](Vector3 direction) {
    target->transform().SetPosition(player()->transform().position() + direction * 20.0f);
  };
  // Until the finger steers (the first presses may land on the fading cover).
  for (int i = 0; i < 600 && !TouchRotateSingle::IsHolding(); ++i) {
    keepTargetAt({1.0f, 0.0f, 0.0f});
    engine->Step();
    pilot.Step();
  }
  ASSERT_TRUE(TouchRotateSingle::IsHolding());
  player()->transform().SetPosition(open);

  struct Case {
    Vector3 direction;
    glm::vec2 onScreen;
  };
  const Case cases[] = {{{1, 0, 0}, {1, 0}}, {{0, 0, 1}, {0, 1}}, {{-1, 0, 0}, {-1, 0}}, {{0, 0, -1}, {0, -1}}};
  for (const Case& c : cases) {
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    keepTargetAt(c.direction);
    const Vector3 me = camera->WorldToScreenPoint(player()->transform().position());
    const Vector3 it = camera->WorldToScreenPoint(target->transform().position());
    EXPECT_GT(glm::dot(glm::normalize(glm::vec2(it.x - me.x, it.y - me.y)), c.onScreen), 0.9f);
    const Vector3 cameraFrom = camera->transform().position();
    // A few frames to turn, then the run is measured.
    for (int i = 0; i < 10; ++i) {
      keepTargetAt(c.direction);
      engine->Step();
      pilot.Step();
    }
    const Vector3 from = player()->transform().position();
    for (int i = 0; i < 30; ++i) {
      keepTargetAt(c.direction);
      engine->Step();
      pilot.Step();
    }
    const Vector3 moved = player()->transform().position() - from;
    ASSERT_GT(glm::length(moved), 0.5f) << c.direction.x << "," << c.direction.z;
    EXPECT_GT(glm::dot(glm::normalize(moved), c.direction), 0.9f) << c.direction.x << "," << c.direction.z;
    EXPECT_GT(glm::distance(camera->transform().position(), cameraFrom), 0.5f);
  }
  EXPECT_EQ(pilot.lifts(), 0);
}

// A stop request (Ctrl-C) ends the run like a closed window: the match under
// way is reported unfinished, and no error.
TEST_F(AutopilotTest, AStopRequestEndsTheRunWithTheMatchUnfinished) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  AutoplayRun::Settings settings;
  settings.matches = 3;
  int frames = 0;
  settings.stopRequested = [&] { return ++frames > 120; };
  const std::vector<MatchReport> reports = RunMatches(settings);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].result, "unfinished");
  EXPECT_NEAR(reports[0].seconds, 2.0, 0.1);
}

// The death path ends a Survival match once a revive has been used.
TEST_F(AutopilotTest, AMatchTheGameEndsIsReportedWithItsResultBeforeTheCap) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  Ref<PlayerController> user = player();
  user->isReborn_VideoAds = true;
  user->Hp = 0;
  int place = -1;
  AutoplayRun::Settings settings;
  settings.matchSeconds = 60.0;
  settings.stopRequested = [&] {
    // The end screen's placement, read while its match's character is still there.
    if (user && gm()->isGameEnded) place = std::max(user->topPlayerSurrvival, 0) + 1;
    return false;
  };
  const std::vector<MatchReport> reports = RunMatches(settings);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].mode, "Survival");
  EXPECT_EQ(reports[0].result, "lost");
  ASSERT_TRUE(reports[0].place.has_value());
  EXPECT_EQ(*reports[0].place, place);
  EXPECT_LT(reports[0].seconds, 10.0);
}

// Every opponent falls to the user in one frame with none waiting to come:
// the match is won at once, first place, every one of them a kill.
TEST_F(AutopilotTest, AllOpponentsDownAtOnceIsAWinWithEveryKill) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  std::vector<CharacterBase*> others = bots();
  ASSERT_FALSE(others.empty());
  PlayerController* user = player();
  AutoplayRun::Settings settings;
  settings.matchSeconds = 10.0;
  int frame = 0;
  settings.stopRequested = [&] {
    if (++frame == 30) {
      gm()->amountAIWait = 0;
      for (CharacterBase* b : others) b->ReceiveDamage(user, b->Hp);
    }
    return false;
  };
  const std::vector<MatchReport> reports = RunMatches(settings);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].result, "won");
  EXPECT_EQ(reports[0].place, 1);
  EXPECT_EQ(reports[0].kills, static_cast<int>(others.size()));
  EXPECT_EQ(reports[0].deaths, 0);
  EXPECT_LT(reports[0].seconds, 2.0);
}

// Kills are the user's own, a death counts each time, rebirths or not, and
// a Raroza VI place comes from the standings as they stand at the end.
TEST_F(AutopilotTest, TheReportCountsTheUsersOwnKillsAndEveryDeath) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  std::vector<CharacterBase*> others = bots();
  ASSERT_GE(others.size(), 3u);
  // Nobody fights but as scripted here.
  for (CharacterBase* b : others) b->gameObject().SetActive(false);
  PlayerController* user = player();
  auto kill = [](CharacterBase& victim, CharacterBase& by) {
    for (int i = 0; i < 100 && victim.Hp > 0; ++i) victim.ReceiveDamage(&by, 1);
  };
  AutoplayRun::Settings settings;
  settings.matchSeconds = 8.0;
  int frame = 0;
  settings.stopRequested = [&] {
    switch (++frame) {
      case 30: kill(*others[0], *user); break;       // the user's
      case 40: kill(*others[1], *others[2]); break;  // not the user's
      case 60: kill(*user, *others[2]); break;
      case 440: kill(*user, *others[2]); break;  // again, after the rebirth, near the cap
      default: break;
    }
    return false;
  };
  int rebornCount = -1;
  int top = -1;
  // The run goes home after the cap; the match's character is read just before.
  auto stop = settings.stopRequested;
  settings.stopRequested = [&, stop, userRef = Ref<PlayerController>(user)] {
    if (userRef) {
      rebornCount = userRef->isRebornCount;
      top = userRef->top;
    }
    return stop();
  };
  const std::vector<MatchReport> reports = RunMatches(settings);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(rebornCount, 1) << "the second death had no time to be reborn";
  EXPECT_EQ(reports[0].kills, 1);
  EXPECT_EQ(reports[0].deaths, 2);
  EXPECT_EQ(reports[0].result, "unfinished");
  ASSERT_TRUE(reports[0].place.has_value());
  EXPECT_EQ(*reports[0].place, top + 1);
}

TEST(MatchReportTest, OneJsonLineWithTheKeysInOrder) {
  MatchReport r;
  r.match = 2;
  r.mode = MatchReport::ModeName(1);
  r.result = "unfinished";
  r.kills = 3;
  r.deaths = 1;
  r.gold = 40;
  r.x3 = true;
  r.credited = 120;
  r.exp = 70;
  r.rank = 2;
  r.zone = 3;
  r.seconds = 5.0000001;
  r.wallSeconds = 0.25;
  EXPECT_EQ(r.ToJsonLine(),
            R"({"match":2,"mode":"Survival","result":"unfinished","place":null,"kills":3,"deaths":1,"gold":40,)"
            R"("x3":true,"credited":120,"exp":70,"rank":2,"best":null,"zone":3,"seconds":5.0,"wall_seconds":0.25})");
  r.place = 4;
  EXPECT_NE(r.ToJsonLine().find(R"("place":4)"), std::string::npos);
  EXPECT_EQ(MatchReport::ModeName(0), "Raroza VI");
  EXPECT_EQ(MatchReport::ModeName(2), "Dudire Dide");
}

}  // namespace
