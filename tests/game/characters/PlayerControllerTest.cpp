#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/TweenScale.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/PrefsStore.h"
#include "engine/ui/Ui.h"
#include "game/ai/Corona.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/AllNodes.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/Node_StartPlayer.h"
#include "game/match/SceneTables.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/MatchScene.h"
#include "support/ShippedTuning.h"

namespace {

// A running match by hand: the controller and the screen manager are plain
// holders (their objects stay inactive, so only the user's character acts),
// the user's character with a pivot, an animator and a hand weapon, one
// opponent, and the joystick.
class PlayerControllerTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    DataLoader::Reset();
    DataLoader::gameSave = GameSave();
    DataLoader::isLoaded = true;
    TouchRotateSingle::ResetShared();

    GameObject& holders = GameObject::Create("Holders");
    holders.SetActive(false);
    gm = &GameObject::Create("GameManager", &holders.transform()).AddComponent<GameManager>();
    static_cast<GameTuning&>(*gm) = ShippedTuning();
    GameManager::instance = gm;
    tables = &GameObject::Create("SceneTables", &holders.transform()).AddComponent<SceneTables>();
    SceneTables::current = tables;
    clock = &GameObject::Create("GameTimer", &holders.transform()).AddComponent<GameTimer>();
    // The screens as the user's character sees them.
    tables->screen.matchClock = [this] { return clock; };
    tables->screen.currentForm = [this] { return form; };
    tables->screen.isPausePopupShowing = [this] { return pausePopupShowing; };
    tables->screen.showPopup_Revive = [this] { ++reviveOffers; };

    GameObject& root = GameObject::Create("Player");
    root.tag = "Player";
    root.SetLayer(8);
    root.AddComponent<CharacterController>(0.5f);
    pc = &root.AddComponent<PlayerController>();
    pc->myCollider = root.GetComponent<CharacterController>();
    pc->tran_Rotate = &GameObject::Create("tran_Rotate", &root.transform()).transform();
    GameObject& model = GameObject::Create("Model", &pc->tran_Rotate->gameObject().transform());
    animator = &model.AddComponent<Animator>();
    CharacterModel& cm = model.AddComponent<CharacterModel>();
    cm.TempAnimator = animator;
    pc->characterModel = &cm;
    pc->Hp = pc->HpMax = 3;

    GameObject& other = GameObject::Create("Leader_1");
    opponent = &other.AddComponent<CharacterBase>();
    opponent->idChar = 1;
    opponent->Hp = 1;
    opponent->targetAttack = &GameObject::Create("targetAttack", &other.transform());
    opponent->targetAttack->SetActive(false);
    tables->listAllChar = {pc, opponent};
    tables->playerInstance = pc;

    GameObject::Create("Joystick").AddComponent<TouchRotateSingle>();

    Frames(1);  // first activation: the save's look (no hand model template here)
    GameObject& hand = GameObject::Create("weapon", &model.transform());
    cm.weapon = &hand.AddComponent<Obj_3D>();
    pc->ReloadSpeed();
    gm->isGameRunning = true;
    pc->isCanMove = true;
  }

  void TearDown() override {
    GameManager::instance = nullptr;
    SceneTables::current = nullptr;
    TouchRotateSingle::ResetShared();
    HeadlessEngine::TearDown();
    DataLoader::Reset();
  }

  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

  // The opponent straight ahead at `distance`, as the nearest-target refresh reports it.
  void PlaceOpponent(float distance) {
    opponent->transform().SetPosition(pc->transform().position() + Vector3(0, 0, distance));
    pc->charMinDistance = opponent;
    pc->minDistance = distance;
  }

  bool HandShown() const { return pc->characterModel->weapon->gameObject().activeSelf(); }
  Vector3 Position() const { return pc->transform().position(); }

  GameManager* gm = nullptr;
  SceneTables* tables = nullptr;
  GameTimer* clock = nullptr;
  FormUI form = FormUI::FormGamePlay_0;
  bool pausePopupShowing = false;
  int reviveOffers = 0;
  PlayerController* pc = nullptr;
  CharacterBase* opponent = nullptr;
  Animator* animator = nullptr;
};

