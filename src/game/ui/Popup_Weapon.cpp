/*
 * Runs the weapon shop: browsing weapons and skins, buying with gold, unlocking by videos,
 * recolouring and equipping. Show picks the opening weapon and builds the sorted browsing list;
 * ViewAt moves through that list and Redraw brings the widgets in line with idWeaponView, ending
 * in RedrawSkin for the parts that depend on the skin. Handlers change the save first and redraw
 * afterwards, so the widgets follow the save. Update polls for a ready video and turns drags into
 * the same calls as the arrows.
 */
#include "game/ui/Popup_Weapon.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TweenAlpha.h"
#include "engine/platform/Platform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/Obj_3D.h"
#include "game/data/DataLoader.h"
#include "game/data/GameSave.h"
#include "game/data/GameTuning.h"
#include "game/match/GameManager.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/services/MaxManager.h"
#include "game/ui/Card_Color.h"
#include "game/ui/Card_Weapon.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/GUIManager.h"
#include "game/ui/ModelPreview.h"

namespace {

bool Contains(const std::vector<int>& list, int value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Out of range counts as not owned. Callers lean on this when they ask for n - 1: for weapon 0
// that is -1, which gives false.
bool Owned(const GameSave& save, int n) {
  return n >= 0 && n < static_cast<int>(save.listWeapon.size()) && save.listWeapon[static_cast<size_t>(n)].isUnlock;
}

std::string Upper(std::string text) {
  // The cast matters: toupper is undefined for negative values, which a plain char can hold for
  // bytes above 127.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SetShown(const Ref<GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// The callback runs before Post returns, so callers may capture locals by reference. Without a
// FireBaseManager it isn't run.
void Post(const std::function<void(FireBaseManager&)>& post) {
  if (FireBaseManager::me) post(*FireBaseManager::me);
}

// A drag across the preview this far (canvas units) turns the page.
constexpr float kSwipe = 110.0f;
// Distance of each button from the middle when two share the row, so their centres are 450 apart.
constexpr float kButtonSpread = 225.0f;

}  // namespace

// With 10 weapons, a best of 4 and the tip showing, the popup opens on weapon 5. With a best of 9
// there is no next weapon, so it opens on the equipped weapon and skin, as it does without the
// tip.
std::pair<int, int> Popup_Weapon::OpeningView(const GameTuning& tuning, const GameSave& save, int idWeaponBest,
                                              bool tipShown) {
  const int last = static_cast<int>(tuning.listWeapon.size()) - 1;
  if (tipShown && idWeaponBest < last) return {idWeaponBest + 1, kSkinOnView};
  return {save.idWeapon, save.idSkin};
}

// Unlocks weapon n when its videos are all watched and the weapon before it is owned. True means
// that this call did the unlocking; a weapon that was already unlocked gives false. It neither
// equips the weapon nor writes the save out.
bool Popup_Weapon::AutoUnlock(const GameTuning& tuning, GameSave& save, int n) {
  // Weapon 0 has no weapon before it and is never unlocked this way. The other tests keep n inside
  // both lists, whose lengths may differ.
  if (n < 1 || n >= static_cast<int>(tuning.listWeapon.size()) || n >= static_cast<int>(save.listWeapon.size()))
    return false;
  const WeaponData& data = tuning.listWeapon[static_cast<size_t>(n)];
  Weapon_Save& w = save.listWeapon[static_cast<size_t>(n)];
  // A video price of 0 or less means videos can't unlock this weapon; without that test, a count
  // of 0 would already meet the price.
  if (w.isUnlock || data.amountVideoAds <= 0 || !Owned(save, n - 1) || w.amountVideAds < data.amountVideoAds)
    return false;
  w.isUnlock = true;
  DataLoader::idWeaponBest = std::max(DataLoader::idWeaponBest, n);
  Post([&](FireBaseManager& f) { f.post_event_weapon_unlock(data.nameWeapon, "Ads"); });
  return true;
}

// Owned weapons come first, then those that videos can unlock now, then the rest, each group in
// rising order. With 0, 1 and 3 owned, 2 at one video of three and 4 without a video price, the
// order is 0, 1, 3, 2, 4.
std::vector<int> Popup_Weapon::SortOrder(const GameTuning& tuning, GameSave& save) {
  std::vector<int> owned, byVideo, rest;
  const int count = std::min(static_cast<int>(tuning.listWeapon.size()), static_cast<int>(save.listWeapon.size()));
  // Rising order matters: when AutoUnlock opens weapon n, the test for n + 1 in the next round
  // already sees it as owned.
  for (int n = 0; n < count; ++n) {
    if (save.listWeapon[static_cast<size_t>(n)].isUnlock) {
      owned.push_back(n);
    } else if (n >= 1 && tuning.listWeapon[static_cast<size_t>(n)].amountVideoAds > 0 && Owned(save, n - 1)) {
      (AutoUnlock(tuning, save, n) ? owned : byVideo).push_back(n);
    } else {
      rest.push_back(n);
    }
  }
  owned.insert(owned.end(), byVideo.begin(), byVideo.end());
  owned.insert(owned.end(), rest.begin(), rest.end());
  return owned;
}

void Popup_Weapon::Show() {
  PopupBase::Show();
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  GUIManager* gui = GUIManager::instance;
  FormGamePlay* home = gui ? gui->formGamePlay.get() : nullptr;
  const bool tip = home && home->obj_Weapon_Tip && home->obj_Weapon_Tip->activeSelf();
  // Chosen before SortOrder runs, because an unlock in there can raise idWeaponBest and so move
  // the opening view.
  std::tie(idWeaponView, idWeapon_Skin) = OpeningView(*gm, save, DataLoader::idWeaponBest, tip);

  idWeapon_Color = 0;
  for (size_t i = 0; i < list_ColorCustom.size(); ++i) {
    Card_Color* swatch = list_ColorCustom[i].get();
    if (!swatch) continue;
    // Swatches beyond the end of the palette are hidden.
    const bool has = i < gm->listColors_SkinCustom.size();
    swatch->gameObject().SetActive(has);
    if (has) swatch->SetColor(gm->listColors_SkinCustom[i]);
  }

  // Redraw doesn't rebuild this list, so a weapon unlocked while browsing keeps its place and the
  // arrows don't jump.
  listIDWeaponSort = SortOrder(*gm, save);
  const auto at = std::find(listIDWeaponSort.begin(), listIDWeaponSort.end(), idWeaponView);
  // Despite its name this is the position of the weapon on view, which need not be the equipped
  // one. It falls back to 0 if the weapon isn't in the list.
  idWeaponEquippedSort = at == listIDWeaponSort.end() ? 0 : static_cast<int>(at - listIDWeaponSort.begin());
  Redraw();
  videoLookDone_ = false;
  // A time of 0 makes the first Update after opening check for a video at once.
  nextVideoCheck_ = 0.0f;
  // Drops a drag left unfinished when the popup was last closed.
  dragging_ = false;
}

// A weapon can be bought only once the one before it is owned, so this is false for weapon 0.
bool Popup_Weapon::BuyButtonOn() const {
  return DataLoader::gameSave && Owned(*DataLoader::gameSave, idWeaponView - 1);
}

// Brings the widgets in line with idWeaponView. It can also change the save through AutoUnlock,
// and an index outside either list leaves the old picture standing.
void Popup_Weapon::Redraw() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  const int n = idWeaponView;
  if (n < 0 || n >= static_cast<int>(gm->listWeapon.size()) || n >= static_cast<int>(save.listWeapon.size())) return;
  // Runs before isUnlock is read below, so a weapon whose last video has just been counted is
  // drawn as unlocked.
  AutoUnlock(*gm, save, n);
  const WeaponData& data = gm->listWeapon[static_cast<size_t>(n)];
  const Weapon_Save& w = save.listWeapon[static_cast<size_t>(n)];
  const bool unlocked = w.isUnlock;
  const bool previous = Owned(save, n - 1);

  if (txt_NameWeapon) {
    txt_NameWeapon->text = Upper(data.nameWeapon);
    txt_NameWeapon->color = unlocked ? Color(1.0f) : Color(0.0f, 0.0f, 0.0f, 1.0f);
  }
  SetShown(obj_TextLock, !unlocked);
  SetShown(obj_ListSkin, unlocked);
  if (txt_Info) txt_Info->text = data.info;
  if (txt_Gold) txt_Gold->text = std::to_string(save.gold);

  // Also shown while the previous weapon is locked, but then in the off colours.
  const bool buyShown = !w.isBuy && !unlocked;
  SetShown(obj_BtnBuy, buyShown);
  // Unlike the buy button, this one is hidden until the previous weapon is owned.
  SetShown(obj_BtnVideoAds,
           n >= 1 && previous && data.amountVideoAds > 0 && w.amountVideAds < data.amountVideoAds && !unlocked);
  // One button alone stands in the middle; two share the row.
  const bool videoShown = obj_BtnVideoAds && obj_BtnVideoAds->activeSelf();
  // Moves a button along x only; its height comes from the layout and has to stay.
  auto place = [](const Ref<GameObject>& button, float x) {
    if (!button) return;
    const Vector3 p = button->transform().localPosition();
    button->transform().SetLocalPosition(Vector3(x, p.y, p.z));
  };
  place(obj_BtnBuy, videoShown ? -kButtonSpread : 0.0f);
  place(obj_BtnVideoAds, buyShown ? kButtonSpread : 0.0f);
  if (buyShown) {
    const bool on = n >= 1 && previous;
    if (img_BtnBuy) img_BtnBuy->color = on ? color_BtnOn_Buy : color_BtnOff_Buy;
    if (txt_Buy) txt_Buy->color = on ? color_TextOn_Buy : color_TextOff_Buy;
    if (txt_CostUnlock) {
      txt_CostUnlock->text = std::to_string(data.costUnlock);
      txt_CostUnlock->color = on ? color_TextOn_Buy : color_TextOff_Buy;
    }
  }
  if (txt_AmountVideoAds)
    txt_AmountVideoAds->text = std::to_string(w.amountVideAds) + "/" + std::to_string(data.amountVideoAds);
  if (txt_UnlockByAds) {
    // The index n - 1 is valid here because this branch needs n to be at least 1.
    txt_UnlockByAds->text = n >= 1 && !unlocked && !previous
                                ? "(Unlock " + gm->listWeapon[static_cast<size_t>(n - 1)].nameWeapon + " First)"
                                : "(Lock)";
  }

  // The large preview keeps its model while the same weapon stays on view.
  const bool newWeapon = !weaponMain || !weaponMain->weapon() || weaponMain->idWeapon != n;
  // newWeapon is worked out before this spawn and used again for the cards, so both follow the
  // same decision.
  if (weaponMain && newWeapon) weaponMain->Spawn(n, idWeapon_Skin);
  const int skins = static_cast<int>(data.listSkin.size());
  for (int i = 0; i < static_cast<int>(list_SkinWeapon.size()); ++i) {
    Card_Weapon* card = list_SkinWeapon[static_cast<size_t>(i)].get();
    if (!card) continue;
    // A card without a matching skin is hidden and otherwise left untouched.
    card->gameObject().SetActive(i < skins);
    if (i >= skins) continue;
    // BtnSelectSkin and RedrawSkin identify a card by this number, so it must equal the skin's
    // index.
    card->idCard = i;
    // A model is spawned only when the card has none or shows another weapon; otherwise repainting
    // it is enough.
    if (!card->weapon() || newWeapon || card->idWeapon != n) {
      card->Spawn(n, i);
    } else {
      card->Paint(i);
    }
    card->SetSelected(i == idWeapon_Skin);
    SetShown(card->obj_Lock, !Contains(w.listUnlock, i));
  }
  const Obj_3D* model = weaponMain ? weaponMain->weapon() : nullptr;
  // One colour slot per material: a model with 2 materials shows slots 0 and 1. Without a model or
  // mesh the count is 0 and all slots are hidden.
  const size_t materials = model && model->mesh3D ? model->mesh3D->materials().size() : 0;
  for (size_t i = 0; i < list_ColorCur.size(); ++i) {
    if (!list_ColorCur[i]) continue;
    list_ColorCur[i]->idCard = static_cast<int>(i);
    list_ColorCur[i]->gameObject().SetActive(i < materials);
  }
  // Has to come last: it marks slots by the idCard set above and reads colours from the model
  // spawned above.
  RedrawSkin();
}

// Redraws what depends on the chosen skin and leaves the models in place. Skin 0 is the one with
// custom colours, so the colour table and slots are shown for it alone.
void Popup_Weapon::RedrawSkin() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;
  const int n = idWeaponView, s = idWeapon_Skin;
  if (n < 0 || n >= static_cast<int>(save.listWeapon.size())) return;
  const Weapon_Save& w = save.listWeapon[static_cast<size_t>(n)];
  SetShown(obj_TableColors, s == 0);
  SetShown(obj_ListColor, s == 0);
  if (txt_Select) txt_Select->text = n == save.idWeapon && s == save.idSkin ? "Equipped" : "Select";
  // Cleared here because SelectSlot returns early for other skins and would leave an old mark
  // behind.
  for (const Ref<Card_Color>& swatch : list_ColorCur) {
    if (swatch) swatch->SetMarked(false);
  }
  // Both buttons get the same height, as only one of them is up at a time; for skin 0 they move to
  // kSelectY_Custom.
  for (const Ref<GameObject>& button : {obj_BtnSelect, obj_BtnUnlockSkin}) {
    if (!button) continue;
    const Vector3 p = button->transform().localPosition();
    button->transform().SetLocalPosition(Vector3(p.x, s == 0 ? kSelectY_Custom : kSelectY, p.z));
  }
  // For skin 0 this also puts the edited slot back to the first one.
  SelectSlot(0);
  // A locked weapon offers neither button. An unlocked one offers select for a skin in listUnlock
  // and unlock for the others.
  if (!w.isUnlock) {
    SetShown(obj_BtnSelect, false);
    SetShown(obj_BtnUnlockSkin, false);
  } else {
    const bool owned = Contains(w.listUnlock, s);
    SetShown(obj_BtnSelect, owned);
    SetShown(obj_BtnUnlockSkin, !owned);
  }
  if (weaponMain) {
    weaponMain->idWeapon = n;
    // Painted before listColor is read, so the slots take their colours from the model as it now
    // looks.
    weaponMain->Paint(s);
    if (const Obj_3D* model = weaponMain->weapon()) {
      // Bounded by both lists, since a model may have fewer colours than there are slots, or more.
      for (size_t j = 0; j < list_ColorCur.size() && j < model->listColor.size(); ++j) {
        if (list_ColorCur[j]) list_ColorCur[j]->SetColor(model->listColor[j]);
      }
    }
  }
  for (const Ref<Card_Weapon>& card : list_SkinWeapon) {
    if (card) card->SetSelected(card->idCard == s);
  }
}

