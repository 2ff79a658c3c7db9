/*
 * Offers a revive under a countdown and settles how the offer ends. Show reports the offer,
 * decides on the gold button and starts CountTime; after that gold, a finished video, declining or
 * running out of time all lead to Close. Close runs onCancel if it is still set, so the two revive
 * paths clear it first. While a video is awaited, the shared GUIManager::isPause holds the game,
 * and Update watches for a video that ends without a callback.
 */
#include "game/ui/Popup_Revive.h"

#include <exception>
#include <stdexcept>

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TweenScale.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

// Real seconds after the video left the screen with no word from it: it was
// closed before its reward, and the offer goes on.
constexpr double kVideoGoneGrace = 0.25;

// Gives null when there is no GUI manager or no player, so callers check the result before use.
PlayerController* User() { return GUIManager::instance ? GUIManager::instance->playerInstance.get() : nullptr; }

void ShowIndicators() {
  if (GUIManager* gui = GUIManager::instance; gui && gui->indicatorCanvas) gui->indicatorCanvas->SetActive(true);
}

}  // namespace

std::string Popup_Revive::ModeName() {
  if (!DataLoader::gameSave) return "Error";
  // The saved mode is used as an index into the save's mode records; without a match the name is
  // "Error", which then also ends up in the event names built from it.
  const GameMode_Save* mode = MatchRules::At(DataLoader::gameSave->gameMode, DataLoader::gameSave->idMode);
  return mode ? mode->name : "Error";
}

void Popup_Revive::Show() {
  PopupBase::Show();
  isFirebase_Click = false;
  waitingVideo_ = videoSeen_ = false;
  const int mode = GameManager::Mode();
  if (FireBaseManager* fb = FireBaseManager::me) {
    if (mode == MatchRules::kSurvival) {
      fb->post_event_show_survival_revive();
    } else if (mode == MatchRules::kDudireDide) {
      fb->post_event_show_zombie_revive();
    } else {
      Log::Error("??? Lỗi bắn Firebase show Popup_Revive");
    }
  }
  const PlayerController* user = User();
  const int gold = DataLoader::gameSave ? DataLoader::gameSave->gold : 0;
  // A missing save counts as 0 gold, which hides the button at a price of 50. A missing player
  // counts as not yet revived.
  if (obj_BtnGold) obj_BtnGold->SetActive(GoldOffered(gold, goldRevive, user ? user->isRebornCount : 0));
  if (obj_BtnVideoAds) obj_BtnVideoAds->SetActive(true);
  // A countdown left from an earlier showing has to stop first, or two routines would both lower
  // time and it would run at double speed.
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = StartCoroutine(CountTime());
}

// Shows the number, waits a second, then lowers it. From 5 it shows 5, 4, 3, 2, 1 and 0, so the
// offer runs out after six waits and not five.
Routine Popup_Revive::CountTime() {
  while (true) {
    if (txt_Time) {
      txt_Time->text = std::to_string(time);
      PluginExtension::PlayAToZ(txt_Time->gameObject().GetComponent<TweenScale>());
    }
    if (GUIManager* gui = GUIManager::instance; gui && gui->audio_Count2 && MatchRules::SoundOn()) {
      gui->audio_Count2->Play();
    }
    // Checked again on each pass because a video may become ready while the countdown runs. Only
    // the picture changes; the button can be pressed either way.
    if (img_BtnVideoAds) img_BtnVideoAds->sprite = MaxManager::VideoReadyOrEditor() ? sprite_BtnOn : sprite_BtnOff;
    co_await WaitForSeconds(1.0);
    time -= 1;
    if (time < 0) {
      // The handle is dropped before Close, which would otherwise stop the very routine it is
      // being called from.
      countdown_ = {};
      ShowInter(false);
      Close(true);
      co_return;
    }
  }
}

void Popup_Revive::Update() {
  if (!waitingVideo_) return;
  // A video closed before its reward sends no word at all; without this the
  // game would stay paused under the offer for good.
  const bool showing = MaxManager::Ins && MaxManager::Ins->IsShowingFullScreenAd();
  if (showing) {
    videoSeen_ = true;
    videoGoneAt_ = -1.0;
    return;
  }
  // Until the ad has been seen on screen there is nothing to time; the video may still be opening.
  if (!videoSeen_) return;
  if (videoGoneAt_ < 0.0) {
    // Notes the first frame without the ad. If it went at 10.0, a frame at 10.2 still waits and
    // one at 10.3 lifts the pause. Both video callbacks that end the wait clear waitingVideo_, so
    // one arriving in between stops this check. Unscaled time keeps the measure independent of the
    // game's time scale.
    videoGoneAt_ = Time::unscaledTime();
    return;
  }
  if (Time::unscaledTime() - videoGoneAt_ < kVideoGoneGrace) return;
  Log::Info("Popup_Revive: the video was closed before its reward; the offer goes on");
  waitingVideo_ = videoSeen_ = false;
  GUIManager::isPause = false;
}

