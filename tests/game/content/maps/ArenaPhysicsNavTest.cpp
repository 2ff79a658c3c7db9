#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "ArenaScene.h"

namespace {

using namespace arena;

// Watches one bot: physics never moves its Transform (the agent owns it),
// its body stands where its Transform is after every physics step, it stays
// on the mesh and clear of buildings, and it does not shake.
struct BotProbe : Component {
  const MapData* map = nullptr;
  Ref<Collider> collider;
  Vector3 written{0, 0, 0};
  bool haveWritten = false;
  double lastFixed = -1;
  int bodyChecks = 0, movedByPhysics = 0, bodyAway = 0, offMesh = 0, inSolid = 0, reversals = 0;
  Vector3 lastStep{0, 0, 0};
  Vector3 anchor{0, 0, 0};
  int64_t stillSince = 0, longestStill = 0;
  std::string firstProblem;

  void Note(const std::string& what) {
    if (firstProblem.empty()) {
      std::ostringstream s;
      Vector3 p = transform().position();
      s << gameObject().name << " frame " << Time::frameCount() << " at (" << p.x << ", " << p.z << "): " << what;
      firstProblem = s.str();
    }
  }

  void Update() override {
    const Vector3 p = transform().position();
    if (haveWritten && p != written) ++movedByPhysics, Note("moved between the nav step and Update");
    if (Time::fixedTime() == lastFixed) return;
    lastFixed = Time::fixedTime();
    // A ray along +x from 3 units away meets the body's circle 2.5 units out.
    ++bodyChecks;
    bool found = false;
    for (const RaycastHit& h : Physics::RaycastAll(p - Vector3(3, 0, 0), {1, 0, 0}, 3, 1 << 8, true)) {
      if (h.collider != collider.get()) continue;
      found = true;
      if (std::abs(h.distance - 2.5f) > 1e-3f || std::abs(h.point.z - p.z) > 1e-3f) ++bodyAway, Note("body away");
    }
    if (!found) ++bodyAway, Note("body not found");
  }

