/*
 * Keeps recently built meshes in memory and finds them again by comparing the whole build input
 * within a small tolerance. A miss in Get builds the mesh and stores it through Add. Meshes are
 * shared, so one dropped from the list lives on while a caller still holds it.
 */
#include "engine/nav/NavMeshCache.h"

#include <cmath>

#include "engine/nav/NavMeshBuilder.h"

namespace {

// Far below a build cell (0.25 wide, 0.1 high): closer values are rounding.
constexpr float kSameLength = 1e-3f;
constexpr float kSameDegrees = 1e-3f;

bool Near(float a, float b) { return std::abs(a - b) <= kSameLength; }
bool Near(const Vector3& a, const Vector3& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }
bool Near(const Vector2& a, const Vector2& b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Compares along the shorter way round the circle: 359.9995 and 0 differ by 0.0005 and count as
// the same turn.
bool SameTurn(float a, float b) {
  const float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d) <= kSameDegrees;
}

}  // namespace

// Agent settings must match exactly. Grounds and obstacles are compared index by index, so the
// same boxes in another order count as a different build.
bool NavMeshCache::SameBuild(const NavBuildInput& a, const NavBuildInput& b) {
  const NavAgentSettings &x = a.agent, &y = b.agent;
  if (x.radius != y.radius || x.height != y.height || x.maxClimb != y.maxClimb || x.maxSlope != y.maxSlope ||
      x.cellSize != y.cellSize || x.cellHeight != y.cellHeight)
    return false;
  if (a.grounds.size() != b.grounds.size() || a.obstacles.size() != b.obstacles.size()) return false;
  for (size_t i = 0; i < a.grounds.size(); ++i) {
    const NavGroundRect &g = a.grounds[i], &h = b.grounds[i];
    if (!Near(g.center, h.center) || !Near(g.size, h.size) || !SameTurn(g.yaw, h.yaw)) return false;
  }
  for (size_t i = 0; i < a.obstacles.size(); ++i) {
    const NavObstacleBox &o = a.obstacles[i], &p = b.obstacles[i];
    if (!Near(o.center, p.center) || !Near(o.size, p.size) || !SameTurn(o.yaw, p.yaw)) return false;
  }
  return true;
}

std::shared_ptr<NavMeshData> NavMeshCache::Get(const NavBuildInput& input, std::string* error) {
  for (const Entry& e : entries_) {
    if (SameBuild(e.input, input)) return e.mesh;
  }
  std::shared_ptr<NavMeshData> mesh = NavMeshBuilder::Build(input, error);
  // Counts failed builds too, but not hits.
  ++builds_;
  Add(input, mesh);
  return mesh;
}

void NavMeshCache::Add(const NavBuildInput& input, std::shared_ptr<NavMeshData> mesh) {
  if (!mesh) return;
  // Dropping the equal entry first avoids a duplicate and means a replacement does not push out
  // another mesh. Hits do not reorder the list, so the front is the entry added longest ago.
  std::erase_if(entries_, [&](const Entry& e) { return SameBuild(e.input, input); });
  if (entries_.size() >= kCapacity) entries_.erase(entries_.begin());
  entries_.push_back({input, std::move(mesh)});
}
