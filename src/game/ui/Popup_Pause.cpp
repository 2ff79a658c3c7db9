/*
 * Runs a popup whose object tree is built once and shown in one of two forms, chosen by
 * isPopupPause at the moment of Show, so both flags must be set before that call. The two toggles
 * keep their state in different places: vibration in the key-value store, sound in the game save.
 * When isPause is set, the pause view raises the shared GUIManager::isPause on Show, and Close
 * lowers it again. Build wires the buttons to the popup's methods and leaves the whole tree
 * inactive.
 */
#include "game/ui/Popup_Pause.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

// Read by StoredVibrate and written by BtnVibration, with 1 for on and 0 for off.
constexpr const char* kVibrate = "Vibrate";

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// A missing key or a missing store reads as 0, so vibration counts as off until it has been
// switched on.
int StoredVibrate() {
  const KeyValueStore* prefs = KeyValueStore::Current();
  return prefs ? prefs->GetInt(kVibrate, 0) : 0;
}

// A round toggle: a green face with the on glyph or a grey one with the off glyph, a caption under it.
Button& Toggle(const std::string& name, Transform& parent, float x, const std::string& caption,
               const std::string& iconOn, const std::string& iconOff, Ref<GameObject>& on, Ref<GameObject>& off) {
  constexpr float kSize = 190.0f;
  RectTransform& rt = UiBuilder::Widget(name, parent, {x, 0}, {kSize, kSize});
  // The fully transparent image is there for its raycast target: it lets a press land anywhere in
  // the 190 by 190 square, whichever face is showing.
  UiBuilder::AddImage(rt, "", Color(0, 0, 0, 0)).raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  // Builds one face over the whole button. Capturing rt by reference is fine because the lambda is
  // called only inside this function.
  auto face = [&rt](const std::string& faceName, const std::string& sprite, const std::string& icon) -> GameObject& {
    RectTransform& f = UiBuilder::FullScreen(faceName, rt);
    UiBuilder::AddImage(f, sprite);
    // The glyph takes 0.58 of the face, 190 * 0.58 = about 110 units, and sits 6 units above the
    // centre.
    RectTransform& g = UiBuilder::Widget("icon", f, {0, 6}, {kSize * 0.58f, kSize * 0.58f});
    UiBuilder::AddImage(g, icon).preserveAspect = true;
    return f.gameObject();
  };
  // Both faces start active on top of each other; ShowToggles picks one of the pair before the
  // popup is seen.
  on = &face(name + "_On", "button_green", iconOn);
  off = &face(name + "_Off", "button_gray", iconOff);
  PopupLayout::PanelText("txt_" + name, parent, {x, -140}, {300, 70}, caption, 42);
  return button;
}

}  // namespace

// Reads both settings afresh and gives the two faces of a toggle opposite states, so exactly one
// of them is shown.
void Popup_Pause::ShowToggles() {
  const bool vibrate = StoredVibrate() != 0;
  SetShown(obj_Vibration_On, vibrate);
  SetShown(obj_Vibration_Off, !vibrate);
  const bool sound = MatchRules::SoundOn();
  SetShown(obj_Sound_On, sound);
  SetShown(obj_Sound_Off, !sound);
}

void Popup_Pause::Show() {
  PopupBase::Show();
  ShowToggles();
  SetShown(obj_Pause, isPopupPause);
  SetShown(obj_Setting, !isPopupPause);
  // The toggles are already right for both views by now. What follows, including the pause itself,
  // belongs to the pause view.
  if (!isPopupPause) return;
  if (isPause) GUIManager::isPause = true;
  GameManager* gm = GameManager::instance;
  const bool hasAbility = gm && gm->ability_Cur != Ability::None;
  SetShown(obj_Ability, hasAbility);
  SetShown(obj_NoAbility, !hasAbility);
  // ability_Cur decides whether the card is filled, while the index in the save decides which
  // entry of listAbility fills it. Without a save or a matching entry, the icon and texts keep
  // what they held.
  if (!hasAbility || !DataLoader::gameSave) return;
  const Data_Ability* ability = MatchRules::At(gm->listAbility, DataLoader::gameSave->idAbility_Cur);
  if (!ability) return;
  if (img_Ability) img_Ability->sprite = Sprite(ability->icon);
  if (txt_Name_Ability) txt_Name_Ability->text = ability->name_Ability;
  if (txt_Des_Ability) txt_Des_Ability->text = ability->des;
}

// Lowers the flag only when this popup was told to pause, so closing a popup without isPause
// leaves a pause set elsewhere in place.
void Popup_Pause::Close(bool hideForm) {
  PopupBase::Close(hideForm);
  if (isPause) GUIManager::isPause = false;
}

void Popup_Pause::BtnHome() {
  GUIManager::PlayClick();
  // The match is marked as ended and not running before the form changes, so whatever the change
  // sets off already finds it over.
  if (GameManager* gm = GameManager::instance) {
    gm->isGameEnded = true;
    gm->isGameRunning = false;
  }
  if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(GUIManager::HomeForm());
}

