#pragma once

struct GameTuning;

// What a match is made of: the character templates, projectiles, effects and
// indicator badges, the start-up scene, and the match layer (the user's
// character, the screen manager and its widgets, pickups, camera rig) that
// every map scene gets.
class MatchContent {
 public:
  // After the catalogues, maps and models are registered.
  static void RegisterAll(const GameTuning& catalogue);
};
