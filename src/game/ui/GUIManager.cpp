/*
 * Runs the screens of the current scene: it shows the scene's form once the save and data are
 * ready, changes form by loading another scene, and opens popups over what is there. Awake comes
 * first, publishing the instance and filling the hooks through which match code reaches the
 * screen. Popups are built from templates on first use, kept in their fields and reused, so their
 * callbacks and values are set before showing. Pausing is a shared flag, isPause, which Update
 * turns into the time scale. A form change locks out further ones until a new scene's Start, or a
 * failed load, releases the lock.
 */
#include "game/ui/GUIManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Timer.h"
#include "engine/core/TweenAlpha.h"
#include "engine/core/TweenPosition.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/PlayerController.h"
#include "game/characters/camFollower.h"
#include "game/data/DataLoader.h"
#include "game/match/GameManager.h"
#include "game/match/GameTimer.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"
#include "game/services/FireBaseManager.h"
#include "game/services/MaxManager.h"
#include "game/ui/FormBase.h"
#include "game/ui/FormGamePlay.h"
#include "game/ui/FormZombieCity.h"
#include "game/ui/PopupBase.h"
#include "game/ui/Popup_Dialog.h"
#include "game/ui/Popup_EndGame.h"
#include "game/ui/Popup_Mode.h"
#include "game/ui/Popup_Offer.h"
#include "game/ui/Popup_Pause.h"
#include "game/ui/Popup_RankUp.h"
#include "game/ui/Popup_Revive.h"
#include "game/ui/Popup_SelectAbility.h"
#include "game/ui/Popup_UnlockZombieCity.h"
#include "game/ui/Popup_Weapon.h"

namespace {
// Goes by the enumerator's name: FormGamePlay_0 matches, FormZombieCity and FormTutorial do not. A
// new match form needs "GamePlay" in its name to be treated as one.
bool IsMatchForm(FormUI form) { return EnumName(form).find("GamePlay") != std::string_view::npos; }

// An empty field counts as closed, so callers can ask about a popup that was never built.
bool IsOpen(const Ref<PopupBase>& popup) { return popup && popup->gameObject().activeSelf(); }

// Draws an index in [0, count), drawing once more when it repeats the last one.
int DrawAvoidingLast(int count, int last) {
  // The second draw may repeat too, so with four entries a repeat drops from 1 in 4 to 1 in 16
  // without being ruled out. A single entry still works, which a loop until different would not.
  // The count must be above zero, as both callers check.
  int id = Random::Range(0, count);
  if (id == last) id = Random::Range(0, count);
  return id;
}
}  // namespace

void GUIManager::Awake() {
  SceneTables::Awake();
  instance = this;
  RegisterScreenHooks();
  // Scheduled tasks ask the manager of the running scene whether it is loading.
  Timer::SetLoadingCheck(
      [] { return GUIManager::instance ? GUIManager::instance->IsLoading() : SceneManager::IsLoading(); });
}

void GUIManager::Start() {
  // The change that led to this scene is over, so ChangeForm accepts requests again.
  isChangeForm = false;
  if (obj_BlockInput) obj_BlockInput->SetActive(false);
  // isPause is shared between scenes, so a match left while paused would otherwise freeze the home
  // screen too.
  if (formGamePlay && formGamePlay->isMainMenu) isPause = false;
  // The cover is skipped only when both the last form and this one are match forms, so going from
  // one map to another shows no cover.
  if (!formGamePlay || !IsMatchForm(formLast)) {
    if (twn_FakeLoading) twn_FakeLoading->gameObject().SetActive(true);
  }
  BlockInput(true);

  // With this flag set, the form opens within Start, without waiting for the remote configuration.
  if (GameManager::instance && GameManager::instance->isFirstOpen_FormMainMenu) {
    isOpenForm_NoRemoteConfig = true;
    BlockInput(false);
    ShowCurrentForm();
    return;
  }
  StartCoroutine(WaitAndShowForm());
  // The remote configuration gets four seconds of game time at most.
  Timer::Schedule(*this, remoteConfigWaitSeconds, [this] { isOpenForm_NoRemoteConfig = true; });
}

