#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/match/ZombieCityFlags.h"
#include "game/ui/FormBase.h"

class CanvasGroup;
class Card_Property;
class GameObject;
class GameTimer;
class Label;
class TweenAlpha;
class TweenScale;
struct Data_Property;

// The Dudire Dide scene's form, where a day is played: it labels the day,
// offers the lasting upgrades and the day's ability while the game waits
// paused (from the second day on), starts the day with "3", "2", "1", "Go!"
// and shows the zombies left, the shields and the pause button. The day's
// two flags (haveBoss, is15Enemy) are the match side's, cleared whenever it shows.
class FormZombieCity : public FormBase, public ZombieCityFlags {
 public:
  static constexpr int kDayZ = 364;

  Ref<GameObject> obj_All;
  Ref<CanvasGroup> CanvasGroupAll;
  Ref<GameObject> obj_Ready;
  Ref<Label> txt_ReadyCount;
  Ref<TweenScale> twn_Scale_ReadyCount;
  Ref<Label> txt_TimeEnd;
  Ref<GameObject> obj_Day;
  Ref<Label> txt_Day;
  Ref<GameObject> obj_RemainingZombie;
  Ref<Label> txt_RemainingZombie;
  std::vector<Ref<TweenAlpha>> twn_ListShield;
  Ref<Label> txt_Gold;
  std::vector<Ref<Card_Property>> cardProperty;
  Color color_ButtonOn{1, 1, 1, 1}, color_ButtonOff{1, 1, 1, 1};
  Color color_TextCostOn{1, 1, 1, 1}, color_TextCostOff{1, 1, 1, 1};
  Ref<GameObject> obj_Upgrade, obj_Pause, obj_FirstGame, obj_Banner;
  Ref<Label> txt_UpgradeTitle;  // the upgrade panel's ribbon: the day about to start
  Ref<GameTimer> gt;

  void Show() override;
  void ReloadUpgrade();
  void ReloadShield();
  void BtnPlayGame();
  void BtnUpdate(Card_Property& card);
  void BtnPause();
  // The zombies-left count, written by the day's wave manager.
  void ShowZombiesLeft(int left);

  // "Day 1" for zombie_level 0, "Day Z" for the Day Z run.
  static std::string DayText(int zombieLevel);
  // The level of a property, and whether it can go no higher.
  static bool AtMaximum(const Data_Property& property, int level);
  // What card i shows: the value text, and the next price below the maximum.
  struct CardLook {
    std::string value;
    std::optional<int> price;  // none at the maximum
    bool affordable = false;
  };
  static CardLook LookOf(const Data_Property& property, int level, int gold);
  // Which shield icons show: the first `level - used` of the first `level`.
  // Icons from `level` on are left alone (nullopt).
  static std::optional<bool> ShieldShown(int icon, int level, int used);

 private:
  Routine Ready();
  void ShowCount(const std::string& text, bool last);
  void Reload_Gold();
};
