#include "app/AutoplayRun.h"

#include <algorithm>
#include <chrono>

#include "app/ReplayRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/data/Data_CharSkin.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/MaxManager.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Popup_CharacterSkin.h"
#include "game/ui/Popup_Earning.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/Popup_Offer.h"
#include "game/ui/Popup_Revive.h"
#include "game/ui/Popup_Weapon.h"

namespace {

double WallNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

FormUI ShownForm() {
  GUIManager* gui = GUIManager::instance;
  return gui && gui->formCurrent && gui->formCurrent->isOpened ? gui->formCurrent->idForm : FormUI::None;
}

bool TutorialRunning() {
  GameManager* game = GameManager::instance;
  return ShownForm() == FormUI::FormTutorial && game && game->isGameRunning && !game->isGameEnded &&
         GUIManager::instance->playerInstance;
}

bool MatchRunning() {
  GameManager* game = GameManager::instance;
  const FormUI form = ShownForm();
  return form != FormUI::None && form != FormUI::FormTutorial && form != FormUI::FormMainMenu && game &&
         GUIManager::instance->playerInstance && game->isGameRunning && !game->isGameEnded;
}

// Whether `gui` is still the one in charge. Held by a Ref: a scene change
// may put the next GUIManager where the last one was freed, and a bare
// pointer would take the new one for the old.
bool StillIn(const Ref<GUIManager>& gui) { return gui && GUIManager::instance == gui.get(); }

// The home screen is up, waiting for its play button.
bool HomeShown() {
  GUIManager* gui = GUIManager::instance;
  return gui && gui->formGamePlay && gui->formGamePlay->isOpened && gui->formGamePlay->isMainMenu &&
         !gui->IsLoading() && !gui->isChangeForm;
}

bool Shown(std::string_view name) {
  return UiTest::FindActive(name, [](GameObject& g) {
           const Button* b = g.GetComponent<Button>();
           return b && b->enabled();
         }) != nullptr;
}

// The first of `names` whose button shows.
std::string_view FirstShown(std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (Shown(n)) return n;
  return {};
}

}  // namespace

