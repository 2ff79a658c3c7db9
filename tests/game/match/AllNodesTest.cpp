/*
 * Tests how AllNodes picks start points, rebirth points and roaming routes in a scene built by
 * hand. The fixture hangs the nodes under one root object, and the tests set the mode and progress
 * fields of DataLoader::gameSave that the picks depend on. Character positions come in through the
 * characters callback, so no real characters are needed. Random picks are tested by seeding the
 * shared generator with the run number and collecting the results over many runs: the runs are
 * repeatable, and the sets show which outcomes can occur.
 */
#include "game/match/AllNodes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "engine/core/Random.h"
#include "game/data/DataLoader.h"
#include "support/HeadlessEngine.h"

namespace {

// A node set built by hand: start nodes, roaming nodes and groups.
class AllNodesTest : public HeadlessEngine {
 protected:
  void SetUp() override {
    HeadlessEngine::SetUp();
    // gameSave is static and outlives a test, so it is cleared here and in TearDown, and the
    // emplace below gives the test a fresh record.
    DataLoader::Reset();
    DataLoader::gameSave.emplace();
    root = &GameObject::Create("AllNodes");
    nodes = &root->AddComponent<AllNodes>();
  }
  void TearDown() override {
    DataLoader::Reset();
    HeadlessEngine::TearDown();
  }

  Transform& Point(const std::string& name, Vector3 p) {
    GameObject& go = GameObject::Create(name, &root->transform());
    go.transform().SetPosition(p);
    return go.transform();
  }
  // Nodes are appended in call order, so the n-th call makes index n - 1 of nodes_StartGame, the
  // index that idNodeRebornLast refers to.
  Transform& Start(const std::string& name, Vector3 p) {
    Transform& t = Point(name, p);
    nodes->nodes_StartGame.push_back(&t);
    return t;
  }
  void Roaming(int count) {
    for (int i = 0; i < count; ++i) nodes->nodes_MoveAI.push_back(&Point("m_" + std::to_string(i), {i * 3.0f, 0, 0}));
  }
  // A group whose zombie spots are given by name and position.
  Node_StartPlayer& Group(Vector3 player, const std::vector<std::pair<std::string, Vector3>>& zombies) {
    // Read before the group is appended, so names count from 0 and match the group's index.
    int g = static_cast<int>(nodes->nodes_Player.size());
    GameObject& go = GameObject::Create("group_" + std::to_string(g), &root->transform());
    auto& group = go.AddComponent<Node_StartPlayer>();
    group.node_Player = &Point("p_" + std::to_string(g), player);
    for (const auto& [name, pos] : zombies) group.node_Zombie.push_back(&Point(name, pos));
    nodes->nodes_Player.push_back(&group);
    return group;
  }
  // Groups lie 30 units apart, and no zombie spot shares a name with another or with a start node.
  void ArenaGroups(int count, int zombies) {
    for (int g = 0; g < count; ++g) {
      std::vector<std::pair<std::string, Vector3>> z;
      for (int k = 0; k < zombies; ++k)
        z.push_back({"z_" + std::to_string(g) + "_" + std::to_string(k), {g * 30.0f + k, 0, 5}});
      Group({g * 30.0f, 0, 0}, z);
    }
  }
  static std::string Name(const Transform* t) { return t->gameObject().name; }
  // Finds the group by the identity of its player node, not by position, and gives -1 for a node
  // that is no group's player start.
  int GroupOf(const Transform* user) const {
    for (size_t g = 0; g < nodes->nodes_Player.size(); ++g)
      if (nodes->nodes_Player[g]->node_Player.get() == user) return static_cast<int>(g);
    return -1;
  }

  GameObject* root = nullptr;
  AllNodes* nodes = nullptr;
};

}  // namespace

TEST_F(AllNodesTest, InstanceFollowsActivation) {
  EXPECT_EQ(AllNodes::Instance, nodes);
  GameObject& other = GameObject::Create("Other");
  auto& second = other.AddComponent<AllNodes>();
  // The component activated last takes over Instance; switching the root off and on below makes
  // the first one the latest again.
  EXPECT_EQ(AllNodes::Instance, &second);
  root->SetActive(false);
  root->SetActive(true);
  EXPECT_EQ(AllNodes::Instance, nodes);
}