void Popup_Revive::ReportClick(bool gold) {
  if (isFirebase_Click) return;
  // Set before the service is looked up, so the first press uses up the report even when there is
  // no service to send it. Show clears it for the next showing.
  isFirebase_Click = true;
  FireBaseManager* fb = FireBaseManager::me;
  if (!fb) return;
  const int mode = GameManager::Mode();
  if (mode == MatchRules::kSurvival) {
    gold ? fb->post_event_show_survival_revive_click_gold() : fb->post_event_show_survival_revive_click_ads();
  } else if (mode == MatchRules::kDudireDide) {
    gold ? fb->post_event_show_zombie_revive_click_gold() : fb->post_event_show_zombie_revive_click_ads();
  } else {
    Log::Error("??? Lỗi bắn Firebase click Popup_Revive");
  }
}

void Popup_Revive::BtnOk() {
  GUIManager::PlayClick();
  ReportClick(true);
  GameManager* gm = GameManager::instance;
  // The balance is tested again at the press, since the button's visibility was settled back in
  // Show. Exactly 50 gold pays a price of 50.
  if (!DataLoader::gameSave || !gm || DataLoader::gameSave->gold < goldRevive) return;
  ShowIndicators();
  gm->ChangeGold(-goldRevive, "Revive_" + ModeName(), true);
  DataLoader::SaveGame();
  if (PlayerController* user = User()) user->Reborn(1);
  // A paid revive must not end the match, so onCancel goes before Close can run it.
  onCancel = nullptr;
  Close(true);
}

void Popup_Revive::BtnVideoAds() {
  GUIManager::PlayClick();
  ReportClick(false);
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads) return;
  GUIManager::isPause = true;
  waitingVideo_ = true;
  videoSeen_ = false;
  const std::string event = "Revive_" + ModeName();
  // The callbacks may come after the popup is gone, so they hold a Ref and test it before touching
  // any member; a bare this could not be tested.
  const Ref<Popup_Revive> self(this);
  ads->OnCallShowVideo(
      "", event,
      [event] {
        if (DataLoader::gameSave) DataLoader::gameSave->amountVideo += 1;
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(event);
      },
      [self] {
        if (self) self->waitingVideo_ = false;
        ShowIndicators();
        GUIManager::isPause = false;
        PlayerController* user = User();
        // The player is revived even if the popup no longer exists; only the closing steps below
        // need it. The video mark is set before Reborn so that it is already in place during that
        // call.
        if (user) {
          user->isReborn_VideoAds = true;
          user->Reborn(1);
        }
        if (!self) return;
        self->onCancel = nullptr;
        self->Close(true);
      },
      [self] {
        // No revive here: the pause is lifted and the popup stays open with onCancel still set, so
        // the offer goes on from where it stood.
        if (self) self->waitingVideo_ = false;
        GUIManager::isPause = false;
      });
}

void Popup_Revive::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

// Stops the countdown and the video watch before closing, then runs onCancel last, once the base
// class has closed. Moving the callback out first means a Close called from inside it finds
// nothing to run again.
void Popup_Revive::Close(bool hideForm) {
  if (countdown_) StopCoroutine(countdown_);
  countdown_ = {};
  waitingVideo_ = videoSeen_ = false;
  PopupBase::Close(hideForm);
  if (onCancel) {
    auto cancel = std::move(onCancel);
    onCancel = nullptr;
    cancel();
  }
}