AutoplayRun::AutoplayRun(Engine& engine, Settings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      autopilot_(engine.platform(), settings_.seed),
      choices_(settings_.seed ^ 0x9e3779b97f4a7c15ull) {}

void AutoplayRun::Note(ReplayAction::Kind kind, int value) {
  if (ReplayRecorder* recorder = engine_.FindModule<ReplayRecorder>()) recorder->NoteAction(kind, value);
}

void AutoplayRun::ChangeForm(FormUI form) {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  // Not through the pointer: a replay of the run makes it again.
  Note(ReplayAction::ChangeForm, static_cast<int>(form));
  gui->ChangeForm(form);
}

void AutoplayRun::ApplySaveOverrides(std::optional<int> mode, bool skipTutorial, bool& modeSet) {
  // The save is loaded during start-up, before any match is set up: the mode
  // and the skipped tutorial are put in as soon as it exists.
  if (GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr) {
    // Dudire Dide is put in once: the home screen takes the save back to an
    // arena mode, and its Dudire Dide button goes into the city again.
    const bool once = mode && *mode == MatchRules::kDudireDide;
    if (mode && save->idMode != *mode && !(once && modeSet)) save->idMode = *mode;
    modeSet = true;
    if (skipTutorial && !save->isTutCompleted) save->isTutCompleted = true;
  }
}

bool AutoplayRun::Frame(bool drive) {
  if (settings_.stopRequested && settings_.stopRequested()) return false;
  const bool more = engine_.Step();
  if (settings_.waitForRequests) {
    // Answers that come in while frames fly by would land on whichever frame
    // the worker happened to finish; waiting here lands them on the next one.
    requestWait_.AfterFrame(engine_);
  }
  ApplySaveOverrides(settings_.mode, settings_.skipTutorial, modeSet_);
  if (drive) autopilot_.Step();
  WatchAd();
  return more;
}

AutoplayRun::Outcome AutoplayRun::FramesUntil(const std::function<bool()>& done, double seconds) {
  const double from = Time::unscaledTime();
  while (!done()) {
    if (!Frame(false)) return Outcome::Stopped;
    if (Time::unscaledTime() - from > seconds) return Outcome::Failed;
  }
  return Outcome::Done;
}

bool AutoplayRun::Tap(std::string_view name) {
  GameObject* go = UiTest::FindActive(name, [](GameObject& g) {
    const Button* b = g.GetComponent<Button>();
    return b && b->enabled();
  });
  auto* widget = go ? dynamic_cast<RectTransform*>(&go->transform()) : nullptr;
  std::optional<Vector2> centre = widget ? UiTest::ScreenCentre(*widget) : std::nullopt;
  if (!centre) return false;
  Platform& platform = engine_.platform();
  EventSystem* events = engine_.FindModule<EventSystem>();
  const int64_t before = events ? events->clickCount() : 0;
  const uint64_t id = go->GetComponent<Button>()->GetInstanceID();
  platform.PressPointer(glm::vec2(centre->x, centre->y));
  const bool more = Frame(false);
  platform.ReleasePointer();
  if (more) Frame(false);
  return events && events->clickCount() > before && events->lastClickedId() == id;
}

void AutoplayRun::WatchAd() {
  MaxManager* ads = MaxManager::Ins;
  HouseAdNetwork* house = ads ? ads->houseNetwork() : nullptr;
  // A tap runs frames, which look again.
  if (watchingAd_ || !house) return;
  const std::optional<HouseAdNetwork::Showing> ad = house->showing();
  if (!ad || !ad->canClose) return;
  watchingAd_ = true;
  // The video has run its length (or the interstitial may be skipped): close it.
  Tap(ad->format == AdFormat::Rewarded ? "BtnCloseAd" : "BtnSkipAd");
  watchingAd_ = false;
}

FormUI AutoplayRun::HomeScene() const {
  if (settings_.arena) return *settings_.arena;
  const int mode = settings_.mode ? *settings_.mode : GameManager::Mode();
  return mode == MatchRules::kDudireDide ? FormUI::FormZombieCity : GUIManager::HomeForm();
}

void AutoplayRun::Tally::Look() {
  GUIManager* gui = GUIManager::instance;
  if (!gui) return;
  const auto& table = gui->listAllChar;
  if (alive.size() < table.size()) alive.resize(table.size(), true);
  for (size_t i = 0; i < table.size(); ++i) {
    const CharacterBase* c = table[i].get();
    const bool now = c && c->Hp > 0;
    if (alive[i] && !now && c) {
      // The killer's index is set by the very hit that took the last life.
      if (i == 0) {
        ++deaths;
      } else if (c->idCharKillBy == 0) {
        ++kills;
      }
    }
    alive[i] = now;
  }
}

bool AutoplayRun::Run(const std::function<void(const MatchReport&)>& report, std::string& error) {
  Ref<PlayerController> lastPlayer;
  Ref<GUIManager> tutorialPlayed;
  for (int i = 1; i <= settings_.matches;) {
    double waitFrom = Time::unscaledTime();
    double lastTap = -1e9;
    bool shopped = false;
    int shopTries = 0;
    bool collected = false;
    int collectTries = 0;
    // What this visit of the home screen obtains goes on the next match's line.
    bought_.clear();
    while (!(MatchRunning() && GUIManager::instance->playerInstance.get() != lastPlayer.get())) {
      if (TutorialRunning() && GUIManager::instance != tutorialPlayed.get()) {
        tutorialPlayed = GUIManager::instance;
        if (PlayTutorial(report) == Outcome::Stopped) return true;
        waitFrom = Time::unscaledTime();
        continue;
      }
      // A rank-up over the home screen is acknowledged first.
      if (HomeShown() && Time::unscaledTime() - lastTap > 1.0 && Shown("BtnOk")) {
        lastTap = Time::unscaledTime();
        Tap("BtnOk");
        continue;
      }
      // The day screen's upgrades and ability, then its play button.
      if (DayScreenWaiting() && Time::unscaledTime() - lastTap > 1.0) {
        lastTap = Time::unscaledTime();
        const Outcome o = PlayDayScreen();
        if (o == Outcome::Stopped) return true;
        continue;
      }
      // Dudire Dide from the home screen is its own button.
      if (HomeShown() && PlaysZombieCity() && Time::unscaledTime() - lastTap > 1.0) {
        lastTap = Time::unscaledTime();
        if (!EnterZombieCity() && !Frame(false)) return true;
        continue;
      }
      // The skin offer over the home screen is answered before anything else there.
      if (HomeShown() && GUIManager::instance->popup_Offer && GUIManager::instance->popup_Offer->isOpened) {
        if (AnswerOffer() == Outcome::Stopped) return true;
        continue;
      }
      // The home screen's play button, pressed as a person does.
      if (HomeShown() && Time::unscaledTime() - lastTap > 1.0 && Shown("BtnStart")) {
        lastTap = Time::unscaledTime();
        // The offline earning is collected first, then the gold spent, once
        // a visit of the home screen each; a button the home screen's first
        // second swallowed is tried again.
        if (!collected) {
          const Outcome o = CollectEarning();
          if (o == Outcome::Stopped) return true;
          collected = o == Outcome::Done || ++collectTries >= 3;
          if (o == Outcome::Failed) continue;
        }
        if (!shopped) {
          const Outcome o = Shop();
          if (o == Outcome::Stopped) return true;
          shopped = o == Outcome::Done || ++shopTries >= 3;
          if (o == Outcome::Failed || !bought_.empty()) continue;
        }
        Tap("BtnStart");
        continue;
      }
      if (!Frame(false)) return true;
      if (Time::unscaledTime() - waitFrom > SetUpSeconds) {
        error = "no match started in " + std::string(EnumName(HomeScene())) + " within " +
                std::to_string(static_cast<int>(SetUpSeconds)) + " game seconds";
        return false;
      }
    }
    lastPlayer = GUIManager::instance->playerInstance;
    const Outcome outcome = PlayMatch(i, report, error);
    if (outcome == Outcome::Stopped) return true;
    if (outcome == Outcome::Failed) return false;
    ++i;
  }
  return true;
}

AutoplayRun::Outcome AutoplayRun::PlayTutorial(const std::function<void(const MatchReport&)>& report) {
  const Ref<GUIManager> tutorial = GUIManager::instance;
  tally_ = Tally();
  tally_.Look();
  const double start = Time::unscaledTime();
  const double wallStart = WallNow();
  bool open = true;
  // Until the finish gate sends the user home (or the cap).
  while (StillIn(tutorial) && !tutorial->IsLoading() && GameManager::instance && !GameManager::instance->isGameEnded &&
         Time::unscaledTime() - start < TutorialSeconds) {
    if (!Frame(true)) {
      open = false;
      break;
    }
    tally_.Look();
  }
  MatchReport line;
  line.match = 0;
  line.mode = "Tutorial";
  const bool done = DataLoader::gameSave && DataLoader::gameSave->isTutCompleted;
  line.result = done ? "completed" : "unfinished";
  line.kills = tally_.kills;
  line.deaths = tally_.deaths;
  line.seconds = Time::unscaledTime() - start;
  line.wallSeconds = WallNow() - wallStart;
  AddProgress(line);
  line.best.reset();
  line.zone.reset();
  autopilot_.Reset();
  report(line);
  if (!open) return Outcome::Stopped;
  if (!done) {
    // Left at the cap: on to the home scene as the finish gate would.
    Log::Warning("autoplay: the tutorial was not finished within " + std::to_string(static_cast<int>(TutorialSeconds)) +
                 " game seconds");
    if (DataLoader::gameSave) DataLoader::gameSave->isTutCompleted = true;
    Note(ReplayAction::TutorialDone);
    ChangeForm(GUIManager::HomeForm());
  }
  return Outcome::Done;
}

AutoplayRun::Outcome AutoplayRun::PlayMatch(int index, const std::function<void(const MatchReport&)>& report,
                                            std::string& error) {
  const Ref<GUIManager> matchGui = GUIManager::instance;
  tally_ = Tally();
  tally_.Look();
  revives_.clear();
  reviveAnswered_ = false;
  const double start = Time::unscaledTime();
  // Reported in game time: a video watched for a revive pauses the game, and
  // its length on the ad network's clock is no part of the match.
  const double gameStart = Time::time();
  const double wallStart = WallNow();
  bool ended = false;
  while (true) {
    GameManager* game = GameManager::instance;
    if (game && game->isGameEnded) {
      ended = true;
      break;
    }
    // A hair of slack, so a cap of whole frames is not one frame over.
    if (Time::unscaledTime() - start >= settings_.matchSeconds - 1e-6) break;
    AnswerRevive();
    if (!Frame(true)) {
      MatchReport line = Report(index, false, Time::time() - gameStart);
      line.wallSeconds = WallNow() - wallStart;
      AddProgress(line);
      report(line);
      return Outcome::Stopped;
    }
    tally_.Look();
  }
  MatchReport line = Report(index, ended, Time::time() - gameStart);
  autopilot_.Reset();
  const int goldBefore = DataLoader::gameSave ? DataLoader::gameSave->gold : 0;
  Outcome left = Outcome::Done;
  if (ended) {
    // The end screen counts the gold as it shows.
    left = FramesUntil(
        [matchGui] { return !StillIn(matchGui) || (matchGui->popup_EndGame && matchGui->popup_EndGame->isOpened); },
        LeaveSeconds);
    if (left == Outcome::Done && DataLoader::gameSave) line.gold = DataLoader::gameSave->goldIcrease;
    if (left == Outcome::Done) left = LeaveEndScreen(line.x3);
  } else if (matchGui) {
    // The cap has no end screen: home by the form change the end screen would make.
    ChangeForm(HomeScene());
  }
  if (left == Outcome::Done) {
    left = FramesUntil([matchGui] { return !StillIn(matchGui) && ShownForm() != FormUI::None; }, LeaveSeconds);
  }
  line.wallSeconds = WallNow() - wallStart;
  if (DataLoader::gameSave) line.credited = DataLoader::gameSave->gold - goldBefore;
  AddProgress(line);
  report(line);
  if (left == Outcome::Failed) {
    error = "the home screen did not come back within " + std::to_string(static_cast<int>(LeaveSeconds)) +
            " game seconds after match " + std::to_string(index);
    return Outcome::Failed;
  }
  if (left == Outcome::Stopped) return Outcome::Stopped;
  // Another arena than the home one is asked for once the home screen has
  // paid. Dudire Dide needs no such step: the end screen's next day, or the
  // home screen's Dudire Dide button, leads back into the city.
  if (index < settings_.matches && settings_.arena && !PlaysZombieCity() && HomeScene() != ShownForm()) {
    ChangeForm(HomeScene());
  }
  return Outcome::Done;
}

std::optional<int> AutoplayRun::WeaponToBuy() {
  GameManager* gm = GameManager::instance;
  const GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  if (!gm || !save) return std::nullopt;
  const int next = DataLoader::idWeaponBest + 1;
  if (next < 1 || next >= static_cast<int>(gm->listWeapon.size()) || next >= static_cast<int>(save->listWeapon.size()))
    return std::nullopt;
  if (save->listWeapon[static_cast<size_t>(next)].isUnlock) return std::nullopt;
  if (save->gold < gm->listWeapon[static_cast<size_t>(next)].costUnlock) return std::nullopt;
  return next;
}

AutoplayRun::Outcome AutoplayRun::Shop() {
  if (const std::optional<int> weapon = WeaponToBuy()) {
    const Outcome o = BuyWeapon(*weapon);
    if (o != Outcome::Done) return o;
  } else if (const std::optional<int> skin = CharSkinToBuy()) {
    const Outcome o = BuyCharSkin(*skin);
    if (o != Outcome::Done) return o;
  }
  return Outcome::Done;
}

AutoplayRun::Outcome AutoplayRun::BuyWeapon(int id) {
  GUIManager* gui = GUIManager::instance;
  auto shop = [gui]() -> Popup_Weapon* {
    return gui && gui->popup_Weapon ? dynamic_cast<Popup_Weapon*>(gui->popup_Weapon.get()) : nullptr;
  };
  auto open = [shop] { return shop() && shop()->isOpened; };
  if (!Tap("BtnWeapon")) return Outcome::Failed;
  Outcome o = FramesUntil(open, LeaveSeconds);
  if (o != Outcome::Done) return o == Outcome::Stopped ? o : Outcome::Done;
  // Paged by its arrows to the weapon wanted; the list never holds it twice.
  for (size_t step = 0; open() && shop()->idWeaponView != id && step < shop()->listIDWeaponSort.size(); ++step) {
    const auto& order = shop()->listIDWeaponSort;
    const auto at = std::find(order.begin(), order.end(), id);
    if (at == order.end()) break;
    const bool right = static_cast<int>(at - order.begin()) > shop()->idWeaponEquippedSort;
    if (!Tap(right ? "BtnRight" : "BtnLeft")) break;
  }
  const GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  if (open() && shop()->idWeaponView == id && Tap("obj_BtnBuy") && save &&
      id < static_cast<int>(save->listWeapon.size()) && save->listWeapon[static_cast<size_t>(id)].isUnlock) {
    bought_.push_back("weapon " + GameManager::instance->listWeapon[static_cast<size_t>(id)].nameWeapon);
  }
  if (open()) Tap("BtnClose");
  o = FramesUntil([open] { return !open(); }, LeaveSeconds);
  return o == Outcome::Stopped ? o : Outcome::Done;
}

AutoplayRun::Outcome AutoplayRun::LeaveEndScreen(bool& x3) {
  const Ref<GUIManager> matchGui = GUIManager::instance;
  const std::initializer_list<std::string_view> x3Buttons = {"obj_BtnX3Gold_TimeOut", "obj_BtnX3Gold_KillBy",
                                                             "obj_BtnX3Gold_LastMan", "obj_X3Gold_ZombieCity_Lose",
                                                             "obj_X3Gold_ZombieCity_Win"};
  const std::initializer_list<std::string_view> continues = {
      "obj_TouchToContinue_TimeOut", "obj_TouchToContinue_KillBy", "text_TouchToContinue_LastMan",
      "BtnNextDay_ZombieCity_Lose", "BtnNextDay_ZombieCity_Win"};
  const std::initializer_list<std::string_view> homes = {"obj_Home_TimeOut", "BtnHome_ZombieCity_Lose",
                                                         "BtnHome_ZombieCity_Win"};
  // Its buttons come a second or two after it shows.
  Outcome o = FramesUntil(
      [&] { return !StillIn(matchGui) || !FirstShown(continues).empty() || !FirstShown(homes).empty(); }, LeaveSeconds);
  if (o != Outcome::Done || !StillIn(matchGui)) return o;

  // Now and then the triple gold, when a video is ready to give it.
  auto* popup = dynamic_cast<Popup_EndGame*>(matchGui->popup_EndGame.get());
  const std::string_view offer = FirstShown(x3Buttons);
  const bool ready = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
  if (!offer.empty() && ready && choices_.NextInt(0, 100) < X3Chance && Tap(offer)) {
    // Watched to its end (the ad is closed by WatchAd) and counted.
    o = FramesUntil([&] { return !StillIn(matchGui) || (popup && popup->isVideoAds && !Shown(offer)); }, LeaveSeconds);
    if (o != Outcome::Done) return o;
    x3 = popup && popup->isVideoAds;
  }
  // An interstitial over the end screen (the revive offer's, say) is seen out first.
  o = FramesUntil([&] { return !StillIn(matchGui) || !MaxManager::Ins || !MaxManager::Ins->IsShowingFullScreenAd(); },
                  LeaveSeconds);
  if (o != Outcome::Done || !StillIn(matchGui)) return o;
  const std::string_view next = FirstShown(continues);
  const std::string_view home = FirstShown(homes);
  bool goHome = next.empty() || (!home.empty() && choices_.NextInt(0, 100) < HomeChance);
  // A locked Dudire Dide with no video to open it would keep the way back shut.
  const bool cityLocked = DataLoader::gameSave && !DataLoader::gameSave->unlockZombieCity;
  const bool videoReady = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
  if (PlaysZombieCity() && !next.empty() && cityLocked && !videoReady) goHome = false;
  // A press the screen missed (under an ad going away, say) is made again.
  for (int tries = 0; tries < 5 && StillIn(matchGui) && !matchGui->isChangeForm; ++tries) {
    // After a good match the rating prompt may come up on the way out: closed, as most players do.
    const bool rating = matchGui->popup_Rate && matchGui->popup_Rate->isOpened;
    Tap(rating ? std::string_view("BtnClose_Rate") : goHome ? home : next);
  }
  return Outcome::Done;
}

void AutoplayRun::AddProgress(MatchReport& line) const {
  const GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
  if (!save) return;
  line.exp = save->exp;
  line.rank = save->rank;
  // The mode the match was played in: home after Dudire Dide the save is back in an arena mode.
  int m = save->idMode;
  for (int i = 0; i < static_cast<int>(save->gameMode.size()); ++i)
    if (MatchReport::ModeName(i) == line.mode) m = i;
  if (m < 0 || m >= static_cast<int>(save->gameMode.size())) return;
  const GameMode_Save& entry = save->gameMode[m];
  if (m == MatchRules::kSurvival) {
    line.zone = entry.idMap + 1;
    line.best = entry.top + 1;
  } else {
    line.best = entry.bestCore;
  }
}

MatchReport AutoplayRun::Report(int index, bool ended, double seconds) const {
  MatchReport r;
  r.match = index;
  const int mode = DataLoader::gameSave ? DataLoader::gameSave->idMode : GameManager::Mode();
  r.mode = MatchReport::ModeName(mode);
  if (mode == MatchRules::kDudireDide && DataLoader::gameSave) r.day = DataLoader::gameSave->zombie_level + 1;
  if (mode == MatchRules::kSurvival || mode == MatchRules::kDudireDide) r.revives = revives_;
  if (mode == MatchRules::kDudireDide) {
    r.upgrades = upgrades_;
    r.ability = ability_;
  }
  r.bought = bought_;
  r.seconds = seconds;
  r.kills = tally_.kills;
  r.deaths = tally_.deaths;
  GUIManager* gui = GUIManager::instance;
  GameManager* game = GameManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  if (!player || !game) {
    r.result = ended ? "ended" : "unfinished";
    return r;
  }
  if (mode == MatchRules::kRaroza) {
    // The standings as they stand now, not as the last refresh left them.
    game->SortPlayer(true);
    const auto& standings = game->sortedDataForUI;
    if (std::any_of(standings.begin(), standings.end(),
                    [&](const Ref<CharacterBase>& c) { return c.get() == player; })) {
      r.place = player->top + 1;
    }
  } else if (mode == MatchRules::kSurvival && ended) {
    // As the end screen tells it: first on a win, else one behind the bots
    // still alive or to come when the user fell.
    r.place = player->Hp > 0 ? 1 : std::max(player->topPlayerSurrvival, 0) + 1;
  }
  if (!ended) {
    r.result = "unfinished";
  } else if (mode == MatchRules::kRaroza) {
    // The clock ends a Raroza VI match; first place wins it.
    r.result = r.place ? (*r.place == 1 ? "won" : "lost") : "ended";
  } else {
    r.result = player->Hp > 0 ? "won" : "lost";
  }
  return r;
}

bool AutoplayRun::PlaysZombieCity() const {
  return settings_.mode ? *settings_.mode == MatchRules::kDudireDide : GameManager::Mode() == MatchRules::kDudireDide;
}

bool AutoplayRun::DayScreenWaiting() {
  GUIManager* gui = GUIManager::instance;
  const FormZombieCity* city = gui ? gui->formZombieCity.get() : nullptr;
  return city && city->isOpened && city->obj_Upgrade && city->obj_Upgrade->activeSelf() && GUIManager::isPause &&
         !gui->IsLoading();
}

AutoplayRun::Outcome AutoplayRun::PlayDayScreen() {
  GUIManager* gui = GUIManager::instance;
  GameManager* gm = GameManager::instance;
  upgrades_.clear();
  ability_ = "None";
  // Cheapest first, while the gold covers one.
  for (int bought = 0; gm && DataLoader::gameSave && !settings_.noUpgrades && bought < 32; ++bought) {
    const GameSave& save = *DataLoader::gameSave;
    int best = -1;
    int bestPrice = 0;
    for (int p = 0; p < static_cast<int>(gm->listProperty.size()) && p < static_cast<int>(save.updateProperty.size());
         ++p) {
      const FormZombieCity::CardLook look =
          FormZombieCity::LookOf(gm->listProperty[p], save.updateProperty[p], save.gold);
      if (look.price && look.affordable && (best < 0 || *look.price < bestPrice)) {
        best = p;
        bestPrice = *look.price;
      }
    }
    if (best < 0) break;
    const int before = save.updateProperty[best];
    Tap("obj_BtnBuy_" + std::to_string(best));
    if (!DataLoader::gameSave || DataLoader::gameSave->updateProperty[best] == before) break;
    upgrades_.push_back(std::string(EnumName(static_cast<Property>(best))) + " " +
                        std::to_string(DataLoader::gameSave->updateProperty[best]));
  }
  const bool offer = gui && gui->popup_SelectAbility && gui->popup_SelectAbility->isOpened;
  const bool videoReady = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
  if (offer && videoReady && choices_.NextInt(0, 100) < AbilityChance && Tap("BtnSelectByVideoAds")) {
    // Watched to its end (WatchAd closes it); the popup's close starts the day.
    const Outcome o = FramesUntil([] { return !DayScreenWaiting(); }, LeaveSeconds);
    if (o != Outcome::Done) return o;
  } else if (offer) {
    Tap("BtnNoThanks");
  } else {
    Tap("BtnPlayGame");
  }
  if (GameManager* g = GameManager::instance) ability_ = std::string(EnumName(g->ability_Cur));
  return Outcome::Done;
}

AutoplayRun::Outcome AutoplayRun::OpenFromHome(std::string_view button, const std::function<bool()>& open,
                                               bool& ready) {
  ready = false;
  if (!Tap(button)) return Outcome::Failed;
  // Open, and no longer under the home screen's block of its first second.
  const Outcome o = FramesUntil(
      [&open] {
        const GUIManager* gui = GUIManager::instance;
        return open() && gui && !(gui->obj_BlockInput && gui->obj_BlockInput->activeSelf());
      },
      LeaveSeconds);
  if (o == Outcome::Stopped) return o;
  ready = o == Outcome::Done && open();
  return Outcome::Done;
}

AutoplayRun::Outcome AutoplayRun::CollectEarning() {
  const GameManager* gm = GameManager::instance;
  if (!gm || Popup_Earning::Seconds(*gm) < FormGamePlay::kOfflineEarningSeconds || !Shown("obj_OfflineEarning"))
    return Outcome::Done;
  auto open = [] {
    const GUIManager* gui = GUIManager::instance;
    return gui && gui->popup_Earning && gui->popup_Earning->isOpened;
  };
  bool ready = false;
  if (Outcome o = OpenFromHome("obj_OfflineEarning", open, ready); !ready) return o;
  const int before = DataLoader::gameSave ? DataLoader::gameSave->gold : 0;
  if (Tap("BtnCollect") && DataLoader::gameSave)
    bought_.push_back("earning " + std::to_string(DataLoader::gameSave->gold - before));
  const Outcome o = FramesUntil([open] { return !open(); }, LeaveSeconds);
  return o == Outcome::Stopped ? o : Outcome::Done;
}

bool AutoplayRun::EnterZombieCity() {
  if (Shown("BtnVideoAds_Unlock")) {
    const bool ready = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
    return Tap(ready ? "BtnVideoAds_Unlock" : "BtnClose");
  }
  if (Shown("obj_ZombieCity")) return Tap("obj_ZombieCity");
  if (Shown("obj_ZombieCity_DayZ")) return Tap("obj_ZombieCity_DayZ");
  return false;
}

AutoplayRun::Outcome AutoplayRun::AnswerOffer() {
  GUIManager* gui = GUIManager::instance;
  auto* offer = gui ? dynamic_cast<Popup_Offer*>(gui->popup_Offer.get()) : nullptr;
  if (!offer) return Outcome::Done;
  const bool videoReady = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
  if (videoReady && choices_.NextInt(0, 100) < OfferVideoChance) {
    GameManager* gm = GameManager::instance;
    std::string name;
    if (offer->isSkinWeapon) {
      const WeaponData* w = gm ? MatchRules::At(gm->listWeapon, offer->idWeaponView) : nullptr;
      name = (w ? w->nameWeapon : std::string("weapon")) + " skin " + std::to_string(offer->idWeapon_Skin);
    } else {
      const Data_CharSkin* c = gm ? MatchRules::At(gm->listCharSkin, offer->idCharSkin) : nullptr;
      name = c ? c->nameCharSkin : std::string("skin");
    }
    // Watched to its end by the frames' look at full-screen ads.
    if (Tap("obj_BtnVideoAds")) {
      bought_.push_back("offer " + name);
      return FramesUntil([] { return !(MaxManager::Ins && MaxManager::Ins->IsShowingFullScreenAd()); }, LeaveSeconds);
    }
  }
  const Outcome o = FramesUntil([] { return Shown("obj_BtnLoseIt"); }, Popup_Offer::kDeclineDelay + 1.0);
  if (o == Outcome::Stopped) return o;
  Tap("obj_BtnLoseIt");
  return Outcome::Done;
}

std::optional<int> AutoplayRun::CharSkinToBuy() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return std::nullopt;
  const GameSave& save = *DataLoader::gameSave;
  const Data_CharSkin* worn = MatchRules::At(gm->listCharSkin, save.idCharSkin);
  int best = -1;
  int bestGain = 0;
  for (const CharSkin_Save& record : save.listCharSkin) {
    const Data_CharSkin* skin = MatchRules::At(gm->listCharSkin, record.id);
    if (!skin || record.isUnlock || skin->property == Property_CharSkin::None || skin->costUnlock > save.gold) continue;
    if (gm->isIOS && skin->HideOnIOS) continue;
    const int gain = skin->valueProperty - (worn ? worn->valueProperty : 0);
    const Data_CharSkin* chosen = best >= 0 ? &gm->listCharSkin[static_cast<size_t>(best)] : nullptr;
    if (gain > bestGain || (chosen && gain == bestGain && skin->costUnlock < chosen->costUnlock)) {
      best = record.id;
      bestGain = gain;
    }
  }
  return best >= 0 ? std::optional<int>(best) : std::nullopt;
}

