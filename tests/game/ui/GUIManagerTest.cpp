/*
 * Drives the screen manager through small hand-built scenes on a headless engine and checks scene
 * changes, input blocking, popups, floating texts and start-up waits. SetUp registers one scene
 * builder per form; Open loads a scene by name, steps 90 frames and returns the manager that scene
 * created. A test then calls that manager and steps frames until its timers have run. The manager
 * belongs to its scene, so after a change it has to be fetched again from GUIManager::instance.
 * The pause flag, last form and loaded save are statics shared by the tests and are reset around
 * each one. The last two tests boot a full match through MatchScene instead.
 */
#include "game/ui/GUIManager.h"

#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/PopupBase.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/MatchScene.h"

namespace {
// The forms SetUp registers as scenes, each under its enum name. FormUI::None is left out, and the
// unknown-scene test depends on that.
constexpr FormUI kAllForms[] = {FormUI::FormMainMenu,   FormUI::FormGamePlay_0, FormUI::FormGamePlay_1,
                                FormUI::FormGamePlay_2, FormUI::FormZombieCity, FormUI::FormTutorial};

// Decides by the enum's name: FormGamePlay_0, _1 and _2 contain "GamePlay", while the main menu,
// Zombie City and tutorial forms do not. A new form with "GamePlay" in its name would count as a
// match form here.
bool IsMatch(FormUI form) { return std::string(EnumName(form)).find("GamePlay") != std::string::npos; }

Label& AddLabel(const std::string& name, Transform& parent) {
  return GameObject::Create(name, &parent).AddComponent<Label>();
}

// Tweens start switched off, so one found enabled in a test was started by the manager. A quarter
// second is 15 frames, short enough to finish within the waits used below.
template <class T>
T& AddIdleTween(GameObject& object) {
  T& tween = object.AddComponent<T>();
  tween.duration = 0.25f;
  tween.SetEnabled(false);
  return tween;
}

// A screen manager with its widgets and a plain form of the given kind; match
// forms also get a (dormant) FormGamePlay so the manager knows the scene is an arena.
void BuildScreen(FormUI id) {
  GameObject& root = GameObject::Create("GUIManager");
  GUIManager& gui = root.AddComponent<GUIManager>();
  gui.popupCanvas = &GameObject::Create("popupCanvas", &root.transform()).transform();
  gui.indicatorCanvas = &GameObject::Create("indicatorCanvas", &root.transform());
  gui.playerCanvas = &GameObject::Create("playerCanvas", &root.transform());

  GameObject& cover = GameObject::Create("FakeLoading", &root.transform());
  cover.AddComponent<CanvasGroup>();
  TweenAlpha& fade = AddIdleTween<TweenAlpha>(cover);
  // Forward goes from opaque to clear, so playing forward uncovers the screen and playing backward
  // covers it. CoverFadingIn and the checks on isPlayingForward read the direction this way.
  fade.from = 1.0f;
  fade.to = 0.0f;
  gui.twn_FakeLoading = &fade;
  GameObject& block = GameObject::Create("obj_BlockInput", &root.transform());
  gui.obj_BlockInput = &block;

  GameObject& loading = GameObject::Create("obj_Loading", &root.transform());
  // Starts hidden, so the panel being active after a change shows that the manager opened it.
  loading.SetActive(false);
  gui.obj_Loading = &loading;
  gui.txt_Loading = &AddLabel("txt_Loading", loading.transform());
  // Three pictures, the same number as the tips set in SetUp. The loading tip test draws both from
  // 0 to 2 and needs these counts to match its own draws.
  for (int i = 0; i < 3; ++i) gui.obj_ListImageLoading.push_back(&GameObject::Create("img", &loading.transform()));

  // Five slots in three parallel lists: slot i's label, its alpha tween and its position tween
  // share one index. The sixth kill text therefore has to wrap round to slot 0.
  for (int i = 0; i < 5; ++i) {
    Label& label = AddLabel("txt_AddKillPoint", root.transform());
    gui.txt_AddKillPoint.push_back(&label);
    gui.twn_Alpha_Kill.push_back(&AddIdleTween<TweenAlpha>(label.gameObject()));
    gui.twn_Position_Kill.push_back(&AddIdleTween<TweenPosition>(label.gameObject()));
  }
  Label& size = AddLabel("txt_Size", root.transform());
  gui.txt_Size = &size;
  gui.twn_Alpha_SizeUp = &AddIdleTween<TweenAlpha>(size.gameObject());
  gui.twn_Position_SizeUp = &AddIdleTween<TweenPosition>(size.gameObject());

  GameObject& formObject = GameObject::Create(std::string(EnumName(id)));
  FormBase& form = formObject.AddComponent<FormBase>();
  form.idForm = id;
  // The one widget that slides with the form. Tests read its direction: forward brings the form
  // in, backward takes it away.
  form.twn_Pos.push_back(&AddIdleTween<TweenPosition>(GameObject::Create("widget", &formObject.transform())));
  gui.formCurrent = &form;
  if (IsMatch(id)) {
    GameObject& holder = GameObject::Create("GamePlay", &formObject.transform());
    // Switched off before the component is added, so the FormGamePlay is on an inactive object
    // from the outset. Its fields can be read and set without the form acting on the scene.
    holder.SetActive(false);
    gui.formGamePlay = &holder.AddComponent<FormGamePlay>();
  }
}

// Stands in for a popup prefab. The half scale is deliberate: a popup found at scale 1 after being
// shown proves that the manager reset it.
GameObject& PopupTemplate(Transform* parent, bool closeByEscape) {
  GameObject& object = GameObject::Create("Popup", parent);
  object.transform().SetLocalScale(Vector3(0.5f));
  object.AddComponent<PopupBase>().isCloseByEscape = closeByEscape;
  return object;
}
}  // namespace

class GUIManagerTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    // These statics outlive a scene and a test. A last form or pause left over from an earlier
    // test would change which transition plays, or stop the clock that Seconds relies on.
    GUIManager::formLast = FormUI::None;
    GUIManager::isPause = false;
    DataLoader::Reset();
    DataLoader::gameSave.emplace();
    // The form waits for this flag before it shows, so tests that want the wait clear it
    // themselves.
    DataLoader::isLoaded = true;

    GameObject& holder = GameObject::Create("GameManager");
    gm = &holder.AddComponent<GameManager>();
    // Keeps the GameManager across scene loads, so gm stays valid after each Open and tasks
    // scheduled on it are not lost with a scene.
    SceneManager::DontDestroyOnLoad(holder);
    Frames(1);  // its start-up runs first
    // As after the start-up form: screens show without waiting.
    gm->isFirstOpen_FormMainMenu = true;
    gm->listContentLoading = {"tip a", "tip b", "tip c"};

    // Each load of a form's scene adds one to its count before the scene is built, so a test can
    // tell a scene loaded once from one loaded twice or not at all.
    for (FormUI form : kAllForms) {
      SceneManager::RegisterScene(std::string(EnumName(form)), [this, form](Scene&) {
        ++builds[form];
        BuildScreen(form);
      });
    }
  }

  void TearDown() override {
    GUIManager::isPause = false;
    GUIManager::formLast = FormUI::None;
    DataLoader::Reset();
    HeadlessEngine::TearDown();
  }

  // Game time in frames of a sixtieth of a second, rounded to the nearest: 0.9 s is 54 frames and
  // 0.25 s is 15. Waits in the tests stay a few frames clear of the limit they check.
  void Seconds(double s) { Frames(static_cast<int>(std::lround(s * 60.0))); }

  // Loads a screen and lets its form show and its first input block run out.
  GUIManager& Open(FormUI form) {
    engine->sceneManager().LoadNow(std::string(EnumName(form)));
    Seconds(1.5);
    return *GUIManager::instance;
  }

  static std::string ActiveScene() { return SceneManager::GetActiveScene().name(); }
  // The tween runs from 1 to 0, so the cover comes in when it plays backward. The enabled check
  // matters because an idle tween also has a direction.
  static bool CoverFadingIn(const GUIManager& gui) {
    return gui.twn_FakeLoading->enabled() && !gui.twn_FakeLoading->isPlayingForward();
  }

  GameManager* gm = nullptr;
  // How often each form's scene was built. Reading an absent form gives 0, which is what the "not
  // loaded" checks compare with.
  std::map<FormUI, int> builds;
};

// The first request wins: the second call in the same frame is dropped rather than queued, and
// formLast holds the form being left, not the one asked for and refused.
TEST_F(GUIManagerTest, TwoChangesInOneFrameLoadOneScene) {
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  gui.ChangeForm(FormUI::FormGamePlay_1);
  gui.ChangeForm(FormUI::FormGamePlay_2);
  Frames(3);
  EXPECT_EQ(ActiveScene(), "FormGamePlay_1");
  EXPECT_EQ(builds[FormUI::FormGamePlay_1], 1);
  EXPECT_EQ(builds[FormUI::FormGamePlay_2], 0);
  EXPECT_EQ(GUIManager::formLast, FormUI::FormGamePlay_0);
}

