#pragma once

#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

// One authored map as read from assets/maps/<scene name>.json. Plain data:
// the scene builder turns it into objects, the renderer reads the look from it.
// Ground-plane positions are (x, z); heights live in the scene only.
struct MapData {
  enum class Kind { Arena, ZombieCity, Tutorial };

  // A box on the ground: centre, size along its own x and z, turned by yaw
  // (degrees, the engine's turn about y).
  struct Box {
    Vector2 center{0, 0};
    Vector2 size{1, 1};
    float yaw = 0.0f;
  };

  struct Node {
    std::string name;
    Vector2 pos{0, 0};
    float yaw = 0.0f;
  };

  // A user's start with the opponents' starts around it.
  struct Group {
    std::string name;
    Node node_Player;
    std::vector<Node> node_Zombie;
  };

  struct Building {
    Box box;
    float height = 6.0f;
    Color color{1, 1, 1, 1};
    bool seeThrough = false;  // layer 13: fades when it hides the user
    bool hasInside = false;   // a trigger volume that fades it while the user is inside
    Box inside;
  };

  // Fences, walls and quays: solid, tagged "MeshCollider".
  struct Wall {
    std::string name;
    Box box;
    float height = 1.2f;
    Color color{1, 1, 1, 1};
  };

  struct Gate {
    Box box;
    Color color{1, 1, 1, 1};
  };

  // The practice yard: a wall that opens after the kills, the passage
  // behind it, the gate at its start and the finish gate at its end.
  struct Tutorial {
    Wall wall;
    Box passage;
    Gate firstGate;
    Gate finishGate;
  };

  // Looks only, no collision: roads, trees, benches, cars, lamps...
  struct Decoration {
    std::string type;
    Vector2 pos{0, 0};
    float yaw = 0.0f;
    Vector3 scale{1, 1, 1};
    Color color{1, 1, 1, 1};
  };

  std::string name;  // the scene (FormUI) name
  Kind kind = Kind::Arena;
  std::string title;  // a few words on the map's character

  Vector2 groundSize{100, 100};  // centred on the origin
  Color groundColor{0.45f, 0.7f, 0.4f, 1};
  Color streetColor{0.35f, 0.36f, 0.4f, 1};

  std::vector<Building> buildings;
  std::vector<Wall> walls;
  std::vector<Node> nodes_MoveAI;
  std::vector<Node> nodes_StartGame;
  std::vector<Group> nodes_Player;
  std::vector<Node> energy;
  bool hasTutorial = false;
  Tutorial tutorial;
  std::vector<Decoration> decoration;
};
