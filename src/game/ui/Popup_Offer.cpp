/*
 * Offers one weapon skin or one character skin in exchange for a rewarded video. isSkinWeapon
 * picks the branch throughout: what Show displays, which events are posted and which pair of
 * callbacks goes to the ad service. The popup closes as soon as the video is requested, so the
 * callbacks work on the save and the home character, not on the popup. For each kind, a Reward
 * method records what was earned and a Close method counts the video, equips the skin and updates
 * the character. For a character skin the reward has to come first, because the close step tests
 * the count it raised.
 */
#include "game/ui/Popup_Offer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/data/Data_CharSkin.h"
#include "game/data/WeaponData.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ModelPreview.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Popup_CharacterSkin.h"
#include "game/ui/UiBuilder.h"

namespace {

void SetShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// Null when there is no GUIManager or it holds no character, so callers check before touching the
// model.
PlayerController* HomeCharacter() {
  GUIManager* gui = GUIManager::instance;
  return gui ? gui->playerInstance.get() : nullptr;
}

// Searches by id, since a record's position in the list need not equal its id. The pointer leads
// into the save's own vector, so it must not be kept across a change to that list. Null means no
// save or no record.
CharSkin_Save* RecordOf(int id) {
  if (!DataLoader::gameSave) return nullptr;
  for (CharSkin_Save& r : DataLoader::gameSave->listCharSkin)
    if (r.id == id) return &r;
  return nullptr;
}

}  // namespace

// isSkinWeapon and the ids of the offer must be set before this runs, because the texts and
// preview are filled from them here. Each showing starts again with the decline button hidden and
// the click event unsent.
void Popup_Offer::Show() {
  PopupBase::Show();
  isFirebase_Click = false;
  SetShown(obj_BtnLoseIt, false);
  SetShown(obj_BtnVideoAds, true);
  if (isSkinWeapon) {
    ShowWeaponSkin();
  } else {
    ShowCharSkin();
  }
  StartCoroutine(LookOfVideoButton());
  // The delayed task holds its own copy of the reference and does not go through the popup's
  // fields.
  const Ref<GameObject> loseIt = obj_BtnLoseIt;
  Timer::Schedule(*this, kDeclineDelay, [loseIt] { SetShown(loseIt, true); });
}

void Popup_Offer::ShowWeaponSkin() {
  if (FireBaseManager::me) FireBaseManager::me->post_event_show_skin_weapon_offer();
  GameManager* gm = GameManager::instance;
  // A weapon that is not found gives null, and both labels are then blanked so they don't keep the
  // words of an earlier offer.
  const WeaponData* weapon = gm ? MatchRules::At(gm->listWeapon, idWeaponView) : nullptr;
  if (txt_Title) txt_Title->text = weapon ? weapon->nameWeapon : std::string();
  if (txt_Des) txt_Des->text = weapon ? weapon->info : std::string();
  if (preview) preview->ShowWeapon(idWeaponView, idWeapon_Skin);
}

void Popup_Offer::ShowCharSkin() {
  if (FireBaseManager::me) FireBaseManager::me->post_event_show_skin_offer();
  GameManager* gm = GameManager::instance;
  const Data_CharSkin* skin = gm ? MatchRules::At(gm->listCharSkin, idCharSkin) : nullptr;
  if (txt_Title) txt_Title->text = skin ? skin->nameCharSkin : std::string();
  if (txt_Des) txt_Des->text = skin ? Popup_CharacterSkin::BonusText(*skin) : std::string();
  // A missing skin also counts as not pictured, so the error path below covers both an unknown id
  // and a type outside these four.
  const bool pictured = skin && (skin->type == CharSkin_Type::Hat || skin->type == CharSkin_Type::Pants ||
                                 skin->type == CharSkin_Type::Shield || skin->type == CharSkin_Type::Set);
  if (!pictured) {
    Log::Error("Lỗi  Offer CharSkinModel");
    // Clears the model of an earlier offer, which would otherwise stand under the new title.
    if (preview) preview->Clear();
    return;
  }
  if (preview) preview->ShowCharSkinParts(*skin, skin->type == CharSkin_Type::Set);
}

