/*
 * Draws two weighted ability candidates into the save and runs the popup that offers them.
 * RandomAbility_StartGame fills the two saved ids; Show later turns the first into idAbility, and
 * Fill puts that catalogue entry on the card. Taking the offer goes through a video whose callback
 * sets the match ability, while turning it down sets none. Both ways end in Close, which lifts the
 * shared GUIManager::isPause flag.
 */
#include "game/ui/Popup_SelectAbility.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/PlayerController.h"
#include "game/data/DataLoader.h"
#include "game/data/Data_Ability.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/services/FireBaseManager.h"
#include "game/services/IronsourceServices.h"
#include "game/ui/Card_Ability.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/GUIManager.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/UiBuilder.h"

namespace {

bool StartBigger() { return GameManager::instance && GameManager::instance->isStartBigger; }

}  // namespace

// An entry owns a stretch of the numbers from 1 to total, as long as its weight, and the entry
// whose stretch holds r is drawn. With weights 50, 30 and 20 and entry 1 excluded, total is 70: r
// from 1 to 50 gives entry 0, and 51 to 70 gives entry 2. An `excluded` that matches no index,
// such as -1, leaves the whole list in the draw.
std::optional<int> Popup_SelectAbility::DrawCandidate(const std::vector<Data_Ability>& list, int excluded) {
  int total = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (i != excluded) total += list[i].rate_StartGame;
  // An empty list, or one whose only weight sits on the excluded entry, has nothing to draw from.
  if (total <= 0) return std::nullopt;
  const int r = Random::Range(1, total + 1);
  int c = 0;
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    // Has to match the skip in the sum; counting this weight in only one of the loops would shift
    // the stretches against r.
    if (i == excluded) continue;
    const int weight = list[i].rate_StartGame;
    // Open at c and closed at c + weight, so neighbours don't overlap and an entry of weight 0
    // can't be drawn.
    if (c < r && r <= c + weight) return i;
    c += weight;
  }
  return std::nullopt;
}

// Changes the save in memory without writing it out. A draw that comes back empty leaves the old
// id in place.
void Popup_SelectAbility::RandomAbility_StartGame() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  GameSave& save = *DataLoader::gameSave;
  // The old first candidate is left out, so a successful draw differs from the last one.
  if (std::optional<int> first = DrawCandidate(gm->listAbility, save.idAbility_Cur_1)) save.idAbility_Cur_1 = *first;
  // Reads the first id after it was replaced, which keeps this draw off the ability just picked;
  // the order of the two lines matters.
  if (std::optional<int> second = DrawCandidate(gm->listAbility, save.idAbility_Cur_1)) save.idAbility_Cur_2 = *second;
}

// Offered(0, true, 2) gives 2, while Offered(0, false, 2) stays 0 and Offered(3, true, 2) stays 3.
int Popup_SelectAbility::Offered(int candidate, bool startBigger, int instead) {
  return startBigger && candidate == 0 ? instead : candidate;
}

// With no entry for idAbility the card keeps what it showed before.
void Popup_SelectAbility::Fill() {
  GameManager* gm = GameManager::instance;
  const Data_Ability* entry = gm ? MatchRules::At(gm->listAbility, idAbility) : nullptr;
  if (entry && ability) ability->Fill(*entry);
}

void Popup_SelectAbility::Show() {
  PopupBase::Show();
  // Cleared on each showing, so the click event is posted at most once per showing, however often
  // the button is pressed.
  isFirebase_Click = false;
  const int first = DataLoader::gameSave ? DataLoader::gameSave->idAbility_Cur_1 : 0;
  // The swap lives in idAbility alone; the save keeps the candidate as drawn.
  idAbility = Offered(first, StartBigger(), 1);
  Fill();
  if (FireBaseManager::me) FireBaseManager::me->post_event_show_ability_offer();
}

void Popup_SelectAbility::BtnChangeAbility() {
  GUIManager::PlayClick();
  if (!DataLoader::gameSave) return;
  const GameSave& save = *DataLoader::gameSave;
  if (idAbility == save.idAbility_Cur_1) {
    idAbility = Offered(save.idAbility_Cur_2, StartBigger(), 2);
  } else {
    idAbility = Offered(save.idAbility_Cur_1, StartBigger(), 1);
  }
  Fill();
  if (FireBaseManager::me) FireBaseManager::me->post_event_show_ability_offer_change();
}

void Popup_SelectAbility::BtnSelectByVideoAds() {
  GUIManager::PlayClick();
  if (!isFirebase_Click) {
    isFirebase_Click = true;
    if (FireBaseManager::me) FireBaseManager::me->post_event_show_ability_offer_click();
  }
  IronsourceServices* ads = IronsourceServices::me;
  if (!ads) return;
  // The second callback runs after the video, when this method has long returned, so it tests self
  // before touching the popup.
  const Ref<Popup_SelectAbility> self(this);
  ads->OnCallShowVideo(
      "", kVideoEvent,
      [] {
        // Needs no popup, so the video is counted even if the popup has gone.
        if (DataLoader::gameSave) DataLoader::gameSave->amountVideo += 1;
        if (FireBaseManager::me) FireBaseManager::me->post_event_ad_video_finish(kVideoEvent);
      },
      [self] {
        GameManager* gm = GameManager::instance;
        if (!self || !gm) return;
        // The type comes from the card and the id from idAbility. They agree because Show and
        // BtnChangeAbility call Fill after setting idAbility.
        gm->ability_Cur = self->ability ? self->ability->ability_Type : Ability::None;
        if (DataLoader::gameSave) DataLoader::gameSave->idAbility_Cur = self->idAbility;
        GUIManager* gui = GUIManager::instance;
        if (PlayerController* user = gui ? gui->playerInstance.get() : nullptr)
          user->IncreaseKill(gm->ability_Cur, nullptr);
        // Comes last because Close lifts the pause, and the ability should be in place by then.
        self->Close(true);
      },
      [] {});
}