// Chooses which colour slot the palette edits. Other skins have no editable colours, so for them
// the call does nothing.
void Popup_Weapon::SelectSlot(int slot) {
  if (idWeapon_Skin != 0) return;
  idWeapon_Color = slot;
  for (const Ref<Card_Color>& swatch : list_ColorCur) {
    if (swatch) swatch->SetMarked(swatch->idCard == slot);
  }
}

// Takes a position in the sorted list, not a weapon number. In the order 0, 1, 3, 2, 4, position 2
// shows weapon 3.
void Popup_Weapon::ViewAt(int position) {
  if (listIDWeaponSort.empty() || !DataLoader::gameSave) return;
  // Needs the empty test above: with no entries the upper bound would be -1, below the lower one,
  // which std::clamp doesn't allow.
  idWeaponEquippedSort = std::clamp(position, 0, static_cast<int>(listIDWeaponSort.size()) - 1);
  idWeaponView = listIDWeaponSort[static_cast<size_t>(idWeaponEquippedSort)];
  // The equipped weapon opens on the skin it is worn with, the others on kSkinOnView.
  idWeapon_Skin = idWeaponView == DataLoader::gameSave->idWeapon ? DataLoader::gameSave->idSkin : kSkinOnView;
  Redraw();
}

// Also called by TrackDrag, so a swipe clicks like a press. At the first weapon the click is still
// heard but the view stays.
void Popup_Weapon::BtnLeft() {
  GUIManager::PlayClick();
  if (idWeaponEquippedSort > 0) ViewAt(idWeaponEquippedSort - 1);
}