// Each kind of change: whether the cover fades in, whether the loading panel
// shows, how long input is blocked, and whether the load waits a second.
TEST_F(GUIManagerTest, ChangeFormPresentations) {
  struct Case {
    FormUI from, to;
    bool fades, panel;
    float block;
    bool delayed;
  };
  // Entering or leaving Zombie City uses the panel in place of the fade, and a change between two
  // match forms uses neither. Leaving the tutorial fades like the main menu changes, yet blocks
  // for 2 s and delays its load like the panel ones.
  const Case cases[] = {
      {FormUI::FormTutorial, FormUI::FormGamePlay_0, true, false, 2.0f, true},
      {FormUI::FormGamePlay_0, FormUI::FormGamePlay_1, false, false, 1.0f, false},
      {FormUI::FormGamePlay_0, FormUI::FormZombieCity, false, true, 2.0f, true},
      {FormUI::FormZombieCity, FormUI::FormGamePlay_0, false, true, 2.0f, true},
      {FormUI::FormMainMenu, FormUI::FormGamePlay_0, true, false, 1.0f, false},
      {FormUI::FormGamePlay_1, FormUI::FormMainMenu, true, false, 1.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.from)) + " -> " + std::string(EnumName(c.to)));
    GUIManager& gui = Open(c.from);
    // The block and fade of the previous case must be over, or the checks below would pass on
    // leftovers from it.
    ASSERT_FALSE(gui.obj_BlockInput->activeSelf());
    ASSERT_FALSE(CoverFadingIn(gui));
    // Only the Dudire Dide changes lift a pause; the others would wait on it forever.
    GUIManager::isPause = c.panel;
    Frames(1);

    gui.ChangeForm(c.to);
    gui.ChangeForm(FormUI::FormGamePlay_2);  // ignored: a change is under way
    EXPECT_EQ(CoverFadingIn(gui), c.fades);
    EXPECT_EQ(gui.obj_Loading->activeSelf(), c.panel);
    EXPECT_FALSE(GUIManager::isPause);
    EXPECT_FLOAT_EQ(gui.timeBlock, c.block);
    EXPECT_TRUE(gui.obj_BlockInput->activeSelf());
    // Checked before a frame has run: a plain change starts its load inside ChangeForm, while a
    // delayed one has so far started only its wait.
    EXPECT_EQ(SceneManager::IsLoading(), !c.delayed);
    if (c.delayed) {
      // Brackets the one-second wait: after 0.9 s the old scene is still active, and 0.2 s more
      // brings the total to 1.1 s, with a few frames to spare for the load itself.
      Seconds(0.9);
      EXPECT_EQ(ActiveScene(), EnumName(c.from));
      Seconds(0.2);
    } else {
      Frames(3);
    }
    ASSERT_EQ(ActiveScene(), EnumName(c.to));
    // The next form fades the cover away unless both are match forms.
    const TweenAlpha& cover = *GUIManager::instance->twn_FakeLoading;
    // FormGamePlay_0 to FormGamePlay_1 is the one case here with match forms at both ends, so its
    // cover must stay idle. In the others at least one end is not a match form and the new cover
    // plays forward.
    EXPECT_EQ(cover.enabled() && cover.isPlayingForward(), !IsMatch(c.from) || !IsMatch(c.to));
  }
  EXPECT_EQ(builds[FormUI::FormGamePlay_2], 0);
}

