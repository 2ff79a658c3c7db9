/*
 * Fills, refreshes and assembles one card of the skin shop. Build lays out the widgets and stores
 * references to them, and leaves the card switched off. One of the two Init overloads then decides
 * what it shows: a catalogue entry joined with its save record, or the coming-soon placeholder.
 * The entry path ends in BuildPreview for the picture and ReInit for the ownership overlays.
 * ReInit can be called again alone after the save changes, because it reads the record and the
 * worn skin's id afresh. A press goes to Selected, which hands the entry and its record to the
 * shop popup.
 */
#include "game/ui/Item_Skin.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ModelView.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DataLoader.h"
#include "game/data/Data_CharSkin.h"
#include "game/match/MatchRules.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ModelPreview.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/Popup_CharacterSkin.h"
#include "game/ui/UiBuilder.h"

namespace {

// Accepts null, so callers can pass the raw pointer of a reference that was never set.
void SetShown(GameObject* obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

}  // namespace

// Keeps the address of the entry, not a copy, so the entry must outlive the card's use of it.
void Item_Skin::Init(const Data_CharSkin& entry) {
  isComming = false;
  SetShown(comming.get(), false);
  data = &entry;
  // Cleared before the search: a reused card must not keep the record of its previous entry when
  // the new one has none.
  data_player = nullptr;
  if (DataLoader::gameSave) {
    for (CharSkin_Save& record : DataLoader::gameSave->listCharSkin) {
      if (record.keyID == entry.keyID) {
        // Points into the save's own list, so it is good only while that element stays where it
        // is.
        data_player = &record;
        break;
      }
    }
  }
  if (data_player) gameObject().name = std::to_string(data_player->id);
  if (txt_name) txt_name->text = entry.nameCharSkin;
  BuildPreview();
  // Needs data_player, so it comes after the search above.
  ReInit();
}

// With isComming set and data null, ReInit and Selected both return at once; that keeps them from
// touching an entry that is not there.
void Item_Skin::Init() {
  isComming = true;
  data = nullptr;
  data_player = nullptr;
  SetShown(locked.get(), false);
  SetShown(unlocked.get(), false);
  SetShown(selected.get(), false);
  SetShown(comming.get(), true);
  // The picture widgets are referenced by component, so the null test has to come before their
  // object is asked for.
  SetShown(trans_3D ? &trans_3D->gameObject() : nullptr, false);
  SetShown(img_IconSkin ? &img_IconSkin->gameObject() : nullptr, false);
  if (txt_name) txt_name->text.clear();
  if (btn_obj) btn_obj->interactable = false;
  if (rect_obj) rect_obj->sizeDelta = {kCommingWidth, kCommingHeight};
  if (txt_comming) txt_comming->fontSize = 75;
}

// Reads data without a check, so it may run only after the Init that takes an entry has set it.
void Item_Skin::BuildPreview() {
  GameObject* anchor = trans_3D ? &trans_3D->gameObject() : nullptr;
  GameObject* icon = img_IconSkin ? &img_IconSkin->gameObject() : nullptr;
  switch (data->type) {
    case CharSkin_Type::Hat:
    case CharSkin_Type::Pants:
    case CharSkin_Type::Shield:
      SetShown(anchor, true);
      SetShown(icon, false);
      // Shows one part only: the false limits the preview to the first component of the skin.
      if (preview) preview->ShowCharSkinParts(*data, false);
      break;
    case CharSkin_Type::Set:
      // A full set shows its flat icon when it names one; otherwise all its parts are built as
      // models. Exactly one of the two widgets is on.
      SetShown(anchor, data->iconSkin.empty());
      SetShown(icon, !data->iconSkin.empty());
      if (img_IconSkin && !data->iconSkin.empty()) img_IconSkin->sprite = Sprite(data->iconSkin);
      if (preview && data->iconSkin.empty()) preview->ShowCharSkinParts(*data, true);
      break;
    default:
      SetShown(anchor, false);
      SetShown(icon, false);
      break;
  }
}

// Without a save record the overlays stay as they are. With one there are three outcomes: locked
// shows the veil, owned shows the word OWNED, and worn adds the ribbon and the word EQUIPPED.
void Item_Skin::ReInit() {
  if (isComming || !data_player) return;
  // Compares the save record's id, not the keyID that was used to find the record.
  const bool equipped = DataLoader::gameSave && DataLoader::gameSave->idCharSkin == data_player->id;
  if (data_player->isUnlock) {
    SetShown(locked.get(), false);
    SetShown(unlocked.get(), equipped);
    if (txt_unlocked) txt_unlocked->text = equipped ? "EQUIPPED" : "OWNED";
  } else {
    SetShown(locked.get(), true);
    SetShown(unlocked.get(), false);
  }
}

void Item_Skin::Selected() {
  if (isComming) return;
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->audio_Click && MatchRules::SoundOn()) gui->audio_Click->Play();
  // data_player may be null here, when the save holds no record for this entry.
  if (Popup_CharacterSkin* shop = Popup_CharacterSkin::Instance) shop->SelectItem(data, data_player);
}

