#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/data/GameEnums.h"

class CharacterBase;
class GameTimer;

// What the match shows on the scene's screens, and the little it asks of
// them. The screen manager points these at itself when it wakes; until then
// they show nothing and answer as a scene without screens would.
struct ScreenHooks {
  // The user's kill worth `killPoint` points, floated over the HUD.
  std::function<void(int killPoint)> showTextWhenKill = [](int) {};
  // The user's new size (or "Level Up" in Dudire Dide), floated over the HUD.
  std::function<void()> showTextWhenSizeUp = [] {};
  // The dead user's revive offer.
  std::function<void()> showPopup_Revive = [] {};
  // The end-of-match screen, `delay` seconds on; `idCharKillBy` the killer's index or 0.
  std::function<void(float delay, int idCharKillBy)> showPopup_EndGame = [](float, int) {};
  // The Raroza VI standings rows, from the ranking (best first) and the user's character.
  std::function<void(const std::vector<Ref<CharacterBase>>& sorted, const CharacterBase* user)> showStandings =
      [](const std::vector<Ref<CharacterBase>>&, const CharacterBase*) {};
  // The Survival head count, the user included.
  std::function<void(int count)> showAlive = [](int) {};
  // The Dudire Dide count of zombies left (the number alone).
  std::function<void(int count)> showZombiesLeft = [](int) {};
  // The Dudire Dide shield icons: a charge was used or the charges came back.
  std::function<void()> reloadShield = [] {};
  // One of the match clock's last seconds ticked.
  std::function<void()> playCountTick = [] {};

  // The HUD's match clock; none outside an arena form.
  std::function<GameTimer*()> matchClock = [] { return static_cast<GameTimer*>(nullptr); };
  // The form shown now, and the form shown before this scene's.
  std::function<FormUI()> currentForm = [] { return FormUI::None; };
  std::function<FormUI()> lastForm = [] { return FormUI::None; };
  // The pause popup is open (the joystick does not steer under it).
  std::function<bool()> isPausePopupShowing = [] { return false; };
  // The arena form is the home screen, play not yet begun.
  std::function<bool()> isMainMenu = [] { return false; };
};
