/*
 * Answers navigation queries by passing them to the mesh that the current engine's Navigation
 * module holds. The module is asked again on each call, so no mesh pointer is kept here across a
 * rebuild, and a null mesh makes the queries fail.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Engine.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/Navigation.h"

namespace {

Navigation& Nav() { return Engine::Current().Module<Navigation>(); }

}  // namespace

bool NavMesh::IsBuilt() { return Nav().mesh() != nullptr; }

bool NavMesh::Build() { return Nav().Rebuild(SceneManager::GetActiveScene()); }

const NavMeshData* NavMesh::Current() { return Nav().mesh(); }

bool NavMesh::SamplePosition(const Vector3& p, float maxDistance, Vector3& nearest) {
  const NavMeshData* mesh = Current();
  return mesh && mesh->SamplePosition(p, maxDistance, nearest);
}

NavMeshPathStatus NavMesh::FindPath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  corners.clear();
  const NavMeshData* mesh = Current();
  return mesh ? mesh->CalculatePath(from, to, corners) : NavMeshPathStatus::Invalid;
}

bool NavMesh::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) {
  return FindPath(from, to, corners) == NavMeshPathStatus::Complete;
}

bool NavMesh::Raycast(const Vector3& from, const Vector3& to, Vector3& hit) {
  const NavMeshData* mesh = Current();
  if (!mesh) {
    // Without a mesh the walk counts as stopped at its start, so the way is not mistaken for open.
    hit = from;
    return true;
  }
  return mesh->Raycast(from, to, hit);
}