void Popup_Weapon::BtnRight() {
  GUIManager::PlayClick();
  if (idWeaponEquippedSort + 1 < static_cast<int>(listIDWeaponSort.size())) ViewAt(idWeaponEquippedSort + 1);
}

// Only changes the view; nothing is equipped or saved until the user selects or unlocks the skin.
void Popup_Weapon::BtnSelectSkin(Card_Weapon& card) {
  GUIManager::PlayClick();
  idWeapon_Skin = card.idCard;
  RedrawSkin();
}

void Popup_Weapon::BtnClickColor(Card_Color& card) {
  GUIManager::PlayClick();
  SelectSlot(card.idCard);
}

// Puts a palette colour into the slot chosen by SelectSlot. The colour goes to two places, the
// save and the loaded weapon data, and both have to change together to stay in step.
void Popup_Weapon::BtnChooseColor(Card_Color& card) {
  if (idWeapon_Skin != 0) return;
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  const int n = idWeaponView, k = idWeapon_Color;
  if (n < 0 || n >= static_cast<int>(save.listWeapon.size()) || n >= static_cast<int>(gm->listWeapon.size()) || k < 0 ||
      card.idCard < 0 || card.idCard >= static_cast<int>(gm->listColors_SkinCustom.size()))
    return;
  const Color c = gm->listColors_SkinCustom[static_cast<size_t>(card.idCard)];
  std::vector<Vector3>& saved = save.listWeapon[static_cast<size_t>(n)].listColor;
  // The list grows just far enough and gaps become white: with one colour saved and k = 2 it grows
  // to three, and slot 1 is white.
  if (static_cast<int>(saved.size()) <= k) saved.resize(static_cast<size_t>(k) + 1, Vector3(1.0f));
  saved[static_cast<size_t>(k)] = Vector3(c.r, c.g, c.b);
  WeaponData& data = gm->listWeapon[static_cast<size_t>(n)];
  if (!data.listSkin.empty()) {
    std::vector<Color>& custom = data.listSkin[0].listColor;
    if (static_cast<int>(custom.size()) <= k) custom.resize(static_cast<size_t>(k) + 1, Color(1.0f));
    custom[static_cast<size_t>(k)] = c;
  }
  if (k < static_cast<int>(list_ColorCur.size()) && list_ColorCur[static_cast<size_t>(k)])
    list_ColorCur[static_cast<size_t>(k)]->SetColor(c);
  // Painted after both lists are written; the large preview and the card of skin 0 show the same
  // custom colours.
  if (weaponMain) weaponMain->Paint(0);
  if (!list_SkinWeapon.empty() && list_SkinWeapon[0]) list_SkinWeapon[0]->Paint(0);
  DataLoader::SaveGame();
}