  void LateUpdate() override {
    const Vector3 p = transform().position();
    if (haveWritten) {
      Vector3 step = p - written;
      step.y = 0;
      const float a = glm::length(step), b = glm::length(lastStep);
      // Turning back by more than 120 degrees from one frame to the next while moving.
      if (a > 0.01f && b > 0.01f && glm::dot(step, lastStep) < -0.5f * a * b) ++reversals;
      lastStep = step;
    }
    written = p;
    haveWritten = true;
    Vector3 q;
    if (!NavMesh::SamplePosition(p, 0.5f, q) || Flat(p, q) > 0.01f) ++offMesh, Note("off the mesh");
    // The mesh keeps a radius off the walls, less a build cell.
    if (Clearance(*map, p) < 0.5f - 0.25f) ++inSolid, Note("in a building");
    if (Flat(p, anchor) > 1) anchor = p, stillSince = Time::frameCount();
    longestStill = std::max(longestStill, Time::frameCount() - stillSince);
  }
};

class ArenaPhysicsNav : public ArenaScene {
 protected:
  // Where the user can walk 9 units along the inner face of the east fence.
  static float ClearStripByEastFence(const MapData& map, float face) {
    for (float z0 = -map.groundSize.y / 2 + 2; z0 < map.groundSize.y / 2 - 13; z0 += 1) {
      bool clear = true;
      for (float z = z0 - 1; z <= z0 + 9 && clear; z += 0.5f)
        for (float x = face - 3.5f; x <= face - 0.8f && clear; x += 0.5f) clear = !InSolid(map, {x, 0, z}, 0.6f);
      if (clear) return z0;
    }
    return NAN;
  }
};

TEST_F(ArenaPhysicsNav, BotsRoamWhileTheUserSlidesAlongAFence) {
  Random::InitState(7);
  const MapData& map = Load();
  AllNodes& nodes = *AllNodes::Instance;
  std::vector<Roamer*> bots;
  std::vector<BotProbe*> probes;
  const auto& starts = nodes.nodes_Player.front()->node_Zombie;
  ASSERT_GE(starts.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    Roamer& bot = Bot("Bot" + std::to_string(i + 1), starts[static_cast<size_t>(i)]->position(), i + 1, i % 2 == 1,
                      Random::Range(2.5f, 6.0f), Random::Range(8.0f, 20.0f));
    auto& probe = bot.gameObject().AddComponent<BotProbe>();
    probe.map = &map;
    probe.collider = bot.gameObject().GetComponent<Collider>();
    bots.push_back(&bot);
    probes.push_back(&probe);
  }

  const float face = map.groundSize.x / 2 - 1;  // the east fence's inner face
  const float z0 = ClearStripByEastFence(map, face);
  ASSERT_FALSE(std::isnan(z0)) << "no open ground along the east fence";
  Walker& user = User({face - 3, 0, z0});
  Transform& u = user.transform();
  const float limit = face - kRadius + 1e-3f;
  auto walk = [&](Vector3 direction, int frames) {
    user.direction = direction == Vector3(0) ? direction : glm::normalize(direction);
    for (int i = 0; i < frames; ++i) {
      const float z = u.position().z;
      Frames(1);
      ASSERT_LE(u.position().x, limit) << "through the fence at frame " << i;
      ASSERT_GE(u.position().z, z - 1e-4f) << "slid backwards at frame " << i;
    }
  };
  walk({1, 0, 0}, 60);  // into the fence
  EXPECT_GT(u.position().x, limit - 0.01f) << "did not reach the fence";
  const float zAtWall = u.position().z;
  walk({1, 0, 1}, 100);  // pressing on it while going along
  EXPECT_GT(u.position().x, limit - 0.01f) << "left the fence while pressing on it";
  EXPECT_GT(u.position().z - zAtWall, 0.9f * 6 * std::sqrt(0.5f) * 100 / 60) << "the slide along the fence is held up";
  walk({-1, 0, 0}, 30);  // and away again
  EXPECT_LT(u.position().x, limit - 2.5f);
  walk({0, 0, 0}, 1);

  Frames(60 * 60 - 191);
  for (size_t i = 0; i < bots.size(); ++i) {
    const BotProbe& p = *probes[i];
    SCOPED_TRACE(bots[i]->gameObject().name + (p.firstProblem.empty() ? "" : ": " + p.firstProblem));
    EXPECT_GT(p.bodyChecks, 2900);
    EXPECT_EQ(p.movedByPhysics, 0);
    EXPECT_EQ(p.bodyAway, 0);
    EXPECT_EQ(p.offMesh, 0);
    EXPECT_EQ(p.inSolid, 0);
    EXPECT_LE(p.reversals, 2) << "it shakes";
    // Always on its way: never three seconds without covering a unit.
    EXPECT_LT(p.longestStill, 180);
    EXPECT_GE(bots[i]->reached, 1);
  }
}

}  // namespace

namespace {

// A throw along open ground from a roaming node that ends in a fence or wall
// (tag "MeshCollider"), the thinnest such wall the map offers.
struct Lane {
  Vector3 from{0, 0, 0}, direction{0, 0, 0};
  float clear = 0;  // open distance before the wall
  const Collider* wall = nullptr;
  float thickness = 1e9f;
};

Lane FindLane(const MapData& map) {
  Lane best;
  const int solid = ~(1 << 8);
  for (const auto& a : map.nodes_MoveAI) {
    for (int k = 0; k < 16; ++k) {
      const float angle = glm::radians(22.5f * static_cast<float>(k));
      const Vector3 d(std::sin(angle), 0, std::cos(angle)), side(d.z, 0, -d.x);
      const Vector3 from(a.pos.x, 1, a.pos.y);
      RaycastHit centre;
      if (!Physics::Raycast(from, d, 200, solid, centre) || centre.collider->gameObject().tag != "MeshCollider")
        continue;
      if (centre.distance < 14) continue;
      bool open = true;
      for (float s : {-0.9f, 0.9f}) {
        RaycastHit h;
        open = open && Physics::Raycast(from + side * s, d, 200, solid, h) && h.collider == centre.collider;
      }
      if (!open) continue;
      // How thick the wall is along the throw.
      RaycastHit back;
      const Vector3 beyond = from + d * (centre.distance + 20);
      if (!Physics::Raycast(beyond, -d, 20, 1 << centre.collider->gameObject().layer(), back)) continue;
      const float thickness = 20 - back.distance;
      if (thickness < best.thickness - 1e-3f) best = {from, d, centre.distance, centre.collider, thickness};
    }
  }
  return best;
}

}  // namespace