void Popup_Revive::ShowInter(bool isBackHome) {
  (void)isBackHome;
  try {
    // The throw is caught at the end of this function, so a missing facade is logged and CountTime
    // still goes on to Close.
    if (!IronsourceServices::me) throw std::runtime_error("no advertising facade");
    // Taken by value now, so the later callbacks do not depend on the game manager still being
    // there. On iOS they also lift the pause; elsewhere they leave it alone.
    const bool ios = GameManager::instance && GameManager::instance->isIOS;
    IronsourceServices::me->OnCallShowInterstitialAdsPlace(
        kInterPlace,
        [](bool shown) {
          // Only an interstitial that really showed is counted and stamped.
          if (!shown) return;
          if (FireBaseManager::me) FireBaseManager::me->post_event_ad_inters();
          if (DataLoader::gameSave) {
            DataLoader::gameSave->amountInter += 1;
            DataLoader::gameSave->timeShowInter = DateTime::Now().ToString();
          }
        },
        [ios] {
          if (ios) GUIManager::isPause = false;
          if (FireBaseManager::me) FireBaseManager::me->post_event_ad_inter_finish();
        },
        [ios] {
          if (ios) GUIManager::isPause = false;
        });
  } catch (const std::exception& e) {
    Log::Error(std::string("??? Lỗi ShowInter") + e.what());
  }
}

GameObject& Popup_Revive::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Revive", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Revive>();
  popup.idPopup = PopupUI::PopupRevive;
  popup.isHireUIForm = true;
  popup.sprite_BtnOn = Sprite("button_orange");
  popup.sprite_BtnOff = Sprite("button_gray");

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 40}, {900, 1040});
  PopupLayout::Ribbon(panel, "REVIVE?", "button_red");
  PopupLayout::PanelText("txt_Ask", panel, {0, 300}, {800, 90}, "Get back up and keep fighting!", 44);

  // The countdown in a glowing ring, each second popping in.
  RectTransform& ring = UiBuilder::Widget("Ring", panel, {0, 80}, {330, 330});
  UiBuilder::AddImage(ring, "glow", Color(1.0f, 0.45f, 0.3f, 0.75f));
  RectTransform& dial = UiBuilder::Widget("Dial", ring, {0, 0}, {250, 250});
  UiBuilder::AddImage(dial, "button_red");
  RectTransform& number = UiBuilder::FullScreen("txt_Time", dial);
  number.SetOffsetMax({0, 10});
  popup.txt_Time = &UiBuilder::AddLabel(number, std::to_string(kTime), 170, Color(1.0f), 8.0f);
  auto& pop = number.gameObject().AddComponent<TweenScale>();
  // The number starts at 1.35 times its size and shrinks to normal in a quarter of a second, well
  // within the one-second step.
  pop.from = Vector3(1.35f, 1.35f, 1.0f);
  pop.to = Vector3(1.0f);
  pop.duration = 0.25f;
  pop.easing = Ease::EaseOut;
  // Kept off at first; CountTime plays it whenever it writes a new number.
  pop.SetEnabled(false);

  Button& gold =
      PopupLayout::TextButton("obj_BtnGold", panel, {0, -190}, {600, 150}, "button_green", "50", "icon_coin", 60);
  gold.onClick.AddListener([&popup] { popup.BtnOk(); });
  popup.obj_BtnGold = &gold.gameObject();
  // The label is found by name, "txt_" followed by the button's own name, so renaming the button
  // means changing this string too. If it is not found, txt_Gold stays empty.
  if (Transform* label = gold.transform().Find("txt_obj_BtnGold"))
    popup.txt_Gold = label->gameObject().GetComponent<Label>();

  Button& video = PopupLayout::TextButton("obj_BtnVideoAds", panel, {0, -360}, {600, 150}, "button_orange", "FREE",
                                          "icon_video", 60);
  video.onClick.AddListener([&popup] { popup.BtnVideoAds(); });
  popup.obj_BtnVideoAds = &video.gameObject();
  // The button's own face is kept because CountTime swaps its sprite between the on and off looks.
  popup.img_BtnVideoAds = video.gameObject().GetComponent<Image>();

  // Declining is the small way out, under the panel.
  RectTransform& no = UiBuilder::Widget("BtnClose", root, {0, -600}, {460, 110});
  // The transparent image makes the full 460 by 110 area pressable, not just the words.
  UiBuilder::AddImage(no, "", Color(0, 0, 0, 0)).raycastTarget = true;
  no.gameObject().AddComponent<Button>().onClick.AddListener([&popup] { popup.BtnClose(); });
  UiBuilder::AddLabel(no, "No, thanks", 50, Color(0.85f, 0.85f, 0.9f, 1.0f), 4.0f);

  root.gameObject().SetActive(false);
  return root.gameObject();
}
