/*
 * Runs the shop where the player tries on, buys, unlocks by video and wears character skins. Build
 * lays out the panel and wires its buttons; the first successful Show sorts the catalogue into
 * tabs and makes the cards, and later ones refresh them. PickTab hands one card to SelectItem,
 * which sets the shared selection, dresses the home character and chooses the buttons. Unlocking
 * and equipping act on that selection and write the save. Trying on changes only the model, so
 * Close can go back to the skin the save names.
 */
#include "game/ui/Popup_CharacterSkin.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Indicator.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/data/Data_CharSkin.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"
#include "game/ui/Item_Skin.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

// The tab numbers 0 to 3 are shared by TabOf, List, Container and the arrays in Build, so a change
// of order has to be made in all of them.
constexpr int kTabs = 4;
constexpr int kColumns = 3;
constexpr float kCellWidth = 310.0f, kCellHeight = 250.0f;

void SetShown(const Ref<GameObject>& obj, bool shown) {
  if (obj) obj->SetActive(shown);
}

// The result points into the save's own list, so writing through it changes the save. Null when
// there is no save or no record with this id.
CharSkin_Save* RecordOf(int id) {
  if (!DataLoader::gameSave) return nullptr;
  for (CharSkin_Save& r : DataLoader::gameSave->listCharSkin)
    if (r.id == id) return &r;
  return nullptr;
}

// The id doubles as the position in the catalogue, whereas RecordOf searches the save by its id
// field.
const Data_CharSkin* EntryOf(int id) {
  GameManager* gm = GameManager::instance;
  return gm ? MatchRules::At(gm->listCharSkin, id) : nullptr;
}

PlayerController* HomeCharacter() {
  GUIManager* gui = GUIManager::instance;
  return gui ? gui->playerInstance.get() : nullptr;
}

}  // namespace

void Popup_CharacterSkin::Awake() { Instance = this; }

void Popup_CharacterSkin::OnDestroy() {
  // Another popup may have taken over Instance by now, and it must not be cleared by this one.
  if (Instance == this) Instance = nullptr;
}

// Fills the lists with catalogue positions, which the rest of the class uses as skin ids. The
// lists are cleared first so that a second call does not double them.
void Popup_CharacterSkin::SortByType(const std::vector<Data_CharSkin>& catalogue, bool isIOS) {
  for (std::vector<int>* list :
       {&listIDCharSkinNone, &listIDCharSkinHat, &listIDCharSkinPants, &listIDCharSkinShield, &listIDCharSkinSet})
    list->clear();
  for (int i = 0; i < static_cast<int>(catalogue.size()); ++i) {
    switch (catalogue[i].type) {
      case CharSkin_Type::None: listIDCharSkinNone.push_back(i); break;
      case CharSkin_Type::Hat: listIDCharSkinHat.push_back(i); break;
      case CharSkin_Type::Pants: listIDCharSkinPants.push_back(i); break;
      case CharSkin_Type::Shield: listIDCharSkinShield.push_back(i); break;
      case CharSkin_Type::Set:
        // Only sets are held back on iOS. A hidden one is in no list, so it gets no card and TabOf
        // finds no tab for it.
        if (!(isIOS && catalogue[i].HideOnIOS)) listIDCharSkinSet.push_back(i);
        break;
    }
  }
}

// The plain body has no tab of its own and opens the hats, so a player who wears nothing special
// starts there. An id in no list gives nullopt.
std::optional<int> Popup_CharacterSkin::TabOf(int id) const {
  auto has = [id](const std::vector<int>& list) { return std::find(list.begin(), list.end(), id) != list.end(); };
  if (has(listIDCharSkinNone) || has(listIDCharSkinHat)) return 0;
  if (has(listIDCharSkinShield)) return 1;
  if (has(listIDCharSkinPants)) return 2;
  if (has(listIDCharSkinSet)) return 3;
  return std::nullopt;
}

// A value of 10 on a property spelt A_B reads "10% A B".
std::string Popup_CharacterSkin::BonusText(const Data_CharSkin& skin) {
  std::string name = std::string(EnumName(skin.property));
  std::replace(name.begin(), name.end(), '_', ' ');
  return std::to_string(skin.valueProperty) + "% " + name;
}