// Resumes at once: the touch-to-resume object is hidden as well, so no second tap is asked for.
// Close then lowers the pause flag a second time, which changes nothing.
void Popup_Pause::BtnContinue() {
  GUIManager::PlayClick();
  if (isPause) GUIManager::isPause = false;
  if (GUIManager* gui = GUIManager::instance; gui && gui->obj_TouchToResume) gui->obj_TouchToResume->SetActive(false);
  Close(true);
}

void Popup_Pause::BtnVibration() {
  GUIManager::PlayClick();
  // v is the value before the press, so v != 1 is the new state: a stored 0 writes 1 and shows the
  // on face, a stored 1 writes 0 and shows the off face.
  const int v = StoredVibrate();
  if (KeyValueStore* prefs = KeyValueStore::Current()) prefs->SetInt(kVibrate, v != 1 ? 1 : 0);
  SetShown(obj_Vibration_On, v != 1);
  SetShown(obj_Vibration_Off, v == 1);
  DataLoader::SaveGame();
}

void Popup_Pause::BtnSound() {
  // Without a save there is nothing to flip, and the press passes without even a click.
  if (!DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  save.isSound = !save.isSound;
  SetShown(obj_Sound_On, save.isSound);
  SetShown(obj_Sound_Off, !save.isSound);
  // Heard only when the sound has just come on.
  GUIManager::PlayClick();
  DataLoader::SaveGame();
}

void Popup_Pause::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_Pause::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Pause", parent);
  // The listeners below hold this component by reference. It sits on the root above their buttons,
  // so it must stay there as long as they can be pressed.
  auto& popup = root.gameObject().AddComponent<Popup_Pause>();
  popup.idPopup = PopupUI::PopupPause;
  popup.isCloseByEscape = true;

  // The pause view: the match's ability, then home and continue under the toggles.
  RectTransform& pause = UiBuilder::FullScreen("obj_Pause", root);
  RectTransform& pausePanel = PopupLayout::Panel("Panel", pause, {0, 40}, {920, 1020});
  PopupLayout::Ribbon(pausePanel, "PAUSED");
  RectTransform& card = UiBuilder::Widget("AbilityCard", pause, {0, 265}, {780, 250});
  UiBuilder::AddImage(card, "card", Color(0.93f, 0.86f, 1.0f, 1.0f));
  RectTransform& has = UiBuilder::FullScreen("obj_Ability", card);
  RectTransform& icon = UiBuilder::Widget("img_Ability", has, {-270, 0}, {190, 190});
  popup.img_Ability = &UiBuilder::AddImage(icon, "ability_none");
  popup.img_Ability->preserveAspect = true;
  Label& name = PopupLayout::PanelText("txt_Name_Ability", has, {105, 55}, {520, 80}, "", 52);
  name.alignment = TextAnchor::MiddleLeft;
  Label& des = PopupLayout::PanelText("txt_Des_Ability", has, {105, -40}, {520, 120}, "", 36);
  des.alignment = TextAnchor::UpperLeft;
  des.bold = false;
  popup.obj_Ability = &has.gameObject();
  popup.txt_Name_Ability = &name;
  popup.txt_Des_Ability = &des;
  RectTransform& none = UiBuilder::FullScreen("obj_NoAbility", card);
  PopupLayout::PanelText("txt_NoAbility", none, {0, 0}, {720, 200}, "No ability in this match yet", 46);
  popup.obj_NoAbility = &none.gameObject();
  // Two buttons 404 wide centred at -212 and 212 cover -414 to -10 and 10 to 414: a gap of 20
  // between them, inside the panel's 460 to either side.
  Button& home =
      PopupLayout::TextButton("BtnHome", pause, {-212, -335}, {404, 150}, "button_orange", "HOME", "icon_home", 52);
  home.onClick.AddListener([&popup] { popup.BtnHome(); });
  Button& resume =
      PopupLayout::TextButton("BtnContinue", pause, {212, -335}, {404, 150}, "button_green", "RESUME", "icon_play", 52);
  resume.onClick.AddListener([&popup] { popup.BtnContinue(); });
  popup.obj_Pause = &pause.gameObject();

  // The settings view: the toggles and a close button.
  RectTransform& setting = UiBuilder::FullScreen("obj_Setting", root);
  RectTransform& settingPanel = PopupLayout::Panel("Panel", setting, {0, 20}, {900, 600});
  PopupLayout::Ribbon(settingPanel, "SETTINGS");
  PopupLayout::CloseButton("BtnClose", settingPanel).onClick.AddListener([&popup] { popup.BtnClose(); });
  popup.obj_Setting = &setting.gameObject();

  // Both views' toggles, drawn over either panel.
  RectTransform& toggles = UiBuilder::Widget("Toggles", root, {0, 20}, {900, 300});
  // The parent hangs on the root rather than in a view, so hiding either view leaves the toggles
  // alone. Centres 340 apart with faces of 190 leave 150 between them.
  Toggle("BtnSound", toggles, -170, "SOUND", "icon_sound_on", "icon_sound_off", popup.obj_Sound_On, popup.obj_Sound_Off)
      .onClick.AddListener([&popup] { popup.BtnSound(); });
  Toggle("BtnVibration", toggles, 170, "VIBRATION", "icon_vibrate_on", "icon_vibrate_off", popup.obj_Vibration_On,
         popup.obj_Vibration_Off)
      .onClick.AddListener([&popup] { popup.BtnVibration(); });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
