/*
 * Picks scene nodes for match starts, roaming routes and rebirths. The mode and progress come from
 * the save through Save(), and the characters' positions from the characters callback. A match
 * start takes a random group and lists its user node before the zombie nodes, while both rebirth
 * queries end in SelectByDistance. That method shares idNodeRebornLast between calls, so one
 * rebirth influences the next.
 */
#include "game/match/AllNodes.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/data/DataLoader.h"
#include "game/match/MatchRules.h"
#include "game/match/PluginExtension.h"

AllNodes* AllNodes::Instance = nullptr;

namespace {

constexpr float kModerateMax = 50.0f;
constexpr float kFarthestMinimum = 11.0f;  // handed to the farthest pick, which ignores it
constexpr float kZombieCityMinimum = 20.0f;

// The save fields the node queries read; without a record, a new user's.
struct SaveFacts {
  int playTime = 0;
  int zombie_level = 0;
  int idMode = 1;
};

SaveFacts Save() {
  if (!DataLoader::gameSave) return {};
  const GameSave& s = *DataLoader::gameSave;
  return {s.playTime, s.zombie_level, s.idMode};
}

const std::string& NameOf(const Transform& t) { return t.gameObject().name; }

}  // namespace

void AllNodes::OnEnable() { Instance = this; }

void AllNodes::OnDestroy() {
  // Another node set may have become active in the meantime; destroying the old one must not clear
  // its entry.
  if (Instance == this) Instance = nullptr;
}

bool AllNodes::IsZombieCity() { return Save().idMode == MatchRules::kDudireDide; }

std::vector<int> AllNodes::getIDNodeMoveAI(int idChar) {
  std::vector<int> route(nodes_MoveAI.size());
  // The route is a permutation of the indices 0 to size - 1, so a character passes each roaming
  // node once per loop.
  std::iota(route.begin(), route.end(), 0);
  PluginExtension::Shuffle(route, idChar);
  listIDNodeAI = route;
  return route;
}

std::vector<Transform*> AllNodes::getNode_StartGame(bool isReborn) {
  std::vector<Transform*> list;
  if (nodes_Player.empty()) return list;
  const SaveFacts save = Save();

  if (!IsZombieCity()) {
    // Drawn even when the next line overrides it, so the random sequence advances equally in early
    // and later matches.
    int a = Random::Range(0, static_cast<int>(nodes_Player.size()));
    if (save.playTime < 2) a = 0;  // the first two matches start the same way
    Node_StartPlayer& group = *nodes_Player[a];
    // A copy, so that shuffling leaves the group's own order alone.
    std::vector<Ref<Transform>> zombies = group.node_Zombie;
    PluginExtension::Shuffle(zombies);
    list.push_back(group.node_Player.get());
    for (auto& z : zombies) list.push_back(z.get());
    return list;
  }

  // With 10 groups, zombie_level 3 draws from the first 4 and level 5 from the first 8.
  const int count = static_cast<int>(nodes_Player.size());
  // A scene with fewer groups than the rule counts on would index past them.
  const int m = std::min(save.zombie_level >= 5 ? count - 2 : 4, count);
  Node_StartPlayer& group = *nodes_Player[Random::Range(0, m)];
  std::vector<Ref<Transform>> zombies = group.node_Zombie;
  PluginExtension::Shuffle(zombies);
  // Cuts the list to two; the min matters because resize would otherwise pad a shorter list with
  // empty references.
  zombies.resize(std::min<size_t>(zombies.size(), 2));

  Transform& user = *group.node_Player;
  list.push_back(&user);
  for (auto& z : zombies) list.push_back(z.get());

  // The two zombies next to the user must not show up again further down.
  std::vector<Transform*> candidates;
  // Nodes are matched by object name, not by address, so a start node is left out when it shares
  // its name with a chosen zombie node.
  for (auto& s : nodes_StartGame) {
    bool taken =
        std::any_of(zombies.begin(), zombies.end(), [&](const Ref<Transform>& z) { return NameOf(*z) == NameOf(*s); });
    if (!taken) candidates.push_back(s.get());
  }
  PluginExtension::Shuffle(candidates);

  if (!isReborn) {
    list.insert(list.end(), candidates.begin(), candidates.end());
    return list;
  }
  // A rebirth: the living zombies move to the following entries, so the
  // five nodes nearest the user go last and the zombies come back farther off.
  const Vector3 from = user.position();
  // Distances are compared as whole units: 7.2 and 7.9 tie, and the stable sort leaves such ties
  // in their shuffled order.
  std::stable_sort(candidates.begin(), candidates.end(), [&](Transform* a, Transform* b) {
    return static_cast<int>(glm::distance(from, a->position())) < static_cast<int>(glm::distance(from, b->position()));
  });
  const size_t n = candidates.size();
  // Starts at the sixth nearest and wraps round: 8 candidates come out as 5, 6, 7, 0, 1, 2, 3, 4.
  // With none the loop does not run, so the modulo never sees zero.
  for (size_t k = 0; k < n; ++k) list.push_back(candidates[(5 + k) % n]);
  return list;
}

