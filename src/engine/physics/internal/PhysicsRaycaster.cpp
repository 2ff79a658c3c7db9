/*
 * Casts a ray along the ground with Box2D and turns what it meets into world hits. Cast flattens
 * the ray, RayCollector filters the fixtures and gathers hits, and Cast then sorts them and scales
 * their fractions back to distances along the sloping ray.
 */
#include "engine/physics/internal/PhysicsRaycaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace {

constexpr float kFar = 10000.0f;  // "unlimited" ray length; maps are about 100 units across

// The value ReportFixture returns steers Box2D: -1 passes over the fixture, 1 goes on at full
// length, and the fraction shortens the ray to this hit, so a later one is nearer and may replace
// it.
struct RayCollector final : b2RayCastCallback {
  uint32_t mask = ~0u;
  bool triggers = false;
  bool all = false;
  struct Hit {
    PhysicsShape* shape;
    b2Vec2 point, normal;
    float fraction;
  };
  std::vector<Hit> hits;
  float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    PhysicsShape* s = ShapeOf(f);
    // The component's own fields: a query may come before the next step syncs them.
    const Collider& c = *s->collider;
    int layer = c.gameObject().layer();
    if (layer < 0 || layer > 31) layer = 0;
    if (!((mask >> layer) & 1u) || (c.isTrigger() && !s->controller && !triggers)) return -1;
    if (all) {
      hits.push_back({s, point, normal, fraction});
      return 1;
    }
    hits.assign(1, {s, point, normal, fraction});
    return fraction;
  }
};

}  // namespace

std::vector<RaycastHit> PhysicsRaycaster::Cast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                               int layerMask, bool hitTriggers, bool all) const {
  std::vector<RaycastHit> out;
  world_.SyncIfFresh();
  float len = glm::length(direction);
  // Written as !(maxDistance > 0) so that NaN is turned away too.
  if (!std::isfinite(len) || len <= kPhysicsEpsilon || !(maxDistance > 0) || !std::isfinite(origin.x + origin.z)) {
    return out;
  }
  Vector3 d = direction / len;
  float flat = std::sqrt(d.x * d.x + d.z * d.z);
  if (flat <= kPhysicsEpsilon) return out;
  // A unit direction of (0.6, 0.8, 0) has flat 0.6, so a maxDistance of 10 reaches 6 on the
  // ground; a hit at fraction 0.5 is then 0.5 * 6 / 0.6 = 5 along the ray.
  float reach = std::min(std::isfinite(maxDistance) ? maxDistance * flat : kFar, kFar);
  b2Vec2 p1(origin.x, origin.z);
  b2Vec2 p2(origin.x + d.x / flat * reach, origin.z + d.z / flat * reach);
  RayCollector rc;
  rc.mask = static_cast<uint32_t>(layerMask);
  rc.triggers = hitTriggers;
  rc.all = all;
  world_.world.RayCast(&rc, p1, p2);
  std::sort(rc.hits.begin(), rc.hits.end(), [](const auto& a, const auto& b) { return a.fraction < b.fraction; });
  for (const auto& h : rc.hits) {
    RaycastHit hit;
    hit.collider = h.shape->collider;
    hit.distance = h.fraction * reach / flat;
    hit.point = origin + d * hit.distance;
    hit.point.x = h.point.x;  // exact on the ground plane
    hit.point.z = h.point.y;
    hit.normal = Vector3(h.normal.x, 0, h.normal.y);
    out.push_back(hit);
  }
  return out;
}