// Callers must have checked that the managers and the save exist and that n is inside both weapon
// lists. Equip at the end writes the save, which stores the unlock as well.
void Popup_Weapon::Unlocked(int n, const char* type) {
  GameManager* gm = GameManager::instance;
  GameSave& save = *DataLoader::gameSave;
  save.listWeapon[static_cast<size_t>(n)].isUnlock = true;
  DataLoader::idWeaponBest = std::max(DataLoader::idWeaponBest, n);
  const std::string weaponName = gm->listWeapon[static_cast<size_t>(n)].nameWeapon;
  Post([&](FireBaseManager& f) { f.post_event_weapon_unlock(weaponName, type); });
  Equip(n, kSkinOnView);
}

// Expects a loaded save, and doesn't check that the weapon or skin is owned.
void Popup_Weapon::Equip(int n, int skin) {
  DataLoader::gameSave->idWeapon = n;
  DataLoader::gameSave->idSkin = skin;
  DataLoader::SaveGame();
}

void Popup_Weapon::BtnUnlock() {
  GUIManager::PlayClick();
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  const int n = idWeaponView;
  if (n < 0 || n >= static_cast<int>(gm->listWeapon.size()) || n >= static_cast<int>(save.listWeapon.size())) return;
  const WeaponData& data = gm->listWeapon[static_cast<size_t>(n)];
  GUIManager* gui = GUIManager::instance;
  // Gold equal to the price is enough. Enough gold with the previous weapon still locked matches
  // neither branch, so the press does nothing more.
  if (save.gold >= data.costUnlock && BuyButtonOn()) {
    gm->ChangeGold(-data.costUnlock, "Buy_Weapon", true);
    DataLoader::SaveGame();
    save.listWeapon[static_cast<size_t>(n)].isBuy = true;
    if (n >= 1 && Owned(save, n - 1)) {
      Unlocked(n, "Gold");
      // Puts the skin on view in line with the one Unlocked has just equipped, so the redraw below
      // shows it as equipped.
      idWeapon_Skin = kSkinOnView;
    }
    if (gui && gui->formGamePlay) gui->formGamePlay->Reload_Gold();
    Post([&](FireBaseManager& f) { f.post_event_weapon_purchase(data.nameWeapon); });
    Redraw();
  } else if (save.gold < data.costUnlock) {
    // Short of gold: nothing is taken, and the user is pointed to the shop and the gold counter.
    if (gui) gui->EffectShop();
    if (twn_Alpha_Gold) PluginExtension::PlayAToZ(twn_Alpha_Gold.get());
  }
}

