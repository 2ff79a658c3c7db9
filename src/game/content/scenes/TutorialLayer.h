#pragma once

#include "game/content/maps/MapData.h"

class GUIManager;
class GameObject;
class PlayerController;
class RectTransform;
struct GameTuning;

// The tutorial scene's own pieces, on top of its map and the match layer:
// "FormTutorial" with its instruction cards, "TutManager", three practice
// bots on the first start group's opponent spots (the character table's
// entries 1 to 3, switched on by the form), the gates' EndTut parts and the
// passage arrows that show once the wall is down.
class TutorialLayer {
 public:
  TutorialLayer() = delete;

  static void Build(GUIManager& gui, PlayerController& user, const MapData& map, GameObject& mapRoot,
                    RectTransform& canvas, const GameTuning& catalogue);
};
