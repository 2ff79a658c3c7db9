/*
 * Collects a star choice, stores it in the save and opens the store page for a high one. Show
 * clears the stars and the stored rating, BtnStar records the choice and swaps the grey confirm
 * button for the live one, and BtnOk writes the result and closes. Ratings are kept as star
 * indexes from 0 to 4, not as counts from 1 to 5, and -1 in idStarRate means that no star has been
 * chosen.
 */
#include "game/ui/Popup_Rate.h"

#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/Settings.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

void SetShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// The rating of the kind of mode now played: Dudire Dide has its own.
int* CurrentRating(GameSave& save) {
  // The pointer leads into the save itself, so writing through it changes the save directly;
  // SaveGame still has to follow to keep the change.
  return save.idMode == MatchRules::kDudireDide ? &save.starRate_Zombie : &save.starRate;
}

// Everything but letters, digits and "-._~" as %XX, so an identifier can never
// break out of its place in the address.
std::string Escaped(const std::string& text) {
  std::string out;
  // Reading the bytes as unsigned keeps those above 127 positive, so they print as two hex digits.
  // A space becomes %20, and a two-byte UTF-8 letter such as é becomes %C3%A9.
  for (unsigned char c : text) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                       c == '.' || c == '_' || c == '~';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the terminating zero.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

std::string Popup_Rate::StoreAddress(const Settings& settings, bool ios) {
  if (ios) return "https://apps.apple.com/app/id" + Escaped(settings.iosStoreId);
  return "https://play.google.com/store/apps/details?id=" + Escaped(settings.appIdentifier);
}

void Popup_Rate::Show() {
  PopupBase::Show();
  for (size_t i = 0; i < listStar.size(); ++i) {
    if (!listStar[i]) continue;
    // The index is set again from the place in the list, since BtnStar lights stars by comparing
    // these numbers.
    listStar[i]->idCard = static_cast<int>(i);
    SetShown(listStar[i]->obj_StarOn, false);
  }
  idStarRate = -1;
  SetShown(obj_BtnSureOn, false);
  SetShown(obj_BtnSureOff, true);
  // The rating of the current mode is zeroed and saved as soon as the popup shows, so closing it
  // without an answer leaves 0 behind.
  if (DataLoader::gameSave) {
    *CurrentRating(*DataLoader::gameSave) = 0;
    DataLoader::SaveGame();
  }
}

void Popup_Rate::BtnStar(Card_Star& card) {
  GUIManager::PlayClick();
  idStarRate = card.idCard;
  SetShown(obj_BtnSureOn, true);
  SetShown(obj_BtnSureOff, false);
  // Lights the chosen star and those before it, and puts out the rest. Index 2 lights 0, 1 and 2;
  // a later tap on index 0 leaves just the first one lit.
  for (const Ref<Card_Star>& star : listStar) {
    if (star) SetShown(star->obj_StarOn, star->idCard <= idStarRate);
  }
}

void Popup_Rate::BtnOk() {
  GUIManager::PlayClick();
  // The inactive look takes no press; a stray call without a star changes nothing.
  if (idStarRate < 0) return;
  if (DataLoader::gameSave) {
    GameSave& save = *DataLoader::gameSave;
    *CurrentRating(save) = idStarRate;
    // Indexes 3 and 4, that is four or five stars, are written to both ratings whatever the mode.
    // A lower choice touches only the rating of the mode now played.
    if (idStarRate > 2) {
      save.starRate = idStarRate;
      save.starRate_Zombie = idStarRate;
      const GameManager* gm = GameManager::instance;
      const std::string address = StoreAddress(Settings::Current(), gm && gm->isIOS);
      if (Platform* platform = Platform::Current()) {
        platform->OpenAddress(address);
      } else {
        // The rating is still saved and the popup still closes when the page cannot be opened.
        Log::Warning("rating: no platform to open " + address);
      }
    }
    DataLoader::SaveGame();
  }
  Close(true);
}

void Popup_Rate::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_Rate::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Rate", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Rate>();
  popup.idPopup = PopupUI::PopupRate;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 40}, {900, 980});
  PopupLayout::Ribbon(panel, "RATE US", "button_orange");
  Button& close = PopupLayout::CloseButton("BtnClose_Rate", panel);
  close.onClick.AddListener([&popup] { popup.BtnClose(); });

  // A trophy on a glow: the game hopes it earned one.
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {0, 220}, {420, 420});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.85f, 0.4f, 0.7f));
  RectTransform& trophy = UiBuilder::Widget("Trophy", panel, {0, 225}, {230, 230});
  UiBuilder::AddImage(trophy, "icon_trophy").preserveAspect = true;

  PopupLayout::PanelText("txt_Ask", panel, {0, 40}, {800, 80}, "Enjoying Zandoro?", 56);
  Label& hint = PopupLayout::PanelText("txt_Hint", panel, {0, -30}, {800, 70}, "Tap a star to rate the game", 40);
  hint.bold = false;

  // Five stars in a row: an unlit one, the lit one over it.
  constexpr float kStep = 150.0f;
  for (int i = 0; i < kStars; ++i) {
    // Centres the row on the panel: with five stars the middle index is 2, so x runs -300, -150,
    // 0, 150, 300. Slots 140 wide then leave gaps of 10.
    const float x = (static_cast<float>(i) - (kStars - 1) * 0.5f) * kStep;
    RectTransform& slot = UiBuilder::Widget("Card_Star_" + std::to_string(i), panel, {x, -160}, {140, 140});
    Image& off = UiBuilder::AddImage(slot, "icon_star_off");
    off.preserveAspect = true;
    // The unlit image stays active under the lit one, so the slot can take a press in either
    // state.
    off.raycastTarget = true;
    auto& card = slot.gameObject().AddComponent<Card_Star>();
    card.idCard = i;
    RectTransform& on = UiBuilder::FullScreen("obj_StarOn", slot);
    UiBuilder::AddImage(on, "icon_star", PopupLayout::kGold).preserveAspect = true;
    on.gameObject().SetActive(false);
    card.obj_StarOn = &on.gameObject();
    auto& button = slot.gameObject().AddComponent<Button>();
    button.targetGraphic = &off;
    // card refers to the component on this slot and not to a loop variable, so the listener still
    // reaches the right star after the loop has ended.
    button.onClick.AddListener([&popup, &card] { popup.BtnStar(card); });
    popup.listStar.emplace_back(&card);
  }

  // The confirm button: grey and deaf until a star is chosen.
  Button& sure = PopupLayout::TextButton("obj_BtnSureOn", panel, {0, -340}, {560, 150}, "button_green", "RATE");
  sure.onClick.AddListener([&popup] { popup.BtnOk(); });
  popup.obj_BtnSureOn = &sure.gameObject();
  // Same place and size as the live button, so swapping the two looks like one button changing
  // colour. This one has no Button component.
  RectTransform& dull = UiBuilder::Widget("obj_BtnSureOff", panel, {0, -340}, {560, 150});
  UiBuilder::AddImage(dull, "button_gray");
  RectTransform& dullText = UiBuilder::FullScreen("txt_obj_BtnSureOff", dull);
  dullText.SetOffsetMax({0, 6});
  UiBuilder::AddLabel(dullText, "RATE", 58, Color(1.0f, 1.0f, 1.0f, 0.8f), 5.0f);
  popup.obj_BtnSureOff = &dull.gameObject();

  root.gameObject().SetActive(false);
  return root.gameObject();
}
