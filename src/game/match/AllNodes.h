#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/match/Node_StartPlayer.h"

// The scene's node sets: roaming nodes, start and rebirth nodes, and the
// player start groups. Answers where a match starts, which route a
// character roams and where the dead come back.
class AllNodes : public Component {
 public:
  // What the rebirth choice needs to know about a character.
  struct CharacterPoint {
    Vector3 position{0, 0, 0};
    int hp = 0;
  };
  using CharacterSource = std::function<std::vector<CharacterPoint>()>;

  static AllNodes* Instance;  // set each time a node set becomes active

  std::vector<Ref<Transform>> nodes_MoveAI;
  std::vector<Ref<Transform>> nodes_StartGame;
  std::vector<Ref<Node_StartPlayer>> nodes_Player;
  int idNodeRebornLast = -1;  // nothing handed out yet
  std::vector<int> listIDNodeAI;

  // The character table in its order (index 0 the user), given by the match
  // code. Without it the rebirth queries see nobody and pick at random.
  CharacterSource characters;

  // All roaming-node indices in an order seeded by idChar: the same character
  // always roams the same loop. Also kept in listIDNodeAI.
  std::vector<int> getIDNodeMoveAI(int idChar);
  // Entry 0 the user's start, then the opponents'. In Dudire Dide a rebirth
  // puts the five start nodes nearest the user last.
  std::vector<Transform*> getNode_StartGame(bool isReborn);
  // Raroza VI and Survival: the start node farthest from everyone, never the
  // one handed out last time.
  Transform* getNodeReborn(int idChar);
  // Dudire Dide: the user at a random group's start, anyone else at a start
  // node at a moderate distance from the user.
  Transform* getNodeReborn_ZombieCity(int idChar);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  enum class Pick { Farthest, Moderate };
  Transform* SelectByDistance(const std::vector<Ref<Transform>>& nodes, const std::vector<CharacterPoint>& chars,
                              Pick mode, float minimum, bool remember);
  static bool IsZombieCity();
};
