#pragma once

class FormZombieCity;
class GUIManager;
class RectTransform;
struct GameTuning;

// The Dudire Dide day screen on its 1080 x 1920 canvas: the pause button and
// the shields at the top left, the day and the zombies left at the top
// centre, the gold at the top right (its flash is the screen manager's), the
// big countdown in the middle, and at the bottom the upgrade panel, a card
// per property over the play button.
class ZombieCityWidgets {
 public:
  static constexpr int kShieldIcons = 5;

  static void Build(FormZombieCity& form, RectTransform& canvas, GUIManager& gui, const GameTuning& catalogue);
};