Routine GUIManager::WaitAndShowForm() {
  // The save and loaded data are required however long they take. Only the remote fetch has a
  // substitute: isOpenForm_NoRemoteConfig, which Start's timer sets.
  co_await WaitUntil([this] {
    bool fetched = FireBaseManager::me && FireBaseManager::me->is_fetch_with_firebase;
    // Headless frames do not run on the clock: there the fetch's end, answered
    // or given up, opens the form, so a seeded start never hangs on the network.
    const Platform* platform = Platform::Current();
    if (platform && platform->IsHeadless() && FireBaseManager::me && FireBaseManager::me->is_result_fetch_result) {
      fetched = true;
    }
    // Never while a scene load is under way: the form would set up a field that is about to go.
    return DataLoader::gameSave.has_value() && DataLoader::isLoaded && (fetched || isOpenForm_NoRemoteConfig) &&
           !IsLoading();
  });
  // Input is released before the form shows, so a block that the form's own Show puts up is not
  // undone here.
  BlockInput(false);
  ShowCurrentForm();
}

void GUIManager::ShowCurrentForm() {
  if (!formCurrent) {
    Log::Error("GUIManager: the scene has no form to show");
    return;
  }
  formCurrent->Show();
}

void GUIManager::Update() {
  // Nothing is paused, resumed or closed while this manager's scene load is running.
  if (async.valid() && !async.isDone()) return;
  Platform* platform = Platform::Current();
  // Focus is checked before the time scale is set, so losing it freezes the game in this same
  // frame.
  if (platform && platform->FocusLost()) PauseForFocusLoss();
  Time::SetTimeScale(isPause ? 0.0f : 1.0f);
  if (platform && platform->BackKeyDown()) CloseTopPopupOnBackKey();
}

void GUIManager::CloseTopPopupOnBackKey() {
  if (obj_BlockInput && obj_BlockInput->activeSelf()) return;
  // An ad on screen takes the back key for itself.
  if (MaxManager::Ins && MaxManager::Ins->IsShowingFullScreenAd()) return;
  if (!popupCanvas) return;
  // EnsurePopup moves each opened popup to the end of its siblings, so the last one found is the
  // topmost. If that one refuses the back key, nothing beneath it is closed either.
  std::vector<PopupBase*> open = popupCanvas->gameObject().GetComponentsInChildren<PopupBase>();
  if (!open.empty() && open.back()->isCloseByEscape) open.back()->Close(true);
}

void GUIManager::PauseForFocusLoss() {
  GameManager* gm = GameManager::instance;
  // Only a match under way; one paused already waits for its own resume.
  if (!gm || !gm->isGameRunning || gm->isGameEnded || isPause || !obj_TouchToResume) return;
  isPause = true;
  // Placed last among its siblings so that it is drawn over whatever else is open.
  obj_TouchToResume->transform().SetAsLastSibling();
  obj_TouchToResume->SetActive(true);
}

void GUIManager::OnDestroy() {
  // The next scene's manager may already have put itself here; clearing the pointer regardless
  // would take that one away.
  if (instance == this) instance = nullptr;
  SceneTables::OnDestroy();
}

