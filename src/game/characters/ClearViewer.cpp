#include "game/characters/ClearViewer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Where the collider's volume ends upwards; a shape without a height is endless.
float TopOf(const Collider& c) {
  if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
    return box->transform().TransformPoint(box->center() + Vector3(0, box->size().y / 2, 0)).y;
  }
  return std::numeric_limits<float>::infinity();
}

struct Crossing {
  Collider* collider;
  float entryDistance;
  float lowest;  // the ray's lowest height inside the volume
};

MeshRenderer* RendererOf(GameObject& go) {
  if (auto* r = go.GetComponent<MeshRenderer>()) return r;
  return go.GetComponentInChildren<MeshRenderer>();
}

}  // namespace

MeshRenderer* ClearViewer::FindHiding() const {
  const Vector3 origin = transform().position();
  const Vector3 forward = transform().forward();
  const float len = glm::length(forward);
  if (!(len > 0.0f)) return nullptr;
  const Vector3 dir = forward / len;
  const bool reachesGround = dir.y < 0.0f;
  const float length = reachesGround ? std::max(origin.y, 0.0f) / -dir.y : Physics::kInfinity;
  if (!(length > 0.0f)) return nullptr;
  const int mask = 1 << kSeeThroughLayer;

  std::vector<Crossing> crossings;
  for (const RaycastHit& h : Physics::RaycastAll(origin, dir, length, mask)) {
    // Without a far end the entry is the lowest point of a ray that does not go down.
    crossings.push_back({h.collider, h.distance, reachesGround ? 0.0f : h.point.y});
  }
  if (reachesGround) {
    // Back from the ground: where the ray leaves each volume, its lowest point there.
    const Vector3 end = origin + dir * length;
    for (const RaycastHit& h : Physics::RaycastAll(end, -dir, length, mask)) {
      auto it =
          std::find_if(crossings.begin(), crossings.end(), [&](const Crossing& c) { return c.collider == h.collider; });
      if (it != crossings.end()) {
        it->lowest = h.point.y;
      } else {
        crossings.push_back({h.collider, 0.0f, h.point.y});  // the rig is over it
      }
    }
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& a, const Crossing& b) { return a.entryDistance < b.entryDistance; });
  for (const Crossing& c : crossings) {
    if (c.lowest >= TopOf(*c.collider)) continue;  // the view passes over it
    if (MeshRenderer* r = RendererOf(c.collider->gameObject())) return r;
  }
  return nullptr;
}

void ClearViewer::FixedUpdate() {
  // Only the picture changes: nothing to do while nothing is shown.
  if (!Application::isPresenting()) return;
  MeshRenderer* hiding = FindHiding();
  if (hiding && !hiding->materials().empty() && hiding->materials().front()) {
    CurrentMat = hiding->materials().front();
    CurrentMat->SetColor(Color(1, 1, 1, kFadedAlpha));
    CurrentMat->SetFadeMode();
    if (OldMat && OldMat != CurrentMat) OldMat->SetColor(Color(1, 1, 1, 1));
    OldMat = CurrentMat;
  } else if (OldMat) {
    // It keeps blending; only its alpha comes back.
    OldMat->SetColor(Color(1, 1, 1, 1));
    OldMat = nullptr;
  }
}