// The knife reaches 0.45 s * 110 / 10 = 4.95 at size 0.5; energy makes it 7.425.
TEST_F(PlayerControllerTest, LiftedFingerThrowsOnlyAtAnOpponentInReach) {
  struct Case {
    float distance;
    int energy;
    bool throws;
  };
  for (const Case& c : {Case{4.9f, 0, true}, Case{5.0f, 0, false}, Case{7.4f, 1, true}, Case{7.5f, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "distance " << c.distance << " energy " << c.energy);
    pc->StopAttack();
    pc->ani = Ani_State::Idle;
    pc->energy = c.energy;
    // Stand off to one side so the turn towards the opponent shows.
    pc->tran_Rotate->SetLocalEulerAngles(Vector3(0, 90, 0));
    PlaceOpponent(c.distance);
    Frames(2);
    EXPECT_EQ(pc->isPlayingAttackAnim(), c.throws);
    EXPECT_EQ(opponent->targetAttack->activeSelf(), c.throws);
    if (c.throws) {
      EXPECT_EQ(pc->ani, c.energy ? Ani_State::Ulti : Ani_State::Attack);
      EXPECT_NEAR(pc->tran_Rotate->forward().z, 1.0f, 1e-3f);
    } else {
      EXPECT_EQ(pc->ani, Ani_State::Idle);
    }
  }
}

// A held finger or a tap that lifts within the same frame: either is a touch.
TEST_F(PlayerControllerTest, TouchDuringTheWindUpCancelsTheThrow) {
  for (bool tap : {false, true}) {
    SCOPED_TRACE(tap ? "tap" : "held");
    platform->ReleasePointer();
    PlaceOpponent(3.0f);
    Frames(2);
    ASSERT_TRUE(pc->isPlayingAttackAnim());
    Seconds(0.1);
    platform->PressPointer({300, 300});
    if (tap) {
      platform->ReleasePointer();
      pc->minDistance = 100.0f;  // out of reach, so no new throw follows the tap
    }
    Seconds(0.6);  // well past the launch point
    EXPECT_FALSE(pc->isPlayingAttackAnim());
    EXPECT_FALSE(pc->AttackCoroutine);
    EXPECT_TRUE(HandShown());
    EXPECT_EQ(pc->ani, tap ? Ani_State::Idle : Ani_State::Run);
  }
}

TEST_F(PlayerControllerTest, DyingDuringTheWindUpKeepsTheEnergy) {
  pc->energy = 1;
  PlaceOpponent(3.0f);
  Frames(2);
  ASSERT_EQ(pc->ani, Ani_State::Ulti);
  Seconds(0.1);
  pc->Hp = 0;
  Seconds(0.6);
  EXPECT_EQ(pc->energy, 1);
  EXPECT_TRUE(HandShown());
  EXPECT_FALSE(pc->isPlayingAttackAnim());
  EXPECT_EQ(pc->ani, Ani_State::Dead);
  EXPECT_FALSE(pc->isCanMove);
  EXPECT_FALSE(pc->myCollider->enabled());
}

// The hand comes back 0.4 s after the throw, but the next throw waits for
// the whole routine: 1.49 s a cycle, 0.79 s in Dudire Dide.
TEST_F(PlayerControllerTest, OneThrowPerRoutineThoughTheHandComesBackEarlier) {
  struct Case {
    int mode;
    double cycle;
  };
  for (const Case& c : {Case{1, 1.49}, Case{2, 0.79}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    DataLoader::gameSave->idMode = c.mode;
    PlaceOpponent(3.0f);
    int hides = 0;
    bool shown = HandShown();
    bool handBackInRoutine = false;
    auto run = [&](double seconds) {
      for (int i = 0; i < std::lround(seconds * 60.0); ++i) {
        Frames(1);
        if (shown && !HandShown()) ++hides;
        shown = HandShown();
        if (hides == 1 && shown && pc->isPlayingAttackAnim()) handBackInRoutine = true;
      }
    };
    run(c.cycle - 0.05);
    EXPECT_EQ(hides, 1);
    EXPECT_TRUE(handBackInRoutine);
    run(0.23 + 0.1);
    EXPECT_EQ(hides, 2);
    // Leave the second routine to end before the next case.
    pc->StopAttack();
    Seconds(0.5);
  }
}

// One throw from the lift: the launch after the wind-up, the stance back to
// idle, the routine's end. A strong throw spends the energy at its launch.
TEST_F(PlayerControllerTest, AttackRoutineTimings) {
  struct Case {
    int mode;
    int energy;
    double launch, idle, end;
  };
  for (const Case& c : {Case{1, 0, 0.23, 0.49, 1.49}, Case{2, 0, 0.23, 0.49, 0.79}, Case{1, 1, 0.36, 0.72, 1.72},
                        Case{2, 1, 0.36, 0.72, 1.02}}) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " energy " << c.energy);
    DataLoader::gameSave->idMode = c.mode;
    pc->energy = c.energy;
    PlaceOpponent(3.0f);
    for (int i = 0; i < 3 && !pc->isPlayingAttackAnim(); ++i) Frames(1);  // the frame whose step starts it
    ASSERT_TRUE(pc->isPlayingAttackAnim());
    const double start = Time::time();
    double launch = -1, idle = -1, end = -1;
    while (end < 0 && Time::time() - start < 3.0) {
      Frames(1);
      const double t = Time::time() - start;
      if (launch < 0 && !HandShown()) launch = t;
      if (idle < 0 && pc->ani == Ani_State::Idle) idle = t;
      if (!pc->isPlayingAttackAnim()) end = t;
    }
    // Each wait ends on the first frame past it: up to a frame late each.
    const double late = 3.0 / 60.0 + 1e-6;
    EXPECT_GE(launch, c.launch);
    EXPECT_LE(launch, c.launch + late);
    EXPECT_GE(idle, c.idle);
    EXPECT_LE(idle, c.idle + late);
    EXPECT_GE(end, c.end);
    EXPECT_LE(end, c.end + late);
    EXPECT_EQ(pc->energy, 0);
    // Out of reach before the next case, with the hand back.
    pc->minDistance = 100.0f;
    Seconds(0.5);
    ASSERT_TRUE(HandShown());
  }
}

