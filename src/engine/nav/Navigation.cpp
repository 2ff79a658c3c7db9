#include "engine/nav/Navigation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace {

constexpr float kMaxSubstep = 0.05f;  // a long frame is walked in pieces so nobody overshoots
// Five pieces of 0.05 s cover a frame of 0.25 s; a longer frame gets longer pieces, not more of
// them.
constexpr int kMaxSubsteps = 5;
constexpr float kArriveDistance = 0.05f;
// Ground distance from written_ above which the Transform counts as moved by other code.
constexpr float kTeleportDistance = 1e-3f;
constexpr float kNudgeDistance = 1.0f;
// An arrived agent shoved further than this walks back when its target is set again.
constexpr float kPushedOffDistance = 0.25f;
// A destination that moves a little (a chased character) slides the path's end
// instead of planning again, but a full plan is made at least this often.
constexpr float kAdjustDistance = 1.0f;
constexpr double kReplanSeconds = 0.5;

float FlatDistance(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string Describe(const Vector3& p) {
  char text[96];
  std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
  return text;
}

}  // namespace

Navigation::Navigation() = default;

// The ids are cleared because agents may outlive the module, and an id means nothing without its
// crowd.
Navigation::~Navigation() {
  for (NavMeshAgent* a : agents_) a->crowdId_ = -1;
  crowd_.reset();
  mesh_.reset();
}

// The first enabled surface in hierarchy order supplies the agent settings; later ones add only
// their ground.
NavBuildInput Navigation::CollectInput(const Scene& scene) {
  NavBuildInput input;
  bool settingsTaken = false;
  for (GameObject* root : scene.GetRootGameObjects()) {
    for (NavMeshSurface* s : root->GetComponentsInChildren<NavMeshSurface>()) {
      if (!s->enabled()) continue;
      if (!settingsTaken) input.agent = s->Settings(), settingsTaken = true;
      input.grounds.push_back(s->WorldRect());
    }
    for (NavMeshObstacle* o : root->GetComponentsInChildren<NavMeshObstacle>()) {
      if (o->enabled()) input.obstacles.push_back(o->WorldBox());
    }
  }
  return input;
}

bool Navigation::Rebuild(Scene& scene) {
  for (NavMeshAgent* a : agents_) Leave(*a);
  crowd_.reset();
  mesh_.reset();
  builtScene_ = scene.handle();
  freedScene_ = -1;
  warnedNoMesh_ = false;

  NavBuildInput input = CollectInput(scene);
  if (input.grounds.empty()) return false;  // a scene without walking (menus): agents stay idle
  mesh_ = meshes_.Get(input);
  ++meshEpoch_;
  if (!mesh_) return false;
  crowd_ = std::make_unique<NavCrowd>(*mesh_, kCrowdCapacity);
  if (!crowd_->ok()) {
    Log::Error("Navigation: the agent crowd could not be set up for scene '" + scene.name() + "'");
    crowd_.reset();
    return true;
  }
  for (NavMeshAgent* a : agents_) {
    a->triedOff_ = false;
    Join(*a, a->transform().position() - Vector3(0, a->baseOffset, 0));
  }
  return true;
}

const NavMeshData* Navigation::mesh() {
  EnsureBuilt();
  return mesh_.get();
}

// Builds once per scene handle. freedScene_ keeps a query made during unloading from building the
// mesh of the dying scene again.
void Navigation::EnsureBuilt() {
  if (!Engine::HasCurrent()) return;
  Scene& scene = Engine::Current().sceneManager().ActiveScene();
  if (scene.handle() == builtScene_ || scene.handle() == freedScene_) return;
  Rebuild(scene);
}

// Clearing builtScene_ lets SceneLoaded build even for the same handle, while freedScene_ holds
// EnsureBuilt back until the next Rebuild.
void Navigation::SceneUnloading(Scene& scene) {
  for (NavMeshAgent* a : agents_) Leave(*a);
  crowd_.reset();
  mesh_.reset();
  builtScene_ = -1;
  freedScene_ = scene.handle();
}

// An agent or a query may have caused the build already; then there is nothing left to do.
void Navigation::SceneLoaded(Scene& scene) {
  if (scene.handle() != builtScene_) Rebuild(scene);
}

void Navigation::WarnNoMesh() {
  if (warnedNoMesh_) return;
  warnedNoMesh_ = true;
  std::string scene = Engine::HasCurrent() ? Engine::Current().sceneManager().ActiveScene().name() : "";
  Log::Warning("Navigation: scene '" + scene + "' has no navigation mesh; its agents stay idle");
}