// Gives match code a set of callbacks in place of the form and popup classes. Each hook that needs
// a form looks at its field when called, so in a scene without that form the call simply has no
// effect.
void GUIManager::RegisterScreenHooks() {
  screen.showTextWhenKill = [this](int killPoint) { ShowTextWhenKill(killPoint); };
  screen.showTextWhenSizeUp = [this] { ShowTextWhenSizeUp(); };
  screen.showPopup_Revive = [this] { ShowPopup_Revive(); };
  screen.showPopup_EndGame = [this](float delay, int idCharKillBy) { ShowPopup_EndGame(delay, idCharKillBy); };
  screen.showStandings = [this](const std::vector<Ref<CharacterBase>>& sorted, const CharacterBase* user) {
    if (formGamePlay) formGamePlay->ShowStandings(sorted, user);
  };
  screen.showAlive = [this](int count) {
    if (formGamePlay) formGamePlay->ShowAlive(count);
  };
  screen.reloadShield = [this] {
    if (formZombieCity) formZombieCity->ReloadShield();
  };
  screen.showZombiesLeft = [this](int left) {
    if (formZombieCity) formZombieCity->ShowZombiesLeft(left);
  };
  screen.playCountTick = [this] {
    if (audio_Count) audio_Count->Play();
  };
  // Looks only at the match form's timer; where formGamePlay is empty the caller gets null and has
  // to allow for it.
  screen.matchClock = [this]() -> GameTimer* { return formGamePlay ? formGamePlay->gt.get() : nullptr; };
  screen.currentForm = [this] { return formCurrent ? formCurrent->idForm : FormUI::None; };
  screen.lastForm = [] { return formLast; };
  screen.isPausePopupShowing = [this] { return IsOpen(popup_Pause); };
  screen.isMainMenu = [this] { return formGamePlay && formGamePlay->isMainMenu; };
}

// Covers a load started here as well as one that other code started through SceneManager.
bool GUIManager::IsLoading() const { return (async.valid() && !async.isDone()) || SceneManager::IsLoading(); }

// Leaves the current form in one of three ways: under the loading panel when the zombie city is on
// either side, after a one-second wait when leaving the tutorial, and at once otherwise. A request
// made during a change is dropped, not queued.
void GUIManager::ChangeForm(FormUI formNext) {
  if (isChangeForm || IsLoading()) return;
  isChangeForm = true;
  const FormUI leaving = formCurrent ? formCurrent->idForm : FormUI::None;
  // Recorded before loading because the next scene reads it: Start chooses its cover by it, and
  // FormZombieCity uses it to notice one day following another.
  formLast = leaving;

  if (formNext == FormUI::FormZombieCity || leaving == FormUI::FormZombieCity) {
    // The load below is scheduled in game time, which stands still while paused, so a paused game
    // would never leave.
    isPause = false;
    OpenLoading();
    // The two-second block outlasts the one-second delay, so no press gets through before the load
    // begins.
    BlockInput(2.0f);
    Timer::Schedule(*this, 1.0f, [this, formNext] { LoadForm(formNext); });
  } else if (leaving == FormUI::FormTutorial) {
    // Restarting the tutorial keeps the screen uncovered; going anywhere else fades the cover in
    // first.
    if (formNext != FormUI::FormTutorial) {
      PluginExtension::PlayZToA(twn_FakeLoading.get());
      fadedCoverIn_ = true;
    }
    BlockInput(2.0f);
    Timer::Schedule(*this, 1.0f, [this, formNext] { LoadForm(formNext); });
  } else {
    // A change between match forms, or into the tutorial, needs no cover.
    if ((!formGamePlay || !IsMatchForm(formNext)) && formNext != FormUI::FormTutorial) {
      PluginExtension::PlayZToA(twn_FakeLoading.get());
      fadedCoverIn_ = true;
    }
    BlockInput(1.0f);
    LoadForm(formNext);
  }
}

void GUIManager::LoadForm(FormUI formNext) {
  // Scenes are found by the enumerator's name, so renaming a FormUI value means renaming its scene
  // as well.
  async = SceneManager::LoadSceneAsync(std::string(EnumName(formNext)));
  if (!async.failed()) return;
  // No such scene: stay on this form rather than under a cover for good.
  Log::Error("GUIManager: cannot change to form " + std::string(EnumName(formNext)));
  isChangeForm = false;
  // Only a cover that this change faded in is faded out again; one that was not played stays
  // untouched.
  if (fadedCoverIn_) PluginExtension::PlayAToZ(twn_FakeLoading.get());
  fadedCoverIn_ = false;
  if (obj_Loading) obj_Loading->SetActive(false);
}

