/*
 * Builds the confirmation box and answers its two buttons. OK runs the action the opener put in
 * onOk and then closes the box; CANCEL closes it without running that action.
 */
#include "game/ui/Popup_Dialog.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MatchRules.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

void Popup_Dialog::BtnOk() {
  if (onOk) {
    // The action is moved out and the member cleared before the call, so a second tap finds
    // nothing to run, and an onOk set anew from inside the call is not wiped. A moved-from
    // std::function may still hold something, hence the explicit null.
    auto ok = std::move(onOk);
    onOk = nullptr;
    ok();
  }
  Close(true);
}

void Popup_Dialog::BtnClose() {
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->audio_Click && MatchRules::SoundOn()) gui->audio_Click->Play();
  Close(true);
}

GameObject& Popup_Dialog::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Dialog", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Dialog>();
  popup.idPopup = PopupUI::PopupDialog;
  popup.isCloseByEscape = true;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 0}, {880, 720});
  popup.txt_Title = &PopupLayout::Ribbon(panel, "");
  popup.txt_Content = &PopupLayout::PanelText("txt_Content", panel, {0, 60}, {760, 300}, "", 50);
  Button& cancel = PopupLayout::TextButton("BtnCancel", panel, {-200, -220}, {360, 150}, "button_gray", "CANCEL");
  cancel.onClick.AddListener([&popup] { popup.BtnClose(); });
  popup.obj_BtnCancel = &cancel.gameObject();
  PopupLayout::TextButton("BtnOk", panel, {200, -220}, {360, 150}, "button_green", "OK").onClick.AddListener([&popup] {
    popup.BtnOk();
  });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
