#pragma once

// The numbers agreed with the catalogue (table sizes, counts, distances).
struct MapRules {
  int arenaTableSize = 11;  // maxAI: the user and 10 bots
  int arenaGroups = 4;
  int arenaStartNodes = 12;
  int zombieTableSize = 10;  // largest maxEnemyExist of a day: the user and 9 zombies
  int zombieGroups = 6;
  int zombieNodesPerGroup = 3;
  int zombieStartNodes = 14;
  int roamingNodes = 16;
  int rebirthCandidates = 5;  // start nodes this far from each group's user start
  float rebirthMin = 20.0f;
  float rebirthMax = 50.0f;
  int tutorialBots = 3;
  float agentRadius = 0.5f;  // nodes keep this clear of walls and the ground's edge
  float sameSpot = 0.05f;    // nodes closer than this stand on the same spot
};