void GUIManager::OpenLoading() {
  if (obj_Loading) obj_Loading->SetActive(true);
  GameManager* gm = GameManager::instance;
  if (!gm) return;
  if (!gm->listContentLoading.empty()) {
    // The last pick is kept on the GameManager and not here, as each scene has its own GUIManager.
    // The picture below is drawn in the same way.
    int id = DrawAvoidingLast(static_cast<int>(gm->listContentLoading.size()), gm->idContentLoading);
    gm->idContentLoading = id;
    if (txt_Loading) txt_Loading->text = gm->listContentLoading[id];
  }
  if (!obj_ListImageLoading.empty()) {
    int id = DrawAvoidingLast(static_cast<int>(obj_ListImageLoading.size()), gm->idImageLoading);
    gm->idImageLoading = id;
    for (size_t i = 0; i < obj_ListImageLoading.size(); ++i) {
      if (obj_ListImageLoading[i]) obj_ListImageLoading[i]->SetActive(static_cast<int>(i) == id);
    }
  }
}

// Plays the form's tweens towards hidden or shown. The gold display has its own tween, so a caller
// can leave it where it is while the rest moves.
void GUIManager::HideForm(bool isHide, bool includeGold) {
  if (!formCurrent) return;
  auto play = [isHide](TweenPosition* tween) {
    if (isHide) {
      PluginExtension::PlayZToA(tween);
    } else {
      PluginExtension::PlayAToZ(tween);
    }
  };
  for (const Ref<TweenPosition>& tween : formCurrent->twn_Pos) play(tween.get());
  if (includeGold) play(formCurrent->twn_Pos_Gold.get());
}

void GUIManager::BlockInput(bool isBlock) {
  isBlockInput = isBlock;
  // Switching off waits for a timed block still running: with time left, only the flag is cleared
  // and BlockCountdown hides the object later. Switching on takes effect at once.
  if (obj_BlockInput && (isBlock || timeBlock <= 0.0f)) obj_BlockInput->SetActive(isBlock);
}

// Call it with a float literal such as 2.0f, since the argument's type alone separates a timed
// block from the on/off one.
void GUIManager::BlockInput(float second) {
  if (obj_BlockInput) obj_BlockInput->SetActive(true);
  // The longer block wins: asking for 1 second while 1.5 remain keeps the 1.5.
  timeBlock = std::max(timeBlock, second);
  blockUntil_ = std::max(blockUntil_, Time::time() + second);
  StartCoroutine(BlockCountdown());
}

// Counts down in half-second steps. Overlapping blocks share one deadline, so
// a second chain never shortens the first block.
Routine GUIManager::BlockCountdown() {
  for (;;) {
    co_await WaitForSeconds(0.5);
    timeBlock = static_cast<float>(blockUntil_ - Time::time());
    // The deadline is tested every half second, so a 0.7 second block lifts at about 1.0. The
    // small tolerance keeps rounding from costing another step.
    if (timeBlock <= 1e-4f) {
      timeBlock = 0.0f;
      // A block set through the flag outlives the timed one and stays until BlockInput(false).
      if (!isBlockInput && obj_BlockInput) obj_BlockInput->SetActive(false);
      co_return;
    }
  }
}

// Returns the popup kept in the field, building it from its template on first use, or null after
// logging why it could not. It prepares the popup but does not show it; callers set their values
// first and then call Show.
PopupBase* GUIManager::EnsurePopup(Ref<PopupBase>& field, const std::string& templatePath) {
  if (!field) {
    if (!Resources::Exists(templatePath)) {
      Log::Error("GUIManager: no popup template \"" + templatePath + "\"");
      return nullptr;
    }
    GameObject* copy = Resources::Instantiate(templatePath, popupCanvas.get());
    // Passing true also finds a popup whose object is switched off in the template.
    PopupBase* popup = copy ? copy->GetComponentInChildren<PopupBase>(true) : nullptr;
    if (!popup) {
      Log::Error("GUIManager: the template \"" + templatePath + "\" holds no popup");
      // The copy is destroyed and the field left empty, so a failed attempt leaves nothing on the
      // canvas and the next call tries again.
      if (copy) Destroy(copy);
      return nullptr;
    }
    field = popup;
  }
  // Done for reused popups too, so each opening starts at full size and on top of the others.
  field->transform().SetLocalScale(Vector3(1.0f));
  field->transform().SetAsLastSibling();
  return field.get();
}