const std::vector<int>* Popup_CharacterSkin::List(int tab) const {
  switch (tab) {
    case 0: return &listIDCharSkinHat;
    case 1: return &listIDCharSkinShield;
    case 2: return &listIDCharSkinPants;
    case 3: return &listIDCharSkinSet;
    default: return nullptr;
  }
}

// The field names do not match the tabs: hair_container holds the shields and short_container the
// pants.
RectTransform* Popup_CharacterSkin::Container(int tab) const {
  switch (tab) {
    case 0: return hat_container.get();
    case 1: return hair_container.get();
    case 2: return short_container.get();
    case 3: return outfit_container.get();
    default: return nullptr;
  }
}

// Runs once per popup, guarded by isID. The caller must have checked that GameManager exists,
// since it is used here without a test.
void Popup_CharacterSkin::BuildCards() {
  GameManager* gm = GameManager::instance;
  SortByType(gm->listCharSkin, gm->isIOS);
  for (int tab = 0; tab < kTabs; ++tab) {
    RectTransform* container = Container(tab);
    if (!container) continue;
    const std::vector<int>& ids = *List(tab);
    // An empty tab still goes round the loop once, to make its placeholder card.
    const int count = std::max(1, static_cast<int>(ids.size()));
    // Rounds up to whole rows: 7 cards give (7 + 2) / 3 = 3 rows, a list 750 high.
    const int rows = (count + kColumns - 1) / kColumns;
    // A grid of cards, three a row, from the top; an empty tab holds only the wide placeholder.
    container->sizeDelta = {kColumns * kCellWidth, ids.empty() ? Item_Skin::kCommingHeight : rows * kCellHeight};
    for (int n = 0; n < count; ++n) {
      GameObject* copy = Resources::Instantiate(obj_item, container);
      Item_Skin* card = copy ? copy->GetComponent<Item_Skin>() : nullptr;
      if (!card) continue;
      auto& rt = static_cast<RectTransform&>(copy->transform());
      // Anchored to the top centre, so the offsets below count down from the top of the list.
      rt.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
      if (ids.empty()) {
        card->Init();
        rt.SetAnchoredPosition({0, -Item_Skin::kCommingHeight * 0.5f});
      } else {
        card->Init(gm->listCharSkin[static_cast<size_t>(ids[static_cast<size_t>(n)])]);
        const int col = n % kColumns, row = n / kColumns;
        // Columns 0, 1 and 2 land at x -310, 0 and 310; rows 0 and 1 have their centres at y -125
        // and -375.
        rt.SetAnchoredPosition({(col - (kColumns - 1) * 0.5f) * kCellWidth, -(row + 0.5f) * kCellHeight});
      }
      copy->SetActive(true);
      // The cards of all tabs share this one list; a card's parent container tells which tab it is
      // in.
      cards.emplace_back(card);
    }
  }
  isID = true;
}

void Popup_CharacterSkin::ReInitCards() {
  for (const Ref<Item_Skin>& card : cards)
    if (card) card->ReInit();
}

// The base opens the popup before the checks, so without a GameManager or a save it still appears,
// but no cards are made or refreshed.
void Popup_CharacterSkin::Show() {
  PopupBase::Show();
  GUIManager* gui = GUIManager::instance;
  if (gui && gui->cam_Follower) gui->cam_Follower->state = 3;
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  if (!isID) {
    BuildCards();
  } else {
    ReInitCards();
  }
  const int equipped = DataLoader::gameSave->idCharSkin;
  // Set before the tab is picked, so the selection is the worn skin even when no tab holds it.
  // Otherwise PickTab replaces it through SelectItem.
  data_selected = EntryOf(equipped);
  data_player_selected = RecordOf(equipped);
  if (std::optional<int> tab = TabOf(equipped)) PickTab(*tab);
}