TEST_F(PlayerControllerTest, JoystickTurnsAndRunsTheCharacter) {
  platform->PressPointer({500, 500});
  Frames(2);  // held still: runs the way it faces
  const Vector3 pressed = Position();
  EXPECT_GT(pressed.z, 0.0f);
  platform->MovePointer({600, 500});  // right on the screen: world +x
  Seconds(0.5);
  const Vector3 afterRight = Position();
  EXPECT_GT(afterRight.x, 2.0f);
  // The turn takes effect from the tick after it.
  EXPECT_NEAR(afterRight.z, pressed.z, 0.3f);
  EXPECT_EQ(pc->ani, Ani_State::Run);
  EXPECT_NEAR(pc->tran_Rotate->forward().x, 1.0f, 1e-3f);

  platform->MovePointer({500, 620});  // up from the centre: world +z
  Seconds(0.5);
  EXPECT_GT(Position().z, afterRight.z + 2.0f);
  EXPECT_NEAR(Position().x, afterRight.x, 0.3f);

  platform->ReleasePointer();
  Frames(2);
  const Vector3 stopped = Position();
  Seconds(0.3);
  EXPECT_EQ(Position(), stopped);
  EXPECT_EQ(pc->ani, Ani_State::Idle);
  EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0, 0, 120));  // kept after release
  EXPECT_EQ(Position().y, 0.0f);
}

