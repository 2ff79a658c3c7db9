/*
 * Moves a character's circle over the ground in short steps and writes the place it ends at to the
 * Transform. For each step Blockers asks the Box2D world for nearby fixtures, Blocks keeps those
 * that stop this character, and Move pushes the circle out of them by the distances DistanceTo
 * gives. The lists it works on belong to the world, so one Move must not run inside another.
 */
#include "engine/physics/internal/CharacterMover.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/internal/PhysicsWorldImpl.h"

namespace {

// Distance from a point to the shape's outline (0 inside) and the nearest outline point.
// Inline: it runs for every wall near every step.
inline float DistanceTo(const PhysicsShape& s, b2Vec2 point, b2Vec2& nearest) {
  // With useRadii off, Box2D measures to a box's polygon but to a circle's bare centre, so a
  // circle's radius comes off at the end. For a circle, nearest is therefore its centre, which
  // still gives the direction to push in.
  b2DistanceInput in;
  in.proxyA.Set(&point, 1, 0.0f);
  in.proxyB.Set(s.fixture->GetShape(), 0);
  in.transformA.SetIdentity();
  in.transformB = s.body->body->GetTransform();
  in.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput out;
  b2Distance(&out, &cache, &in);
  nearest = out.pointB;
  float skin = s.local.isBox ? 0.0f : s.fixture->GetShape()->m_radius;
  return out.distance - skin;
}

}  // namespace

bool CharacterMover::Blocks(const PhysicsShape& s, const Transform& self, const PhysicsBody* own, int layer) const {
  if (s.controller || s.collider->isTrigger() || s.body == own) return false;
  if (s.collider->transform().IsChildOf(self)) return false;
  // Scenery and kinematic bodies block; dynamic bodies and other controllers do not.
  if (s.body->kind != PhysicsBody::Kind::Static && s.body->kind != PhysicsBody::Kind::Kinematic) return false;
  return world_.LayersTouch(layer, world_.LayerOf(*s.collider));
}

void CharacterMover::Blockers(b2Vec2 lo, b2Vec2 hi, const Transform& self, const PhysicsBody* own, int layer,
                              std::vector<PhysicsShape*>& out) const {
  struct Query final : b2QueryCallback {
    explicit Query(std::vector<PhysicsShape*>& f) : found(f) {}
    std::vector<PhysicsShape*>& found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(ShapeOf(f));
      return true;
    }
  } q(out);
  out.clear();
  b2AABB box;
  box.lowerBound = lo;
  box.upperBound = hi;
  world_.world.QueryAABB(&q, box);
  // The query tests Box2D's enlarged boxes, so shapes a little outside lo to hi may remain; Move
  // measures each one.
  std::erase_if(out, [&](const PhysicsShape* s) { return !Blocks(*s, self, own, layer); });
}

Vector3 CharacterMover::Move(CharacterController& cc, const Vector3& delta) {
  PhysicsWorld::Impl& m = world_;
  if (!std::isfinite(delta.x) || !std::isfinite(delta.z)) {
    Log::Error("CharacterController.Move of " + cc.gameObject().name + ": the motion is not a number; ignored");
    return Vector3(0);
  }
  m.SyncIfFresh();
  Transform& t = cc.transform();
  const Vector3 start = t.position();
  const Collider::Footprint f = cc.WorldFootprint();
  const b2Vec2 offset(f.center.x - start.x, f.center.y - start.z);
  const float r = f.radius;
  const PhysicsBody* own = nullptr;
  if (auto it = m.owned.find(&cc); it != m.owned.end()) own = it->second;
  const int layer = m.LayerOf(cc);

  b2Vec2 pos(f.center.x, f.center.y);
  const b2Vec2 d(delta.x, delta.z);
  const float len = d.Length();
  // Steps of half the radius: the centre can never jump over a wall, however thin.
  const float stepLength = std::max(r * 0.5f, 0.01f);
  constexpr int kMaxSteps = 20000;
  // A radius of 0.5 gives a step length of 0.25, so a motion of 1.1 becomes 5 steps of 0.22. A
  // zero motion still makes one step, which pushes the circle out of walls it overlaps.
  int steps = std::max(1, static_cast<int>(std::ceil(len / stepLength)));
  if (steps > kMaxSteps) {
    Log::Warning("CharacterController.Move of " + cc.gameObject().name + ": a motion of " + std::to_string(len) +
                 " is cut short");
    steps = kMaxSteps;
  }
  const b2Vec2 step = (steps == kMaxSteps ? stepLength / len : 1.0f / static_cast<float>(steps)) * d;

  // Walls it already stands in (teleported there) let it walk out.
  const b2Vec2 reach(r + 0.1f, r + 0.1f);
  // The world's lists, reused: a move allocates nothing once they have grown.
  std::vector<PhysicsShape*>& near = m.nearScratch;
  std::vector<const PhysicsShape*>& embedded = m.embeddedScratch;
  embedded.clear();
  Blockers(pos - reach, pos + reach, t, own, layer, near);
  for (PhysicsShape* s : near) {
    b2Vec2 nearest;
    // Embedded means the centre itself is in the wall; a wall the circle merely overlaps stays in
    // play and pushes.
    if (DistanceTo(*s, pos, nearest) <= kPhysicsEpsilon) embedded.push_back(s);
  }
  auto isEmbedded = [&](const PhysicsShape* s) {
    return std::find(embedded.begin(), embedded.end(), s) != embedded.end();
  };

  for (int i = 0; i < steps; ++i) {
    b2Vec2 from = pos;
    b2Vec2 to = pos + step;
    b2Vec2 margin(2 * r + 0.1f, 2 * r + 0.1f);
    b2Vec2 lo = b2Min(from, to) - margin;
    b2Vec2 hi = b2Max(from, to) + margin;
    Blockers(lo, hi, t, own, layer, near);
    std::erase_if(near, isEmbedded);
    bool ok = true;
    // Push out of each wall in turn until none overlaps; corners take a few rounds.
    for (int round = 0; round < 8; ++round) {
      bool pushed = false;
      for (PhysicsShape* s : near) {
        b2Vec2 nearest;
        float dist = DistanceTo(*s, to, nearest);
        float core = (to - nearest).Length();
        // With the centre on the nearest point there is no direction to push in, and the division
        // below would be by zero.
        if (core <= kPhysicsEpsilon) {
          ok = false;
          break;
        }
        // Only the overlap is taken off, so motion along the wall survives: a radius of 0.5 at
        // distance 0.4 is pushed out by 0.10001.
        if (dist < r - 1e-5f) {
          to += ((r - dist + 1e-5f) / core) * (to - nearest);
          pushed = true;
        }
      }
      if (!ok || !pushed) break;
    }
    if (ok) {
      for (PhysicsShape* s : near) {
        b2Vec2 nearest;
        // Looser than the push above, so a sliver of overlap left after the last round passes.
        if (DistanceTo(*s, to, nearest) < r - 1e-3f) {
          ok = false;
          break;
        }
        b2RayCastInput ray{from, to, 1.0f};
        b2RayCastOutput hit;
        // A push can leave the circle clear but beyond a wall, so the straight path must not cross
        // one either.
        if ((to - from).LengthSquared() > 0 && s->fixture->RayCast(&hit, ray, 0)) {
          ok = false;
          break;
        }
      }
    }
    if (!ok) break;  // wedged: stay at the last safe place
    pos = to;
  }

  Vector3 end(pos.x - offset.x, start.y, pos.y - offset.y);
  if (end != start) t.SetPosition(end);
  return Vector3(end.x - start.x, 0, end.z - start.z);
}
