/*
 * Holds one object's navigation settings and answers questions about its path, leaving
 * registration, destinations and warps to the Navigation module. The getters combine the local
 * flags with the crowd's target state, looked up through crowdId_, which is negative while the
 * agent is off the mesh.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/nav/Navigation.h"

namespace {

Navigation& Nav() { return Engine::Current().Module<Navigation>(); }

}  // namespace

NavCrowd::AgentParams NavMeshAgent::Params() const {
  NavCrowd::AgentParams p;
  // A zero or negative size becomes 0.01 and a negative speed or acceleration 0 before the crowd
  // sees it.
  p.radius = std::max(radius, 0.01f);
  p.height = std::max(height, 0.01f);
  p.speed = std::max(speed, 0.0f);
  p.acceleration = std::max(acceleration, 0.0f);
  return p;
}

void NavMeshAgent::OnEnable() { Nav().Register(*this); }

void NavMeshAgent::OnDisable() {
  hasDestination_ = false;
  arrived_ = false;
  // The engine or the module may be gone already; the local state is cleared either way. crowdId_
  // is reset last, so Unregister still finds it set.
  if (Engine::HasCurrent()) {
    if (Navigation* nav = Engine::Current().FindModule<Navigation>()) nav->Unregister(*this);
  }
  crowdId_ = -1;
}

bool NavMeshAgent::SetDestination(const Vector3& target) { return Nav().SetDestination(*this, target); }

void NavMeshAgent::ResetPath() {
  if (Engine::HasCurrent()) Nav().ResetPath(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) { return Nav().Warp(*this, position); }

bool NavMeshAgent::hasPath() const {
  if (crowdId_ < 0 || !hasDestination_ || arrived_) return false;
  if (isStopped || stoppedApplied_) return true;  // kept while it stands
  NavCrowd* crowd = Nav().crowd();
  return crowd && crowd->TargetState(crowdId_) == NavCrowd::Target::Valid;
}

bool NavMeshAgent::pathPending() const {
  // A stopped agent reports a path rather than a pending one, so this and hasPath are never both
  // true.
  if (crowdId_ < 0 || !hasDestination_ || arrived_ || isStopped || stoppedApplied_) return false;
  NavCrowd* crowd = Nav().crowd();
  return crowd && crowd->TargetState(crowdId_) == NavCrowd::Target::Pending;
}

NavMeshPathStatus NavMeshAgent::pathStatus() const {
  if (crowdId_ < 0 || !hasDestination_) return NavMeshPathStatus::Invalid;
  NavCrowd* crowd = Nav().crowd();
  if (!crowd) return NavMeshPathStatus::Invalid;
  if (arrived_) return NavMeshPathStatus::Complete;
  if (crowd->TargetState(crowdId_) == NavCrowd::Target::Failed) return NavMeshPathStatus::Invalid;
  return crowd->Partial(crowdId_) ? NavMeshPathStatus::Partial : NavMeshPathStatus::Complete;
}

float NavMeshAgent::remainingDistance() const {
  if (!hasDestination_) return 0;
  if (arrived_) return arrivedRemaining_;
  NavCrowd* crowd = crowdId_ >= 0 ? Nav().crowd() : nullptr;
  if (crowd && crowd->TargetState(crowdId_) == NavCrowd::Target::Valid) return crowd->RemainingDistance(crowdId_);
  // No valid path to measure: from (0, 0) to (3, 4) this reads 5, height left out.
  Vector3 p = transform().position();
  return std::hypot(p.x - destination_.x, p.z - destination_.z);
}

Vector3 NavMeshAgent::velocity() const {
  if (crowdId_ < 0) return Vector3(0);
  NavCrowd* crowd = Nav().crowd();
  return crowd ? crowd->Velocity(crowdId_) : Vector3(0);
}