// A load that cannot start must undo the change: isChangeForm has to drop back, or the next
// ChangeForm would be ignored as a second request and the player would be stuck on this form.
TEST_F(GUIManagerTest, ChangeToAnUnknownSceneLeavesTheFormUsable) {
  GUIManager& gui = Open(FormUI::FormMainMenu);
  LogCapture log;
  gui.ChangeForm(FormUI::None);  // no scene is named "None"
  EXPECT_GE(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(gui.isChangeForm);
  // Twice the tween's quarter second, so a cover that was already coming in has had time to be
  // taken away again.
  Seconds(0.5);
  EXPECT_FALSE(CoverFadingIn(gui));
  gui.ChangeForm(FormUI::FormGamePlay_0);
  Frames(2);
  EXPECT_EQ(ActiveScene(), "FormGamePlay_0");
}

// The cover has two independent holders, a countdown in timeBlock and an untimed on/off block. It
// goes away when neither holds it, and the three parts below overlap them in different orders.
TEST_F(GUIManagerTest, TimedAndUntimedBlocks) {
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  GameObject& cover = *gui.obj_BlockInput;

  // An unblock during a countdown leaves the cover to the countdown.
  gui.BlockInput(2.0f);
  gui.BlockInput(false);
  EXPECT_TRUE(cover.activeSelf());
  Seconds(1.9);
  EXPECT_TRUE(cover.activeSelf());
  Seconds(0.2);
  EXPECT_FALSE(cover.activeSelf());
  EXPECT_FLOAT_EQ(gui.timeBlock, 0.0f);

  // An untimed block taken during a countdown outlives it.
  gui.BlockInput(2.0f);
  Seconds(0.5);
  gui.BlockInput(true);
  Seconds(2.0);
  EXPECT_TRUE(cover.activeSelf());
  gui.BlockInput(false);
  EXPECT_FALSE(cover.activeSelf());

  // A second timed block never cuts the first one short.
  gui.BlockInput(2.0f);
  Seconds(0.25);
  gui.BlockInput(2.0f);
  // Now 2.15 s after the first block, past its end, and 1.9 s into the second, which runs to 2.25
  // s. The check at 2.65 s then shows that the two durations were not added together, which would
  // have lasted to 4 s.
  Seconds(1.9);
  EXPECT_TRUE(cover.activeSelf());
  Seconds(0.5);
  EXPECT_FALSE(cover.activeSelf());
}

TEST_F(GUIManagerTest, BackKeyClosesOnlyAnEscapablePopupOnTop) {
  Resources::Register("Popup/Popup_Pause",
                      [](Transform* parent) -> GameObject& { return PopupTemplate(parent, true); });
  Resources::Register("Popup/Popup_EndGame",
                      [](Transform* parent) -> GameObject& { return PopupTemplate(parent, false); });
  GUIManager& gui = Open(FormUI::FormGamePlay_0);

  // The end screen opens after the 0.2 s given here, so 0.3 s of frames is needed before it can be
  // expected open.
  gui.ShowPopup_EndGame(0.2f, 3);
  Seconds(0.3);
  ASSERT_TRUE(gui.popup_EndGame->isOpened);
  gui.ShowPopup_Pause(true, true);
  // Index 1 puts the pause popup after the end screen among the canvas's children. The last child
  // is drawn on top and is the one the back key addresses.
  ASSERT_EQ(gui.popup_Pause->transform().GetSiblingIndex(), 1);

  // Under the input cover the back key does nothing.
  gui.BlockInput(true);
  platform->PressBack();
  Frames(1);
  EXPECT_TRUE(gui.popup_Pause->gameObject().activeSelf());
  gui.BlockInput(false);

  platform->PressBack();
  Frames(1);
  EXPECT_FALSE(gui.popup_Pause->gameObject().activeSelf());
  EXPECT_FALSE(gui.popup_Pause->isOpened);

  // The end screen is now on top and may not be closed by the key.
  platform->PressBack();
  Frames(1);
  EXPECT_TRUE(gui.popup_EndGame->gameObject().activeSelf());
}

TEST_F(GUIManagerTest, PauseStopsGameTime) {
  Open(FormUI::FormGamePlay_0);
  GUIManager::isPause = true;
  // The manager carries the flag over to the time scale in its frame update, so one frame has to
  // pass before the time is sampled. After that, ten frames must leave it exactly equal.
  Frames(1);
  const double at = Time::time();
  Frames(10);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_EQ(Time::time(), at);
  GUIManager::isPause = false;
  Frames(2);
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

// A popup is created from its template on first use, then kept and shown again. Opening it moves
// it to the end of the canvas, so sibling index doubles as stacking order.
TEST_F(GUIManagerTest, PopupsSpawnOnceAndOpenOnTop) {
  int spawned = 0;
  Resources::Register("Popup/Popup_Pause", [&spawned](Transform* parent) -> GameObject& {
    ++spawned;
    return PopupTemplate(parent, true);
  });
  Resources::Register("Popup/Popup_Revive",
                      [](Transform* parent) -> GameObject& { return PopupTemplate(parent, false); });
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  TweenPosition& widget = *gui.formCurrent->twn_Pos[0];

  EXPECT_FALSE(gui.screen.isPausePopupShowing());
  gui.ShowPopup_Pause(true, true);
  PopupBase* pause = gui.popup_Pause.get();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(gui.screen.isPausePopupShowing());
  // The spawned object goes under the popup canvas with its scale set to 1, although the template
  // was made at 0.5.
  EXPECT_EQ(pause->transform().parent(), gui.popupCanvas.get());
  EXPECT_EQ(pause->transform().localScale(), Vector3(1.0f));
  EXPECT_TRUE(pause->isOpened);
  EXPECT_FALSE(widget.isPlayingForward());  // the form slides away

  // The revive offer (as the dead user's character asks for it) closes the
  // pause popup without sliding the form back.
  gui.indicatorCanvas->SetActive(true);
  gui.screen.showPopup_Revive();
  EXPECT_FALSE(pause->gameObject().activeSelf());
  EXPECT_FALSE(gui.screen.isPausePopupShowing());
  EXPECT_FALSE(widget.isPlayingForward());
  EXPECT_FALSE(gui.indicatorCanvas->activeSelf());
  EXPECT_EQ(gui.popup_Revive->transform().GetSiblingIndex(), 1);

  // With two popups, reopening the pause popup moves it from index 0 to 1 and the revive offer
  // down to 0. The same pointer and a spawn count of 1 show that it was reused.
  gui.ShowPopup_Pause(false, false);
  EXPECT_EQ(gui.popup_Pause.get(), pause);
  EXPECT_EQ(spawned, 1);
  EXPECT_EQ(pause->transform().GetSiblingIndex(), 1);

  // A popup whose template is not there opens nothing.
  LogCapture log;
  gui.ShowPopup_Mode();
  EXPECT_FALSE(gui.popup_Mode);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(GUIManagerTest, PopupClosureRunsOnceAndReturnsTheHomeCharacter) {
  Resources::Register("Popup/Popup_Earning",
                      [](Transform* parent) -> GameObject& { return PopupTemplate(parent, true); });
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  GameObject& player = GameObject::Create("Player");
  player.SetActive(false);  // a data holder: only its model is shown and hidden
  GameObject& model = GameObject::Create("Model", &player.transform());
  PlayerController& controller = player.AddComponent<PlayerController>();
  controller.characterModel = &model.AddComponent<CharacterModel>();
  gui.playerInstance = &controller;

  gui.ShowPopup_Earning();
  EXPECT_FALSE(model.activeSelf());
  int extra = 0;
  PopupBase& popup = *gui.popup_Earning;
  // The manager's own closure is taken out and called from the new one. Replacing it outright
  // would lose the step that shows the character again and slides the form back.
  auto chained = std::move(popup.OnClosed);
  popup.OnClosed = [&] {
    ++extra;
    chained();
  };
  popup.Close(true);
  // Closing an already closed popup must not run the closure again, hence the count of exactly 1
  // below.
  popup.Close(true);
  EXPECT_EQ(extra, 1);
  EXPECT_TRUE(model.activeSelf());
  EXPECT_TRUE(gui.formCurrent->twn_Pos[0]->isPlayingForward());
}

// Raised as the characters raise it, through the tables' hook.
TEST_F(GUIManagerTest, SixthKillTextReusesTheFirstSlot) {
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  // Texts 1 to 5 fill slots 0 to 4 and the sixth returns to slot 0, replacing "+ 1" with "+ 6".
  // The next slot is then 1, which still shows "+ 2".
  for (int points = 1; points <= 6; ++points) gui.screen.showTextWhenKill(points);
  EXPECT_EQ(gui.txt_AddKillPoint[0]->text, "+ 6");
  EXPECT_EQ(gui.txt_AddKillPoint[1]->text, "+ 2");
  EXPECT_EQ(gui.txt_AddKillPoint[4]->text, "+ 5");
  EXPECT_EQ(gui.id_TextKillPoint, 1);
  EXPECT_TRUE(gui.twn_Alpha_Kill[0]->enabled());
  EXPECT_TRUE(gui.twn_Position_Kill[0]->isPlayingForward());
}

TEST_F(GUIManagerTest, SizeTextInMetres) {
  // The text is four times the size, to one decimal, with a trailing ".0" dropped: 1.1 gives 4.4
  // and 0.5 gives 2. Exact halves round to the even digit, so 0.0625 gives 0.25 and "0.2", while
  // 0.1875 gives 0.75 and "0.8".
  const std::pair<float, const char*> cases[] = {{1.0f, "4 m"},      {1.1f, "4.4 m"},    {0.5f, "2 m"},
                                                 {0.0625f, "0.2 m"}, {0.1875f, "0.8 m"}, {2.55f, "10.2 m"}};
  for (const auto& [huge, text] : cases) EXPECT_EQ(GUIManager::SizeText(huge), text) << huge;

  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  GameObject& player = GameObject::Create("Player");
  player.SetActive(false);  // a data holder: only its size is read
  PlayerController& controller = player.AddComponent<PlayerController>();
  controller.Huge = 1.1f;
  gui.playerInstance = &controller;
  gui.screen.showTextWhenSizeUp();
  EXPECT_EQ(gui.txt_Size->text, "4.4 m");
  EXPECT_TRUE(gui.twn_Alpha_SizeUp->isPlayingForward());
  Seconds(2.1);
  EXPECT_FALSE(gui.twn_Alpha_SizeUp->isPlayingForward());  // fading out again

  // In this mode the text is fixed and the size is not shown, although the player's size is still
  // 1.1.
  DataLoader::gameSave->idMode = 2;
  gui.ShowTextWhenSizeUp();
  EXPECT_EQ(gui.txt_Size->text, "Level Up");
}

// What the match asks of the screens, answered from the manager and its forms.
TEST_F(GUIManagerTest, ScreenHooksAnswerFromTheForms) {
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  EXPECT_EQ(SceneTables::current, &gui);
  EXPECT_EQ(gui.screen.currentForm(), FormUI::FormGamePlay_0);
  EXPECT_EQ(gui.screen.lastForm(), FormUI::None);
  GUIManager::formLast = FormUI::FormTutorial;
  EXPECT_EQ(gui.screen.lastForm(), FormUI::FormTutorial);
  // The form exists but has no timer yet, so the hook has to answer null rather than follow an
  // empty pointer. The hooks look the value up on each call, so setting gt is enough to change the
  // answer.
  EXPECT_EQ(gui.screen.matchClock(), nullptr);
  FormGamePlay& form = *gui.formGamePlay;
  form.gt = &form.gameObject().AddComponent<GameTimer>();
  EXPECT_EQ(gui.screen.matchClock(), form.gt.get());
  form.isMainMenu = true;
  EXPECT_TRUE(gui.screen.isMainMenu());
  form.isMainMenu = false;
  EXPECT_FALSE(gui.screen.isMainMenu());
}

TEST_F(GUIManagerTest, FormWaitsForTheSaveAndAtMostFourSecondsForRemoteConfig) {
  // SetUp had set this so that screens show at once. Clearing it brings back the waits for the
  // save and the remote config.
  gm->isFirstOpen_FormMainMenu = false;
  DataLoader::isLoaded = false;
  engine->sceneManager().LoadNow("FormGamePlay_0");
  GUIManager& gui = *GUIManager::instance;
  // Five seconds is past the four-second limit on the remote config, so the save is all that still
  // holds the form. Once it arrives, two frames are enough.
  Seconds(5.0);
  EXPECT_FALSE(gui.formCurrent->isOpened);  // no save yet
  EXPECT_TRUE(gui.obj_BlockInput->activeSelf());
  DataLoader::isLoaded = true;
  Frames(2);
  EXPECT_TRUE(gui.formCurrent->isOpened);

  // With the save there from the start, the fetch that never comes holds it 4 s.
  engine->sceneManager().LoadNow("FormGamePlay_1");
  GUIManager& next = *GUIManager::instance;
  // 3.9 s and then 4.1 s sit on either side of the limit. The flag checked at the end records that
  // the form opened without the config.
  Seconds(3.9);
  EXPECT_FALSE(next.formCurrent->isOpened);
  Seconds(0.2);
  EXPECT_TRUE(next.formCurrent->isOpened);
  EXPECT_TRUE(next.isOpenForm_NoRemoteConfig);
}

// A tip (and a picture) may come up twice in a row only when both draws land on it.
TEST_F(GUIManagerTest, LoadingTipRepeatsOnlyOnASecondEqualDraw) {
  GUIManager& gui = Open(FormUI::FormZombieCity);
  Random::InitState(7);
  int repeats = 0;
  for (int i = 0; i < 60; ++i) {
    // A copy of the shared generator, so predicting the draws does not use them up. The order has
    // to match OpenLoading exactly: tip, perhaps a second tip, picture, perhaps a second picture.
    // One extra or missing draw would put each later prediction out of step.
    Random mirror = Random::Shared();
    const int lastTip = gm->idContentLoading, lastImage = gm->idImageLoading;
    int tip = mirror.NextInt(0, 3);
    if (tip == lastTip) tip = mirror.NextInt(0, 3);
    int image = mirror.NextInt(0, 3);
    if (image == lastImage) image = mirror.NextInt(0, 3);

    gui.OpenLoading();
    ASSERT_EQ(gm->idContentLoading, tip);
    ASSERT_EQ(gui.txt_Loading->text, gm->listContentLoading[tip]);
    ASSERT_EQ(gm->idImageLoading, image);
    for (int j = 0; j < 3; ++j) ASSERT_EQ(gui.obj_ListImageLoading[j]->activeSelf(), j == image);
    repeats += tip == lastTip;
  }
  EXPECT_GT(repeats, 0);
  // With three tips, both draws match the last one in 1 of 9 cases, about 7 in 60. A single draw
  // would repeat in 1 of 3, about 20.
  EXPECT_LT(repeats, 20);  // about one in nine, not one in three
}

TEST_F(GUIManagerTest, ScheduledTasksAreDroppedWhileASceneLoads) {
  GUIManager& gui = Open(FormUI::FormGamePlay_0);
  bool ran = false;
  // Scheduled on the GameManager, which survives the change. If the task does not run, that is
  // because a scene is loading and not because its owner was destroyed.
  Timer::Schedule(*gm, 0.2f, [&ran] { ran = true; });
  gui.ChangeForm(FormUI::FormGamePlay_1);
  // Without this hold the scene would switch within a few frames, before the task's 0.2 s were up,
  // and the drop would go untested.
  gui.async.SetAllowSceneActivation(false);  // hold the load under way
  Seconds(0.5);
  EXPECT_FALSE(ran);
  EXPECT_EQ(ActiveScene(), "FormGamePlay_0");

  gui.async.SetAllowSceneActivation(true);
  Frames(2);
  ASSERT_EQ(ActiveScene(), "FormGamePlay_1");
  Timer::Schedule(*gm, 0.2f, [&ran] { ran = true; });
  Seconds(0.3);
  EXPECT_TRUE(ran);

  // With the manager gone the scheduler still asks safely.
  DestroyImmediate(&GUIManager::instance->gameObject());
  ASSERT_EQ(GUIManager::instance, nullptr);
  ran = false;
  Timer::Schedule(*gm, 0.2f, [&ran] { ran = true; });
  Seconds(0.3);
  EXPECT_TRUE(ran);
}

// A scene on its way out neither shows its form nor switches its zombies on.
TEST_F(GUIManagerTest, RoutinesHoldOffWhileASceneLoads) {
  gm->isFirstOpen_FormMainMenu = false;
  DataLoader::isLoaded = false;
  DataLoader::gameSave->idMode = 2;
  engine->sceneManager().LoadNow("FormGamePlay_0");
  GUIManager& gui = *GUIManager::instance;
  // Takes the remote config out of the question, leaving the save as the one thing the form waits
  // for before the load begins.
  gui.isOpenForm_NoRemoteConfig = true;
  for (int i = 0; i < 3; ++i) {
    GameObject& object = GameObject::Create("Zombie");
    // The first zombie is on and the other two are off, so the pooling routine has something left
    // to switch on.
    if (i > 0) object.SetActive(false);
    gui.listAllChar.push_back(&object.AddComponent<CharacterBase>());
  }
  gui.CreatePooling();
  AsyncOperation load = SceneManager::LoadSceneAsync("FormGamePlay_1");
  load.SetAllowSceneActivation(false);
  // The save arrives after the load has begun. The form could now open and the zombies come on, so
  // the load under way is what holds them back for the next three seconds.
  DataLoader::isLoaded = true;
  Seconds(3.0);
  EXPECT_FALSE(gui.formCurrent->isOpened);
  EXPECT_FALSE(gui.listAllChar[1]->gameObject().activeSelf());
  EXPECT_FALSE(gui.listAllChar[2]->gameObject().activeSelf());

  load.SetAllowSceneActivation(true);
  Frames(2);
  EXPECT_EQ(ActiveScene(), "FormGamePlay_1");
}

TEST_F(GUIManagerTest, ArenaOpenedWithoutStartUpGoesThroughIt) {
  SceneManager::RegisterScene("Arena", [](Scene&) {
    BuildScreen(FormUI::FormGamePlay_0);
    // Unlike the dormant holder in BuildScreen, this form is on an active object, so its start-up
    // code runs and can send the game to the start-up scene.
    GameObject::Create("FormGamePlay").AddComponent<FormGamePlay>().idForm = FormUI::FormGamePlay_0;
  });
  // Start-up is recognised by its GameManager. Destroying it makes the arena look as if it had
  // been opened directly.
  DestroyImmediate(&gm->gameObject());
  engine->sceneManager().LoadNow("Arena");
  Frames(3);
  EXPECT_EQ(ActiveScene(), "FormMainMenu");
}

// The saved map of mode 1 indexes listMap, and that entry names the form. Entries 1 and 2 are
// crossed on purpose, so a form computed from the map number would fail. Indexes outside the list,
// here 3 and -1, fall back to FormGamePlay_0.
TEST_F(GUIManagerTest, HomeFormIsTheSurvivalMapsScene) {
  gm->listMap.resize(3);
  gm->listMap[0].formUI = FormUI::FormGamePlay_0;
  gm->listMap[1].formUI = FormUI::FormGamePlay_2;
  gm->listMap[2].formUI = FormUI::FormGamePlay_1;
  DataLoader::gameSave->gameMode = {GameMode_Save::Default(0), GameMode_Save::Default(1), GameMode_Save::Default(2)};
  const std::pair<int, FormUI> cases[] = {{0, FormUI::FormGamePlay_0},
                                          {1, FormUI::FormGamePlay_2},
                                          {2, FormUI::FormGamePlay_1},
                                          {3, FormUI::FormGamePlay_0},
                                          {-1, FormUI::FormGamePlay_0}};
  for (const auto& [idMap, form] : cases) {
    DataLoader::gameSave->gameMode[1].idMap = idMap;
    EXPECT_EQ(GUIManager::HomeForm(), form) << idMap;
  }
}

TEST(GUIManagerOffer, CandidatesAreTheMissingWeaponSkinsAndVideoCharacterSkins) {
  GameTuning tuning;
  tuning.listWeapon.resize(2);
  tuning.listWeapon[1].listSkin.resize(5);
  tuning.listCharSkin.resize(4);
  tuning.listCharSkin[2].amountVideoAds = 1;
  tuning.listCharSkin[3].amountVideoAds = 2;
  GameSave save;
  save.idWeapon = 1;
  save.listWeapon.resize(2);
  // Skin 3 is the gap in the equipped weapon's list. Of the character skins, 2 and 3 cost videos
  // and 3 is already unlocked, which leaves 2; skin 1 costs no video and is not a candidate.
  save.listWeapon[1].listUnlock = {0, 1, 2, 4};
  save.listCharSkin.resize(4);
  save.listCharSkin[3].isUnlock = true;

  using Pick = std::tuple<bool, int, int, int>;
  std::set<Pick> seen;
  Random::InitState(3);
  // The choice is random, so it is drawn many times and the distinct results are collected. The
  // set must hold both candidates and nothing else; fields that do not apply to the kind of offer
  // stay 0.
  for (int i = 0; i < 200; ++i) {
    auto choice = GUIManager::ChooseOffer(tuning, save);
    ASSERT_TRUE(choice);
    seen.insert({choice->isSkinWeapon, choice->idWeaponView, choice->idWeapon_Skin, choice->idCharSkin});
  }
  EXPECT_EQ(seen, (std::set<Pick>{{true, 1, 3, 0}, {false, 0, 0, 2}}));

  // Four skins only: skin 4 is not offered even when missing.
  save.listWeapon[1].listUnlock = {0, 1, 2, 3};
  tuning.listWeapon[1].listSkin.resize(4);
  // Removes the last character skin candidate as well, so the function has nothing to choose from
  // and returns empty.
  save.listCharSkin[2].isUnlock = true;
  EXPECT_FALSE(GUIManager::ChooseOffer(tuning, save));
}

using GUIManagerMatch = MatchScene;

// The program's path: start-up form, home arena, then the play press.
TEST_F(GUIManagerMatch, HomeScreenThenPlay) {
  // Booting with false stops at the home screen, with the match built but not running, so the play
  // press can be made by the test.
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_1, false));
  FormGamePlay* form = gui()->formGamePlay.get();
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(form->isMainMenu);
  EXPECT_FALSE(gm()->isGameRunning);
  EXPECT_EQ(GUIManager::formLast, FormUI::FormMainMenu);
  ASSERT_GT(gui()->listAllChar.size(), 1u);  // the field stands behind the home screen
  EXPECT_FALSE(player()->isCanMove);

  form->BtnStart();
  EXPECT_FALSE(form->isMainMenu);
  EXPECT_TRUE(gm()->isGameRunning);
  EXPECT_TRUE(player()->isCanMove);
  EXPECT_TRUE(gui()->indicatorCanvas->activeSelf());
  EXPECT_TRUE(player()->twn_Scale_RangeAttack_Fake->gameObject().activeSelf());
  EXPECT_EQ(gui()->cam_Follower->state, 2);
  EXPECT_EQ(DataLoader::gameSave->amountClick_BtnPlay, 1);
}

// A skin that forces a colour takes it from whichever bot wore it.
TEST_F(GUIManagerMatch, PlayGivesTheSkinsColourToTheUserAlone) {
  const auto& skins = GameContent::Catalogue().listCharSkin;
  // Finds the first skin with a material index of 0 or more; a negative index means the skin
  // leaves the colour alone. The test is skipped when the catalogue has none.
  int skin = -1;
  for (size_t i = 0; i < skins.size() && skin < 0; ++i) {
    if (skins[i].idMaterial >= 0) skin = static_cast<int>(i);
  }
  if (skin < 0) GTEST_SKIP() << "no skin forces a colour";
  // Set before booting, because the save is what the start-up loads.
  save.idCharSkin = skin;
  ASSERT_TRUE(BootInto(FormUI::FormGamePlay_0, false));
  const int forced = skins[skin].idMaterial;
  const int colours = static_cast<int>(GameContent::Catalogue().listColors.size());
  ASSERT_GT(colours, forced);
  // The user in another colour, a bot in the skin's.
  const int userBefore = (forced + 1) % colours;
  player()->idMaterial = userBefore;
  CharacterBase* wearer = bots().front();
  wearer->idMaterial = forced;

  // Starting the match swaps the two colours: the user takes the forced one and the bot that wore
  // it gets the user's old one. Both the index and the drawn colour must change, and no other bot
  // may be left in the forced colour.
  gui()->formGamePlay->BtnStart();
  EXPECT_EQ(player()->idMaterial, forced);
  EXPECT_EQ(player()->color, GameContent::Catalogue().listColors[forced]);
  EXPECT_EQ(wearer->idMaterial, userBefore);
  EXPECT_EQ(wearer->color, GameContent::Catalogue().listColors[userBefore]);
  for (CharacterBase* bot : bots()) EXPECT_NE(bot->idMaterial, forced) << bot->idChar;
}