// A repeated call adds no second entry. The agent must be in the list before EnsureBuilt, since
// Rebuild joins those it finds there; the direct Join serves an agent that still has no id.
void Navigation::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
  agent.triedOff_ = false;
  EnsureBuilt();  // may join it already
  if (agent.crowdId_ < 0) Join(agent, agent.transform().position() - Vector3(0, agent.baseOffset, 0));
}

void Navigation::Unregister(NavMeshAgent& agent) {
  Leave(agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
}

// Gives the agent a new place in the crowd at a mesh-level point, leaving any old one first. On
// success the Transform moves to the point the crowd chose, and an unfinished destination is
// requested again, so a trip goes on after a Warp or Rebuild.
void Navigation::Join(NavMeshAgent& agent, const Vector3& position) {
  if (agent.crowdId_ >= 0) Leave(agent);
  if (!crowd_) {
    WarnNoMesh();
    return;
  }
  const NavCrowd::AgentParams params = agent.Params();
  int id = crowd_->Add(position, params);
  // Prepare tries again only when the Transform differs from this, so an agent off the mesh does
  // not search every frame.
  agent.lastTried_ = agent.transform().position();
  if (id < 0) {
    if (!agent.triedOff_)
      Log::Warning("NavMeshAgent on '" + agent.gameObject().name + "': no navigation mesh within " +
                   std::to_string(NavCrowd::kPlacementDistance) + " units of " + Describe(position) +
                   " (or the crowd is full); it stays idle until moved onto the mesh");
    agent.triedOff_ = true;
    return;
  }
  agent.crowdId_ = id;
  agent.triedOff_ = false;
  agent.applied_ = params;
  // A new place starts out not stopped. If isStopped is set, the next Prepare sees the difference
  // and drops the target requested below.
  agent.stoppedApplied_ = false;
  Vector3 p = crowd_->Position(id) + Vector3(0, agent.baseOffset, 0);
  agent.transform().SetPosition(p);
  agent.written_ = p;
  if (agent.hasDestination_ && !agent.arrived_) {
    Vector3 snapped;
    crowd_->RequestTarget(id, agent.destination_, snapped);
    agent.lastPlan_ = clock_;
    // With infinity here, the first distance measured on the new plan cannot look like walking
    // past the end.
    agent.lastRemaining_ = std::numeric_limits<float>::infinity();
  }
}

// The destination and arrival flags stay untouched, which lets a later Join resume the trip.
void Navigation::Leave(NavMeshAgent& agent) {
  if (agent.crowdId_ >= 0 && crowd_) crowd_->Remove(agent.crowdId_);
  agent.crowdId_ = -1;
}

// Takes a mesh-level position. The Transform moves even when the agent is disabled or cannot be
// placed; the result tells whether it now stands in the crowd.
bool Navigation::Warp(NavMeshAgent& agent, const Vector3& position) {
  if (!Finite(position)) {
    Log::Error("NavMeshAgent.Warp on '" + agent.gameObject().name + "': the position is not a finite point");
    return false;
  }
  agent.transform().SetPosition(position + Vector3(0, agent.baseOffset, 0));
  agent.written_ = agent.transform().position();
  if (!agent.isActiveAndEnabled()) return false;
  EnsureBuilt();
  agent.triedOff_ = false;
  Join(agent, position);
  return agent.crowdId_ >= 0;
}

bool Navigation::SetDestination(NavMeshAgent& agent, const Vector3& target) {
  if (!agent.isActiveAndEnabled()) return false;
  if (!Finite(target)) {
    Log::Error("NavMeshAgent.SetDestination on '" + agent.gameObject().name + "': the target is not a finite point");
    return false;
  }
  EnsureBuilt();
  if (agent.crowdId_ < 0) {
    if (!crowd_) WarnNoMesh();
    return false;
  }
  // Bots ask for the same point tick after tick: the mesh point it snaps to
  // is kept with the agent until the target or the mesh changes.
  if (agent.snapMesh_ != meshEpoch_ || std::memcmp(&agent.snapAsked_, &target, sizeof(Vector3)) != 0) {
    agent.snapOk_ = crowd_->SnapTarget(target, agent.snapGot_);
    agent.snapAsked_ = target;
    agent.snapMesh_ = meshEpoch_;
  }
  if (!agent.snapOk_) return false;
  const Vector3 snapped = agent.snapGot_;
  const int id = agent.crowdId_;
  if (agent.hasDestination_ && glm::length(snapped - agent.destination_) < 1e-3f) {
    // The same target again (bots repeat theirs every tick): keep the plan,
    // unless it failed.
    NavCrowd::Target state = crowd_->TargetState(id);
    bool failed = state == NavCrowd::Target::Failed || state == NavCrowd::Target::None;
    // Pushed away since it arrived (by others in the crowd): walk back.
    bool pushedOff = agent.arrived_ && FlatDistance(crowd_->Position(id), agent.arrivedAt_) > kPushedOffDistance;
    if (agent.arrived_ ? !pushedOff : (agent.stoppedApplied_ || !failed)) return true;
  }
  const bool small = agent.hasDestination_ && !agent.arrived_ &&
                     glm::length(snapped - agent.destination_) < kAdjustDistance &&
                     clock_ - agent.lastPlan_ < kReplanSeconds;
  agent.destination_ = snapped;
  agent.hasDestination_ = true;
  agent.arrived_ = false;
  agent.lastRemaining_ = std::numeric_limits<float>::infinity();
  if (agent.isStopped) return true;  // planned when it goes again
  if (small && !agent.stoppedApplied_ && crowd_->AdjustTarget(id, snapped)) return true;
  Vector3 aimed;
  crowd_->RequestTarget(id, snapped, aimed);
  agent.lastPlan_ = clock_;
  return true;
}

void Navigation::ResetPath(NavMeshAgent& agent) {
  if (agent.crowdId_ >= 0 && crowd_) crowd_->ResetTarget(agent.crowdId_);
  agent.hasDestination_ = false;
  agent.arrived_ = false;
}

// Brings the crowd in line with changes made since the last step. Position comes first, because a
// Join resets applied_ and stoppedApplied_, which the later checks compare against.
void Navigation::Prepare(NavMeshAgent& agent) {
  const Vector3 p = agent.transform().position();
  if (agent.crowdId_ < 0) {
    if (agent.lastTried_ != p) Join(agent, p - Vector3(0, agent.baseOffset, 0));
    if (agent.crowdId_ < 0) return;
  } else if (float moved = FlatDistance(p, agent.written_); moved > kTeleportDistance) {
    // Moved by someone else: a push is followed along the mesh, a jump is a Warp.
    if (moved <= kNudgeDistance) {
      // A ground move of 0.5 is nudged here, one of 3 rejoins below. A change in height alone
      // counts as no move, and WriteBack overwrites it.
      crowd_->Nudge(agent.crowdId_, p - Vector3(0, agent.baseOffset, 0));
    } else {
      Join(agent, p - Vector3(0, agent.baseOffset, 0));
      if (agent.crowdId_ < 0) return;
    }
  }
  const int id = agent.crowdId_;
  const NavCrowd::AgentParams params = agent.Params();
  // Brake keeps its lowered speed in applied_, so a braking agent differs here and gets full speed
  // back; CheckArrival below brakes it again before the crowd moves.
  if (!(params == agent.applied_)) {
    crowd_->SetParams(id, params);
    agent.applied_ = params;
  }
  if (agent.isStopped != agent.stoppedApplied_) {
    agent.stoppedApplied_ = agent.isStopped;
    if (agent.isStopped) {
      // Only the crowd's target goes; destination_ stays so the trip can resume.
      crowd_->ResetTarget(id);
    } else if (agent.hasDestination_ && !agent.arrived_) {
      Vector3 aimed;
      crowd_->RequestTarget(id, agent.destination_, aimed);
      agent.lastPlan_ = clock_;
      agent.lastRemaining_ = std::numeric_limits<float>::infinity();
    }
  }
  CheckArrival(agent);
}

void Navigation::CheckArrival(NavMeshAgent& agent) {
  if (agent.crowdId_ < 0 || !agent.hasDestination_ || agent.arrived_ || agent.stoppedApplied_) return;
  const int id = agent.crowdId_;
  if (crowd_->TargetState(id) != NavCrowd::Target::Valid) return;
  // Far from the end nothing below depends on the exact distance: no arrival,
  // no braking. A bound is enough then, and far cheaper than the path's corners.
  const float atLeast = crowd_->RemainingAtLeast(id);
  if (FarFromTheEnd(agent, atLeast)) {
    agent.lastRemaining_ = atLeast;
    return;
  }
  const float remaining = crowd_->RemainingDistance(id);
  // Close enough, or just gone past the end (braking too weak for the speed).
  const bool passed = remaining < agent.radius && remaining > agent.lastRemaining_ + 1e-4f;
  if (remaining <= std::max(agent.stoppingDistance, kArriveDistance) || passed) {
    crowd_->ResetTarget(id);
    crowd_->Halt(id);
    agent.arrived_ = true;
    agent.arrivedRemaining_ = remaining;
    agent.arrivedAt_ = crowd_->Position(id);
    return;
  }
  agent.lastRemaining_ = remaining;
  Brake(agent, remaining);
}

bool Navigation::FarFromTheEnd(const NavMeshAgent& agent, float atLeast) const {
  // Arrival needs remaining <= max(stoppingDistance, kArriveDistance), or below the radius;
  // Brake changes nothing while the full speed still stops in time and the crowd's own
  // slowing (within two radii) has not begun. Each holds for the true distance when it
  // holds for a smaller one, since the sums below only grow with it.
  const NavCrowd::AgentParams p = agent.Params();
  if (atLeast <= std::max(agent.stoppingDistance, kArriveDistance) || atLeast < agent.radius) return false;
  if (atLeast < 2.0f * p.radius) return false;
  if (p.acceleration <= 0) return true;
  const float left = std::max(atLeast - agent.stoppingDistance, 0.0f);
  if (!(std::sqrt(2.0f * p.acceleration * left) >= p.speed)) return false;
  // Brake would set the full speed: the same as asking with the true distance.
  return p == agent.applied_;
}

void Navigation::Brake(NavMeshAgent& agent, float remaining) {
  // Brake in time to stand at the stopping distance: at most the speed from
  // which the acceleration still stops the agent there. The crowd itself slows
  // down within two radii of the end, and ever more slowly; that is taken out.
  NavCrowd::AgentParams p = agent.Params();
  if (p.acceleration <= 0) return;
  const float left = std::max(remaining - agent.stoppingDistance, 0.0f);
  // Speed squared is twice acceleration times distance: acceleration 8 with 1 unit left allows at
  // most 4.
  const float want = std::min(p.speed, std::sqrt(2.0f * p.acceleration * left));
  const float zone = 2.0f * p.radius;
  const float crowdSlowing = remaining < zone ? std::max(remaining / zone, 0.02f) : 1.0f;
  // Dividing cancels the crowd's slowing: want 2 at remaining 0.5 in a zone of 1 asks for 4. The
  // 0.02 floor above prevents division by zero and caps the gain at 50 times.
  p.speed = want / crowdSlowing;
  if (p == agent.applied_) return;
  crowd_->SetParams(agent.crowdId_, p);
  agent.applied_ = p;
}

void Navigation::WriteBack(NavMeshAgent& agent, float dt) {
  if (agent.crowdId_ < 0) return;
  const int id = agent.crowdId_;
  Transform& t = agent.transform();
  Vector3 p = crowd_->Position(id) + Vector3(0, agent.baseOffset, 0);
  t.SetPosition(p);
  agent.written_ = p;
  if (!agent.updateRotation) return;
  Vector3 v = crowd_->Velocity(id);
  v.y = 0;
  // An agent that barely moves has no heading to normalize, so it keeps its facing.
  if (glm::length(v) < 1e-3f) return;
  const Quaternion facing = Quat::LookRotation(glm::normalize(v));
  t.SetRotation(Quat::RotateTowards(t.rotation(), facing, agent.angularSpeed * dt));
}

void Navigation::NavigationStep(float dt) {
  clock_ += dt;
  if (agents_.empty() || dt <= 0) return;
  EnsureBuilt();
  if (!crowd_) return;
  for (NavMeshAgent* a : agents_) Prepare(*a);
  // A frame of 0.12 s gives ceil(2.4) = 3 steps of 0.04 s; one of 0.5 s is held to 5 steps of 0.1
  // s.
  const int steps = std::clamp(static_cast<int>(std::ceil(dt / kMaxSubstep)), 1, kMaxSubsteps);
  const float h = dt / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    crowd_->Update(h);
    // Checking after each piece halts an agent where it arrives instead of at the end of the
    // frame.
    for (NavMeshAgent* a : agents_) CheckArrival(*a);
  }
  for (NavMeshAgent* a : agents_) WriteBack(*a, dt);
}
