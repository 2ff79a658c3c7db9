#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/data/GameEnums.h"
#include "game/match/SceneTables.h"

class AudioSource;
class FormBase;
class FormGamePlay;
class FormMainMenu;
class FormZombieCity;
class GameObject;
class Label;
class PopupBase;
class GameSave;
class Transform;
class TweenAlpha;
class TweenPosition;
struct GameTuning;

// The screen manager, one per scene: shows the scene's form once the save is
// loaded, opens popups, changes forms, blocks input, drives the pause and
// floats the kill and size texts. It is also the scene's tables (the
// characters, pools, indicators and pickups the match code shares) and
// fills in their screen hooks, so the match shows on its screens without
// knowing them.
class GUIManager : public SceneTables {
 public:
  static inline GUIManager* instance = nullptr;
  static inline FormUI formLast = FormUI::None;
  static inline bool isPause = false;
  // Told the name of each form and popup as it opens (the program's storyboard listens).
  static inline std::function<void(std::string_view)> onScreenOpened;

  bool isOpenForm_NoRemoteConfig = false;
  // Game seconds the form waits for the remote configuration at most.
  static constexpr float remoteConfigWaitSeconds = 4.0f;
  Ref<FormBase> formCurrent;
  Ref<FormMainMenu> formMainMenu;
  Ref<FormGamePlay> formGamePlay;
  Ref<FormZombieCity> formZombieCity;
  // Spawned on first opening and kept for the scene.
  Ref<PopupBase> popup_Mode, popup_Weapon, popup_Revive, popup_EndGame, popup_Rate, popup_SelectAbility, popup_Pause,
      popup_CharacterSkin, popup_Earning, popup_Offer, popup_ShareImage, popup_UnlockZombieCity;
  // The two generic popups, for the screens that need a rank-up or a confirmation.
  Ref<PopupBase> popup_RankUp, popup_Dialog;
  Ref<Transform> popupCanvas;
  Ref<GameObject> indicatorCanvas;
  Ref<GameObject> playerCanvas;
  Ref<Label> txt_Loading;
  Ref<GameObject> obj_Loading;
  std::vector<Ref<GameObject>> obj_ListImageLoading;
  Ref<TweenAlpha> twn_FakeLoading;  // the cover: shown at its start, gone at its end
  Ref<TweenAlpha> twn_Alpha_Gold;
  Ref<GameObject> obj_BlockInput;
  float timeBlock = 0.0f;
  bool isBlockInput = false;
  Ref<GameObject> obj_TouchToResume;
  Ref<GameObject> tutorial;  // the joystick hint
  Ref<AudioSource> audio_Click, audio_Count, audio_Count2, audio_Lose, audio_Win;
  int id_TextKillPoint = 0;
  std::vector<Ref<Label>> txt_AddKillPoint;
  std::vector<Ref<TweenAlpha>> twn_Alpha_Kill;
  std::vector<Ref<TweenPosition>> twn_Position_Kill;
  Ref<Label> txt_Size;
  Ref<TweenAlpha> twn_Alpha_SizeUp;
  Ref<TweenPosition> twn_Position_SizeUp;
  AsyncOperation async;
  bool isChangeForm = false;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ChangeForm(FormUI formNext);
  void OpenLoading();
  void HideForm(bool isHide, bool includeGold);
  // Untimed block; pass true or false.
  void BlockInput(bool isBlock);
  // Timed block; pass a float (1.0f), an int or double would be ambiguous.
  void BlockInput(float second);

  void ShowPopup_Mode();
  void ShowPopup_Weapon();
  void ShowPopup_CharacterSkin();
  void ShowPopup_Rate();
  void ShowPopup_Share();
  void ShowPopup_SelectAbility();
  void ShowPopup_Revive();
  void ShowPopup_Pause(bool isPopupPause, bool pause);
  void ShowPopup_EndGame(float delay, int idCharKillBy);
  void ShowPopup_Earning();
  void ShowPopup_Offer();
  void ShowPopup_UnlockZombieCity();
  // The badges of rankOld and rankNew (indices into sprite_Ranks) and a line
  // under them; onOk runs once when it closes, however it closes.
  void ShowPopup_RankUp(int rankOld, int rankNew, const std::string& unlockText, std::function<void()> onOk = {});
  // A question with OK (which runs onOk) and, with withCancel, CANCEL.
  void ShowPopup_Dialog(const std::string& title, const std::string& content, std::function<void()> onOk = {},
                        bool withCancel = true);

  // The buttons' click, when sound is on.
  static void PlayClick();
  void ShowTextWhenKill(int killPoint);
  void ShowTextWhenSizeUp();
  // The kill and size texts rise from where their labels stand, 55 and 100 up.
  void RaiseFloatingTexts();
  void EffectShop();

  // A form or popup has opened: tells onScreenOpened.
  static void ScreenOpened(std::string_view name) {
    if (onScreenOpened) onScreenOpened(name);
  }
  // The home scene: the match form of the current Survival map.
  static FormUI HomeForm();
  // The size-up text for a size ("4 m", "4.4 m").
  static std::string SizeText(float huge);
  // A scene load is under way, this manager's own included (scheduled tasks
  // are dropped meanwhile).
  bool IsLoading() const override;

  // What the skin offer shows: a weapon skin or a character skin.
  struct OfferChoice {
    bool isSkinWeapon = false;
    int idWeaponView = 0;
    int idWeapon_Skin = 0;
    int idCharSkin = 0;
  };
  // One of the offer's candidates drawn uniformly; none when nothing is left to offer.
  static std::optional<OfferChoice> ChooseOffer(const GameTuning& tuning, const GameSave& save);

 private:
  // The popup in `field`, spawned from "Popup/<name>" under popupCanvas on
  // first use; null (and an error logged) when that template does not exist.
  PopupBase* EnsurePopup(Ref<PopupBase>& field, const std::string& templatePath);
  void ShowCurrentForm();
  void LoadForm(FormUI formNext);
  void SetHomeCharacterShown(bool shown);
  // Shows a popup that hides the home character until it closes, running alsoOnClose first.
  void ShowOverHomeCharacter(PopupBase& popup, std::function<void()> alsoOnClose = {});
  void ReEquipWeapon();
  void RefreshTips();
  // Points the tables' screen hooks at this manager and its forms.
  void RegisterScreenHooks();
  // The app lost the user during a match: it pauses under the touch-to-resume overlay.
  void PauseForFocusLoss();
  void CloseTopPopupOnBackKey();
  Routine WaitAndShowForm();
  Routine BlockCountdown();

  // Game time at which the longest timed block asked for so far runs out.
  double blockUntil_ = 0.0;
  bool fadedCoverIn_ = false;
};
