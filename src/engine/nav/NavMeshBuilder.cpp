/*
 * Turns ground rectangles and obstacle boxes into a Detour navigation mesh of one tile. Pack
 * checks the input, runs the Recast steps from height field to polygons and returns the tile as
 * plain bytes; Load copies such bytes into memory Detour can own and sets up mesh, query and
 * filter around them. The Recast steps feed each other, so their order is fixed. Failures go
 * through Fail, which logs the reason, and the Owned holders free the intermediate objects on
 * whichever return is taken.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/nav/internal/NavMeshDataImpl.h"

namespace {

constexpr int kMaxGridCells = 2048;  // per side: 512 units at a quarter-unit cell
constexpr int kVertsPerPoly = 6;
// Search nodes the query may use at once. A path search that runs out of them ends with a partial
// result.
constexpr int kQueryNodes = 2048;
// Raise with any change to what Pack makes of an input.
constexpr uint32_t kPackVersion = 1;

// Recast reports its own failures through the context; keep the first error.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) {}
  std::string firstError;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR && firstError.empty()) firstError.assign(msg, static_cast<size_t>(len));
  }
};

// Frees a Recast object at the end of its scope, null included. Copying is off because two holders
// would free the same object.
template <class T, void (*Free)(T*)>
struct Owned {
  T* p;
  explicit Owned(T* ptr) : p(ptr) {}
  ~Owned() { Free(p); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T& operator*() const { return *p; }
  T* operator->() const { return p; }
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Corners in order round the rim, all at the height of the center. Pack relies on that order
// twice: 0-1-2 and 0-2-3 split the rectangle into triangles, and the four points form a convex
// outline for cutting an obstacle. A 10 by 4 rectangle at the origin without yaw starts at x -5, z
// -2, then goes to x -5, z 2.
std::array<Vector3, 4> Corners(const Vector3& center, float sizeX, float sizeZ, float yaw) {
  const Quaternion turn = Quat::AngleAxis(yaw, Vector3(0, 1, 0));
  const float hx = sizeX * 0.5f, hz = sizeZ * 0.5f;
  return {center + turn * Vector3(-hx, 0, -hz), center + turn * Vector3(-hx, 0, hz), center + turn * Vector3(hx, 0, hz),
          center + turn * Vector3(hx, 0, -hz)};
}

// Returns the reason the input cannot be used, or an empty string when it can. Tests such as !(x >
// 0) are written that way round so that a NaN fails them too.
std::string CheckInput(const NavBuildInput& in) {
  const NavAgentSettings& a = in.agent;
  if (!(a.radius >= 0) || !(a.height > 0) || !(a.maxClimb >= 0) || !(a.maxSlope > 0 && a.maxSlope < 90) ||
      !(a.cellSize > 0) || !(a.cellHeight > 0) || !std::isfinite(a.radius + a.height + a.maxClimb))
    return "agent settings out of range (radius >= 0, height > 0, climb >= 0, slope in (0, 90), cells > 0)";
  if (in.grounds.empty()) return "no ground to walk on";
  for (size_t i = 0; i < in.grounds.size(); ++i) {
    const NavGroundRect& g = in.grounds[i];
    if (!Finite(g.center) || !std::isfinite(g.yaw) || !(g.size.x > 0) || !(g.size.y > 0) ||
        !std::isfinite(g.size.x + g.size.y))
      return "ground " + std::to_string(i) + " needs a finite position and a size above 0";
  }
  for (size_t i = 0; i < in.obstacles.size(); ++i) {
    const NavObstacleBox& o = in.obstacles[i];
    if (!Finite(o.center) || !Finite(o.size) || !std::isfinite(o.yaw) || o.size.x < 0 || o.size.y < 0 || o.size.z < 0)
      return "obstacle " + std::to_string(i) + " needs a finite position and a size of at least 0";
  }
  return {};
}

// Converts to an empty tile or a null mesh, whichever the caller returns.
struct Failed {
  operator std::vector<uint8_t>() const { return {}; }
  operator std::unique_ptr<NavMeshData>() const { return nullptr; }
};

Failed Fail(const std::string& why, std::string* error) {
  Log::Error("Navigation mesh build failed: " + why);
  if (error) *error = why;
  return {};
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavBuildInput& input, std::string* error) {
  std::vector<uint8_t> tile = Pack(input, error);
  if (tile.empty()) return nullptr;
  return Load(input.agent, tile, error);
}

// The upper 16 bits hold kPackVersion and the lower 16 Detour's tile version, so raising either
// changes the number.
uint32_t NavMeshBuilder::Version() { return kPackVersion << 16 | static_cast<uint32_t>(DT_NAVMESH_VERSION); }

std::vector<uint8_t> NavMeshBuilder::Pack(const NavBuildInput& in, std::string* error) {
  if (std::string bad = CheckInput(in); !bad.empty()) return Fail(bad, error);
  const NavAgentSettings& agent = in.agent;

  // Ground triangles and the bounds they cover.
  std::vector<float> verts;
  std::vector<int> tris;
  float bmin[3] = {1e30f, 1e30f, 1e30f}, bmax[3] = {-1e30f, -1e30f, -1e30f};
  for (const NavGroundRect& g : in.grounds) {
    // Index of this rectangle's first vertex: the second rectangle starts at 4 and gets triangles
    // 4-5-6 and 4-6-7.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& c : Corners(g.center, g.size.x, g.size.y, g.yaw)) {
      verts.insert(verts.end(), {c.x, c.y, c.z});
      bmin[0] = std::min(bmin[0], c.x), bmin[1] = std::min(bmin[1], c.y), bmin[2] = std::min(bmin[2], c.z);
      bmax[0] = std::max(bmax[0], c.x), bmax[1] = std::max(bmax[1], c.y), bmax[2] = std::max(bmax[2], c.z);
    }
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  // Half a cell below the lowest ground so it lands inside one height cell.
  const float groundY = bmin[1];
  // With the lowest ground at y 0 and a cell height of 0.1 the field starts at -0.05, which puts
  // that ground in the middle of cell 0 and not on a boundary.
  bmin[1] = groundY - agent.cellHeight * 0.5f;
  bmax[1] += agent.height + agent.maxClimb + 1.0f;

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = agent.cellSize;
  cfg.ch = agent.cellHeight;
  cfg.walkableSlopeAngle = agent.maxSlope;
  // Height and radius round up and climb rounds down, so rounding does not overstate where the
  // agent fits. At a cell height of 0.1, a height of 1.85 needs 19 cells and a climb of 0.45 gives
  // 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(agent.height / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(agent.maxClimb / cfg.ch));
  // The small subtraction keeps float noise from adding a whole cell: a quotient of 2.00001 gives
  // 2, not 3.
  cfg.walkableRadius = static_cast<int>(std::ceil(agent.radius / cfg.cs - 1e-4f));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = static_cast<int>(std::ceil(4.0f / (cfg.cs * cfg.cs)));  // islands under 4 m2 go
  // Areas are counted in cells: at a cell size of 0.25, 25 square units are 400 cells. Regions
  // smaller than this are merged into a neighbour where possible.
  cfg.mergeRegionArea = static_cast<int>(std::ceil(25.0f / (cfg.cs * cfg.cs)));
  cfg.maxVertsPerPoly = kVertsPerPoly;
  cfg.detailSampleDist = cfg.cs * 6.0f;
  cfg.detailSampleMaxError = cfg.ch;
  rcVcopy(cfg.bmin, bmin);
  rcVcopy(cfg.bmax, bmax);
  // Checked in floating point first: a huge ground overflows Recast's int grid size.
  const double spanX = (static_cast<double>(bmax[0]) - bmin[0]) / cfg.cs;
  const double spanZ = (static_cast<double>(bmax[2]) - bmin[2]) / cfg.cs;
  // Negated so that a NaN span is refused as well. At a cell size of 0.25, a 600 unit side is 2400
  // cells and fails.
  if (!(spanX <= kMaxGridCells && spanZ <= kMaxGridCells))
    return Fail("the grounds span more than " + std::to_string(kMaxGridCells) + " cells a side (raise the cell size)",
                error);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width > kMaxGridCells || cfg.height > kMaxGridCells)
    return Fail("the grounds span " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                    " cells; at most " + std::to_string(kMaxGridCells) + " a side (raise the cell size)",
                error);
  // Recast keeps span heights in 13 bits, so the whole vertical range has to fit in
  // RC_SPAN_MAX_HEIGHT cells.
  if (cfg.walkableHeight > RC_SPAN_MAX_HEIGHT / 2 || bmax[1] - bmin[1] > cfg.ch * RC_SPAN_MAX_HEIGHT)
    return Fail("the grounds' heights are too far apart for the cell height", error);

  BuildContext ctx;
  auto fail = [&](const char* step) {
    return Fail(std::string(step) + (ctx.firstError.empty() ? "" : ": " + ctx.firstError), error);
  };

  Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
  if (!solid.p || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field");
  const int triCount = static_cast<int>(tris.size() / 3);
  std::vector<unsigned char> areas(triCount, RC_WALKABLE_AREA);  // grounds are flat
  if (!rcRasterizeTriangles(&ctx, verts.data(), static_cast<int>(verts.size() / 3), tris.data(), areas.data(), triCount,
                            *solid, cfg.walkableClimb))
    return fail("rasterising the grounds");
  // The second filter drops floor with too little room under another ground: at a walkable height
  // of 20 cells, a floor with 15 free cells above it is lost.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield, rcFreeCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf.p || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the height field");

  // Obstacles are cut out before the erosion so the agent radius is kept
  // clear around them too. A floor is blocked when the box reaches above the
  // step height over it and starts below head height.
  for (const NavObstacleBox& o : in.obstacles) {
    // CheckInput lets zero sizes through. A box without a footprint covers nothing, while one with
    // a footprint but no height can still cut.
    if (o.size.x <= 0 || o.size.z <= 0) continue;
    float poly[12];
    int k = 0;
    for (const Vector3& c : Corners(o.center, o.size.x, o.size.z, o.yaw)) {
      poly[k++] = c.x, poly[k++] = c.y, poly[k++] = c.z;
    }
    // With height 2 and climb 0.4, a box from y 0 to 1 gives the range -2 to 0.6, so floor at 0 is
    // cut. A box 0.3 high ends the range at -0.1 and is stepped over; one hanging from 2.5 starts
    // it at 0.5 and is walked under.
    const float bottom = o.center.y - o.size.y * 0.5f, top = o.center.y + o.size.y * 0.5f;
    const float hmin = bottom - agent.height, hmax = top - agent.maxClimb;
    // Empty only when the climb exceeds the agent's height plus the box's height.
    if (hmax < hmin) continue;
    rcMarkConvexPolyArea(&ctx, poly, 4, hmin, hmax, RC_NULL_AREA, *chf);
  }

  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keeping the agent radius clear");
  // rcBuildRegions grows its regions from this field, so it has to come first. The border size of
  // 0 below suits a lone tile with no neighbours to join.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions");

  Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
  if (!contours.p || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return fail("tracing contours");
  Owned<rcPolyMesh, rcFreePolyMesh> pmesh(rcAllocPolyMesh());
  if (!pmesh.p || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *pmesh)) return fail("building polygons");
  Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh.p || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("building the height detail");
  if (pmesh->npolys == 0)
    return Fail("nothing walkable is left once the obstacles and the agent radius are cut out", error);
  if (pmesh->nverts >= 0xffff) return Fail("too many vertices for one tile (raise the cell size)", error);

  // Heights come out one cell high in the detail points and half a cell high
  // in the corners (the ground sits half a cell up its height cell): lower
  // both so the reference ground reads its own height.
  for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= cfg.ch * 1.5f;

  // Queries accept a polygon only if it shares a flag with the filter set up in Load; without
  // these flags nothing would be found.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavWalkableFlag : 0;

  dtNavMeshCreateParams params;
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  params.walkableHeight = agent.height;
  params.walkableRadius = agent.radius;
  params.walkableClimb = agent.maxClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  // Polygon corners are stored as cells above bmin, so lowering this copy lowers them; the detail
  // points are world positions and were moved on their own. With ground at y 0 and 0.1 cells, a
  // corner is at -0.05 + 0.1 = 0.05 before the shift and at 0 after it.
  params.bmin[1] -= cfg.ch * 0.5f;
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("packing the mesh for Detour", error);
  std::vector<uint8_t> tile(data, data + dataSize);
  dtFree(data);
  return tile;
}

std::unique_ptr<NavMeshData> NavMeshBuilder::Load(const NavAgentSettings& agent, const std::vector<uint8_t>& tile,
                                                  std::string* error) {
  // Detour checks the tile's magic number and version; the rest is trusted.
  if (tile.size() < sizeof(dtMeshHeader) || tile.size() > static_cast<size_t>(INT32_MAX))
    return Fail("a mesh tile of " + std::to_string(tile.size()) + " bytes", error);
  // DT_TILE_FREE_DATA makes the mesh release this buffer with dtFree, so it must come from
  // dtAlloc. Detour also writes links into the tile, which the caller's const bytes could not
  // take.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  if (!data) return Fail("out of memory for the mesh tile", error);
  std::memcpy(data, tile.data(), tile.size());
  // From here on an early return frees the mesh and the query through the Impl destructor.
  auto impl = std::make_unique<NavMeshData::Impl>();
  impl->agent = agent;
  impl->mesh = dtAllocNavMesh();
  if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns it only once the tile is in
    return Fail("starting the Detour mesh", error);
  }
  impl->polygons = static_cast<const dtNavMesh*>(impl->mesh)->getTile(0)->header->polyCount;
  impl->query = dtAllocNavMeshQuery();
  if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes)))
    return Fail("starting the Detour query", error);
  impl->filter.setIncludeFlags(kNavWalkableFlag);
  impl->filter.setExcludeFlags(0);
  return std::make_unique<NavMeshData>(std::move(impl));
}
