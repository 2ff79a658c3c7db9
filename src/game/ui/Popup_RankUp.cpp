/*
 * Builds a panel with two badges, an unlock line and two buttons, and hands control back through a
 * callback when it closes. Both buttons play the click and end in Close(true), which runs onOk
 * before the base class closes. Build gives the badges rank_0 and rank_1 and leaves the unlock
 * line blank; Show does not change them, so the real ranks and text have to be set from outside.
 */
#include "game/ui/Popup_RankUp.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/match/MatchRules.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

void Popup_RankUp::Show() { PopupBase::Show(); }

void Popup_RankUp::Close(bool hideForm) {
  if (onOk) {
    // The callback is moved to a local and the member cleared before the call. If it closes this
    // popup again, the nested Close finds onOk empty and does not run it twice, and a new onOk set
    // meanwhile is not wiped. The explicit null matters because a moved-from std::function has no
    // specified content.
    auto ok = std::move(onOk);
    onOk = nullptr;
    ok();
  }
  PopupBase::Close(hideForm);
}

void Popup_RankUp::BtnOk() {
  GUIManager::PlayClick();
  Close(true);
}

void Popup_RankUp::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

GameObject& Popup_RankUp::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_RankUp", parent);
  auto& popup = root.gameObject().AddComponent<Popup_RankUp>();
  popup.idPopup = PopupUI::PopupRankUp;
  popup.isCloseByEscape = true;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 0}, {920, 900});
  PopupLayout::Ribbon(panel, "RANK UP!", "button_orange");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });

  // The new badge in a warm light, the old one small beside it.
  RectTransform& glow = UiBuilder::Widget("Glow", panel, {120, 90}, {620, 620});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.8f, 0.3f, 0.8f));
  // Old badge 220 wide at -250, new badge 360 wide at 140: the difference in size makes the gained
  // rank stand out.
  RectTransform& oldBadge = UiBuilder::Widget("img_RankOld", panel, {-250, 90}, {220, 220});
  popup.img_RankOld = &UiBuilder::AddImage(oldBadge, "rank_0", Color(1, 1, 1, 0.85f));
  popup.img_RankOld->preserveAspect = true;
  RectTransform& arrow = UiBuilder::Widget("Arrow", panel, {-80, 90}, {110, 110});
  UiBuilder::AddImage(arrow, "icon_arrow_right").preserveAspect = true;
  RectTransform& newBadge = UiBuilder::Widget("img_RankNew", panel, {140, 90}, {360, 360});
  popup.img_RankNew = &UiBuilder::AddImage(newBadge, "rank_1");
  popup.img_RankNew->preserveAspect = true;

  popup.txt_Unlock = &PopupLayout::PanelText("txt_Unlock", panel, {0, -170}, {820, 130}, "", 50);
  PopupLayout::TextButton("BtnOk", panel, {0, -330}, {440, 150}, "button_green", "GREAT!")
      .onClick.AddListener([&popup] { popup.BtnOk(); });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