void GUIManager::SetHomeCharacterShown(bool shown) {
  if (playerInstance && playerInstance->characterModel) playerInstance->characterModel->gameObject().SetActive(shown);
}

void GUIManager::ReEquipWeapon() {
  GameManager* gm = GameManager::instance;
  PlayerController* player = playerInstance.get();
  if (!gm || !player || !DataLoader::gameSave) return;
  player->idGun = DataLoader::gameSave->idWeapon;
  player->idSkin = DataLoader::gameSave->idSkin;
  // An id outside the weapon list leaves the present model in place, though the player's ids are
  // already updated.
  if (player->idGun < 0 || player->idGun >= static_cast<int>(gm->listWeapon.size())) return;
  if (player->characterModel) {
    player->characterModel->SetWeaponModel(gm->listWeapon[player->idGun].rightHandObject, nullptr, nullptr,
                                           player->color, player->idGun, player->idSkin, player->idChar);
  }
}

void GUIManager::RefreshTips() {
  if (formGamePlay) formGamePlay->ReloadTips(true);
}

// Hides the home character while the popup is open and brings it back on closing. The extra step
// runs before the character returns, so a weapon changed in the shop is in hand by the time it is
// seen. OnClosed is replaced on each opening.
void GUIManager::ShowOverHomeCharacter(PopupBase& popup, std::function<void()> alsoOnClose) {
  popup.OnClosed = [this, also = std::move(alsoOnClose)] {
    if (also) also();
    SetHomeCharacterShown(true);
  };
  popup.Show();
  SetHomeCharacterShown(false);
}

void GUIManager::ShowPopup_Mode() {
  if (PopupBase* popup = EnsurePopup(popup_Mode, Popup_Mode::kTemplate)) ShowOverHomeCharacter(*popup);
}

void GUIManager::ShowPopup_Weapon() {
  PopupBase* popup = EnsurePopup(popup_Weapon, Popup_Weapon::kTemplate);
  if (!popup) return;
  // The shop may have changed the saved weapon and spent gold the tips depend on.
  ShowOverHomeCharacter(*popup, [this] {
    ReEquipWeapon();
    RefreshTips();
  });
}

void GUIManager::ShowPopup_CharacterSkin() {
  PopupBase* popup = EnsurePopup(popup_CharacterSkin, "Popup/Popup_CharacterSkin");
  if (!popup) return;
  // This popup keeps the character in view, dancing, so it hides playerCanvas instead of using
  // ShowOverHomeCharacter. Closing has to undo the dance, the canvas and the camera state
  // together.
  popup->OnClosed = [this] {
    if (playerCanvas) playerCanvas->SetActive(true);
    if (playerInstance) playerInstance->ani = Ani_State::Idle;
    if (cam_Follower) cam_Follower->state = 1;
    RefreshTips();
  };
  popup->Show();
  if (playerCanvas) playerCanvas->SetActive(false);
  if (playerInstance) playerInstance->ani = Ani_State::Dance;
}

// Static, so forms and popups can call it without holding a manager; with no manager or with sound
// off it stays silent.
void GUIManager::PlayClick() {
  if (instance && instance->audio_Click && MatchRules::SoundOn()) instance->audio_Click->Play();
}

void GUIManager::ShowPopup_Rate() {
  // Its closing step is set by the end screen that opens it.
  if (PopupBase* popup = EnsurePopup(popup_Rate, "Popup/Popup_Rate")) popup->Show();
}

void GUIManager::ShowPopup_Share() {
  if (PopupBase* popup = EnsurePopup(popup_ShareImage, "Popup/Popup_ShareImage")) popup->Show();
}