GameObject& Item_Skin::Build(Transform* parent) {
  RectTransform& rt =
      static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Item_Skin", parent).transform());
  rt.sizeDelta = {kWidth, kHeight};
  auto& card = rt.gameObject().AddComponent<Item_Skin>();
  card.rect_obj = &rt;
  Image& face = UiBuilder::AddImage(rt, "card", Color(0.86f, 0.9f, 1.0f, 1.0f));
  face.raycastTarget = true;
  auto& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  // Captures the card by reference; the button and the card sit on the same object.
  button.onClick.AddListener([&card] { card.Selected(); });
  card.btn_obj = &button;

  // The yellow frame of the card being looked at.
  RectTransform& sel = UiBuilder::FullScreen("selected", rt);
  sel.SetOffsetMin({-10, -10});
  sel.SetOffsetMax({10, 10});
  UiBuilder::AddImage(sel, "panel_outline", PopupLayout::kGold);
  card.selected = &sel.gameObject();

  RectTransform& glow = UiBuilder::Widget("Glow", rt, {0, 18}, {190, 190});
  UiBuilder::AddImage(glow, "circle_soft", Color(1.0f, 1.0f, 1.0f, 0.8f));
  RectTransform& anchor = UiBuilder::Widget("trans_3D", rt, {0, 18}, {180, 180});
  card.trans_3D = &anchor;
  card.preview = &anchor.gameObject().AddComponent<ModelPreview>();
  card.preview->view()->turnSpeed = 30.0f;
  RectTransform& icon = UiBuilder::Widget("img_IconSkin", rt, {0, 18}, {170, 170});
  card.img_IconSkin = &UiBuilder::AddImage(icon, "");
  card.img_IconSkin->preserveAspect = true;

  RectTransform& name = UiBuilder::Widget("txt_name", rt, {0, -90}, {280, 50});
  card.txt_name =
      &UiBuilder::AddLabel(name, "", 29, PopupLayout::kPanelText, 0.0f, TextAnchor::MiddleCenter, Color(0, 0, 0, 0));

  // Locked: a dark veil with a padlock.
  RectTransform& lock = UiBuilder::FullScreen("locked", rt);
  UiBuilder::AddImage(lock, "card", Color(0.1f, 0.08f, 0.2f, 0.16f));
  RectTransform& padlock = UiBuilder::Pinned("icon_lock", lock, {1, 1}, {-12, -12}, {64, 64});
  UiBuilder::AddImage(padlock, "icon_lock").preserveAspect = true;
  card.locked = &lock.gameObject();

  // Worn: a green ribbon along the top; owned shows the word only.
  RectTransform& worn = UiBuilder::Pinned("unlocked", rt, {0.5f, 1}, {0, 8}, {220, 56});
  UiBuilder::AddImage(worn, "button_green");
  card.unlocked = &worn.gameObject();
  RectTransform& status = UiBuilder::Pinned("txt_unlocked", rt, {0.5f, 1}, {0, 8}, {220, 56});
  card.txt_unlocked = &UiBuilder::AddLabel(status, "", 30, Color(1.0f), 4.0f);

  RectTransform& soon = UiBuilder::FullScreen("comming", rt);
  UiBuilder::AddImage(soon, "card", Color(0.78f, 0.74f, 0.9f, 1.0f));
  RectTransform& soonText = UiBuilder::FullScreen("txt_comming", soon);
  card.txt_comming = &UiBuilder::AddLabel(soonText, "COMING SOON", 40, Color(1.0f), 6.0f);
  card.comming = &soon.gameObject();
  soon.gameObject().SetActive(false);

  // The card starts hidden, so whoever uses it must switch it on after Init.
  rt.gameObject().SetActive(false);
  return rt.gameObject();
}
