/*
 * Lets the player choose a mode and carries the choice into the save and the home screen. Both
 * arena buttons go through PickAndClose, which updates and writes the save, has the play form
 * reload, then closes. The Dudire Dide button leaves idMode alone and hands over to the form once
 * the popup is closed. Either way the arena mode being left is first noted in idMode_old. Build
 * wires the buttons and rings, and Show then lights the ring that matches the save.
 */
#include "game/ui/Popup_Mode.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/match/MatchRules.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {}  // namespace

// A ring's index is compared directly with idMode, so with idMode 1 only the second ring is lit.
// Without a save the mode is -1, which matches no index, and every ring goes out.
void Popup_Mode::Show() {
  PopupBase::Show();
  const int mode = DataLoader::gameSave ? DataLoader::gameSave->idMode : -1;
  for (size_t i = 0; i < outline_ListMode_Classic_Default.size(); ++i) {
    if (Outline* ring = outline_ListMode_Classic_Default[i].get()) ring->SetEnabled(static_cast<int>(i) == mode);
  }
}

// Other modes leave idMode_old untouched, so the last arena mode survives however often Dudire
// Dide is entered.
void Popup_Mode::RememberArenaMode(GameSave& save) {
  if (save.idMode == MatchRules::kRaroza || save.idMode == MatchRules::kSurvival) save.idMode_old = save.idMode;
}

// The old mode must be noted before idMode is overwritten. Going from Raroza to Survival leaves
// idMode_old at Raroza and idMode at Survival.
void Popup_Mode::Pick(GameSave& save, int mode) {
  RememberArenaMode(save);
  save.idMode = mode;
}

// The save is changed before the form reloads, so whatever the form reads from it is already the
// new mode. With no save loaded the choice is dropped, but the popup still closes.
void Popup_Mode::PickAndClose(int mode) {
  GUIManager::PlayClick();
  if (DataLoader::gameSave) {
    Pick(*DataLoader::gameSave, mode);
    DataLoader::SaveGame();
  }
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->formGamePlay) gui->formGamePlay->Reload_GameMode_BestCore();
  Close(true);
}

void Popup_Mode::BtnPlay_Classic() { PickAndClose(MatchRules::kRaroza); }

void Popup_Mode::BtnPlay_Survive() { PickAndClose(MatchRules::kSurvival); }

void Popup_Mode::BtnPlay_ZombieCity() {
  GUIManager::PlayClick();
  if (DataLoader::gameSave) RememberArenaMode(*DataLoader::gameSave);
  Close(true);
  // Dudire Dide is played in its own scene, never from an arena's play
  // button: the choice goes where the home screen's Dudire Dide button goes
  // (or to its unlock offer while it is locked).
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->formGamePlay) gui->formGamePlay->BtnZombieCity(false);
}

void Popup_Mode::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

namespace {

// A big mode button: coloured face, picture, name and a line under it; the
// ring round it marks the current mode.
Button& ModeButton(const std::string& name, RectTransform& panel, float y, const std::string& sprite,
                   const std::string& picture, const std::string& title, const std::string& line, Ref<Outline>& ring) {
  RectTransform& rt = UiBuilder::Widget(name, panel, {0, y}, {800, 220});
  Image& face = UiBuilder::AddImage(rt, sprite);
  face.raycastTarget = true;
  auto& outline = rt.gameObject().AddComponent<Outline>();
  outline.color = Color(1.0f, 0.93f, 0.3f, 1.0f);
  outline.distance = Vector2(10.0f);
  // Hands the outline back through the caller's list slot, which is how Show reaches it later.
  ring = &outline;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  RectTransform& pic = UiBuilder::Widget("icon", rt, {-290, 6}, {170, 170});
  UiBuilder::AddImage(pic, picture).preserveAspect = true;
  RectTransform& t = UiBuilder::Widget("txt_Title", rt, {90, 36}, {560, 90});
  UiBuilder::AddLabel(t, title, 64, Color(1.0f), 5.0f, TextAnchor::MiddleLeft);
  RectTransform& l = UiBuilder::Widget("txt_Line", rt, {90, -50}, {560, 60});
  UiBuilder::AddLabel(l, line, 36, Color(1.0f), 3.0f, TextAnchor::MiddleLeft);
  return button;
}

}  // namespace

GameObject& Popup_Mode::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Mode", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Mode>();
  popup.idPopup = PopupUI::PopupMode;
  popup.isCloseByEscape = true;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 0}, {920, 900});
  PopupLayout::Ribbon(panel, "GAME MODE", "button_blue");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });
  // The slots must exist before the calls below bind references to them, and their order must
  // follow the mode numbers that Show compares. The buttons sit 245 apart (190, -55, -300) and are
  // 220 high, which leaves gaps of 25.
  popup.outline_ListMode_Classic_Default.resize(3);
  ModeButton("BtnPlay_Classic", panel, 190, "button_blue", "icon_crown", "RAROZA VI", "Most kills wins the match",
             popup.outline_ListMode_Classic_Default[0])
      .onClick.AddListener([&popup] { popup.BtnPlay_Classic(); });
  ModeButton("BtnPlay_Survive", panel, -55, "button_green", "icon_trophy", "SURVIVAL", "Last one standing wins",
             popup.outline_ListMode_Classic_Default[1])
      .onClick.AddListener([&popup] { popup.BtnPlay_Survive(); });
  ModeButton("BtnPlay_ZombieCity", panel, -300, "button_red", "boss_0", "DUDIRE DIDE", "Survive the zombie days",
             popup.outline_ListMode_Classic_Default[2])
      .onClick.AddListener([&popup] { popup.BtnPlay_ZombieCity(); });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
