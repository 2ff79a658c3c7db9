/*
 * Offers to unlock the Dudire Dide mode by watching a video. Show starts a routine that keeps the
 * video button's sprite in step with whether a video is ready. Pressing the button hands callbacks
 * to the ad service and closes the popup at once, so the reward is written to the save and shown
 * on the home form without this popup.
 */
#include "game/ui/Popup_UnlockZombieCity.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {}  // namespace

void Popup_UnlockZombieCity::Show() {
  // The base comes first because Build leaves the object inactive, and the routine below should
  // start on a popup that is up.
  PopupBase::Show();
  isFirebase_Click = false;
  StartCoroutine(LookOfVideoButton());
}

// The loop has no exit of its own, so it runs until the engine stops the routine. Only the sprite
// changes; the button can still be pressed while it looks off.
Routine Popup_UnlockZombieCity::LookOfVideoButton() {
  while (true) {
    const bool ready = MaxManager::VideoReadyOrEditor();
    if (img_BtnVideoAds) img_BtnVideoAds->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
    co_await WaitForSeconds(1.0);
  }
}

void Popup_UnlockZombieCity::BtnVideoAds_Unlock() {
  GUIManager::PlayClick();
  // One event per opening, however many presses arrive before the popup is gone.
  if (!isFirebase_Click) {
    isFirebase_Click = true;
    if (FireBaseManager::me) FireBaseManager::me->post_event_unlock_zombie_city_by_ads();
  }
  if (IronsourceServices* ads = IronsourceServices::me) {
    // The callbacks capture nothing, because the popup has been closed by the time they run.
    ads->OnCallShowVideo(
        "", kVideoEvent,
        [] {
          if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kVideoEvent);
        },
        [] {
          if (!DataLoader::gameSave) return;
          DataLoader::gameSave->unlockZombieCity = true;
          // Written out before the form is touched, so the unlock is kept even when there is no
          // home form to show it.
          DataLoader::SaveGame();
          GUIManager* gui = GUIManager::instance;
          if (gui && gui->formGamePlay) gui->formGamePlay->ShowZombieCityUnlocked();
        },
        [] {});
  }
  // The callbacks come later, over the home screen.
  Close(true);
}

void Popup_UnlockZombieCity::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_UnlockZombieCity::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_UnlockZombieCity", parent);
  auto& popup = root.gameObject().AddComponent<Popup_UnlockZombieCity>();
  popup.idPopup = PopupUI::PopupUnlockZombieCity;
  popup.isCloseByEscape = true;
  popup.sprite_BtnOn = Sprite("button_orange");
  popup.sprite_BtnOff = Sprite("button_gray");

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 0}, {900, 960});
  PopupLayout::Ribbon(panel, "DUDIRE DIDE", "button_red");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });

  // The boss behind a lock.
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, 150}, {460, 460});
  UiBuilder::AddImage(glow, "glow", Color(0.55f, 0.95f, 0.35f, 0.55f));
  RectTransform& boss = UiBuilder::Widget("img_Boss", panel, {0, 150}, {340, 340});
  UiBuilder::AddImage(boss, "boss_0").preserveAspect = true;
  // Sits over the lower right corner of the boss, so it has to be added after it.
  RectTransform& lock = UiBuilder::Widget("icon_Lock", panel, {130, 40}, {140, 140});
  UiBuilder::AddImage(lock, "icon_lock").preserveAspect = true;
  PopupLayout::PanelText("txt_Content", panel, {0, -140}, {800, 130},
                         "Zombies have taken the city!\nOpen it now, or wait for it to open.", 40);

  Button& video = PopupLayout::TextButton("BtnVideoAds_Unlock", panel, {0, -320}, {560, 150}, "button_orange",
                                          "OPEN NOW", "icon_video", 56);
  video.onClick.AddListener([&popup] { popup.BtnVideoAds_Unlock(); });
  // The image on the button object itself, whose sprite LookOfVideoButton swaps. The routine
  // tolerates a null here.
  popup.img_BtnVideoAds = video.gameObject().GetComponent<Image>();

  root.gameObject().SetActive(false);
  return root.gameObject();
}