// A finger that goes down on a button is the button's, wherever it slides.
TEST_F(PlayerControllerTest, PressOnAWidgetDoesNotSteer) {
  auto& canvas = GameObject::CreateWith<RectTransform>("Canvas").AddComponent<Canvas>();
  GameObject& button = GameObject::CreateWith<RectTransform>("BtnPause", &canvas.transform());
  static_cast<RectTransform&>(button.transform()).sizeDelta = {200, 100};
  button.AddComponent<Image>();
  Frames(1);

  platform->PressPointer({540, 960});  // the screen centre: on the button
  Frames(2);
  platform->MovePointer({900, 300});
  Seconds(0.5);
  EXPECT_EQ(Position(), Vector3(0.0f));
  EXPECT_NE(pc->ani, Ani_State::Run);
  EXPECT_EQ(TouchRotateSingle::eulerRotation, Vector3(0.0f));
  platform->ReleasePointer();
  Frames(2);

  platform->PressPointer({100, 100});  // open screen steers again
  Frames(2);
  platform->MovePointer({200, 100});
  Seconds(0.3);
  EXPECT_GT(Position().x, 1.0f);
}

TEST_F(PlayerControllerTest, PausePopupStopsTheRun) {
  pausePopupShowing = true;
  platform->PressPointer({500, 500});
  Frames(2);
  platform->MovePointer({600, 500});
  Seconds(0.3);
  EXPECT_EQ(Position(), Vector3(0.0f));
  EXPECT_NE(pc->ani, Ani_State::Run);
}

// The tutorial's opening run goes straight ahead on its own, match or not.
TEST_F(PlayerControllerTest, TutorialRunGoesStraightAhead) {
  gm->isGameRunning = false;
  DataLoader::gameSave->isTutCompleted = true;
  form = FormUI::FormTutorial;
  pc->tran_Rotate->SetLocalEulerAngles(Vector3(0, 90, 0));
  platform->PressPointer({500, 500});
  Frames(2);
  platform->MovePointer({300, 500});  // the joystick has no say here
  Seconds(0.5);
  EXPECT_GT(Position().z, 2.0f);
  EXPECT_LT(std::abs(Position().x), 0.2f);
  EXPECT_NEAR(pc->tran_Rotate->forward().z, 1.0f, 1e-4f);
  EXPECT_FALSE(pc->isPlayingAttackAnim());
}

// Raroza VI brings the user back after 2 s, or 1 s once the clock is under 2 s.
TEST_F(PlayerControllerTest, RarozaDeathDelayFollowsTheClock) {
  DataLoader::gameSave->idMode = 0;
  struct Case {
    float timeLeft;
    double delay;
  };
  for (const Case& c : {Case{1.5f, 1.0}, Case{10.0f, 2.0}}) {
    SCOPED_TRACE(testing::Message() << "time left " << c.timeLeft);
    clock->timeCount = c.timeLeft;
    const int counted = pc->isRebornCount;
    pc->Hp = 0;
    Frames(2);  // the control step sees the death
    ASSERT_TRUE(pc->isReborning);
    Seconds(c.delay - 0.15);
    EXPECT_EQ(pc->Hp, 0);
    Seconds(0.2);
    EXPECT_EQ(pc->Hp, pc->HpMax);
    EXPECT_FALSE(pc->isReborning);
    EXPECT_TRUE(pc->isCanMove);
    EXPECT_TRUE(pc->myCollider->enabled());
    EXPECT_EQ(pc->isRebornCount, counted + 1);
    EXPECT_EQ(reviveOffers, 0);
  }
}

// Survival and Dudire Dide offer the revive 1.5 s after the death; the phone
// buzzes at the death when the user allows it.
TEST_F(PlayerControllerTest, ReviveOfferComesAfterTheDeathDelay) {
  PrefsStore prefs(folder / "prefs.json");
  PrefsStore::SetCurrent(&prefs);
  for (int mode : {1, 2}) {
    for (int vibrate : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << " vibrate " << vibrate);
      DataLoader::gameSave->idMode = mode;
      prefs.SetInt("Vibrate", vibrate);
      reviveOffers = 0;
      pc->NewMatch();
      pc->Reborn(0);
      const int buzzes = platform->VibrateCount();
      pc->Hp = 0;
      Frames(2);
      EXPECT_EQ(platform->VibrateCount(), buzzes + vibrate);
      if (vibrate) {
        EXPECT_EQ(platform->LastVibrateMilliseconds(), 25);
      }
      Seconds(1.5 - 0.15);
      EXPECT_EQ(reviveOffers, 0);
      Seconds(0.2);
      EXPECT_EQ(reviveOffers, 1);
      EXPECT_EQ(pc->Hp, 0);
    }
  }
  PrefsStore::SetCurrent(nullptr);
}

