/*
 * Builds the weapon shop's object tree in code and wires it to a Popup_Weapon: widgets the popup
 * must reach are stored in its fields, and clicks are routed back to its Btn methods. Build works
 * from the stage through the buy, skin and colour controls to the gold counter, with local helpers
 * for previews, skin cards and swatches. The groups for locked weapons, owned weapons and the
 * custom skin occupy overlapping space, so the popup has to choose which of them are active. The
 * finished tree is returned inactive.
 */
#include "game/ui/WeaponShopLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TweenAlpha.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/Card_Color.h"
#include "game/ui/Card_Weapon.h"
#include "game/ui/ModelPreview.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Popup_Weapon.h"
#include "game/ui/UiBuilder.h"

namespace {

const Color kStage{0.45f, 0.66f, 0.95f, 1.0f};
const Color kCardFace{0.86f, 0.92f, 1.0f, 1.0f};
const Color kSelected{1.0f, 0.78f, 0.1f, 1.0f};

// Searches the button's children too and gives the first label found; the pointer can be null when
// there is none.
Label* LabelOf(Button& button) { return button.gameObject().GetComponentInChildren<Label>(); }

// A turning weapon on a card, drawn into the card's rect.
ModelPreview& Preview(RectTransform& parent, const std::string& name, Vector2 position, Vector2 size, float distance) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, size);
  ModelView& view = rt.gameObject().AddComponent<ModelView>();
  view.cameraDistance = distance;
  // The height follows the distance, so near and far previews are seen from the same slope: 2.8
  // gives 0.336 and 3.6 gives 0.432.
  view.cameraHeight = distance * 0.12f;
  return rt.gameObject().AddComponent<ModelPreview>();
}

// The index goes into idCard, and a click passes the card itself, so the popup can tell which skin
// was picked. The click handler holds references to popup and card, so both must live as long as
// the button.
Card_Weapon& SkinCard(Popup_Weapon& popup, RectTransform& row, int i, float x) {
  RectTransform& rt = UiBuilder::Widget("Card_Skin_" + std::to_string(i), row, {x, 0}, {164, 164});
  Image& face = UiBuilder::AddImage(rt, "card", kCardFace);
  // AddImage leaves images deaf to touches; the face has to take them for the card's button to
  // work.
  face.raycastTarget = true;
  auto& outline = rt.gameObject().AddComponent<Outline>();
  outline.color = kSelected;
  outline.distance = {7, 7};
  auto& card = rt.gameObject().AddComponent<Card_Weapon>();
  card.idCard = i;
  card.outline = &outline;
  card.img_Icon = &face;
  ModelPreview& preview = Preview(rt, "tran_3D", {0, 0}, {150, 150}, 3.6f);
  // Skin cards hold still; the large preview on the stage keeps the view's own turn speed.
  preview.view()->turnSpeed = 0.0f;
  card.preview = &preview;
  // Sits in a corner of the card: 48 plus half of 62 reaches 79, just inside the card's half-width
  // of 82.
  RectTransform& lock = UiBuilder::Widget("obj_Lock", rt, {48, 48}, {62, 62});
  UiBuilder::AddImage(lock, "icon_lock");
  card.obj_Lock = &lock.gameObject();
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  button.onClick.AddListener([&popup, &card] { popup.BtnSelectSkin(card); });
  return card;
}