void Popup_Weapon::BtnVideoAds_Unlock() {
  GUIManager::PlayClick();
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads || !DataLoader::gameSave) return;
  const Ref<Popup_Weapon> self(this);
  // Kept from the time of the press, so the video counts for this weapon even if another is on
  // view when it ends.
  const int n = idWeaponView;
  ads->OnCallShowVideo(
      "", kVideoWeapon,
      [n] {
        GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
        if (save && n >= 0 && n < static_cast<int>(save->listWeapon.size()))
          save->listWeapon[static_cast<size_t>(n)].amountVideAds += 1;
        Post([](FireBaseManager& f) { f.post_event_ad_video_finish(kVideoWeapon); });
      },
      [self, n] {
        GameManager* gm = GameManager::instance;
        GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
        if (!gm || !save) return;
        save->amountVideo += 1;
        // Reads the count that the first callback raises, so this video is included only if that
        // one has run before. With a price of 3 and 2 watched, this video makes 3 and unlocks the
        // weapon.
        if (n >= 1 && n < static_cast<int>(save->listWeapon.size()) && n < static_cast<int>(gm->listWeapon.size()) &&
            !save->listWeapon[static_cast<size_t>(n)].isUnlock && Owned(*save, n - 1) &&
            save->listWeapon[static_cast<size_t>(n)].amountVideAds >=
                gm->listWeapon[static_cast<size_t>(n)].amountVideoAds) {
          // If the popup has gone, nothing is unlocked here; the count remains, and AutoUnlock
          // picks it up the next time the shop is drawn.
          if (self) {
            self->Unlocked(n, "Ads");
            self->idWeapon_Skin = kSkinOnView;
          }
        }
        // Comes after Unlocked, because the AutoUnlock inside Redraw would open the weapon without
        // equipping it. It also refreshes the count when more videos are needed.
        if (self) self->Redraw();
      },
      [] {});
}

