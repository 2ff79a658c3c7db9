/*
 * Runs walking agents on a navigation mesh through a Detour crowd, keeping Detour's types away
 * from callers. Add places an agent and returns the id the other methods take; RequestTarget
 * records a goal, and the path is then planned in later calls of Update, with TargetState telling
 * how far that has got. Calls that can alter an agent's path or position clear its stored
 * remaining distance, and Update outdates all the stored ones by counting a step. ok() must be
 * true before agents are added or updated, as those calls go straight to the crowd.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/nav/internal/NavMeshDataImpl.h"

namespace {

constexpr float kMaxAgentRadius = 2.0f;
constexpr int kAvoidance = 1;  // index of the avoidance quality below
constexpr int kRemainingCorners = 32;

dtCrowdAgentParams ToDetour(const NavCrowd::AgentParams& p) {
  dtCrowdAgentParams d;
  std::memset(&d, 0, sizeof(d));
  d.radius = p.radius;
  d.height = p.height;
  d.maxAcceleration = p.acceleration;
  d.maxSpeed = p.speed;
  d.collisionQueryRange = p.radius * 12.0f;
  d.pathOptimizationRange = p.radius * 30.0f;
  d.separationWeight = 2.0f;
  d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
  d.obstacleAvoidanceType = kAvoidance;
  d.queryFilterType = 0;
  return d;
}

}  // namespace

struct NavCrowd::Impl {
  NavMeshData::Impl& mesh;
  dtCrowd* crowd = nullptr;
  bool ok = false;
  // RemainingDistance walks the path's corners; the agents and the game ask
  // it several times a frame, so the answer is kept until the agent or the
  // crowd moves on.
  struct Remaining {
    uint64_t step = 0;
    float distance = 0;
    bool known = false;
  };
  std::vector<Remaining> remaining;
  uint64_t step = 1;  // counts crowd updates
  void Changed(int id) {
    if (id >= 0 && static_cast<size_t>(id) < remaining.size()) remaining[static_cast<size_t>(id)].known = false;
  }

  explicit Impl(NavMeshData::Impl& m) : mesh(m) {}
  ~Impl() { dtFreeCrowd(crowd); }
  // Slots are reused, so an id whose agent is gone can still lead to a dtCrowdAgent; an inactive
  // one is returned as null.
  dtCrowdAgent* Agent(int id) const {
    dtCrowdAgent* a = crowd->getEditableAgent(id);
    return a && a->active ? a : nullptr;
  }
};

NavCrowd::NavCrowd(NavMeshData& mesh, int capacity) : impl_(std::make_unique<Impl>(mesh.impl())) {
  Impl& m = *impl_;
  m.crowd = dtAllocCrowd();
  if (!m.crowd || !m.crowd->init(capacity, kMaxAgentRadius, m.mesh.mesh)) return;
  m.remaining.resize(static_cast<size_t>(capacity));
  m.crowd->getEditableFilter(0)->setIncludeFlags(kNavWalkableFlag);
  // Medium-quality velocity sampling: good enough around buildings, cheap for 60 agents.
  dtObstacleAvoidanceParams avoid;
  // Copied from preset 0 so that the fields not set below keep usable values; stored under
  // kAvoidance, which ToDetour gives to the agents.
  std::memcpy(&avoid, m.crowd->getObstacleAvoidanceParams(0), sizeof(avoid));
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 2;
  m.crowd->setObstacleAvoidanceParams(kAvoidance, &avoid);
  m.ok = true;
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::ok() const { return impl_->ok; }

int NavCrowd::Add(const Vector3& position, const AgentParams& params) {
  Impl& m = *impl_;
  Vector3 onMesh;
  const Vector3 box(kPlacementDistance, params.height, kPlacementDistance);
  if (!m.mesh.Nearest(position, box, onMesh)) return -1;
  dtCrowdAgentParams p = ToDetour(params);
  int id = m.crowd->addAgent(&onMesh.x, &p);
  if (id < 0) return -1;
  // The slot may have had another agent in this same step, whose distance would still look
  // current.
  m.Changed(id);
  // addAgent does its own search for the mesh and hands out a slot even when that finds nothing,
  // so the slot is given back.
  if (m.crowd->getAgent(id)->state == DT_CROWDAGENT_STATE_INVALID) {
    m.crowd->removeAgent(id);
    return -1;
  }
  return id;
}

void NavCrowd::Remove(int id) {
  impl_->Changed(id);
  impl_->crowd->removeAgent(id);
}

void NavCrowd::SetParams(int id, const AgentParams& params) {
  dtCrowdAgentParams p = ToDetour(params);
  impl_->crowd->updateAgentParameters(id, &p);
}

bool NavCrowd::SnapTarget(const Vector3& target, Vector3& snapped) const {
  const NavMeshData::Impl& mesh = impl_->mesh;
  const Vector3 box(kTargetSnapDistance, mesh.agent.height, kTargetSnapDistance);
  return mesh.Nearest(target, box, snapped) != 0;
}

bool NavCrowd::RequestTarget(int id, const Vector3& target, Vector3& snapped) {
  Impl& m = *impl_;
  const Vector3 box(kTargetSnapDistance, m.mesh.agent.height, kTargetSnapDistance);
  dtPolyRef ref = m.mesh.Nearest(target, box, snapped);
  if (!ref) return false;
  m.Changed(id);
  return m.crowd->requestMoveTarget(id, ref, &snapped.x);
}

bool NavCrowd::AdjustTarget(int id, const Vector3& snappedTarget) {
  Impl& m = *impl_;
  dtCrowdAgent* a = m.Agent(id);
  // The end of a partial path is not the target, so it cannot simply be dragged along; that and an
  // unfinished plan need RequestTarget.
  if (!a || a->targetState != DT_CROWDAGENT_TARGET_VALID || a->partial) return false;
  m.Changed(id);
  if (!a->corridor.moveTargetPosition(&snappedTarget.x, m.mesh.query, &m.mesh.filter)) return false;
  const float* moved = a->corridor.getTarget();
  const float dx = moved[0] - snappedTarget.x, dz = moved[2] - snappedTarget.z;
  // The limit is squared, so it means an offset of more than 0.01 on the ground plane; height is
  // not compared.
  if (dx * dx + dz * dz > 1e-4f) return false;  // blocked on the way: the caller plans again
  // The crowd plans towards these two again when the path breaks, so they must match the
  // corridor's new end.
  a->targetRef = a->corridor.getLastPoly();
  dtVcopy(a->targetPos, moved);
  return true;
}

// movePosition slides along the mesh and stops at its edges, so the agent ends where the corridor
// does, which may be short of position.
void NavCrowd::Nudge(int id, const Vector3& position) {
  Impl& m = *impl_;
  dtCrowdAgent* a = m.Agent(id);
  if (!a) return;
  m.Changed(id);
  a->corridor.movePosition(&position.x, m.mesh.query, &m.mesh.filter);
  dtVcopy(a->npos, a->corridor.getPos());
}

void NavCrowd::ResetTarget(int id) {
  impl_->Changed(id);
  impl_->crowd->resetMoveTarget(id);
}

// Target and path are kept, so an agent that has them is steered again by the next Update.
void NavCrowd::Halt(int id) {
  if (dtCrowdAgent* a = impl_->Agent(id)) {
    dtVset(a->vel, 0, 0, 0);
    dtVset(a->nvel, 0, 0, 0);
    dtVset(a->dvel, 0, 0, 0);
  }
}

void NavCrowd::Update(float dt) {
  ++impl_->step;
  impl_->crowd->update(dt, nullptr);
}

Vector3 NavCrowd::Position(int id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a ? Vector3(a->npos[0], a->npos[1], a->npos[2]) : Vector3(0);
}

Vector3 NavCrowd::Velocity(int id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a ? Vector3(a->vel[0], a->vel[1], a->vel[2]) : Vector3(0);
}

NavCrowd::Target NavCrowd::TargetState(int id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  if (!a) return Target::None;
  switch (a->targetState) {
    case DT_CROWDAGENT_TARGET_VALID: return Target::Valid;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH: return Target::Pending;
    case DT_CROWDAGENT_TARGET_FAILED: return Target::Failed;
    default: return Target::None;
  }
}

bool NavCrowd::Partial(int id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  return a && a->partial;
}

float NavCrowd::RemainingAtLeast(int id) const {
  const dtCrowdAgent* a = impl_->Agent(id);
  // 0 also stands for no agent or no path, so it alone does not prove arrival.
  if (!a || a->corridor.getPathCount() == 0) return 0;
  // The path's corners sum to no less than the straight line, but for the
  // float rounding of up to kRemainingCorners lengths.
  const float straight = dtVdist2D(a->npos, a->corridor.getTarget());
  // A straight 10 gives 9.998; the floor at 0 catches an agent on its target, where the margin
  // would give -0.001.
  return std::max(straight * (1.0f - 1e-4f) - 1e-3f, 0.0f);
}

float NavCrowd::RemainingDistance(int id) const {
  Impl& m = *impl_;
  dtCrowdAgent* a = m.Agent(id);
  if (!a || a->corridor.getPathCount() == 0) return 0;
  Impl::Remaining& kept = m.remaining[static_cast<size_t>(id)];
  if (kept.known && kept.step == m.step) return kept.distance;
  float verts[kRemainingCorners * 3];
  unsigned char flags[kRemainingCorners];
  dtPolyRef polys[kRemainingCorners];
  int n = a->corridor.findCorners(verts, flags, polys, kRemainingCorners, m.mesh.query, &m.mesh.filter);
  const float* from = a->npos;
  float total = 0;
  for (int i = 0; i < n; ++i) {
    total += dtVdist2D(from, &verts[i * 3]);
    from = &verts[i * 3];
  }
  // The corners ran out before the target, or there were none: the rest is taken as a straight
  // line, so the result can be below the real walk.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) total += dtVdist2D(from, a->corridor.getTarget());
  kept = {m.step, total, true};
  return total;
}
