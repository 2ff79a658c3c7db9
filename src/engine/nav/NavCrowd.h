#pragma once

#include <memory>

#include "engine/core/MathTypes.h"

class NavMeshData;

// The crowd of agents walking one navigation mesh: path following, steering
// and avoidance between agents, always kept on the mesh. Agents are numbered
// by the crowd. Used by the Navigation module; plain types only.
class NavCrowd {
 public:
  struct AgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;
    float acceleration = 8.0f;
    bool operator==(const AgentParams&) const = default;
  };
  enum class Target { None, Pending, Valid, Failed };

  NavCrowd(NavMeshData& mesh, int capacity);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  bool ok() const;
  // Places an agent on the mesh point nearest `position` (within
  // kPlacementDistance across); -1 when there is none or the crowd is full.
  int Add(const Vector3& position, const AgentParams& params);
  void Remove(int id);
  void SetParams(int id, const AgentParams& params);
  // Moves the target onto the mesh (within kTargetSnapDistance across); false
  // when the mesh is not that near. `snapped` is the point aimed at.
  bool RequestTarget(int id, const Vector3& target, Vector3& snapped);
  // Slides the current target a little without planning again; false when it
  // cannot (no valid path, or the way between old and new target is blocked).
  bool AdjustTarget(int id, const Vector3& snappedTarget);
  bool SnapTarget(const Vector3& target, Vector3& snapped) const;
  // Moves the agent to `position` along the mesh (walls stop it), keeping its path.
  void Nudge(int id, const Vector3& position);
  void ResetTarget(int id);
  void Halt(int id);  // velocity to zero at once
  void Update(float dt);

  Vector3 Position(int id) const;
  Vector3 Velocity(int id) const;
  Target TargetState(int id) const;
  bool Partial(int id) const;
  // Along the path to its end (the target, or the nearest reachable point).
  // Worked out once until the crowd steps or the agent's path changes.
  float RemainingDistance(int id) const;
  // At most RemainingDistance, without walking the path: the straight way
  // to the path's end, less a margin for rounding. 0 without a path.
  float RemainingAtLeast(int id) const;

  static constexpr float kPlacementDistance = 2.0f;
  static constexpr float kTargetSnapDistance = 4.0f;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};