void Popup_SelectAbility::BtnNoThanks() {
  // A press while nothing is paused is dropped before the click sound and leaves ability_Cur
  // alone.
  if (!GUIManager::isPause) return;
  GUIManager::PlayClick();
  if (GameManager::instance) GameManager::instance->ability_Cur = Ability::None;
  Close(true);
}

void Popup_SelectAbility::Close(bool showUIForm) {
  // When the pause is already lifted, the upgrade panel and pause button are left as they are and
  // only the base close runs.
  if (GUIManager::isPause) {
    GUIManager::isPause = false;
    GUIManager* gui = GUIManager::instance;
    if (FormZombieCity* city = gui ? gui->formZombieCity.get() : nullptr) {
      if (city->obj_Upgrade) city->obj_Upgrade->SetActive(false);
      if (city->obj_Pause) city->obj_Pause->SetActive(true);
    }
  }
  PopupBase::Close(showUIForm);
}

void Popup_SelectAbility::BtnHome() {
  GUIManager::PlayClick();
  if (GameManager* gm = GameManager::instance) {
    // Marked as over before the form changes, so whatever ChangeForm runs already sees an ended
    // match.
    gm->isGameEnded = true;
    gm->isGameRunning = false;
  }
  if (GUIManager* gui = GUIManager::instance) gui->ChangeForm(GUIManager::HomeForm());
}

GameObject& Popup_SelectAbility::Build(Transform* parent) {
  // No backdrop: the upgrade panel below stays within reach.
  RectTransform& root =
      static_cast<RectTransform&>(GameObject::CreateWith<RectTransform>("Popup_SelectAbility", parent).transform());
  root.SetStretch();
  auto& popup = root.gameObject().AddComponent<Popup_SelectAbility>();
  popup.idPopup = PopupUI::PopupAbility;
  popup.isHireUIForm = true;

  RectTransform& panel = PopupLayout::Panel("Panel", root, {0, 330}, {960, 600});
  PopupLayout::Ribbon(panel, "ABILITY", "button_blue");
  // Home on the panel's top-left corner, the way the close button sits on others.
  Button& home = PopupLayout::IconButton("BtnHome", panel, {0, 0}, 120, "button_orange", "icon_home");
  home.onClick.AddListener([&popup] { popup.BtnHome(); });
  auto& homeRt = static_cast<RectTransform&>(home.transform());
  // Replaces the {0, 0} given above: pinned to the corner, then moved 20 units right and 20 down.
  homeRt.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  homeRt.SetAnchoredPosition({20, -20});

  // The card: the ability's picture on the left, its name and what it does beside it.
  RectTransform& cardRt = UiBuilder::Widget("Card_Ability", panel, {0, 65}, {860, 270});
  UiBuilder::AddImage(cardRt, "card", Color(0.93f, 0.86f, 1.0f, 1.0f));
  auto& card = cardRt.gameObject().AddComponent<Card_Ability>();
  // Shares the icon's centre and is 60 units larger, so 30 units of glow show on each side.
  RectTransform& glow = UiBuilder::Widget("Glow", cardRt, {-300, 0}, {260, 260});
  UiBuilder::AddImage(glow, "glow", Color(1.0f, 0.85f, 0.4f, 0.6f));
  RectTransform& icon = UiBuilder::Widget("icon", cardRt, {-300, 0}, {200, 200});
  card.icon = &UiBuilder::AddImage(icon, "ability_none");
  card.icon->preserveAspect = true;
  Label& name = PopupLayout::PanelText("txt_Name", cardRt, {110, 70}, {580, 80}, "", 54);
  name.alignment = TextAnchor::MiddleLeft;
  Label& des = PopupLayout::PanelText("txt_Des", cardRt, {110, -40}, {580, 140}, "", 36);
  des.alignment = TextAnchor::UpperLeft;
  des.bold = false;
  card.txt_Name = &name;
  card.txt_Des = &des;
  popup.ability = &card;

  Button& change =
      PopupLayout::IconButton("obj_BtnChangeAbility", panel, {400, 65}, 110, "button_blue", "icon_arrow_right");
  change.onClick.AddListener([&popup] { popup.BtnChangeAbility(); });
  popup.obj_BtnChangeAbility = &change.gameObject();

  // This button spans -420 to 40 and the next one 80 to 420, which leaves equal margins in the
  // panel and a gap of 40.
  PopupLayout::TextButton("BtnSelectByVideoAds", panel, {-190, -180}, {460, 140}, "button_orange", "TAKE IT",
                          "icon_video", 54)
      .onClick.AddListener([&popup] { popup.BtnSelectByVideoAds(); });
  PopupLayout::TextButton("BtnNoThanks", panel, {250, -180}, {340, 140}, "button_gray", "NO, THANKS", "", 44)
      .onClick.AddListener([&popup] { popup.BtnNoThanks(); });

  root.gameObject().SetActive(false);
  return root.gameObject();
}
