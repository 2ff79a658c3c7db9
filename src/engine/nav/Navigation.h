#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineModule.h"
#include "engine/nav/NavBuildInput.h"
#include "engine/nav/NavMeshCache.h"

class NavCrowd;
class NavMeshAgent;
class NavMeshData;
class Scene;

// The navigation of the loaded scene: the mesh built from its NavMeshSurface
// and NavMeshObstacle components, and the crowd its NavMeshAgents walk in.
// Built at SceneLoaded (or on first need when the module comes later), let go
// at SceneUnloading; a build from the same components is made once a run. Each frame's navigation step moves the agents and writes
// their positions (and turns, when asked) to their Transforms.
class Navigation : public EngineModule {
 public:
  Navigation();
  ~Navigation() override;

  void NavigationStep(float deltaTime) override;
  void SceneUnloading(Scene& scene) override;
  void SceneLoaded(Scene& scene) override;

  // Takes the mesh of the scene's components now (built unless this run
  // built it before); the agents rejoin where their Transforms are. False
  // when no mesh came out.
  bool Rebuild(Scene& scene);
  // The mesh of `input`, built once a run; null (the reason in *error) when none comes out.
  std::shared_ptr<NavMeshData> MeshFor(const NavBuildInput& input, std::string* error = nullptr) {
    return meshes_.Get(input, error);
  }
  // A mesh built elsewhere (the start-up check of the maps) for scenes of that input.
  void AddMesh(const NavBuildInput& input, std::shared_ptr<NavMeshData> mesh) { meshes_.Add(input, std::move(mesh)); }
  int meshBuilds() const { return meshes_.builds(); }
  // The mesh of the active scene, built first if this module has not yet; null when it has none.
  const NavMeshData* mesh();
  // What a build of the scene reads: the active surfaces and obstacles in it.
  static NavBuildInput CollectInput(const Scene& scene);

  static constexpr int kCrowdCapacity = 128;

 private:
  friend class NavMeshAgent;
  void EnsureBuilt();
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  void Join(NavMeshAgent& agent, const Vector3& meshPosition);
  void Leave(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, const Vector3& position);
  bool SetDestination(NavMeshAgent& agent, const Vector3& target);
  void ResetPath(NavMeshAgent& agent);
  void Prepare(NavMeshAgent& agent);
  void CheckArrival(NavMeshAgent& agent);
  void Brake(NavMeshAgent& agent, float remaining);
  // True when a distance left of `atLeast` or more can neither arrive nor brake.
  bool FarFromTheEnd(const NavMeshAgent& agent, float atLeast) const;
  void WriteBack(NavMeshAgent& agent, float dt);
  void WarnNoMesh();
  NavCrowd* crowd() { return crowd_.get(); }

  NavMeshCache meshes_;
  std::shared_ptr<NavMeshData> mesh_;
  std::unique_ptr<NavCrowd> crowd_;
  std::vector<NavMeshAgent*> agents_;  // enabled agents, in the order they came
  uint64_t meshEpoch_ = 1;             // counts the meshes taken, for what agents keep of one
  int builtScene_ = -1;                // handle of the scene the mesh is for
  int freedScene_ = -1;                // unloading: do not build for it again
  bool warnedNoMesh_ = false;
  double clock_ = 0;  // navigation time, for replanning
};