// Opens one tab and closes the others, then selects a card in it, which also dresses the home
// character. A tab outside 0 to 3 closes them all and leaves the selection alone.
void Popup_CharacterSkin::PickTab(int tab) {
  const int equipped = DataLoader::gameSave ? DataLoader::gameSave->idCharSkin : 0;
  for (int i = 0; i < kTabs; ++i) {
    const size_t s = static_cast<size_t>(i);
    const bool open = i == tab;
    // The size checks let a layout with fewer labels or icons than tabs work.
    if (s < label_container.size()) SetShown(label_container[s], open);
    if (s < label_tabs.size() && label_tabs[s]) label_tabs[s]->color = open ? tab_select : tab_un_select;
    if (s < label_tabs_Icon.size() && label_tabs_Icon[s])
      label_tabs_Icon[s]->color = open ? icon_select : icon_un_select;
  }
  index = tab;
  RectTransform* container = Container(tab);
  if (!container) return;
  if (scroll_rect) {
    // The one scroll view serves every tab, so its content is switched first and then moved to the
    // top, which is position 1.
    scroll_rect->content = Ref<RectTransform>(container);
    scroll_rect->SetVerticalNormalizedPosition(1.0f);
  }
  // The worn skin's card when this tab holds it, else the first one.
  Item_Skin* pick = nullptr;
  Item_Skin* first = nullptr;
  const std::string wanted = std::to_string(equipped);
  for (const Ref<Item_Skin>& card : cards) {
    if (!card || card->transform().parent() != container) continue;
    if (!first) first = card.get();
    // This relies on a card's object being named after its skin id in decimal.
    if (card->gameObject().name == wanted) {
      pick = card.get();
      break;
    }
  }
  if (!pick) pick = first;
  if (pick) SelectItem(pick->data, pick->data_player);
}

// Changes the model only. Neither the save nor the player's idCharSkin is touched, which is what
// makes this a try-on.
void Popup_CharacterSkin::ShowOnHomeCharacter(int id) {
  PlayerController* player = HomeCharacter();
  if (player && player->characterModel) player->characterModel->SetSkinModel(id, player);
}

// Compares the selection with the save, so it has to run after either of them changes.
void Popup_CharacterSkin::RefreshEquipButton() {
  const bool worn =
      data_player_selected && DataLoader::gameSave && data_player_selected->id == DataLoader::gameSave->idCharSkin;
  if (bt_equip) {
    bt_equip->sprite = worn ? unequip : equip;
    bt_equip->color = worn ? un_equip_color : equip_color;
  }
  if (txt_select) txt_select->text = worn ? "Unequip" : "Select";
}

// Makes a skin the current selection and brings the model, the card highlights and the buttons
// into line with it. If either pointer is null the plain body is selected instead, and the buttons
// and bonus text are hidden.
void Popup_CharacterSkin::SelectItem(const Data_CharSkin* data, CharSkin_Save* data_player) {
  // Remembered before the pointers are replaced, because after the fallback they may be valid
  // although no real skin was picked.
  const bool known = data && data_player;
  if (!known) {
    // The placeholder shows the plain body.
    const int plain = listIDCharSkinNone.empty() ? 0 : listIDCharSkinNone.front();
    data = EntryOf(plain);
    data_player = RecordOf(plain);
  }
  data_selected = data;
  data_player_selected = data_player;
  // Without a save record the figure falls back to skin 0.
  const int id = data_player ? data_player->id : 0;
  ShowOnHomeCharacter(id);
  RefreshEquipButton();
  for (const Ref<Item_Skin>& card : cards)
    if (card && !card->isComming) SetShown(card->selected, card->data_player && card->data_player->id == id);

  if (!known || !data || !data_player) {
    SetShown(obj_label_buy, false);
    SetShown(obj_label_select, false);
    SetShown(obj_1Time, false);
    if (txt_des) txt_des->text.clear();
    return;
  }
  if (data_player->isUnlock) {
    SetShown(obj_label_buy, false);
    SetShown(obj_label_select, true);
    // The tag stays while a skin that had a video watched for it has not yet had its one match.
    SetShown(obj_1Time, data_player->amountVideAds >= 1 && !data_player->play1Game_Unlock1Time);
  } else {
    SetShown(obj_label_buy, true);
    SetShown(obj_label_select, false);
    SetShown(obj_1Time, false);
    if (txt_price) txt_price->text = std::to_string(data->costUnlock);
    // The video offer needs a skin that can be unlocked by video and goes away once a video has
    // been counted for it.
    SetShown(btn_ads, data->amountVideoAds >= 1 && data_player->amountVideAds <= 0);
  }
  if (txt_des) txt_des->text = data->property == Property_CharSkin::None ? std::string() : BonusText(*data);
  // The plain body is never worn or taken off by hand.
  if (id == 0) SetShown(obj_label_select, false);
}

