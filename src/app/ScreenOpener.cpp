#include "app/ScreenOpener.h"

#include <functional>
#include <optional>

#include "engine/core/Core.h"
#include "engine/core/DateTime.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/services/HouseAdNetwork.h"
#include "game/services/MaxManager.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/NetworkTime.h"
#include "game/ui/PopupBase.h"

namespace {

constexpr std::string_view kNames[] = {"rewarded", "interstitial", "banner", "pause",  "settings", "rankup",
                                       "dialog",   "end",          "defeat", "revive", "ability",  "mode",
                                       "unlock",   "day",          "weapon", "skin",   "offer",    "earning"};
// The rating prompt, and the share of the picture of a match's end.
constexpr std::string_view kSharingNames[] = {"rate", "share"};

// Steps frames until `done`, at most `seconds` of the platform's real time.
bool StepUntil(Engine& engine, double seconds, const std::function<bool()>& done) {
  const double from = Time::realtimeSinceStartup();
  while (!done()) {
    if (Time::realtimeSinceStartup() - from > seconds || !engine.Step()) return false;
  }
  return true;
}

}  // namespace

bool ScreenOpener::IsName(std::string_view name) {
  for (std::string_view n : kNames)
    if (n == name) return true;
  for (std::string_view n : kSharingNames)
    if (n == name) return true;
  return false;
}

const char* ScreenOpener::Names() {
  return "rewarded, interstitial, banner, pause, settings, rankup, dialog, end, defeat, revive, ability, mode, unlock, "
         "day, weapon, skin, offer, earning, rate or share";
}

bool ScreenOpener::Open(Engine& engine, std::string_view name, double seconds, std::string& error) {
  GUIManager* gui = GUIManager::instance;
  if (name == "pause" || name == "settings" || name == "rankup" || name == "dialog") {
    if (!gui) {
      error = "no screen to open " + std::string(name) + " on";
      return false;
    }
    if (name == "pause") gui->ShowPopup_Pause(true, true);
    if (name == "settings") gui->ShowPopup_Pause(false, false);
    if (name == "rankup") gui->ShowPopup_RankUp(2, 3, "Silver II reached: new skins in the shop!");
    if (name == "dialog") gui->ShowPopup_Dialog("LEAVE MATCH?", "Leave now and the gold of this match is lost.");
    return true;
  }

  if (name == "revive" || name == "ability" || name == "mode" || name == "unlock" || name == "weapon" ||
      name == "skin" || name == "offer") {
    if (!gui) {
      error = "no screen to open " + std::string(name) + " on";
      return false;
    }
    if (name == "revive") gui->ShowPopup_Revive();
    if (name == "ability") gui->ShowPopup_SelectAbility();
    if (name == "mode") gui->ShowPopup_Mode();
    if (name == "unlock") gui->ShowPopup_UnlockZombieCity();
    if (name == "weapon") gui->ShowPopup_Weapon();
    if (name == "skin") gui->ShowPopup_CharacterSkin();
    if (name == "offer") gui->ShowPopup_Offer();
    return true;
  }

  if (name == "earning") {
    GameManager* gm = GameManager::instance;
    if (!gui || !gm || !DataLoader::gameSave) {
      error = "no home screen to open earning on";
      return false;
    }
    // A picture waits for no network: until a time check has come back, the
    // local clock's span since the last collection stands in for it.
    const std::optional<DateTime> last = DateTime::Parse(DataLoader::gameSave->timeOfflineEarning);
    if (!gm->isCheckedEarning && last) gm->timeEarning_Base = NetworkTime::BaseSeconds(*last, DateTime::Now());
    gui->ShowPopup_Earning();
    return true;
  }

  if (name == "rate") {
    if (!gui) {
      error = "no screen to open rate on";
      return false;
    }
    gui->ShowPopup_Rate();
    return true;
  }

  if (name == "share") {
    // The picture of this match's end: the end screen first, then the share over it.
    if (!Open(engine, "end", seconds, error)) return false;
    gui->ShowPopup_Share();
    return StepUntil(engine, seconds, [gui] { return gui->popup_ShareImage && gui->popup_ShareImage->isOpened; }) ||
           (error = "the share popup did not show", false);
  }

  if (name == "day") {
    // The day screen as it waits before a day: the upgrades, the ability, the game paused.
    FormZombieCity* city = gui ? gui->formZombieCity.get() : nullptr;
    if (!city || !city->isOpened) {
      error = "day needs the Dudire Dide scene (--scene FormZombieCity)";
      return false;
    }
    GUIManager::isPause = true;
    if (city->obj_Upgrade) city->obj_Upgrade->SetActive(true);
    if (city->obj_Pause) city->obj_Pause->SetActive(false);
    gui->ShowPopup_SelectAbility();
    city->ReloadUpgrade();
    return true;
  }

  if (name == "end" || name == "defeat") {
    GameManager* gm = GameManager::instance;
    PlayerController* user = gui ? gui->playerInstance.get() : nullptr;
    // A Dudire Dide day is under way once its countdown has run.
    if (gm && user && !gm->isGameEnded) StepUntil(engine, seconds, [gm] { return gm->isGameRunning; });
    if (!gm || !user || !gm->isGameRunning) {
      error = "no match under way to end";
      return false;
    }
    if (name == "end") {
      // As the clock or the last opponent's fall ends it.
      gm->StopGameByTimeOut();
    } else {
      // The nearest opponent takes the user's last life.
      CharacterBase* killer = nullptr;
      for (size_t i = 1; i < gui->listAllChar.size() && !killer; ++i) killer = gui->listAllChar[i].get();
      while (user->Hp > 0) user->ReceiveDamage(killer, 1);
    }
    // Until its buttons are up.
    const bool shown = StepUntil(engine, seconds, [gui] { return gui->popup_EndGame && gui->popup_EndGame->isOpened; });
    const double from = Time::time();
    return (shown && StepUntil(engine, seconds, [from] { return Time::time() - from > 2.5; })) ||
           (error = "the end screen did not show", false);
  }

  MaxManager* ads = MaxManager::Ins;
  if (!ads) {
    error = "no ad adapter in this scene (the ads come with the start-up scene)";
    return false;
  }
  if (name == "banner") {
    ads->ShowBanner();
    if (StepUntil(engine, seconds, [ads] { return ads->houseNetwork() && ads->houseNetwork()->bannerVisible(); })) {
      return true;
    }
    error = "no banner filled within " + std::to_string(static_cast<int>(seconds)) + " seconds";
    return false;
  }
  const bool rewarded = name == "rewarded";
  const bool ready = StepUntil(engine, seconds, [ads, rewarded] {
    return rewarded ? ads->isRewardedVideoAvailable() : ads->isInterstitialReady();
  });
  if (!ready) {
    error = "no " + std::string(name) + " ad filled within " + std::to_string(static_cast<int>(seconds)) + " seconds";
    return false;
  }
  if (rewarded) {
    ads->Show_Reward_Ads("");
  } else {
    ads->ShowInterstitial();
  }
  // The network puts it up on its next tick.
  return StepUntil(engine, 1.0, [ads] { return ads->IsShowingFullScreenAd(); }) ||
         (error = std::string(name) + " ad did not show", false);
}