TEST_F(ArenaPhysicsNav, AThrownWeaponTakesTheFirstBotOnceAndSticksInTheWall) {
  struct Case {
    const char* map;
    float speed;  // a plain throw, a big thrower's, a big thrower's strong throw
    bool triggerBots;
  };
  for (const Case& c :
       {Case{"FormGamePlay_1", 13.5f, false}, Case{"FormGamePlay_1", 34, true}, Case{"FormGamePlay_1", 68, false},
        Case{"FormGamePlay_2", 13.5f, true}, Case{"FormGamePlay_2", 34, false}, Case{"FormGamePlay_2", 68, true}}) {
    SCOPED_TRACE(std::string(c.map) + " at " + std::to_string(c.speed) + (c.triggerBots ? ", trigger bots" : ""));
    const MapData& map = Load(c.map);
    const Lane lane = FindLane(map);
    ASSERT_TRUE(lane.wall) << "no open throw ending in a wall";
    const std::string wallName = lane.wall->gameObject().name;
    Roamer& near = Bot("Near", lane.from + lane.direction * 4.0f - Vector3(0, 1, 0), 1, c.triggerBots, 4, 10);
    Roamer& far = Bot("Far", lane.from + lane.direction * (lane.clear - 4) - Vector3(0, 1, 0), 2, c.triggerBots, 4, 10);
    near.loop.clear();
    far.loop.clear();
    Frames(2);
    Thrown& weapon = Throw(lane.from, lane.direction, c.speed);
    Frames(static_cast<int>(60 * (lane.clear + 4) / c.speed) + 30);
    EXPECT_EQ(weapon.firstHit, "Near");
    EXPECT_EQ(std::count(weapon.log.begin(), weapon.log.end(), "Near"), 1);
    EXPECT_EQ(std::count(weapon.log.begin(), weapon.log.end(), "Far"), 1) << "it flies on after a hit";
    ASSERT_FALSE(weapon.log.empty());
    EXPECT_EQ(weapon.log.back(), "wall " + wallName) << "thickness " << lane.thickness;
    EXPECT_TRUE(weapon.stuck);
    // Stuck at the wall, not beyond it.
    const float along = glm::dot(weapon.transform().position() - lane.from, lane.direction);
    EXPECT_LT(along, lane.clear + lane.thickness);
    const size_t seen = weapon.log.size();
    Frames(60);
    EXPECT_EQ(weapon.log.size(), seen) << "contacts after sticking";
  }
}

// A pickup put back on a node where two characters stand is taken by one of
// them only; one put where nobody stands waits for the next to walk in.
TEST_F(ArenaPhysicsNav, APickupLandingOnTwoCharactersChargesOne) {
  enum class Pair { UserAndBot, TwoBots };
  for (Pair pair : {Pair::UserAndBot, Pair::TwoBots}) {
    SCOPED_TRACE(pair == Pair::UserAndBot ? "user and bot" : "two bots");
    Load();
    const auto& nodes = AllNodes::Instance->nodes_MoveAI;
    const Vector3 away = nodes[0]->position(), shared = nodes[1]->position(), later = nodes[2]->position();
    Roamer& bot = Bot("Bot", shared - Vector3(0.4f, 0, 0), 1, false, 5, 12);
    bot.loop.clear();
    GameObject& second = pair == Pair::UserAndBot
                             ? User(shared + Vector3(0.4f, 0, 0)).gameObject()
                             : Bot("Bot2", shared + Vector3(0.4f, 0, 0), 2, true, 5, 12).gameObject();
    if (Roamer* r = second.GetComponent<Roamer>()) r->loop.clear();
    Pickup& pickup = Energy(away);
    Frames(3);
    ASSERT_TRUE(pickup.takenBy.empty());

    // Five seconds after it was taken it comes back on the next node, on both of them.
    pickup.volume->SetEnabled(false);
    pickup.transform().SetPosition(shared);
    Frames(1);
    pickup.volume->SetEnabled(true);
    Frames(3);
    ASSERT_EQ(pickup.takenBy.size(), 1u);
    const int charges = bot.gameObject().GetComponent<Charge>()->energy + second.GetComponent<Charge>()->energy;
    EXPECT_EQ(charges, 1);
    EXPECT_FALSE(pickup.volume->enabled());

    // Next time nobody is there; the uncharged bot walks in and takes it.
    GameObject& empty = pickup.takenBy[0] == "Bot" ? second : bot.gameObject();
    pickup.transform().SetPosition(later);
    pickup.volume->SetEnabled(true);
    Frames(3);
    EXPECT_EQ(pickup.takenBy.size(), 1u);
    if (auto* agent = empty.GetComponent<NavMeshAgent>()) {
      ASSERT_TRUE(agent->SetDestination(later));
    } else {
      empty.transform().SetPosition(later);  // the user steps onto it
    }
    for (int i = 0; i < 60 * 40 && pickup.takenBy.size() < 2; ++i) Frames(1);
    ASSERT_EQ(pickup.takenBy.size(), 2u);
    EXPECT_EQ(pickup.takenBy[1], empty.name);
    EXPECT_EQ(empty.GetComponent<Charge>()->energy, 1);
  }
}