TEST_F(AllNodesTest, ArenaStartIsGroupPlayerThenAllItsZombies) {
  ArenaGroups(4, 10);
  DataLoader::gameSave->idMode = 1;
  for (int playTime : {0, 1, 2}) {
    DataLoader::gameSave->playTime = playTime;
    std::set<int> groups;
    std::set<Transform*> firstBots;
    for (int run = 0; run < 40; ++run) {
      Random::InitState(run);
      auto list = nodes->getNode_StartGame(false);
      // One player start plus the group's ten zombie spots.
      ASSERT_EQ(list.size(), 11u);
      int g = GroupOf(list[0]);
      groups.insert(g);
      // Compared as sets, because the order of the spots is random.
      std::set<Transform*> zombies(list.begin() + 1, list.end());
      std::set<Transform*> expected;
      for (auto& z : nodes->nodes_Player[g]->node_Zombie) expected.insert(z.get());
      EXPECT_EQ(zombies, expected);
      // Group 0 comes up for all three playTime values, so its first opponent spot can be compared
      // across runs.
      if (g == 0) firstBots.insert(list[1]);
    }
    EXPECT_GT(firstBots.size(), 3u) << "the opponents' spots come in a shuffled order";
    if (playTime < 2)
      EXPECT_EQ(groups, std::set<int>{0}) << "the first two matches start at group 0";
    else
      EXPECT_EQ(groups.size(), 4u);
  }
}

TEST_F(AllNodesTest, RouteDependsOnlyOnTheCharacter) {
  Roaming(16);
  auto a = nodes->getIDNodeMoveAI(3);
  EXPECT_EQ(nodes->listIDNodeAI, a);
  Random::InitState(99);  // the shared generator plays no part
  EXPECT_EQ(nodes->getIDNodeMoveAI(3), a);
  EXPECT_NE(nodes->getIDNodeMoveAI(4), a);
  // The sorted route must be 0 to 15, so a route visits each of the 16 nodes once.
  auto sorted = a;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 16; ++i) EXPECT_EQ(sorted[i], i);
  // A negative character number must still give a full route.
  EXPECT_EQ(nodes->getIDNodeMoveAI(-1).size(), 16u);
}