void GUIManager::ShowPopup_SelectAbility() {
  if (PopupBase* popup = EnsurePopup(popup_SelectAbility, Popup_SelectAbility::kTemplate)) popup->Show();
}

void GUIManager::ShowPopup_Revive() {
  // The cast gives null both when the popup could not be built and when the template holds another
  // kind, so one check covers both.
  auto* popup = dynamic_cast<Popup_Revive*>(EnsurePopup(popup_Revive, Popup_Revive::kTemplate));
  if (!popup) {
    // An offer that cannot open counts as declined: otherwise the user would
    // lie dead in a match that never ends.
    isPause = false;
    if (GameManager::instance) GameManager::instance->StopGameByPlayerDead();
    return;
  }
  popup->time = Popup_Revive::kTime;
  // The price is fixed on opening from the saved rank, with rank 0 standing in when there is no
  // save.
  popup->goldRevive = Popup_Revive::PriceFor(DataLoader::gameSave ? DataLoader::gameSave->rank : 0);
  if (popup->txt_Gold) popup->txt_Gold->text = std::to_string(popup->goldRevive);
  popup->onCancel = [] {
    if (GameManager::instance) GameManager::instance->StopGameByPlayerDead();
    isPause = false;
  };
  popup->Show();
  if (IsOpen(popup_Pause)) popup_Pause->Close(false);
  if (indicatorCanvas) indicatorCanvas->SetActive(false);
}

void GUIManager::ShowPopup_Pause(bool isPopupPause, bool pause) {
  PopupBase* popup = EnsurePopup(popup_Pause, Popup_Pause::kTemplate);
  if (!popup) return;
  // Set before Show, so the popup already knows on opening whether it is to pause the game.
  if (auto* p = dynamic_cast<Popup_Pause*>(popup)) {
    p->isPopupPause = isPopupPause;
    p->isPause = pause;
  }
  popup->Show();
}

void GUIManager::ShowPopup_RankUp(int rankOld, int rankNew, const std::string& unlockText, std::function<void()> onOk) {
  auto* popup = dynamic_cast<Popup_RankUp*>(EnsurePopup(popup_RankUp, Popup_RankUp::kTemplate));
  if (!popup) return;
  GameManager* gm = GameManager::instance;
  // A rank without a badge gives an empty sprite name, and the popup still opens.
  auto badge = [gm](int rank) -> std::string {
    const std::string* sprite = gm ? MatchRules::At(gm->sprite_Ranks, rank) : nullptr;
    return sprite ? *sprite : std::string();
  };
  if (popup->img_RankOld) popup->img_RankOld->sprite = Sprite(badge(rankOld));
  if (popup->img_RankNew) popup->img_RankNew->sprite = Sprite(badge(rankNew));
  if (popup->txt_Unlock) popup->txt_Unlock->text = unlockText;
  popup->onOk = std::move(onOk);
  popup->Show();
}

void GUIManager::ShowPopup_Dialog(const std::string& title, const std::string& content, std::function<void()> onOk,
                                  bool withCancel) {
  auto* popup = dynamic_cast<Popup_Dialog*>(EnsurePopup(popup_Dialog, Popup_Dialog::kTemplate));
  if (!popup) return;
  if (popup->txt_Title) popup->txt_Title->text = title;
  if (popup->txt_Content) popup->txt_Content->text = content;
  if (popup->obj_BtnCancel) popup->obj_BtnCancel->SetActive(withCancel);
  // The popup is reused, so the callback is replaced on each call; otherwise OK would run the step
  // of the previous dialog.
  popup->onOk = std::move(onOk);
  popup->Show();
}

