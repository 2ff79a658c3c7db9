#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMeshPathStatus.h"

// Moves its object along the navigation mesh towards a destination, steering
// around other agents; the Navigation module writes the position (and, with
// updateRotation, the turn) to the Transform each frame.
//
// Enabling puts the agent on the mesh where its Transform stands (within 2
// units across); disabling takes it off and forgets its path. A Transform
// moved by other code is honoured at the next step: up to 1 unit as a push
// along the mesh (walls stop it, the path is kept), further (a teleport at
// rebirth) as a Warp there. Warp keeps the destination. Arrival within
// stoppingDistance stops the agent dead and ends the path. Settings may change
// at any time and apply at the next step.
class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;           // units per second
  float acceleration = 8.0f;    // units per second per second, speeding up and braking
  float angularSpeed = 120.0f;  // degrees per second, with updateRotation
  float stoppingDistance = 0.0f;
  float radius = 0.5f;
  float height = 2.0f;
  float baseOffset = 0.0f;  // Transform y above the mesh
  bool updateRotation = true;
  bool isStopped = false;  // keeps the path but brakes to a stand until cleared

  // False when the agent is disabled, off the mesh, or the target is more than
  // 4 units across from the mesh. A target cut off from the agent is walked
  // towards as near as the mesh allows (pathStatus Partial).
  bool SetDestination(const Vector3& target);
  void ResetPath();
  // Puts the agent at the mesh point nearest `position`; false when there is
  // none within 2 units across (the Transform still moves there).
  bool Warp(const Vector3& position);

  bool isOnNavMesh() const { return crowdId_ >= 0; }
  bool hasPath() const;      // a planned path not yet walked to its end
  bool pathPending() const;  // a destination is set and its path is being planned
  NavMeshPathStatus pathStatus() const;
  // Along the path; the straight distance while it is planned; 0 with no destination.
  float remainingDistance() const;
  Vector3 velocity() const;
  Vector3 destination() const { return hasDestination_ ? destination_ : Vector3(0); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;
  NavCrowd::AgentParams Params() const;

  int crowdId_ = -1;
  bool hasDestination_ = false;  // SetDestination since the last ResetPath
  bool arrived_ = false;
  Vector3 destination_{0, 0, 0};
  float arrivedRemaining_ = 0;
  Vector3 arrivedAt_{0, 0, 0};
  float lastRemaining_ = std::numeric_limits<float>::infinity();
  double lastPlan_ = 0;
  Vector3 written_{0, 0, 0};  // the position last written to the Transform
  Vector3 lastTried_{0, 0, 0};
  bool triedOff_ = false;  // a join failed at lastTried_
  bool stoppedApplied_ = false;
  NavCrowd::AgentParams applied_;
  // The last target asked for and the mesh point it snapped to, on mesh snapMesh_.
  Vector3 snapAsked_{0, 0, 0};
  Vector3 snapGot_{0, 0, 0};
  uint64_t snapMesh_ = 0;
  bool snapOk_ = false;
};
