#pragma once

#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/PopupBase.h"

class Card_Ability;
class GameObject;
class Transform;
struct Data_Ability;

// The day's ability offer, shown while a Dudire Dide day waits paused: one
// of the two candidates drawn at the end of the last day, which the user may
// switch for the other for free, take by watching a video, or turn down.
// It sits over the top of the street and leaves the upgrade panel under it
// within reach.
class Popup_SelectAbility : public PopupBase {
 public:
  static constexpr const char* kTemplate = "Popup/Popup_SelectAbility";
  static constexpr const char* kVideoEvent = "Select Ability";

  int idAbility = 0;
  Ref<Card_Ability> ability;
  Ref<GameObject> obj_BtnChangeAbility;
  bool isFirebase_Click = false;

  void Show() override;
  void Close(bool showUIForm) override;

  void BtnSelectByVideoAds();
  void BtnChangeAbility();
  void BtnNoThanks();
  void BtnHome();

  // Draws the next two candidates into the save.
  static void RandomAbility_StartGame();
  // One weighted draw over the catalogue without the entry `excluded`; the
  // drawn index, or nullopt when the weights left add up to nothing.
  static std::optional<int> DrawCandidate(const std::vector<Data_Ability>& list, int excluded);
  // What is offered for a candidate: with the start-bigger reward running,
  // entry 0 (start bigger) would be wasted, so `instead` is offered.
  static int Offered(int candidate, bool startBigger, int instead);

  static GameObject& Build(Transform* parent);

 private:
  void Fill();
};