// Keeps the save's and the home character's idea of the worn skin equal. It neither writes the
// save to storage nor redraws the model, so callers do that themselves.
void Popup_CharacterSkin::Wear(int id) {
  if (DataLoader::gameSave) DataLoader::gameSave->idCharSkin = id;
  if (PlayerController* player = HomeCharacter()) player->idCharSkin = id;
}

// Pays for the selected skin, unlocks it for good and wears it at once. A balance equal to the
// price is enough; with less, EffectShop is called and nothing changes.
void Popup_CharacterSkin::Unlock_Gold() {
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  if (!gm || !DataLoader::gameSave || !data_selected || !data_player_selected) return;
  GameSave& save = *DataLoader::gameSave;
  if (save.gold < data_selected->costUnlock) {
    if (gui) gui->EffectShop();
    return;
  }
  gm->ChangeGold(-data_selected->costUnlock, "Buy_CharSkin", true);
  data_player_selected->isBuy = true;
  data_player_selected->isUnlock = true;
  if (FireBaseManager::me) FireBaseManager::me->post_event_skin_char_unlock(data_selected->nameCharSkin, "Gold");
  // Wearing comes before SaveGame so that the purchase and the worn skin are stored together.
  Wear(data_player_selected->id);
  DataLoader::SaveGame();
  if (gui && gui->formGamePlay) gui->formGamePlay->Reload_Gold();
  ReInitCards();
  // Selecting the same skin again swaps the buy buttons for the equip button, now that the record
  // is unlocked.
  SelectItem(data_selected, data_player_selected);
}

void Popup_CharacterSkin::Unlock_Ads() {
  GUIManager::PlayClick();
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads || !data_player_selected) return;
  // The callbacks find the skin again by id: they may come after the save moved.
  const int id = data_player_selected->id;
  // The popup may be gone when a callback runs, so self is tested before each use. The unlock is
  // still stored in that case, but the skin is not put on.
  const Ref<Popup_CharacterSkin> self(this);
  ads->OnCallShowVideo(
      "", kVideoEvent,
      [id] {
        // The count has to go up before the next callback compares it. For a skin that needs 1
        // video, 0 becomes 1 and the test 1 >= 1 unlocks it.
        if (CharSkin_Save* record = RecordOf(id)) record->amountVideAds += 1;
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kVideoEvent);
      },
      [self, id] {
        if (!DataLoader::gameSave) return;
        DataLoader::gameSave->amountVideo += 1;
        CharSkin_Save* record = RecordOf(id);
        const Data_CharSkin* entry = EntryOf(id);
        if (record && entry && record->amountVideAds >= entry->amountVideoAds) {
          record->isUnlock = true;
          // Clearing this marks the one match as still to be played, which makes SelectItem show
          // the tag.
          record->play1Game_Unlock1Time = false;
          if (FireBaseManager::me) FireBaseManager::me->post_event_skin_char_unlock(entry->nameCharSkin, "Ads");
          if (self) self->Wear(id);
          DataLoader::SaveGame();
        }
        if (!self) return;
        self->ReInitCards();
        self->SelectItem(entry, record);
      },
      [] {});
}

// Works as a toggle: the worn skin comes off and any other selection is put on. The selection
// itself stays, so a second press undoes the first.
void Popup_CharacterSkin::Equip() {
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  if (!DataLoader::gameSave || !data_player_selected) return;
  GameSave& save = *DataLoader::gameSave;
  PlayerController* player = HomeCharacter();
  if (data_player_selected->id == save.idCharSkin) {
    Wear(0);
    DataLoader::SaveGame();
    if (player) {
      // With the skin off, the player's own material and colour return. They are set before the
      // model and the indicator are given the player again.
      player->idMaterial = save.idMaterial;
      if (gm) {
        if (const Color* c = MatchRules::At(gm->listColors, save.idMaterial)) player->color = *c;
      }
    }
    ShowOnHomeCharacter(0);
    if (player && player->indicator) player->indicator->setUpIndicator(player);
  } else {
    Wear(data_player_selected->id);
    DataLoader::SaveGame();
    ShowOnHomeCharacter(data_player_selected->id);
  }
  // Both refreshes read the worn id from the save, so they follow the Wear call above.
  RefreshEquipButton();
  ReInitCards();
}

