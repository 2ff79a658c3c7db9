#pragma once

class GameObject;
class Transform;

// The end screen's template, "Popup/Popup_EndGame": the three mode panels
// (the Raroza VI standings, the Survival placement or last one standing with
// their zones, the Dudire Dide day won or lost with its day cards), their
// buttons and the victory fireworks, on the 1080 x 1920 canvas. The arena
// shows through a light backdrop, so the winner's dance is seen behind it.
class EndGameLayout {
 public:
  EndGameLayout() = delete;

  static constexpr int kStandingsRows = 11;
  static constexpr int kDayCards = 5;

  static GameObject& Build(Transform* parent);
};
