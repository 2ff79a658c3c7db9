/*
 * Works out the offline gold from two second counters and pays it out, plainly or multiplied after
 * a video. Display() refreshes the figures each second from AmountNow(), and both ways of
 * collecting go through Collect(), which pays, empties the counters and saves. The amount must be
 * worked out before Collect() runs, since that sets the seconds it comes from back to 0.
 */
#include "game/ui/Popup_Earning.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

// Null when the button has no child of that name or the child has no label; Display() tests for
// that before writing.
Label* LabelOf(Transform& button, const std::string& name) {
  Transform* label = button.Find(name);
  return label ? label->gameObject().GetComponent<Label>() : nullptr;
}

}  // namespace

// --- the amount ---

int64_t Popup_Earning::Seconds(const GameManager& gm) {
  // The cast comes before the sum, so the addition is done in 64 bits and two large counters
  // cannot overflow an int.
  return static_cast<int64_t>(gm.timeEarning_Base) + gm.timeEarning_Playing;
}

// A base of 100 at rank 4 gives 100 + 25 * 4 = 200, and a negative rank counts as 0. The upper
// limit is the largest int divided by kVideoTimes, so the multiplied figure still fits in an int.
int Popup_Earning::Cap(int goldEarningMax, int rank) {
  const int64_t cap = static_cast<int64_t>(goldEarningMax) + static_cast<int64_t>(kCapPerRank) * std::max(rank, 0);
  return static_cast<int>(std::min<int64_t>(cap, std::numeric_limits<int>::max() / kVideoTimes));
}

// With a cap of 200, 3000 seconds give 150 gold and 6000 seconds give 200 instead of 300. Negative
// seconds, as after a clock set back, count as 0.
int Popup_Earning::Amount(int64_t seconds, int goldEarningMax, int rank) {
  const int64_t gold = std::max<int64_t>(seconds, 0) / kSecondsPerGold;
  return static_cast<int>(std::min<int64_t>(gold, Cap(goldEarningMax, rank)));
}

int Popup_Earning::AmountNow() {
  const GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return 0;
  return Amount(Seconds(*gm), gm->goldEarningMax, DataLoader::gameSave->rank);
}

// --- the popup ---

void Popup_Earning::Show() {
  PopupBase::Show();
  // Cleared at each opening, so the click on the video button is reported at most once per
  // opening.
  isFirebase_Click = false;
  if (FireBaseManager::me) FireBaseManager::me->post_event_show_earning_offer();
  StartCoroutine(Display());
}

// The figures grow while the popup stays open: the seconds keep counting.
Routine Popup_Earning::Display() {
  while (true) {
    const int gold = AmountNow();
    if (txt_Gold_Collect) txt_Gold_Collect->text = std::to_string(gold);
    if (txt_Gold_X3) txt_Gold_X3->text = std::to_string(kVideoTimes * gold);
    // Only the picture tells whether a video is ready; the button itself can still be pressed.
    if (img_BtnVideoAds) img_BtnVideoAds->sprite = MaxManager::VideoReadyOrEditor() ? sprite_BtnOn : sprite_BtnOff;
    co_await WaitForSeconds(1.0);
  }
}

void Popup_Earning::Collect(int gold) {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  gm->ChangeGold(gold, kGoldEvent, true);
  // Without this the same seconds would be paid again. Seconds short of a whole gold go too: 59
  // pay 2 gold and the other 19 are dropped.
  gm->timeEarning_Base = 0;
  gm->timeEarning_Playing = 0;
  // Stamped before SaveGame(), so the new starting time is written together with the gold.
  DataLoader::gameSave->timeOfflineEarning = DateTime::Now().ToString();
  DataLoader::SaveGame();
}

void Popup_Earning::RefreshHome() {
  GUIManager* gui = GUIManager::instance;
  FormGamePlay* home = gui ? gui->formGamePlay.get() : nullptr;
  if (!home) return;
  home->Reload_Gold();
  home->Reload_OfflineEarning();
}

void Popup_Earning::BtnCollect() {
  GUIManager::PlayClick();
  // A second tap in the frame it closes collects nothing more.
  if (!isOpened) return;
  Collect(AmountNow());
  RefreshHome();
  Close(true);
}

