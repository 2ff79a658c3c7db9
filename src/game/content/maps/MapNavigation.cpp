#include "game/content/maps/MapNavigation.h"

#include <vector>

#include "game/content/maps/MapLoader.h"

namespace {
NavObstacleBox Obstacle(const MapData::Box& b, float height) {
  return {{b.center.x, height / 2, b.center.y}, {b.size.x, height, b.size.y}, b.yaw};
}
}  // namespace

NavBuildInput MapNavigation::Input(const MapData& map) {
  NavBuildInput in;
  in.agent.radius = kAgentRadius;
  in.agent.height = kAgentHeight;
  in.grounds.push_back({{0, 0, 0}, map.groundSize, 0});
  for (const auto& b : map.buildings) in.obstacles.push_back(Obstacle(b.box, b.height));
  for (const auto& w : map.walls) in.obstacles.push_back(Obstacle(w.box, w.height));
  // The tutorial wall is left out on purpose: the user walks, not the mesh,
  // and the passage behind it must count as reachable once it opens.
  return in;
}

std::shared_ptr<NavMeshData> MapNavigation::CheckReachable(const MapData& map, const std::string& label) {
  return CheckReachable(map, label, NavMeshFileCache({}), {});
}

std::shared_ptr<NavMeshData> MapNavigation::CheckReachable(const MapData& map, const std::string& label,
                                                           const NavMeshFileCache& kept, const std::string& name) {
  std::string error;
  std::shared_ptr<NavMeshData> mesh = kept.Get(name, Input(map), &error);
  if (!mesh) throw MapLoader::Error(label + ": ground: no navigation mesh (" + error + ")");
  std::vector<Vector3> corners;
  // Nodes keep an agent radius from walls, where the mesh's edge is; the
  // build may put that edge a cell or two further in.
  const float tolerance = 2 * mesh->agent().cellSize;
  MapLoader::CheckReachable(
      map, label,
      [&](const Vector2& at) {
        return mesh->StandsOnMesh({at.x, 0, at.y}, tolerance);
      },
      [&](const Vector2& from, const Vector2& to) {
        return mesh->CalculatePath({from.x, 0, from.y}, {to.x, 0, to.y}, corners) == NavMeshPathStatus::Complete;
      });
  return mesh;
}