Transform* AllNodes::getNodeReborn(int idChar) {
  (void)idChar;
  std::vector<CharacterPoint> everyone = characters ? characters() : std::vector<CharacterPoint>{};
  return SelectByDistance(nodes_StartGame, everyone, Pick::Farthest, kFarthestMinimum, true);
}

Transform* AllNodes::getNodeReborn_ZombieCity(int idChar) {
  if (idChar == 0) {
    if (nodes_Player.empty()) return nullptr;
    int g = Random::Range(0, static_cast<int>(nodes_Player.size()));
    return nodes_Player[g]->node_Player.get();
  }
  std::vector<CharacterPoint> userOnly;
  if (characters) {
    std::vector<CharacterPoint> everyone = characters();
    // Only the user, first in the table, is passed on, so the distance is measured from the user
    // whatever their hp.
    if (!everyone.empty()) userOnly.push_back(everyone.front());
  }
  return SelectByDistance(nodes_StartGame, userOnly, Pick::Moderate, kZombieCityMinimum, true);
}

Transform* AllNodes::SelectByDistance(const std::vector<Ref<Transform>>& nodes,
                                      const std::vector<CharacterPoint>& chars, Pick mode, float minimum,
                                      bool remember) {
  if (nodes.empty()) return nullptr;
  const int count = static_cast<int>(nodes.size());
  // How close the nearest living character (or the first one, dead or not)
  // stands to each node.
  std::vector<float> d(count, 0.0f);
  for (int i = 0; i < count; ++i) {
    // With no characters every distance stays 0, which neither mode accepts, so the pick falls to
    // the random draw.
    if (chars.empty()) continue;
    const Vector3 p = nodes[i]->position();
    float best = glm::distance(chars.front().position, p);
    for (const auto& c : chars)
      if (c.hp > 0) best = std::min(best, glm::distance(c.position, p));
    d[i] = best;
  }

  int pick = -1;
  if (mode == Pick::Farthest) {
    float best = 0.0f;
    for (int i = 0; i < count; ++i) {
      if (i == idNodeRebornLast) continue;
      if (d[i] > best) {
        best = d[i];
        pick = i;
      }
    }
    // Reached when no node qualified. With a single node that was also the last one handed out,
    // this returns it again.
    if (pick < 0) pick = Random::Range(0, count);
    idNodeRebornLast = pick;
  } else {
    std::vector<int> candidates;
    // Both limits are exclusive. With a minimum of 20, distances of 12, 20, 35 and 60 leave only
    // the node at 35.
    for (int i = 0; i < count; ++i)
      if (minimum < d[i] && d[i] < kModerateMax) candidates.push_back(i);
    // The draw is a position in candidates, whose entries are the node indices.
    pick = candidates.empty() ? Random::Range(0, count)
                              : candidates[Random::Range(0, static_cast<int>(candidates.size()))];
    if (remember) idNodeRebornLast = pick;
  }
  return nodes[pick].get();
}