// One video is enough for a skin, so there is no count to reach as there is for weapons.
void Popup_Weapon::BtnVideoAds_Unlock_Skin() {
  GUIManager::PlayClick();
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads || !DataLoader::gameSave) return;
  const Ref<Popup_Weapon> self(this);
  const int n = idWeaponView, s = idWeapon_Skin;
  ads->OnCallShowVideo(
      "", kVideoSkin,
      [n, s] {
        GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
        // The skin is added only once, so watching again leaves no duplicate in listUnlock.
        if (save && n >= 0 && n < static_cast<int>(save->listWeapon.size()) &&
            !Contains(save->listWeapon[static_cast<size_t>(n)].listUnlock, s))
          save->listWeapon[static_cast<size_t>(n)].listUnlock.push_back(s);
        Post([](FireBaseManager& f) { f.post_event_ad_video_finish(kVideoSkin); });
      },
      [self, n, s] {
        GameManager* gm = GameManager::instance;
        GameSave* save = DataLoader::gameSave ? &*DataLoader::gameSave : nullptr;
        if (!gm || !save || n < 0 || n >= static_cast<int>(gm->listWeapon.size())) return;
        save->amountVideo += 1;
        const std::string weaponName = gm->listWeapon[static_cast<size_t>(n)].nameWeapon;
        Post([&](FireBaseManager& f) { f.post_event_skin_weapon_unlock(weaponName, s); });
        // Written to the save directly and not through self, so the new skin is equipped even if
        // the popup has gone.
        save->idWeapon = n;
        save->idSkin = s;
        DataLoader::SaveGame();
        if (self) self->Redraw();
      },
      [] {});
}