// Checks once a second, starting before the first wait, because a video can become ready while the
// popup is open. Only the picture changes: the button stays clickable either way.
Routine Popup_Offer::LookOfVideoButton() {
  while (true) {
    const bool ready = MaxManager::VideoReadyOrEditor();
    if (img_BtnVideoAds) img_BtnVideoAds->sprite = ready ? sprite_BtnOn : sprite_BtnOff;
    co_await WaitForSeconds(1.0);
  }
}

void Popup_Offer::RewardWeaponSkin(int idWeapon, int skin) {
  if (!DataLoader::gameSave) return;
  std::vector<Weapon_Save>& weapons = DataLoader::gameSave->listWeapon;
  // The weapon id is the index into the save's list. The check comes before the cast below, where
  // a negative id would turn into a huge index. A bad id also skips the finish event.
  if (idWeapon < 0 || idWeapon >= static_cast<int>(weapons.size())) return;
  weapons[static_cast<size_t>(idWeapon)].listUnlock.push_back(skin);
  if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kWeaponEvent);
}

// The single SaveGame here also stores the unlock that RewardWeaponSkin added only in memory. The
// character in the home scene keeps its own weapon and skin ids, so they are set beside the save's
// and the model is rebuilt from them.
void Popup_Offer::CloseWeaponSkin(int idWeapon, int skin) {
  if (!DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  save.amountVideo += 1;
  GameManager* gm = GameManager::instance;
  const WeaponData* weapon = gm ? MatchRules::At(gm->listWeapon, idWeapon) : nullptr;
  if (FireBaseManager::me && weapon) FireBaseManager::me->post_event_skin_weapon_unlock(weapon->nameWeapon, skin);
  save.idWeapon = idWeapon;
  save.idSkin = skin;
  DataLoader::SaveGame();
  PlayerController* player = HomeCharacter();
  if (player && weapon && player->characterModel) {
    player->idGun = idWeapon;
    player->idSkin = skin;
    player->characterModel->SetWeaponModel(weapon->rightHandObject, nullptr, nullptr, player->color, idWeapon, skin,
                                           player->idChar);
  }
}

// Raises the count that CloseCharSkin compares with the skin's price in videos. Without a record
// nothing is counted, and the close step then unlocks nothing.
void Popup_Offer::RewardCharSkin(int id) {
  if (CharSkin_Save* record = RecordOf(id)) record->amountVideAds += 1;
  if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kCharSkinEvent);
}

