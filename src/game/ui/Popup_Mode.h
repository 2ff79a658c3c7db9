#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Outline;
class Transform;
struct GameSave;

// The mode choice of the home screen: Raroza VI, Survival or Dudire Dide,
// the current one ringed.
class Popup_Mode : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Mode";

  std::vector<Ref<Outline>> outline_ListMode_Classic_Default;  // one per mode button, in mode order

  void Show() override;

  void BtnPlay_Classic();
  void BtnPlay_Survive();
  void BtnPlay_ZombieCity();
  void BtnClose();

  // The save's modes after picking `mode`: an arena mode being left is
  // remembered to come back to.
  static void Pick(GameSave& save, int mode);
  static void RememberArenaMode(GameSave& save);

  static GameObject& Build(Transform* parent);

 private:
  void PickAndClose(int mode);
};