void Popup_Weapon::BtnSelect() {
  GUIManager::PlayClick();
  if (!DataLoader::gameSave) return;
  // Makes no ownership check of its own; RedrawSkin shows this button only for an owned skin of an
  // unlocked weapon.
  Equip(idWeaponView, idWeapon_Skin);
  Close(true);
}

void Popup_Weapon::BtnClose() {
  GUIManager::PlayClick();
  Close(true);
}

void Popup_Weapon::Update() {
  if (!isOpened) return;
  // The video buttons' look, checked once a second until a video is ready.
  if (!videoLookDone_ && Time::unscaledTime() >= nextVideoCheck_) {
    // Unscaled time is used above, so the check goes on while game time stands still.
    const bool ready = MaxManager::VideoReadyOrEditor();
    for (const Ref<Image>& img : {img_BtnVideoAds, img_BtnVideoAds2}) {
      if (img) img->sprite.name = ready ? sprite_BtnOn : sprite_BtnOff;
    }
    // Once a video is ready the checks stop until Show clears the flag.
    videoLookDone_ = ready;
    nextVideoCheck_ = static_cast<float>(Time::unscaledTime()) + 1.0f;
  }
  TrackDrag();
}

// A drag across the large preview pages like the arrows: to the left for the
// next weapon, to the right for the one before.
void Popup_Weapon::TrackDrag() {
  Platform* platform = Platform::Current();
  RectTransform* area = dragArea.get();
  Canvas* canvas = area ? Canvas::RootCanvasOf(*area) : nullptr;
  if (!platform || !canvas) return;
  // Converted to canvas units first, so kSwipe means the same distance at any screen resolution.
  const Vector2 point = canvas->ScreenToCanvas(platform->PointerPosition());
  // A drag must start inside the preview, but it may end anywhere.
  if (platform->PointerDown() && area->ContainsCanvasPoint(point)) {
    dragging_ = true;
    dragFromX_ = point.x;
  } else if (dragging_ && platform->PointerUp()) {
    dragging_ = false;
    // From 500 to 380 gives -120, past the limit of 110, so the next weapon comes up; from 500 to
    // 400 gives -100 and nothing happens.
    const float dx = point.x - dragFromX_;
    if (dx <= -kSwipe) BtnRight();
    if (dx >= kSwipe) BtnLeft();
  }
}