// A screenshot freezes the character standing and alive-looking; afterwards
// it takes back its own pose and runs again.
TEST_F(PlayerControllerTest, ScreenshotFreezesAndRestores) {
  platform->PressPointer({500, 500});
  Frames(2);
  ASSERT_EQ(pc->ani, Ani_State::Run);
  pc->StartShot();
  EXPECT_TRUE(animator->GetBool("IsIdle"));
  const Vector3 frozen = Position();
  Seconds(0.3);
  EXPECT_EQ(Position(), frozen);
  EXPECT_EQ(pc->ani, Ani_State::Idle);

  pc->EndShot(Ani_State::Dead);
  EXPECT_TRUE(animator->GetBool("IsDead"));
  EXPECT_FALSE(pc->isStopUpdate);
  pc->EndShot(Ani_State::Run);
  Seconds(0.3);
  EXPECT_GT(Position().z, frozen.z);
}

TEST_F(PlayerControllerTest, ReviveAbilityRevivesOnceForFreeThenTheOfferShows) {
  DataLoader::gameSave->idMode = 2;
  gm->ability_Cur = Ability::Revive;
  pc->Hp = 0;
  Seconds(1.6);
  EXPECT_EQ(pc->Hp, pc->HpMax);
  EXPECT_EQ(pc->isRebornCount, 0);  // the free one does not count
  EXPECT_EQ(reviveOffers, 0);

  pc->Hp = 0;
  Seconds(3.0);
  EXPECT_EQ(pc->Hp, 0);
  EXPECT_EQ(reviveOffers, 1);
  EXPECT_FALSE(gm->isGameEnded);

  // The next match on the same field has its own free revive.
  reviveOffers = 0;
  pc->Reborn(1);
  pc->NewMatch();
  EXPECT_EQ(pc->isRebornCount, 0);
  pc->Hp = 0;
  Seconds(1.6);
  EXPECT_EQ(pc->Hp, pc->HpMax);
  EXPECT_EQ(reviveOffers, 0);
}

// The match closing during the death delay keeps the user down: no rebirth
// and no revive offer over the end screen.
TEST_F(PlayerControllerTest, MatchClosingDuringTheDeathDelayBringsNothingBack) {
  gm->ability_Cur = Ability::Revive;
  clock->timeCount = 0.5f;
  for (int mode : {0, 1, 2}) {
    SCOPED_TRACE(testing::Message() << "mode " << mode);
    DataLoader::gameSave->idMode = mode;
    gm->isGameEnded = false;
    gm->isGameRunning = true;
    pc->NewMatch();
    pc->Hp = 0;
    Seconds(0.5);
    ASSERT_TRUE(pc->isReborning);
    gm->isGameRunning = false;
    gm->isGameEnded = true;
    Seconds(2.5);
    EXPECT_EQ(pc->Hp, 0);
    EXPECT_EQ(pc->ani, Ani_State::Dead);
    EXPECT_FALSE(pc->isCanMove);
    EXPECT_EQ(reviveOffers, 0);
  }
}

TEST_F(PlayerControllerTest, DeathAfterAnAdvertisementReviveEndsTheMatch) {
  DataLoader::gameSave->idMode = 1;
  gm->amountAIAlive = 3;
  gm->amountAIWait = 4;
  pc->isReborn_VideoAds = true;
  pc->Hp = 0;
  Seconds(1.6);
  EXPECT_TRUE(gm->isGameEnded);
  EXPECT_EQ(pc->topPlayerSurrvival, 7);
  EXPECT_EQ(pc->ani, Ani_State::Dead);
  EXPECT_EQ(reviveOffers, 0);
}