// Direction -1 moves up and 1 moves down, because position 1 is the top of the list and 0 the
// bottom.
void Popup_CharacterSkin::BtnScroll(int direction) {
  GUIManager::PlayClick();
  if (!scroll_rect || !scroll_rect->content) return;
  RectTransform* view = scroll_rect->viewRect();
  const float overflow = scroll_rect->content->sizeDelta.y - (view ? view->rect().height : 0.0f);
  // When the list fits the window there is nothing to scroll, and the division below would have no
  // positive divisor.
  if (overflow <= 0.0f) return;
  // One row of cards a press.
  const float step = kCellHeight / overflow;
  // With a list 1000 high in a window of 510 the overflow is 490, so a press moves the position by
  // 250 / 490, about 0.51. The clamp stops it at either end.
  const float y = scroll_rect->verticalNormalizedPosition() - static_cast<float>(direction) * step;
  scroll_rect->SetVerticalNormalizedPosition(std::clamp(y, 0.0f, 1.0f));
}

// The worn skin is read from the save after the base has closed, so a change made by the OnClosed
// callback counts too.
void Popup_CharacterSkin::Close(bool hideForm) {
  PopupBase::Close(hideForm);
  // Whatever was tried on comes off.
  ShowOnHomeCharacter(DataLoader::gameSave ? DataLoader::gameSave->idCharSkin : 0);
}

void Popup_CharacterSkin::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