TEST_F(AllNodesTest, FarthestRebirth) {
  for (float x : {0.0f, 10.0f, 20.0f, 30.0f}) Start("s_" + std::to_string(int(x)), {x, 0, 0});
  struct Case {
    const char* what;
    std::vector<AllNodes::CharacterPoint> chars;
    int last;
    int expected;
  };
  // Measured to the nearest character that counts, the first case gives the nodes at 0, 10, 20 and
  // 30 the distances 0, 10, 10 and 0, so index 1 wins. With the bot dead they are 0, 10, 20 and
  // 30, so index 3 wins, or index 2 when 3 was handed out last.
  const Case cases[] = {
      {"a living bot at 30 pulls node 30 in; 10 and 20 tie, the first wins", {{{0, 0, 0}, 3}, {{30, 0, 0}, 3}}, -1, 1},
      {"dead bots do not count: distances from the user alone", {{{0, 0, 0}, 3}, {{30, 0, 0}, 0}}, -1, 3},
      {"the node handed out last is skipped", {{{0, 0, 0}, 3}, {{30, 0, 0}, 0}}, 3, 2},
      {"the first character counts even when dead", {{{0, 0, 0}, 0}, {{30, 0, 0}, 0}}, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nodes->characters = [&] { return c.chars; };
    nodes->idNodeRebornLast = c.last;
    EXPECT_EQ(nodes->getNodeReborn(1), nodes->nodes_StartGame[c.expected].get());
    // The pick is also remembered, which makes the next call skip it.
    EXPECT_EQ(nodes->idNodeRebornLast, c.expected);
  }
}

TEST_F(AllNodesTest, FarthestRebirthWithNobodyToMeasureFromIsRandom) {
  for (float x : {0.0f, 10.0f, 20.0f, 30.0f}) Start("s_" + std::to_string(int(x)), {x, 0, 0});
  // Every distance is 0, so no node beats the starting best of 0.
  std::set<int> picks;
  for (int run = 0; run < 40; ++run) {
    Random::InitState(run);
    // Cleared for each run, as the node picked in the previous run would otherwise be left out.
    nodes->idNodeRebornLast = -1;
    Transform* t = nodes->getNodeReborn(1);
    picks.insert(nodes->idNodeRebornLast);
    EXPECT_EQ(t, nodes->nodes_StartGame[nodes->idNodeRebornLast].get());
  }
  EXPECT_EQ(picks.size(), 4u);
}

TEST_F(AllNodesTest, SingleStartNodeIsReturnedWhateverWasHandedOutLast) {
  Transform& only = Start("s_0", {5, 0, 5});
  nodes->characters = [] { return std::vector<AllNodes::CharacterPoint>{{{0, 0, 0}, 3}}; };
  // 0 would rule out the one node there is, and 7 lies outside the list; neither may leave the
  // call without a result.
  for (int last : {0, -1, 7}) {
    nodes->idNodeRebornLast = last;
    EXPECT_EQ(nodes->getNodeReborn(2), &only);
    EXPECT_EQ(nodes->idNodeRebornLast, 0);
  }
}

TEST_F(AllNodesTest, ZombieCityRebirthPoints) {
  DataLoader::gameSave->idMode = 2;
  ArenaGroups(4, 3);
  // 20 and 50 are outside the band.
  for (float d : {10.0f, 20.0f, 25.0f, 40.0f, 50.0f, 60.0f}) Start("s_" + std::to_string(int(d)), {0, 0, d});
  // The user stands at the origin; a living bot next to node 25 must not matter.
  Vector3 user{0, 0, 0};
  // Captures user by reference, so moving user further down changes what the callback reports
  // without setting it again.
  nodes->characters = [&] { return std::vector<AllNodes::CharacterPoint>{{user, 3}, {{0, 0, 25}, 3}}; };
  std::set<std::string> seen;
  std::set<int> userGroups;
  for (int run = 0; run < 40; ++run) {
    Random::InitState(run);
    Transform* t = nodes->getNodeReborn_ZombieCity(4);
    seen.insert(Name(t));
    EXPECT_EQ(nodes->nodes_StartGame[nodes->idNodeRebornLast].get(), t);
    // Character 0 is the user and goes to a group's start, while character 4 above gets a start
    // node.
    userGroups.insert(GroupOf(nodes->getNodeReborn_ZombieCity(0)));
  }
  EXPECT_EQ(seen, (std::set<std::string>{"s_25", "s_40"}));
  EXPECT_EQ(userGroups, (std::set<int>{0, 1, 2, 3})) << "the user goes to a random group's start";

  // Nothing in the band: any start node.
  user = {0, 0, 500};
  seen.clear();
  for (int run = 0; run < 40; ++run) {
    Random::InitState(run);
    seen.insert(Name(nodes->getNodeReborn_ZombieCity(2)));
  }
  // From z = 500 the closest start node is 440 away, so all six are candidates.
  EXPECT_EQ(seen.size(), 6u);
}

TEST_F(AllNodesTest, ZombieCityStartListLeavesOutTheTwoZombieSpots) {
  DataLoader::gameSave->idMode = 2;
  for (int i = 0; i < 12; ++i) Start("s_" + std::to_string(i), {i * 4.0f, 0, 20});
  // Seven groups whose zombie spots are start nodes (same spot, same name).
  for (int g = 0; g < 7; ++g) {
    std::vector<std::pair<std::string, Vector3>> z;
    for (int k = 0; k < 3; ++k) {
      // Gives a group three different start nodes, four apart: group 5 gets 5, 9 and 1.
      int s = (g + k * 4) % 12;
      // The spot copies the name and position of a start node but is a separate Transform, so
      // comparing pointers would not find the match.
      z.push_back({"s_" + std::to_string(s), nodes->nodes_StartGame[s]->position()});
    }
    Group({g * 5.0f, 0, 0}, z);
  }
  // The levels lie on both sides of 5. Below it the picks come from four groups, highest index 3;
  // from 5 on they come from 7 - 2 = 5 groups, highest index 4.
  for (int zombieLevel : {0, 4, 5, 9}) {
    DataLoader::gameSave->zombie_level = zombieLevel;
    std::set<int> groups;
    std::map<int, std::set<std::string>> besideUser;
    std::set<std::string> firstOfTheRest;
    for (int run = 0; run < 60; ++run) {
      Random::InitState(run);
      for (bool reborn : {false, true}) {
        auto list = nodes->getNode_StartGame(reborn);
        // The user's start and two zombie spots come first, then the 12 start nodes less the two
        // at those spots.
        ASSERT_EQ(list.size(), 3u + 10u);
        groups.insert(GroupOf(list[0]));
        // Stored as a set, so the same two spots in either order count as one pair; three spots
        // give three pairs.
        besideUser[GroupOf(list[0])].insert({Name(list[1]), Name(list[2])});
        // Taken from the first start alone, because a rebirth orders these nodes by distance.
        if (!reborn) firstOfTheRest.insert(Name(list[3]));
        std::set<std::string> rest;
        for (size_t i = 3; i < list.size(); ++i) rest.insert(Name(list[i]));
        EXPECT_EQ(rest.size(), 10u);
        EXPECT_FALSE(rest.count(Name(list[1])));
        EXPECT_FALSE(rest.count(Name(list[2])));
        EXPECT_NE(Name(list[1]), Name(list[2]));
      }
    }
    // Groups 4 and up only once the fifth day is reached (count - 2 of them).
    EXPECT_EQ(*groups.rbegin(), zombieLevel >= 5 ? 4 : 3);
    for (const auto& [g, names] : besideUser) EXPECT_EQ(names.size(), 3u) << "any two of group " << g;
    EXPECT_GT(firstOfTheRest.size(), 3u) << "the other start nodes come shuffled";
  }
}

// The zombie-city rule counts on four groups before day 5; a scene with
// fewer (a map opened in the wrong mode) must not index past them.
TEST_F(AllNodesTest, ZombieCityStartWithFewerGroupsStaysInside) {
  DataLoader::gameSave->idMode = 2;
  for (int i = 0; i < 6; ++i) Start("s_" + std::to_string(i), {i * 4.0f, 0, 20});
  ArenaGroups(2, 3);
  for (int run = 0; run < 40; ++run) {
    Random::InitState(run);
    auto list = nodes->getNode_StartGame(false);
    ASSERT_FALSE(list.empty());
    // With two groups the user must still land on the player start of one of them.
    EXPECT_GE(GroupOf(list[0]), 0);
  }
}

TEST_F(AllNodesTest, ZombieCityRebirthPutsTheFiveNearestLast) {
  DataLoader::gameSave->idMode = 2;
  // Start nodes 1..10 units from the user's start; the group's zombies stand on 3 and 7.
  for (int d = 1; d <= 10; ++d) Start("s_" + std::to_string(d), {0, 0, d + 0.5f});
  std::vector<std::pair<std::string, Vector3>> z = {{"s_3", {0, 0, 3.5f}}, {"s_7", {0, 0, 7.5f}}};
  // Four identical groups, so the expected order is the same whichever one is picked.
  for (int g = 0; g < 4; ++g) Group({0, 0, 0}, z);
  for (int run = 0; run < 10; ++run) {
    Random::InitState(run);
    auto list = nodes->getNode_StartGame(true);
    std::vector<std::string> rest;
    for (size_t i = 3; i < list.size(); ++i) rest.push_back(Name(list[i]));
    // Without s_3 and s_7 the order by distance is 1, 2, 4, 5, 6, 8, 9, 10; moving the first five
    // to the end gives this list.
    EXPECT_EQ(rest, (std::vector<std::string>{"s_8", "s_9", "s_10", "s_1", "s_2", "s_4", "s_5", "s_6"}));
  }
}

TEST_F(AllNodesTest, ZombieCityRebirthOrdersByWholeDistanceFromTheChosenGroup) {
  DataLoader::gameSave->idMode = 2;
  // Start nodes on a line; groups 0 and 2 south of it, 1 and 3 north, so the
  // order depends on which group was picked. s_a and s_b are 3.2 and 3.9 from
  // the southern groups and 36.8 and 36.1 from the northern ones: the same
  // whole distance either way.
  const float zs[] = {3.2f, 3.9f, 7.5f, 11.5f, 15.5f, 19.5f, 23.5f, 27.5f, 31.5f, 35.5f};
  for (int i = 0; i < 10; ++i) Start(i == 0 ? "s_a" : i == 1 ? "s_b" : "s_" + std::to_string(i), {0, 0, zs[i]});
  for (int g = 0; g < 4; ++g) {
    // Even groups stand at z = 0 and odd ones at z = 40, at opposite ends of the line.
    const float z = g % 2 == 0 ? 0.0f : 40.0f;
    Group({0, 0, z}, {{"z_" + std::to_string(g) + "_0", {5, 0, z}}, {"z_" + std::to_string(g) + "_1", {-5, 0, z}}});
  }
  std::set<std::string> tieOrders;
  std::set<int> groups;
  for (int run = 0; run < 60; ++run) {
    Random::InitState(run);
    auto list = nodes->getNode_StartGame(true);
    // The zombie spots here stand on no start node, so all ten start nodes follow the first three
    // entries.
    ASSERT_EQ(list.size(), 13u);
    groups.insert(GroupOf(list[0]));
    const Vector3 from = list[0]->position();
    // Undo the turn: the sixth nearest comes first, the five nearest last.
    std::vector<Transform*> sorted(10);
    // Entry 3 of the list goes to place 5 and entry 8 to place 0.
    for (int k = 0; k < 10; ++k) sorted[(k + 5) % 10] = list[3 + k];
    for (int k = 1; k < 10; ++k)
      EXPECT_LE(int(glm::distance(from, sorted[k - 1]->position())), int(glm::distance(from, sorted[k]->position())))
          << "run " << run << " entry " << k;
    if (GroupOf(list[0]) % 2 == 0) {  // s_a is strictly nearer, but not by a whole unit
      std::string order;
      for (Transform* t : sorted)
        if (Name(t) == "s_a" || Name(t) == "s_b") order += Name(t);
      tieOrders.insert(order);
    }
  }
  EXPECT_EQ(groups.size(), 4u);
  // Both "s_as_b" and "s_bs_a" must turn up; a sort by exact distance would give just the first.
  EXPECT_EQ(tieOrders.size(), 2u) << "equal whole distances keep the shuffled order, whichever it is";
}