// A Dudire Dide rebirth lays the day's start out again around the user: the
// user on its group's start, the living zombies in order on the following
// start nodes (the group's two beside the user first), one zombie a node; the
// dead stay where they fell.
TEST_F(PlayerControllerTest, DudireRebirthLaysTheZombiesOutAgain) {
  DataLoader::gameSave->idMode = 2;
  GameObject& nodesObject = GameObject::Create("AllNodes");
  AllNodes& nodes = nodesObject.AddComponent<AllNodes>();
  auto node = [&](const std::string& name, Vector3 at) {
    Transform& t = GameObject::Create(name, &nodesObject.transform()).transform();
    t.SetPosition(at);
    return &t;
  };
  Node_StartPlayer& group = GameObject::Create("Group", &nodesObject.transform()).AddComponent<Node_StartPlayer>();
  group.node_Player = node("UserStart", {50, 0, 50});
  group.node_Zombie = {node("Near_0", {52, 0, 50}), node("Near_1", {48, 0, 50})};
  nodes.nodes_Player = {&group};
  for (int i = 0; i < 6; ++i)
    nodes.nodes_StartGame.push_back(node("Start_" + std::to_string(i), {-40.0f + 15 * i, 0, -30}));
  ASSERT_EQ(AllNodes::Instance, &nodes);

  GameObject& horde = GameObject::Create("Horde");
  horde.SetActive(false);
  std::vector<CharacterBase*> zombies;
  for (int i = 0; i < 4; ++i) {
    GameObject& z = GameObject::Create("Zombie_" + std::to_string(i), &horde.transform());
    z.transform().SetPosition({-100.0f - i, 0, 0});
    Corona& corona = z.AddComponent<Corona>();
    corona.zombie = &corona;
    corona.Hp = i == 1 ? 0 : 2;
    zombies.push_back(&corona);
    tables->listAllChar.push_back(&corona);
  }

  pc->amountOpen_Shield = 2;
  pc->Reborn(1);
  EXPECT_EQ(Position(), Vector3(50, 0, 50));
  EXPECT_EQ(pc->amountOpen_Shield, 0);
  EXPECT_EQ(zombies[1]->transform().position(), Vector3(-101, 0, 0));
  const Vector3 first = zombies[0]->transform().position(), second = zombies[2]->transform().position();
  const Vector3 third = zombies[3]->transform().position();
  EXPECT_NE(first, second);
  for (const Vector3& p : {first, second}) EXPECT_EQ(std::abs(p.x - 50.0f), 2.0f) << p.x;
  EXPECT_EQ(third.z, -30.0f);
}

TEST_F(PlayerControllerTest, AnimationTable) {
  const std::vector<Ani_Parameter> columns{Ani_Parameter::IsIdle, Ani_Parameter::IsDead, Ani_Parameter::IsAttack,
                                           Ani_Parameter::IsUlti, Ani_Parameter::IsWin,  Ani_Parameter::IsDance};
  struct Row {
    Ani_State state;
    const char* values;  // per column: 1 set, 0 cleared, - untouched
  };
  const Row rows[] = {
      {Ani_State::Idle, "100-00"}, {Ani_State::Run, "000-0-"},   {Ani_State::Attack, "-0100-"},
      {Ani_State::Ulti, "-0110-"}, {Ani_State::Dance, "100-01"}, {Ani_State::Dead, "-1----"},
      {Ani_State::Win, "-0--1-"},
  };
  for (const Row& row : rows) {
    for (bool before : {false, true}) {
      SCOPED_TRACE(testing::Message() << EnumName(row.state) << " over " << before);
      for (Ani_Parameter p : columns) animator->SetBool(EnumName(p), before);
      pc->ani_Apply = Ani_State::None;
      pc->ani = row.state;
      pc->ReloadAnimation();
      for (size_t i = 0; i < columns.size(); ++i) {
        const bool expected = row.values[i] == '-' ? before : row.values[i] == '1';
        EXPECT_EQ(animator->GetBool(EnumName(columns[i])), expected) << EnumName(columns[i]);
      }
    }
  }

  // A change is applied once; a state outside the table says so and touches nothing.
  animator->SetBool("IsWin", false);
  pc->ReloadAnimation();
  EXPECT_FALSE(animator->GetBool("IsWin"));
  LogCapture log;
  pc->ani = Ani_State::Walk;
  pc->ReloadAnimation();
  EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Lỗi animationState PlayerWalk"});
  EXPECT_FALSE(animator->GetBool("IsWin"));
  EXPECT_TRUE(animator->GetBool("IsDance"));
}