// Makes the popup's template object with its buttons wired but no cards, which wait for the first
// Show. The listeners capture popup by reference; it lives on the root above the buttons.
GameObject& Popup_CharacterSkin::Build(Transform* parent) {
  // No dimming: the home character above the shop wears what is tried on.
  RectTransform& root =
      static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Popup_CharacterSkin", parent).transform());
  root.SetStretch();
  RectTransform& block = UiBuilder::FullScreen("Backdrop", root);
  // Fully transparent, but still a raycast target, so touches do not reach what lies underneath.
  UiBuilder::AddImage(block, "", Color(0, 0, 0, 0)).raycastTarget = true;
  auto& popup = root.gameObject().AddComponent<Popup_CharacterSkin>();
  popup.idPopup = PopupUI::PopupSkinChar;
  popup.isCloseByEscape = true;
  popup.isViewGold = true;
  // Only the key of the card template is stored; BuildCards instantiates from it.
  popup.obj_item = Item_Skin::kTemplate;
  popup.equip = Sprite("button_orange");
  popup.unequip = Sprite("button_gray");

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, -330}, {1000, 940});
  PopupLayout::Ribbon(panel, "SKINS", "button_orange");
  PopupLayout::CloseButton("BtnClose", panel).onClick.AddListener([&popup] { popup.BtnClose(); });

  // Four tabs; the dark veil over a tab (label_tabs) lifts when it opens.
  const char* titles[kTabs] = {"HATS", "SHIELDS", "PANTS", "SETS"};
  const char* icons[kTabs] = {"icon_crown", "icon_shield", "icon_person", "icon_star"};
  const char* faces[kTabs] = {"button_blue", "button_green", "button_orange", "button_red"};
  // The tabs are 240 apart, with centres at x -360, -120, 120 and 360.
  for (int i = 0; i < kTabs; ++i) {
    RectTransform& tab = UiBuilder::Widget(std::string("BtnTab_") + std::to_string(i), panel,
                                           {-360.0f + 240.0f * static_cast<float>(i), 300}, {225, 120});
    Image& face = UiBuilder::AddImage(tab, faces[i]);
    face.raycastTarget = true;
    auto& button = tab.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    button.onClick.AddListener([&popup, i] {
      GUIManager::PlayClick();
      popup.PickTab(i);
    });
    RectTransform& icon = UiBuilder::Widget("icon", tab, {-62, 6}, {70, 70});
    Image& glyph = UiBuilder::AddImage(icon, icons[i]);
    glyph.preserveAspect = true;
    RectTransform& text = UiBuilder::Widget("txt_Tab", tab, {30, 6}, {150, 70});
    UiBuilder::AddLabel(text, titles[i], 30, Color(1.0f), 4.0f);
    RectTransform& veil = UiBuilder::FullScreen("veil", tab);
    // PickTab indexes these lists by tab number, so the entries must be added in tab order.
    popup.label_tabs.emplace_back(&UiBuilder::AddImage(veil, faces[i], popup.tab_un_select));
    popup.label_tabs_Icon.emplace_back(&glyph);
  }

  // The open tab's cards scroll inside this window.
  RectTransform& view = UiBuilder::Widget("scroll_rect", panel, {0, -25}, {950, 510});
  UiBuilder::AddImage(view, "panel_round", Color(0.87f, 0.82f, 0.95f, 1.0f)).raycastTarget = true;
  auto& scroll = view.gameObject().AddComponent<ScrollView>();
  // The window is its own viewport, and BtnScroll measures the overflow against its height.
  scroll.viewport = Ref<RectTransform>(&view);
  popup.scroll_rect = &scroll;
  // In tab order, matching Container.
  Ref<RectTransform>* containers[kTabs] = {&popup.hat_container, &popup.hair_container, &popup.short_container,
                                           &popup.outfit_container};
  for (int i = 0; i < kTabs; ++i) {
    RectTransform& list = UiBuilder::NewRect(std::string("container_") + std::to_string(i), view);
    list.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    // With the pivot on the top edge, a list grows downwards when BuildCards sets its real height.
    list.pivot = {0.5f, 1.0f};
    list.sizeDelta = {kColumns * kCellWidth, kCellHeight};
    list.SetAnchoredPosition({0, -10});
    *containers[i] = &list;
    popup.label_container.emplace_back(&list.gameObject());
  }

  // What the picked skin gives.
  RectTransform& bonus = UiBuilder::Widget("txt_des", panel, {0, -315}, {900, 60});
  popup.txt_des =
      &UiBuilder::AddLabel(bonus, "", 44, PopupLayout::kPanelText, 0.0f, TextAnchor::MiddleCenter, Color(0, 0, 0, 0));

  PopupLayout::IconButton("BtnScrollUp", panel, {-420, -395}, 100, "button_blue", "icon_arrow_left")
      .onClick.AddListener([&popup] { popup.BtnScroll(-1); });
  PopupLayout::IconButton("BtnScrollDown", panel, {-310, -395}, 100, "button_blue", "icon_arrow_right")
      .onClick.AddListener([&popup] { popup.BtnScroll(1); });

  // This group and the equip group further down share one place on the panel; SelectItem shows at
  // most one of them.
  RectTransform& buy = UiBuilder::Widget("obj_label_buy", panel, {150, -395}, {700, 140});
  popup.obj_label_buy = &buy.gameObject();
  Button& gold =
      PopupLayout::TextButton("BtnUnlock_Gold", buy, {-110, 0}, {420, 130}, "button_green", "0", "icon_coin", 56);
  gold.onClick.AddListener([&popup] { popup.Unlock_Gold(); });
  // The button's label was made inside TextButton, so it is looked up here for SelectItem to write
  // the price into.
  popup.txt_price = gold.gameObject().GetComponentInChildren<Label>(true);
  Button& video =
      PopupLayout::TextButton("btn_ads", buy, {225, 0}, {230, 130}, "button_orange", "TRY", "icon_video", 44);
  video.onClick.AddListener([&popup] { popup.Unlock_Ads(); });
  popup.btn_ads = &video.gameObject();

  RectTransform& wear = UiBuilder::Widget("obj_label_select", panel, {150, -395}, {700, 140});
  popup.obj_label_select = &wear.gameObject();
  Button& equipButton =
      PopupLayout::TextButton("bt_equip", wear, {0, 0}, {520, 130}, "button_orange", "Select", "", 56);
  equipButton.onClick.AddListener([&popup] { popup.Equip(); });
  popup.bt_equip = equipButton.gameObject().GetComponent<Image>();
  popup.txt_select = equipButton.gameObject().GetComponentInChildren<Label>(true);
  // Worn for one match only: a tag on the equip button.
  RectTransform& once = UiBuilder::Widget("obj_1Time", wear, {230, 62}, {200, 60});
  UiBuilder::AddImage(once, "button_red");
  RectTransform& onceText = UiBuilder::FullScreen("txt_1Time", once);
  UiBuilder::AddLabel(onceText, "1 MATCH", 28, Color(1.0f), 3.0f);
  popup.obj_1Time = &once.gameObject();
  wear.gameObject().SetActive(false);

  // Left inactive until PopupBase::Show activates it.
  root.gameObject().SetActive(false);
  return root.gameObject();
}