void Popup_Offer::CloseCharSkin(int id) {
  if (!DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  save.amountVideo += 1;
  GameManager* gm = GameManager::instance;
  const Data_CharSkin* entry = gm ? MatchRules::At(gm->listCharSkin, id) : nullptr;
  CharSkin_Save* record = RecordOf(id);
  PlayerController* player = HomeCharacter();
  // A skin priced at 2 videos stays locked when the count reaches 1 and unlocks at 2. The
  // comparison is >=, so a count already past the price unlocks as well.
  if (entry && record && record->amountVideAds >= entry->amountVideoAds) {
    // Lent for one match, as a skin lent in the shop.
    record->isUnlock = true;
    record->play1Game_Unlock1Time = false;
    if (FireBaseManager::me) FireBaseManager::me->post_event_skin_char_unlock(entry->nameCharSkin, "Ads");
    save.idCharSkin = id;
    if (player) player->idCharSkin = id;
    DataLoader::SaveGame();
  }
  if (player && player->characterModel) player->characterModel->SetSkinModel(id, player);
}

void Popup_Offer::BtnVideoAds_Unlock() {
  GUIManager::PlayClick();
  // Counts one click per showing, as Show resets the flag. The flag is set even when there is no
  // analytics service.
  if (!isFirebase_Click) {
    isFirebase_Click = true;
    if (FireBaseManager::me) {
      if (isSkinWeapon) {
        FireBaseManager::me->post_event_show_skin_weapon_offer_click();
      } else {
        FireBaseManager::me->post_event_show_skin_offer_click_ads();
      }
    }
  }
  if (IronsourceServices* ads = IronsourceServices::me) {
    // The offer is copied: the callbacks come after the popup has closed.
    const int weapon = idWeaponView, skin = idWeapon_Skin, charSkin = idCharSkin;
    if (isSkinWeapon) {
      ads->OnCallShowVideo(
          "", kWeaponEvent, [weapon, skin] { RewardWeaponSkin(weapon, skin); },
          [weapon, skin] { CloseWeaponSkin(weapon, skin); }, [] {});
    } else {
      ads->OnCallShowVideo(
          "", kCharSkinEvent, [charSkin] { RewardCharSkin(charSkin); }, [charSkin] { CloseCharSkin(charSkin); }, [] {});
    }
  }
  // Reached with or without an ad service, so a click always ends the offer.
  Close(true);
}

void Popup_Offer::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_Offer::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Offer", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Offer>();
  // Unlike Popup_Mode, isCloseByEscape is not set here, and the only button wired to BtnClose is
  // the late "No, thanks".
  popup.idPopup = PopupUI::PopupOffer;
  popup.sprite_BtnOn = Sprite("button_orange");
  popup.sprite_BtnOff = Sprite("button_gray");

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 40}, {900, 1100});
  PopupLayout::Ribbon(panel, "SPECIAL OFFER", "button_red");

  RectTransform& title = UiBuilder::Widget("txt_Title", panel, {0, 330}, {800, 90});
  popup.txt_Title =
      &UiBuilder::AddLabel(title, "", 60, PopupLayout::kPanelText, 0.0f, TextAnchor::MiddleCenter, Color(0, 0, 0, 0));
  // The skin on show, on a glow.
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, 60}, {520, 520});
  // Shares its centre with the 420 wide preview anchor, so 50 units of glow show on each side.
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.85f, 0.4f, 0.65f));
  RectTransform& anchor = UiBuilder::Widget("tran_3D", panel, {0, 60}, {420, 420});
  popup.tran_3D = &anchor;
  popup.preview = &anchor.gameObject().AddComponent<ModelPreview>();

  RectTransform& des = UiBuilder::Widget("txt_Des", panel, {0, -220}, {800, 110});
  Label& desText =
      UiBuilder::AddLabel(des, "", 42, PopupLayout::kPanelText, 0.0f, TextAnchor::MiddleCenter, Color(0, 0, 0, 0));
  desText.bold = false;
  popup.txt_Des = &desText;

  Button& video = PopupLayout::TextButton("obj_BtnVideoAds", panel, {0, -360}, {600, 150}, "button_orange",
                                          "GET IT FREE", "icon_video", 54);
  video.onClick.AddListener([&popup] { popup.BtnVideoAds_Unlock(); });
  popup.obj_BtnVideoAds = &video.gameObject();
  popup.img_BtnVideoAds = video.gameObject().GetComponent<Image>();

  // The quiet way out, under the panel.
  RectTransform& lose = UiBuilder::Widget("obj_BtnLoseIt", root, {0, -620}, {420, 100});
  // A fully transparent face that still takes touches, so the whole 420 by 100 area reacts and not
  // just the letters.
  Image& loseFace = UiBuilder::AddImage(lose, "", Color(0, 0, 0, 0));
  loseFace.raycastTarget = true;
  auto& loseButton = lose.gameObject().AddComponent<Button>();
  loseButton.targetGraphic = &loseFace;
  loseButton.onClick.AddListener([&popup] { popup.BtnClose(); });
  UiBuilder::AddLabel(UiBuilder::FullScreen("txt_LoseIt", lose), "No, thanks", 44, Color(1.0f, 1.0f, 1.0f, 0.85f),
                      3.0f);
  popup.obj_BtnLoseIt = &lose.gameObject();

  root.gameObject().SetActive(false);
  return root.gameObject();
}
