#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/Card_Star.h"
#include "game/ui/PopupBase.h"

class GameObject;
class Settings;
class Transform;

// Asks for one to five stars after a good match. Four or five send the user
// to the game's store page; any answer, or none, means it is not asked again.
class Popup_Rate : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_Rate";
  static constexpr int kStars = 5;

  int idStarRate = -1;  // the chosen star's index, -1 for none
  std::vector<Ref<Card_Star>> listStar;
  Ref<GameObject> obj_BtnSureOn, obj_BtnSureOff;  // the confirm button, active and inactive

  void Show() override;
  void BtnStar(Card_Star& card);
  void BtnOk();
  void BtnClose();

  // The store page of the game: the App Store's on iOS builds, the Play
  // Store's otherwise, with the identifier escaped for the address.
  static std::string StoreAddress(const Settings& settings, bool ios);

  static GameObject& Build(Transform* parent);
};