// The circle keeps its world size as the body grows, then eases to the new
// reach; a second growth animates again instead of jumping to the end.
TEST_F(PlayerControllerTest, RangeCircleFollowsTheSize) {
  GameObject& circle = GameObject::Create("RangeCircle", &pc->transform());
  auto& tween = circle.AddComponent<TweenScale>();
  tween.SetEnabled(false);
  pc->twn_Scale_RangeAttack = &tween;
  circle.transform().SetLocalScale(Vector3(2.0f));

  const float rangeUI = gm->listWeapon[0].rangeAttackUI;
  for (float huge : {0.6f, 0.7f}) {
    SCOPED_TRACE(testing::Message() << "size " << huge);
    const float before = circle.transform().localScale().x;
    const float old = pc->Huge;
    pc->Huge = huge;
    pc->ReloadRangeUI(old);
    EXPECT_NEAR(circle.transform().localScale().x, before * old / huge, 1e-3f);
    Seconds(tween.duration + 0.1);
    EXPECT_NEAR(circle.transform().localScale().x, rangeUI / (1.0f + 0.17f * (2.0f * huge - 1.0f)), 1e-3f);
  }
}

}  // namespace

namespace {

using PlayerInMatch = MatchScene;

// The real arena with play running: nothing on the match screen swallows the
// joystick, the hand model is there and the character runs where it is dragged.
TEST_F(PlayerInMatch, RunsUnderTheFingerAndStandsWhenItLifts) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 1));
  PlayerController* pc = player();
  ASSERT_NE(pc, nullptr);
  ASSERT_TRUE(pc->characterModel && pc->characterModel->weapon);
  EXPECT_TRUE(pc->isCanMove);
  Seconds(1.2);  // the form's one-second input block after it shows
  const Vector3 start = pc->transform().position();

  const glm::vec2 centre = glm::vec2(platform->ScreenSize()) * 0.5f;
  platform->PressPointer(centre);
  Frames(2);
  platform->MovePointer(centre + glm::vec2(-150.0f, 0.0f));  // left: world -x
  Seconds(0.4);
  EXPECT_EQ(pc->ani, Ani_State::Run);
  EXPECT_LT(pc->transform().position().x, start.x - 0.5f);
  EXPECT_NEAR(pc->tran_Rotate->forward().x, -1.0f, 1e-3f);

  platform->ReleasePointer();
  Frames(2);
  EXPECT_NE(pc->ani, Ani_State::Run);
}

// The camera rig hangs off the character's root: a rebirth turns the facing
// pivot to the node and leaves the root, and so the view, unturned.
TEST_F(PlayerInMatch, RebirthTurnsTheFacingNotTheView) {
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, true, 0));
  PlayerController* pc = player();
  ASSERT_NE(pc, nullptr);
  Transform* cameraRig = camFollower::Instance ? &camFollower::Instance->transform() : nullptr;
  ASSERT_NE(cameraRig, nullptr);
  const Quaternion viewBefore = cameraRig->rotation();
  bool turnedNode = false;
  for (int i = 0; i < 6 && !turnedNode; ++i) {
    pc->Reborn(0);
    const Vector3 facing = pc->tran_Rotate->forward();
    turnedNode = std::abs(facing.x) > 0.1f;  // a start node not facing +z
    EXPECT_NEAR(glm::dot(pc->transform().rotation(), Quaternion(1, 0, 0, 0)), 1.0f, 1e-4f);
  }
  EXPECT_TRUE(turnedNode);
  EXPECT_NEAR(std::abs(glm::dot(cameraRig->rotation(), viewBefore)), 1.0f, 1e-4f);
}

}  // namespace