AutoplayRun::Outcome AutoplayRun::BuyCharSkin(int id) {
  auto open = [] { return Popup_CharacterSkin::Instance && Popup_CharacterSkin::Instance->isOpened; };
  bool ready = false;
  if (Outcome o = OpenFromHome("BtnCharSkin", open, ready); !ready) return o;
  Popup_CharacterSkin& shop = *Popup_CharacterSkin::Instance;
  const std::optional<int> tab = shop.TabOf(id);
  if (tab && shop.index != *tab) Tap("BtnTab_" + std::to_string(*tab));
  // Down the list a row at a time until its card can be pressed.
  const std::string card = std::to_string(id);
  for (int row = 0; open() && !Tap(card) && row < 8; ++row) Tap("BtnScrollDown");
  const CharSkin_Save* record = nullptr;
  if (DataLoader::gameSave && id < static_cast<int>(DataLoader::gameSave->listCharSkin.size()))
    record = &DataLoader::gameSave->listCharSkin[static_cast<size_t>(id)];
  if (open() && shop.data_player_selected && shop.data_player_selected->id == id && Tap("BtnUnlock_Gold") && record &&
      record->isUnlock) {
    bought_.push_back("skin " + GameManager::instance->listCharSkin[static_cast<size_t>(id)].nameCharSkin);
  }
  if (open()) Tap("BtnClose");
  const Outcome o = FramesUntil([open] { return !open(); }, LeaveSeconds);
  return o == Outcome::Stopped ? o : Outcome::Done;
}

void AutoplayRun::AnswerRevive() {
  GUIManager* gui = GUIManager::instance;
  auto* offer = gui ? dynamic_cast<Popup_Revive*>(gui->popup_Revive.get()) : nullptr;
  if (!offer || !offer->isOpened) {
    if (reviveAnswered_) {
      reviveAnswered_ = false;
      // Closed with no answer of ours: its countdown ran out.
    }
    return;
  }
  if (reviveAnswered_ || offer->time > Popup_Revive::kTime - static_cast<int>(ReviveThinkSeconds)) return;
  reviveAnswered_ = true;
  const bool videoReady = MaxManager::Ins && MaxManager::Ins->isRewardedVideoAvailable();
  if (Shown("obj_BtnGold") && Tap("obj_BtnGold")) {
    revives_.push_back("gold");
  } else if (videoReady && choices_.NextInt(0, 100) < ReviveVideoChance && Tap("obj_BtnVideoAds")) {
    revives_.push_back("video");
  } else if (Tap("BtnClose")) {
    revives_.push_back("declined");
  } else {
    revives_.push_back("timeout");
  }
}
