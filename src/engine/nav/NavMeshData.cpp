/*
 * Answers position, path and ray queries on a built Detour mesh. The queries first use
 * Impl::Nearest to turn a world position into a polygon and a point on it, then work from that
 * polygon. Paths are collected in fixed-size buffers on the stack, and results are copied out as
 * plain vectors.
 */
#include "engine/nav/NavMeshData.h"

#include <DetourCommon.h>

#include <cfloat>
#include <cmath>

#include "engine/nav/internal/NavMeshDataImpl.h"

namespace {

// A route through more polygons than this is cut short; its last polygon is then not the target's,
// so CalculatePath reports it as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// A target off the mesh further than the end snap is still looked for this far
// away, so the path can head for the nearest reachable point.
constexpr float kFarTargetSearch = 8.0f;

}  // namespace

// The query refers to the mesh, so it goes first. Either may be null after a failed load.
NavMeshData::Impl::~Impl() {
  dtFreeNavMeshQuery(query);
  dtFreeNavMesh(mesh);
}

// Detour also reports success when the box holds no polygon, so the reference decides: 0 means
// nothing found, and onMesh is then left as it was.
dtPolyRef NavMeshData::Impl::Nearest(const Vector3& p, const Vector3& halfExtents, Vector3& onMesh) const {
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(query->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, nearest))) return 0;
  if (ref) onMesh = Vector3(nearest[0], nearest[1], nearest[2]);
  return ref;
}

NavMeshData::NavMeshData(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMeshData::~NavMeshData() = default;

const NavAgentSettings& NavMeshData::agent() const { return impl_->agent; }
int NavMeshData::polygonCount() const { return impl_->polygons; }

std::vector<uint8_t> NavMeshData::TileBytes() const {
  const dtMeshTile* tile = static_cast<const dtNavMesh*>(impl_->mesh)->getTile(0);
  if (!tile || !tile->data) return {};
  return {tile->data, tile->data + tile->dataSize};
}

// With a radius of 0.5 and a cell size of 0.25 this is 1.25 units.
float NavMeshData::endSnapDistance() const { return 2 * impl_->agent.radius + impl_->agent.cellSize; }

bool NavMeshData::SamplePosition(const Vector3& p, float maxDistance, Vector3& nearest) const {
  if (!(maxDistance >= 0) || !std::isfinite(p.x + p.y + p.z)) return false;
  Vector3 onMesh;
  if (!impl_->Nearest(p, Vector3(maxDistance), onMesh)) return false;
  // The search box reaches further at its corners than the sphere asked for: with maxDistance 1, a
  // point off by 0.9 in both x and z is 1.27 away and is refused here.
  if (glm::length(onMesh - p) > maxDistance) return false;
  nearest = onMesh;
  return true;
}

bool NavMeshData::StandsOnMesh(const Vector3& p, float tolerance) const {
  if (!(tolerance >= 0) || !std::isfinite(p.x + p.y + p.z)) return false;
  Vector3 onMesh;
  if (!impl_->Nearest(p, Vector3(tolerance, impl_->agent.height, tolerance), onMesh)) return false;
  return glm::length(Vector2(onMesh.x - p.x, onMesh.z - p.z)) <= tolerance;
}

NavMeshPathStatus NavMeshData::CalculatePath(const Vector3& from, const Vector3& to,
                                             std::vector<Vector3>& corners) const {
  corners.clear();
  const Impl& m = *impl_;
  const float snap = endSnapDistance();
  const Vector3 nearBox(snap, m.agent.height, snap);
  Vector3 start, end;
  dtPolyRef startRef = m.Nearest(from, nearBox, start);
  if (!startRef) return NavMeshPathStatus::Invalid;
  bool targetOnMesh = true;
  dtPolyRef endRef = m.Nearest(to, nearBox, end);
  if (!endRef) {
    targetOnMesh = false;
    endRef = m.Nearest(to, Vector3(kFarTargetSearch, m.agent.height, kFarTargetSearch), end);
    if (!endRef) return NavMeshPathStatus::Invalid;
  }

  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  dtStatus status = m.query->findPath(startRef, endRef, &start.x, &end.x, &m.filter, path, &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) return NavMeshPathStatus::Invalid;
  bool complete = targetOnMesh && path[count - 1] == endRef && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (path[count - 1] != endRef) {
    // Cut off: end at the point of the last reachable polygon nearest the target.
    float closest[3];
    m.query->closestPointOnPoly(path[count - 1], &end.x, closest, nullptr);
    end = Vector3(closest[0], closest[1], closest[2]);
  }

  float verts[kMaxCorners * 3];
  int n = 0;
  m.query->findStraightPath(&start.x, &end.x, path, count, verts, nullptr, nullptr, &n, kMaxCorners);
  corners.reserve(n);
  for (int i = 0; i < n; ++i) corners.emplace_back(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
  return complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
}

bool NavMeshData::Raycast(const Vector3& from, const Vector3& to, Vector3& hit) const {
  const Impl& m = *impl_;
  const float snap = endSnapDistance();
  Vector3 start;
  dtPolyRef startRef = m.Nearest(from, Vector3(snap, m.agent.height, snap), start);
  if (!startRef) {
    // With no mesh under the start there is no walk at all, which is reported as blocked on the
    // spot.
    hit = from;
    return true;
  }
  float t = 0;
  float normal[3];
  dtPolyRef path[kMaxPathPolys];
  int count = 0;
  // Detour's ray works in x and z, so the end takes the start's height and the real height is read
  // from the last polygon afterwards.
  Vector3 end(to.x, start.y, to.z);
  m.query->raycast(startRef, &start.x, &end.x, &m.filter, &t, normal, path, &count, kMaxPathPolys);
  // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction walked, so
  // 0.25 on a ray 8 units long stops after 2.
  if (t == FLT_MAX) {
    hit = end;
    if (count > 0) m.query->getPolyHeight(path[count - 1], &end.x, &hit.y);
    return false;
  }
  hit = start + (end - start) * t;
  if (count > 0) m.query->getPolyHeight(path[count - 1], &hit.x, &hit.y);
  return true;
}
