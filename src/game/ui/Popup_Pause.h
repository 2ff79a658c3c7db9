#pragma once

#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Image;
class Label;
class Transform;

// The pause panel of Dudire Dide and the settings panel of the arenas: one
// popup, two views, and the sound and vibration toggles both views share.
// Opened through GUIManager::ShowPopup_Pause, which sets the two flags.
class Popup_Pause : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Pause";

  bool isPopupPause = false;  // the pause view (else the settings view)
  bool isPause = false;       // freezes the game while open
  Ref<GameObject> obj_Pause, obj_Setting;
  Ref<GameObject> obj_Ability, obj_NoAbility;
  Ref<Image> img_Ability;
  Ref<Label> txt_Name_Ability, txt_Des_Ability;
  Ref<GameObject> obj_Sound_On, obj_Sound_Off, obj_Vibration_On, obj_Vibration_Off;

  void Show() override;
  void Close(bool hideForm) override;

  void BtnHome();
  void BtnContinue();
  void BtnVibration();
  void BtnSound();
  void BtnClose();

  // The template: an inactive popup under `parent`, wired to its buttons.
  static GameObject& Build(Transform* parent);

 private:
  void ShowToggles();
};