void GUIManager::ShowPopup_EndGame(float delay, int idCharKillBy) {
  PopupBase* popup = EnsurePopup(popup_EndGame, Popup_EndGame::kTemplate);
  // Done before the null check, so the pause popup and indicators are gone even when there is no
  // end screen and the game goes straight home.
  if (IsOpen(popup_Pause)) popup_Pause->Close(false);
  if (indicatorCanvas) indicatorCanvas->SetActive(false);
  if (!popup) {
    // The end screen is the way out of a match: without it, straight home.
    ChangeForm(HomeForm());
    return;
  }
  if (auto* end = dynamic_cast<Popup_EndGame*>(popup)) end->idAttacker = idCharKillBy;
  // A popup fresh from its template may already be active; it is switched off so that nothing
  // shows before the delay is over.
  popup->gameObject().SetActive(false);
  // The timer holds a Ref and tests it again when it fires, since the popup may be gone by then.
  Ref<PopupBase> shown(popup);
  Timer::Schedule(*this, delay, [shown] {
    if (shown) shown->Show();
  });
}

void GUIManager::ShowPopup_Earning() {
  if (PopupBase* popup = EnsurePopup(popup_Earning, "Popup/Popup_Earning")) ShowOverHomeCharacter(*popup);
}

void GUIManager::ShowPopup_Offer() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave) return;
  // Nothing is drawn for an offer that has no screen to show it on.
  const std::string path = Popup_Offer::kTemplate;
  if (!popup_Offer && !Resources::Exists(path)) {
    Log::Error("GUIManager: no popup template \"" + path + "\"");
    return;
  }
  // The choice comes before the popup is built, so when there is nothing to offer no popup is
  // created.
  std::optional<OfferChoice> choice = ChooseOffer(*gm, *DataLoader::gameSave);
  if (!choice) return;
  auto* popup = dynamic_cast<Popup_Offer*>(EnsurePopup(popup_Offer, path));
  if (!popup) return;
  popup->isSkinWeapon = choice->isSkinWeapon;
  popup->idWeaponView = choice->idWeaponView;
  popup->idWeapon_Skin = choice->idWeapon_Skin;
  popup->idCharSkin = choice->idCharSkin;
  ShowOverHomeCharacter(*popup);
}

void GUIManager::ShowPopup_UnlockZombieCity() {
  if (PopupBase* popup = EnsurePopup(popup_UnlockZombieCity, Popup_UnlockZombieCity::kTemplate)) {
    ShowOverHomeCharacter(*popup);
  }
}

// Gathers what may be offered and picks one entry with equal chance. Two weapon skins and six
// character skins make eight entries, so a weapon skin comes up 2 times in 8. Nothing is returned
// when the list is empty.
std::optional<GUIManager::OfferChoice> GUIManager::ChooseOffer(const GameTuning& tuning, const GameSave& save) {
  std::vector<OfferChoice> candidates;
  const int idWeapon = save.idWeapon;
  if (idWeapon >= 0 && idWeapon < static_cast<int>(tuning.listWeapon.size()) &&
      idWeapon < static_cast<int>(save.listWeapon.size())) {
    const std::vector<int>& unlocked = save.listWeapon[idWeapon].listUnlock;
    const size_t skins = tuning.listWeapon[idWeapon].listSkin.size();
    for (int skin : {3, 4}) {
      bool owned = std::find(unlocked.begin(), unlocked.end(), skin) != unlocked.end();
      // The weapon must really have the skin: with four skins, index 3 qualifies and index 4 does
      // not.
      if (!owned && skins >= static_cast<size_t>(skin + 1)) candidates.push_back({true, idWeapon, skin, 0});
    }
  }
  // The loop reads both lists at the same index, so it stops at the shorter one.
  const size_t skins = std::min(tuning.listCharSkin.size(), save.listCharSkin.size());
  for (size_t i = 0; i < skins; ++i) {
    // Only locked skins with at least one video ad set for them are offered.
    if (!save.listCharSkin[i].isUnlock && tuning.listCharSkin[i].amountVideoAds >= 1) {
      candidates.push_back({false, 0, 0, static_cast<int>(i)});
    }
  }
  if (candidates.empty()) return std::nullopt;
  return candidates[Random::Range(0, static_cast<int>(candidates.size()))];
}