// Shared by the material slots and the palette. It adds no button, because the two need different
// click handlers; callers attach their own. Only slots ask for an arrow, so obj_Arrow stays unset
// on palette swatches.
Card_Color& Swatch(RectTransform& parent, const std::string& name, Vector2 position, float size, bool arrow) {
  RectTransform& rt = UiBuilder::Widget(name, parent, position, {size, size});
  Image& rim = UiBuilder::AddImage(rt, "circle", Color(1.0f));
  rim.raycastTarget = true;
  auto& outline = rt.gameObject().AddComponent<Outline>();
  outline.distance = {5, 5};
  outline.color = Color(0, 0, 0, 50.0f / 255.0f);
  auto& card = rt.gameObject().AddComponent<Card_Color>();
  card.img_Color = &rim;
  card.outline = &outline;
  if (arrow) {
    // Hangs below the circle: for a size of 92 the centre is at -46 - 22 = -68, so the arrow's
    // top, at -51, clears the swatch's edge by 5.
    RectTransform& a = UiBuilder::Widget("obj_Arrow", rt, {0, -size * 0.5f - 22}, {34, 34});
    UiBuilder::AddImage(a, "circle", PopupLayout::kPanelText);
    card.obj_Arrow = &a.gameObject();
    // Starts hidden, so no slot looks selected until the popup marks one.
    a.gameObject().SetActive(false);
  }
  return card;
}

}  // namespace