namespace {

// Ten bots roam, the user wanders on a seeded stick and throws every half
// second, pickups wait on nodes: the positions of everything, bit for bit.
class SeededArena : public arena::ArenaScene {
 protected:
  std::vector<uint32_t> Run(uint64_t seed, int seconds) {
    Random::InitState(seed);
    Load();
    AllNodes& nodes = *AllNodes::Instance;
    std::vector<Roamer*> bots;
    const auto& starts = nodes.nodes_Player[1]->node_Zombie;
    for (int i = 0; i < 10; ++i)
      bots.push_back(&Bot("Bot" + std::to_string(i + 1), starts[static_cast<size_t>(i)]->position(), i + 1, i % 3 == 0,
                          Random::Range(2.5f, 6.0f), Random::Range(8.0f, 20.0f)));
    Walker& user = User(nodes.nodes_Player[1]->node_Player->position());
    std::vector<Pickup*> pickups;
    for (int i = 0; i < 6; ++i) pickups.push_back(&Energy(nodes.nodes_MoveAI[static_cast<size_t>(i * 3)]->position()));
    std::vector<Thrown*> weapons;
    std::vector<uint32_t> out;
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (frame % 45 == 0) {
        const float a = Random::Range(0.0f, 6.2831853f);
        user.direction = Vector3(std::sin(a), 0, std::cos(a));
      }
      if (frame % 30 == 0) {
        const float a = Random::Range(0.0f, 6.2831853f);
        weapons.push_back(&Throw(user.transform().position() + Vector3(0, 1, 0), {std::sin(a), 0, std::cos(a)},
                                 Random::Range(13.0f, 40.0f)));
      }
      Frames(1);
      if (frame % 20 != 19) continue;
      for (Roamer* b : bots) AppendBits(out, b->transform().position());
      AppendBits(out, user.transform().position());
      for (Thrown* w : weapons) AppendBits(out, w->transform().position());
    }
    for (Thrown* w : weapons) {
      out.push_back(static_cast<uint32_t>(w->log.size()));
      for (const std::string& s : w->log) out.push_back(static_cast<uint32_t>(std::hash<std::string>{}(s)));
    }
    for (Pickup* p : pickups) out.push_back(static_cast<uint32_t>(p->takenBy.size()));
    for (Roamer* b : bots) out.push_back(static_cast<uint32_t>(b->reached));
    return out;
  }
};

TEST_F(SeededArena, TwoRunsWithOneSeedAgreeBitForBit) {
  const std::vector<uint32_t> first = Run(20240601, 20);
  // Another heap layout for the second run, so nothing may follow addresses.
  std::vector<std::unique_ptr<char[]>> ballast;
  for (int i = 0; i < 500; ++i) ballast.emplace_back(new char[static_cast<size_t>(16 + (i * 37) % 700)]);
  Restart();
  const std::vector<uint32_t> second = Run(20240601, 20);
  ASSERT_EQ(first.size(), second.size());
  size_t firstDifference = first.size();
  for (size_t i = 0; i < first.size() && firstDifference == first.size(); ++i)
    if (first[i] != second[i]) firstDifference = i;
  EXPECT_EQ(firstDifference, first.size()) << "the runs part at value " << firstDifference << " of " << first.size();
  Restart();
  EXPECT_NE(Run(7, 20), first) << "the seed changes nothing";
}

}  // namespace