void GUIManager::ShowTextWhenKill(int killPoint) {
  if (txt_AddKillPoint.empty()) return;
  // The labels are used in turn so that quick kills do not overwrite each other: with three labels
  // the slots run 0, 1, 2, and then 3 is out of range and becomes 0 again.
  if (id_TextKillPoint < 0 || id_TextKillPoint >= static_cast<int>(txt_AddKillPoint.size())) id_TextKillPoint = 0;
  const size_t slot = static_cast<size_t>(id_TextKillPoint);
  if (Label* label = txt_AddKillPoint[slot].get()) {
    label->transform().SetAsLastSibling();
    label->text = "+ " + std::to_string(killPoint);
  }
  // The tween lists may be shorter than the label list; a label without a tween still gets its
  // text.
  if (slot < twn_Alpha_Kill.size()) PluginExtension::PlayAToZ(twn_Alpha_Kill[slot].get());
  if (slot < twn_Position_Kill.size()) PluginExtension::PlayAToZ(twn_Position_Kill[slot].get());
  ++id_TextKillPoint;
}

std::string GUIManager::SizeText(float huge) {
  // Tenths of a metre; nearbyint rounds halves to the even neighbour.
  const double tenths = std::nearbyint(static_cast<double>(huge) * 40.0);
  const double metres = tenths / 10.0;
  char buffer[32];
  // Without a format, to_chars writes the shortest form, so 4.0 becomes "4 m" and not "4.0 m".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), metres);
  std::string text = error == std::errc() ? std::string(buffer, end) : std::to_string(metres);
  return text + " m";
}

// Sets each floating text to rise from where its label stands: one at height 100 travels to 155.
// The start is read from the current position, so this should run while the labels are at rest, as
// it does before a day starts.
void GUIManager::RaiseFloatingTexts() {
  for (size_t i = 0; i < twn_Position_Kill.size() && i < txt_AddKillPoint.size(); ++i) {
    TweenPosition* tween = twn_Position_Kill[i].get();
    Label* label = txt_AddKillPoint[i].get();
    if (!tween || !label) continue;
    tween->from = label->transform().localPosition();
    tween->to = tween->from + Vector3(0.0f, 55.0f, 0.0f);
  }
  if (twn_Position_SizeUp && txt_Size) {
    twn_Position_SizeUp->from = txt_Size->transform().localPosition();
    twn_Position_SizeUp->to = twn_Position_SizeUp->from + Vector3(0.0f, 100.0f, 0.0f);
  }
}

void GUIManager::ShowTextWhenSizeUp() {
  if (txt_Size) {
    // Dudire Dide shows fixed words in place of a size in metres. In other modes the text stays as
    // it was when there is no player to measure.
    if (GameManager::Mode() == MatchRules::kDudireDide) {
      txt_Size->text = "Level Up";
    } else if (playerInstance) {
      txt_Size->text = SizeText(playerInstance->Huge);
    }
  }
  PluginExtension::PlayAToZ(twn_Alpha_SizeUp.get());
  PluginExtension::PlayAToZ(twn_Position_SizeUp.get());
  Timer::Schedule(*this, 2.0f, [this] { PluginExtension::PlayZToA(twn_Alpha_SizeUp.get()); });
}

void GUIManager::EffectShop() {
  if (twn_Alpha_Gold) PluginExtension::PlayAToZ(twn_Alpha_Gold.get());
}

// Finds the form of the map saved in the second gameMode entry, which is why at least two entries
// are required. No manager, no save, a map id out of range or a map whose form is not a match form
// all lead to FormGamePlay_0, so callers always get a form to go to.
FormUI GUIManager::HomeForm() {
  GameManager* gm = GameManager::instance;
  if (!gm || !DataLoader::gameSave || DataLoader::gameSave->gameMode.size() < 2) return FormUI::FormGamePlay_0;
  const int idMap = DataLoader::gameSave->gameMode[1].idMap;
  if (idMap < 0 || idMap >= static_cast<int>(gm->listMap.size())) return FormUI::FormGamePlay_0;
  const FormUI form = gm->listMap[idMap].formUI;
  return IsMatchForm(form) ? form : FormUI::FormGamePlay_0;
}