GameObject& WeaponShopLayout::Build(Transform* parent) {
  RectTransform& root = PopupLayout::Root("Popup_Weapon", parent);
  auto& popup = root.gameObject().AddComponent<Popup_Weapon>();
  popup.idPopup = PopupUI::PopupWeapon;
  // The home screen slides away under it; the shop shows the gold itself.
  popup.isViewGold = false;
  popup.isHireUIForm = false;
  popup.isCloseByEscape = true;

  // Clear of the banner along the screen's bottom.
  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 60}, {1010, 1640});
  PopupLayout::Ribbon(panel, "WEAPONS", "button_orange");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });

  // The stage: name, lock, the turning weapon and the arrows.
  RectTransform& stage = UiBuilder::Widget("Stage", panel, {0, 420}, {920, 640});
  UiBuilder::AddImage(stage, "panel_round", kStage);
  RectTransform& glow = UiBuilder::Widget("Glow", stage, {0, -30}, {560, 560});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.95f, 0.7f, 0.55f));
  RectTransform& nameRt = UiBuilder::Widget("txt_NameWeapon", stage, {0, 250}, {760, 100});
  popup.txt_NameWeapon = &UiBuilder::AddLabel(nameRt, "", 76, Color(1.0f), 0.0f);
  // What only a locked weapon shows: the badge and why it is locked.
  RectTransform& lockedGroup = UiBuilder::FullScreen("obj_TextLock", panel);
  popup.obj_TextLock = &lockedGroup.gameObject();
  RectTransform& lock = UiBuilder::Widget("Badge", lockedGroup, {0, 595}, {300, 60});
  UiBuilder::AddImage(lock, "panel_round_dark", Color(0.1f, 0.1f, 0.2f, 0.55f));
  RectTransform& lockIcon = UiBuilder::Widget("icon", lock, {-95, 2}, {46, 46});
  UiBuilder::AddImage(lockIcon, "icon_lock");
  RectTransform& lockText = UiBuilder::Widget("txt", lock, {30, 0}, {200, 60});
  UiBuilder::AddLabel(lockText, "LOCKED", 40, Color(1.0f), 3.0f);

  ModelPreview& main = Preview(stage, "weaponMain", {0, -50}, {620, 460}, 2.8f);
  // This card gets only a preview: no outline, icon, lock or click handler, so code that handles
  // cards in general must allow for those being unset.
  auto& mainCard = main.gameObject().AddComponent<Card_Weapon>();
  mainCard.preview = &main;
  popup.weaponMain = &mainCard;
  // The cast holds because Preview puts its components on an object made by Widget, whose
  // transform is a RectTransform.
  popup.dragArea = &static_cast<RectTransform&>(main.transform());
  PopupLayout::IconButton("BtnLeft", stage, {-380, -40}, 130, "button_blue", "icon_arrow_left")
      .onClick.AddListener([&popup] { popup.BtnLeft(); });
  PopupLayout::IconButton("BtnRight", stage, {380, -40}, 130, "button_blue", "icon_arrow_right")
      .onClick.AddListener([&popup] { popup.BtnRight(); });

  Label& info = PopupLayout::PanelText("txt_Info", panel, {0, 45}, {880, 90}, "", 40);
  info.bold = false;
  popup.txt_Info = &info;

  // A locked weapon: buy with gold, or by videos once the one before is owned.
  Button& buy = PopupLayout::TextButton("obj_BtnBuy", panel, {-225, -150}, {420, 160}, "button_green", "", "", 50);
  popup.obj_BtnBuy = &buy.gameObject();
  popup.img_BtnBuy = buy.gameObject().GetComponent<Image>();
  // The coin and price row below takes the place of the button's own text, so any built-in label
  // is hidden.
  if (Label* l = LabelOf(buy)) l->gameObject().SetActive(false);
  RectTransform& buyRow = UiBuilder::Widget("row", static_cast<RectTransform&>(buy.transform()), {0, 4}, {380, 120});
  RectTransform& coin = UiBuilder::Widget("icon_coin", buyRow, {-110, 0}, {80, 80});
  UiBuilder::AddImage(coin, "icon_coin").preserveAspect = true;
  RectTransform& cost = UiBuilder::Widget("txt_CostUnlock", buyRow, {40, 0}, {240, 110});
  popup.txt_CostUnlock = &UiBuilder::AddLabel(cost, "0", 62, Color(1.0f), 5.0f);
  // Both fields name the same label, so a text or colour set through one also shows through the
  // other.
  popup.txt_Buy = popup.txt_CostUnlock;
  buy.onClick.AddListener([&popup] { popup.BtnUnlock(); });

  // Placed beside the buy button: centres at -225 and 225 with widths of 420 leave a gap of 30
  // between them.
  Button& video = PopupLayout::TextButton("obj_BtnVideoAds", panel, {225, -150}, {420, 160}, "button_orange", "0/0",
                                          "icon_video", 58);
  popup.obj_BtnVideoAds = &video.gameObject();
  popup.img_BtnVideoAds = video.gameObject().GetComponent<Image>();
  popup.txt_AmountVideoAds = LabelOf(video);
  video.onClick.AddListener([&popup] { popup.BtnVideoAds_Unlock(); });
  // A child of the locked group rather than the panel, so it disappears along with the badge.
  Label& byAds = PopupLayout::PanelText("txt_UnlockByAds", lockedGroup, {0, -280}, {900, 70}, "(Lock)", 40);
  popup.txt_UnlockByAds = &byAds;

  // An owned weapon: its skins.
  RectTransform& skins = UiBuilder::Widget("obj_ListSkin", panel, {0, -125}, {940, 200});
  popup.obj_ListSkin = &skins.gameObject();
  // Cards are added in index order, so a card's place in list_SkinWeapon equals its idCard.
  // Subtracting half of the count less one centres the row: five cards, for example, would run
  // from -368 to 368, with gaps of 20 between faces 164 wide.
  for (int i = 0; i < kSkinCards; ++i) {
    popup.list_SkinWeapon.push_back(
        &SkinCard(popup, skins, i, (static_cast<float>(i) - (kSkinCards - 1) * 0.5f) * 184));
  }

  // The custom skin: its material slots and the palette.
  RectTransform& slots = UiBuilder::Widget("obj_ListColor", panel, {0, -300}, {900, 120});
  popup.obj_ListColor = &slots.gameObject();
  Label& parts = PopupLayout::PanelText("txt_Parts", slots, {-330, 0}, {220, 80}, "PARTS", 40);
  parts.alignment = TextAnchor::MiddleLeft;
  for (int i = 0; i < kSlots; ++i) {
    Card_Color& slot =
        Swatch(slots, "Card_Slot_" + std::to_string(i), {-80 + static_cast<float>(i) * 120, 10}, 92, true);
    slot.idCard = i;
    auto& button = slot.gameObject().AddComponent<Button>();
    // Capturing slot by reference binds to the card itself, not to the loop's local name, so the
    // handler stays valid after the iteration ends.
    button.onClick.AddListener([&popup, &slot] { popup.BtnClickColor(slot); });
    popup.list_ColorCur.push_back(&slot);
  }
  RectTransform& table = UiBuilder::Widget("obj_TableColors", panel, {0, -520}, {900, 230});
  UiBuilder::AddImage(table, "panel_round", Color(0.9f, 0.84f, 0.74f, 1.0f));
  popup.obj_TableColors = &table.gameObject();
  for (int r = 0; r < kPaletteRows; ++r) {
    for (int c = 0; c < kPaletteColumns; ++c) {
      // Numbers the swatches row by row, which keeps idCard equal to the position in
      // list_ColorCustom.
      const int i = r * kPaletteColumns + c;
      // Columns are centred on the table by their count, but rows are not: they start at 52 and
      // step down by 104, so rows 0 and 1 land at 52 and -52. Another row would need a new start
      // and a taller table.
      const Vector2 at{(static_cast<float>(c) - (kPaletteColumns - 1) * 0.5f) * 104, 52 - static_cast<float>(r) * 104};
      Card_Color& swatch = Swatch(table, "Card_Color_" + std::to_string(i), at, 84, false);
      swatch.idCard = i;
      auto& button = swatch.gameObject().AddComponent<Button>();
      button.onClick.AddListener([&popup, &swatch] { popup.BtnChooseColor(swatch); });
      popup.list_ColorCustom.push_back(&swatch);
    }
  }

  // At kSelectY the button covers -525 to -375 and would overlap the palette table, which spans
  // -635 to -405. At kSelectY_Custom it would cover -815 to -665, clear of the table and still
  // inside the panel's lower edge at -820.
  Button& select = PopupLayout::TextButton("obj_BtnSelect", panel, {0, Popup_Weapon::kSelectY}, {460, 150},
                                           "button_green", "Select", "", 60);
  popup.obj_BtnSelect = &select.gameObject();
  popup.txt_Select = LabelOf(select);
  select.onClick.AddListener([&popup] { popup.BtnSelect(); });
  // Same place and size as the select button, so only one of the two should be active at a time.
  Button& unlockSkin = PopupLayout::TextButton("obj_BtnUnlockSkin", panel, {0, Popup_Weapon::kSelectY}, {460, 150},
                                               "button_orange", "UNLOCK", "icon_video", 56);
  popup.obj_BtnUnlockSkin = &unlockSkin.gameObject();
  popup.img_BtnVideoAds2 = unlockSkin.gameObject().GetComponent<Image>();
  unlockSkin.onClick.AddListener([&popup] { popup.BtnVideoAds_Unlock_Skin(); });

  // Gold at the panel's bottom-left corner; a red flash over it says it is short.
  RectTransform& gold = UiBuilder::Widget("Gold", panel, {-355, Popup_Weapon::kSelectY_Custom}, {240, 90});
  UiBuilder::AddImage(gold, "panel_round_dark");
  RectTransform& goldCoin = UiBuilder::Widget("icon_Coin", gold, {-82, 0}, {70, 70});
  UiBuilder::AddImage(goldCoin, "icon_coin").preserveAspect = true;
  RectTransform& amount = UiBuilder::Widget("txt_Gold", gold, {30, 0}, {160, 80});
  popup.txt_Gold = &UiBuilder::AddLabel(amount, "0", 48, PopupLayout::kGold, 4.0f, TextAnchor::MiddleRight);
  // Added after the coin and the amount, as the counter's last child, so that it lies over both.
  popup.twn_Alpha_Gold = &UiBuilder::AddGoldFlash(gold);

  // Switched off only after everything is wired, so building the shop leaves nothing on the
  // screen.
  root.gameObject().SetActive(false);
  return root.gameObject();
}