void Popup_Earning::BtnX3Reward() {
  GUIManager::PlayClick();
  if (!isOpened) return;
  if (!isFirebase_Click) {
    isFirebase_Click = true;
    if (FireBaseManager::me) FireBaseManager::me->post_event_show_earning_offer_click();
  }
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads) return;
  // The popup may be gone by the time the video ends, so the closing callback tests self before
  // using it. The paying callback needs no popup at all, as Collect() works on the match
  // controller and the save.
  const Ref<Popup_Earning> self(this);
  ads->OnCallShowVideo(
      "", kVideoEvent,
      [] {
        if (!DataLoader::gameSave) return;
        // Raised before Collect(), whose SaveGame() writes this count as well.
        DataLoader::gameSave->amountVideo += 1;
        // The amount is taken when the reward comes, not when the button was pressed, so it
        // follows the counters as they stand then.
        Collect(kVideoTimes * AmountNow());
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kVideoEvent);
      },
      [self] {
        RefreshHome();
        if (self && self->isOpened) self->Close(true);
      },
      [] {});
}

void Popup_Earning::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_Earning::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Earning", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Earning>();
  popup.idPopup = PopupUI::PopupEarning;
  popup.isCloseByEscape = true;
  popup.sprite_BtnOn = Sprite("button_orange");
  popup.sprite_BtnOff = Sprite("button_gray");

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 40}, {900, 1100});
  PopupLayout::Ribbon(panel, "OFFLINE GOLD", "button_green");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });
  PopupLayout::PanelText("txt_Content", panel, {0, 340}, {800, 110}, "Your gold kept piling up\nwhile you were away!",
                         42);

  // The pile on a warm glow, its amount across the bottom of it.
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, 110}, {520, 520});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.82f, 0.3f, 0.7f));
  RectTransform& pile = UiBuilder::Widget("img_Pile", panel, {0, 130}, {330, 330});
  UiBuilder::AddImage(pile, "icon_gold_pile").preserveAspect = true;
  RectTransform& amount = UiBuilder::Widget("Amount", panel, {0, -90}, {380, 120});
  RectTransform& coin = UiBuilder::Pinned("icon_Coin", amount, {0.0f, 0.5f}, {50, 0}, {100, 100});
  UiBuilder::AddImage(coin, "icon_coin").preserveAspect = true;
  RectTransform& collectText = UiBuilder::FullScreen("txt_Gold_Collect", amount);
  // The inset of 115 clears the 100-wide coin, and the left-aligned figure grows to the right,
  // away from it.
  collectText.SetOffsetMin({115, 0});
  popup.txt_Gold_Collect = &UiBuilder::AddLabel(collectText, "0", 96, PopupLayout::kGold, 6.0f, TextAnchor::MiddleLeft);

  // Six times as much for a video, the figure on the button.
  Button& video =
      PopupLayout::TextButton("BtnX3Reward", panel, {0, -270}, {620, 150}, "button_orange", "0", "icon_video", 62);
  video.onClick.AddListener([&popup] { popup.BtnX3Reward(); });
  popup.img_BtnVideoAds = video.gameObject().GetComponent<Image>();
  // TextButton() is expected to name its label after the button, "txt_" plus "BtnX3Reward";
  // renaming the button without this string would leave the figure unset.
  popup.txt_Gold_X3 = LabelOf(video.transform(), "txt_BtnX3Reward");
  RectTransform& times = UiBuilder::Widget("Tag_X6", video.transform(), {250, 70}, {130, 76});
  UiBuilder::AddImage(times, "button_red");
  UiBuilder::AddLabel(UiBuilder::FullScreen("txt_X6", times), "x6", 44, Color(1.0f), 4.0f);

  Button& collect =
      PopupLayout::TextButton("BtnCollect", panel, {0, -440}, {440, 120}, "button_green", "COLLECT", "", 52);
  collect.onClick.AddListener([&popup] { popup.BtnCollect(); });

  // Built hidden; Show() starts the refreshing, so nothing counts before the popup is opened.
  root.gameObject().SetActive(false);
  return root.gameObject();
}
