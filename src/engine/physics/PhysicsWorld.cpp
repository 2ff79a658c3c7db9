#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// One Box2D body: a Rigidbody's, a CharacterController's, or the still body
// of a collider that rides on neither.
struct PhysicsBody {
  enum class Kind { Static, Dynamic, Kinematic, Controller };
  b2Body* body = nullptr;
  Kind kind = Kind::Static;
  Component* owner = nullptr;
  Rigidbody* rigidbody = nullptr;
  std::vector<std::unique_ptr<PhysicsShape>> shapes;
  // The owner's Transform as the world last saw it; a difference means someone moved it.
  b2Vec2 syncedPosition{0, 0};
  float syncedAngle = 0;
};

// One fixture and the trigger partners it has told about.
struct PhysicsShape {
  Collider* collider = nullptr;
  PhysicsBody* body = nullptr;
  b2Fixture* fixture = nullptr;
  Collider::Footprint local;  // relative to the body, as Box2D has it
  bool trigger = false;
  bool controller = false;
  int layer = 0;
  std::vector<Collider*> touching;  // both sides list each other
};

namespace {

constexpr float kFar = 10000.0f;  // "unlimited" ray length; maps are about 100 units across
constexpr float kEpsilon = 1e-6f;

b2Vec2 Ground(const Vector3& p) { return {p.x, p.z}; }

float GroundAngle(const Transform& t) { return Collider::GroundAngle(t); }

PhysicsShape* ShapeOf(b2Fixture* f) { return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer); }

bool SameFootprint(const Collider::Footprint& a, const Collider::Footprint& b) {
  auto near = [](float x, float y) { return std::abs(x - y) <= kEpsilon; };
  return near(a.center.x, b.center.x) && near(a.center.y, b.center.y) && near(a.radius, b.radius) &&
         near(a.halfSize.x, b.halfSize.x) && near(a.halfSize.y, b.halfSize.y) && near(a.angle, b.angle);
}

Collider::Footprint ToLocal(const Collider::Footprint& world, b2Vec2 position, float angle) {
  Collider::Footprint out = world;
  b2Vec2 d = b2MulT(b2Rot(angle), b2Vec2(world.center.x - position.x, world.center.y - position.y));
  out.center = {d.x, d.y};
  out.angle = world.angle - angle;
  return out;
}

void ApplyGeometry(b2Shape& shape, const Collider::Footprint& f) {
  if (f.isBox) {
    static_cast<b2PolygonShape&>(shape).SetAsBox(f.halfSize.x, f.halfSize.y, b2Vec2(f.center.x, f.center.y), f.angle);
  } else {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p.Set(f.center.x, f.center.y);
    circle.m_radius = f.radius;
  }
}

bool Live(const Collider& c) {
  return c.isActiveAndEnabled() && !c.IsDestroying() && !c.gameObject().IsDestroying();
}


void Send(GameObject& target, Collider& other, bool enter) {
  Ref<GameObject> go(target);
  Ref<Collider> otherRef(other);
  std::vector<Ref<Component>> comps;
  comps.reserve(target.components().size());
  for (const auto& c : target.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    Collider* o = otherRef.get();
    if (!go || !o) return;
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    try {
      if (enter) {
        c->OnTriggerEnter(*o);
      } else {
        c->OnTriggerExit(*o);
      }
    } catch (const std::exception& e) {
      Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " + target.name + ": " + e.what());
    } catch (...) {
      Log::Error(std::string(enter ? "OnTriggerEnter" : "OnTriggerExit") + " of " + target.name + ": unknown error");
    }
  }
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener, b2ContactFilter {
  enum class EventType { Begin, End, Cut };
  struct Event {
    Ref<Collider> a, b;
    uint32_t genA = 0, genB = 0;
    EventType type = EventType::Begin;
  };

  // Box2D calls made while this is held end contacts without a report: we
  // tell the partners ourselves.
  struct Quiet {
    explicit Quiet(Impl& i) : impl(i) { ++impl.quiet; }
    ~Quiet() { --impl.quiet; }
    Impl& impl;
  };
  // Exits found while the bookkeeping changes go out once it is consistent again.
  struct Batch {
    explicit Batch(Impl& i) : impl(i) { ++impl.batchDepth; }
    ~Batch() {
      if (--impl.batchDepth == 0) impl.FlushCuts();
    }
    Impl& impl;
  };

  b2World world{b2Vec2(0, 0)};
  std::vector<std::unique_ptr<PhysicsBody>> bodies;
  std::unordered_map<const Component*, PhysicsBody*> owned;
  uint32_t layerMasks[32];
  std::vector<Event> events;
  std::vector<Event> cuts;
  int quiet = 0;
  int batchDepth = 0;
  bool dispatching = false;
  int shapeCount = 0;
  const Scene* unloading = nullptr;  // its objects tear down together and need no exits
  bool fresh = false;  // colliders were added since the last sync; their fields may have changed since

  Impl() {
    std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
    world.SetContactListener(this);
    world.SetContactFilter(this);
    // A body at rest must still see a trigger that is moved onto it.
    world.SetAllowSleeping(false);
  }

  bool LayersTouch(int a, int b) const { return (layerMasks[a] >> b) & 1u; }

  // Only pairs that can report or push are worth a contact.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    const PhysicsShape* a = ShapeOf(fa);
    const PhysicsShape* b = ShapeOf(fb);
    if (!LayersTouch(a->layer, b->layer)) return false;
    if (a->trigger || b->trigger) return true;
    if (a->controller || b->controller) return false;
    auto pushes = [](PhysicsBody::Kind k) { return k == PhysicsBody::Kind::Dynamic || k == PhysicsBody::Kind::Static; };
    return pushes(a->body->kind) && pushes(b->body->kind);
  }

  void BeginContact(b2Contact* contact) override {
    PhysicsShape* a = ShapeOf(contact->GetFixtureA());
    PhysicsShape* b = ShapeOf(contact->GetFixtureB());
    if (!a->trigger && !b->trigger) return;
    events.push_back({a->collider, b->collider, a->collider->generation_, b->collider->generation_, EventType::Begin});
  }

  void EndContact(b2Contact* contact) override {
    if (quiet > 0) return;
    PhysicsShape* a = ShapeOf(contact->GetFixtureA());
    PhysicsShape* b = ShapeOf(contact->GetFixtureB());
    if (a->touching.empty() || b->touching.empty()) return;
    events.push_back({a->collider, b->collider, a->collider->generation_, b->collider->generation_, EventType::End});
  }

  static bool Touching(const PhysicsShape& s, const Collider* other) {
    return std::find(s.touching.begin(), s.touching.end(), other) != s.touching.end();
  }
  static void Untouch(PhysicsShape& s, const Collider* other) { std::erase(s.touching, other); }

  int LayerOf(const Collider& c) const {
    int layer = c.gameObject().layer;
    if (layer >= 0 && layer < 32) return layer;
    if (!c.warned_) {
      c.warned_ = true;
      Log::Error("The layer " + std::to_string(layer) + " of " + c.gameObject().name +
                 " is outside 0..31; its collider acts on layer 0");
    }
    return 0;
  }

  // ---- Bodies and shapes ----

  static Component* FindOwner(Collider& c) {
    if (auto* cc = dynamic_cast<CharacterController*>(&c)) return cc;
    for (Transform* t = &c.transform(); t; t = t->parent()) {
      GameObject& go = t->gameObject();
      if (auto* rb = go.GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
      if (auto* cc = go.GetComponent<CharacterController>(); cc && cc->isActiveAndEnabled()) return cc;
    }
    return nullptr;
  }

  static PhysicsBody::Kind KindOf(const Rigidbody& rb) {
    switch (rb.bodyType()) {
      case Rigidbody::BodyType::Dynamic: return PhysicsBody::Kind::Dynamic;
      case Rigidbody::BodyType::Kinematic: return PhysicsBody::Kind::Kinematic;
      case Rigidbody::BodyType::Static: break;
    }
    return PhysicsBody::Kind::Static;
  }

  PhysicsBody& CreateBody(Component& owner, PhysicsBody::Kind kind, Rigidbody* rb) {
    auto rec = std::make_unique<PhysicsBody>();
    const Transform& t = owner.transform();
    rec->kind = kind;
    rec->owner = &owner;
    rec->rigidbody = rb;
    rec->syncedPosition = Ground(t.position());
    rec->syncedAngle = GroundAngle(t);
    b2BodyDef def;
    def.type = kind == PhysicsBody::Kind::Static ? b2_staticBody : b2_dynamicBody;
    def.position = rec->syncedPosition;
    def.angle = rec->syncedAngle;
    def.fixedRotation = true;
    def.allowSleep = false;
    if (rb && kind != PhysicsBody::Kind::Static) def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.z);
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
    rec->body = world.CreateBody(&def);
    bodies.push_back(std::move(rec));
    return *bodies.back();
  }

  PhysicsBody& EnsureBody(Component& owner) {
    if (auto it = owned.find(&owner); it != owned.end()) return *it->second;
    auto* rb = dynamic_cast<Rigidbody*>(&owner);
    PhysicsBody& body = CreateBody(owner, rb ? KindOf(*rb) : PhysicsBody::Kind::Controller, rb);
    owned[&owner] = &body;
    if (rb) rb->body_ = &body;
    return body;
  }

  // Moves the body to its owner's Transform when someone else moved that.
  void SyncIn(PhysicsBody& body) {
    const Transform& t = body.owner->transform();
    b2Vec2 p = Ground(t.position());
    float angle = GroundAngle(t);
    if (p.x != body.syncedPosition.x || p.y != body.syncedPosition.y || angle != body.syncedAngle) {
      body.body->SetTransform(p, angle);
      body.syncedPosition = p;
      body.syncedAngle = angle;
    }
  }

  void AddShape(Collider& c, PhysicsBody& body) {
    SyncIn(body);
    auto rec = std::make_unique<PhysicsShape>();
    rec->collider = &c;
    rec->body = &body;
    rec->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    rec->trigger = c.isTrigger && !rec->controller;
    rec->layer = LayerOf(c);
    rec->local = ToLocal(c.WorldFootprint(), body.syncedPosition, body.syncedAngle);
    b2CircleShape circle;
    b2PolygonShape box;
    b2Shape& shape = rec->local.isBox ? static_cast<b2Shape&>(box) : static_cast<b2Shape&>(circle);
    ApplyGeometry(shape, rec->local);
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = 0;
    def.restitution = 0;
    def.isSensor = rec->trigger || rec->controller;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
    rec->fixture = body.body->CreateFixture(&def);
    c.shape_ = rec.get();
    ++c.generation_;
    ++shapeCount;
    fresh = true;
    body.shapes.push_back(std::move(rec));
  }

  void DestroyBody(PhysicsBody& body) {
    if (auto it = owned.find(body.owner); it != owned.end() && it->second == &body) owned.erase(it);
    if (body.rigidbody && body.rigidbody->body_ == &body) body.rigidbody->body_ = nullptr;
    for (auto& s : body.shapes) {
      for (Collider* p : s->touching) {
        if (p->shape_) Untouch(*p->shape_, s->collider);
      }
      s->collider->shape_ = nullptr;
      --shapeCount;
    }
    {
      Quiet q(*this);
      world.DestroyBody(body.body);
    }
    std::erase_if(bodies, [&](const auto& b) { return b.get() == &body; });
  }

  // Takes the shape out; its partners are owed an exit (sent when tell).
  void RemoveShape(PhysicsShape& shape, bool tell) {
    Collider& c = *shape.collider;
    PhysicsBody& body = *shape.body;
    std::vector<Collider*> partners = std::move(shape.touching);
    for (Collider* p : partners) {
      if (p->shape_) Untouch(*p->shape_, &c);
      if (tell) cuts.push_back({c, *p, 0, 0, EventType::Cut});
    }
    c.shape_ = nullptr;
    --shapeCount;
    {
      Quiet q(*this);
      body.body->DestroyFixture(shape.fixture);
    }
    std::erase_if(body.shapes, [&](const auto& s) { return s.get() == &shape; });
    // A still body of its own goes with its only collider.
    if (body.owner == &c && !body.rigidbody && body.kind == PhysicsBody::Kind::Static) DestroyBody(body);
  }

  // The body's owner is gone or changed: its colliders find a new body.
  void RetireBody(PhysicsBody& body) {
    if (auto it = owned.find(body.owner); it != owned.end() && it->second == &body) owned.erase(it);
    if (body.rigidbody && body.rigidbody->body_ == &body) body.rigidbody->body_ = nullptr;
    std::vector<Ref<Collider>> riders;
    for (auto& s : body.shapes) riders.emplace_back(s->collider);
    for (auto& r : riders) {
      if (Collider* c = r.get(); c && c->shape_ && c->shape_->body == &body) RemoveShape(*c->shape_, true);
    }
    DestroyBody(body);
    for (auto& r : riders) {
      if (Collider* c = r.get(); c && !c->shape_ && Live(*c)) AddCollider(*c);
    }
  }

  void AddCollider(Collider& c) {
    if (c.shape_ || !Live(c)) return;
    Component* owner = FindOwner(c);
    PhysicsBody& body = owner ? EnsureBody(*owner) : CreateBody(c, PhysicsBody::Kind::Static, nullptr);
    AddShape(c, body);
  }

  // ---- Reports ----

  // An object that is going away hears nothing more.
  bool Listens(const Collider& c) const {
    const GameObject& go = c.gameObject();
    return go.activeInHierarchy() && !go.IsDestroying() && &go.scene() != unloading;
  }

  // The collider's object, and the Rigidbody's when the collider is on a child.
  static void SendSide(Collider& self, Collider& other, bool enter) {
    Ref<Collider> selfRef(self), otherRef(other);
    GameObject* ownerObject = nullptr;
    if (self.shape_ && &self.shape_->body->owner->gameObject() != &self.gameObject()) {
      ownerObject = &self.shape_->body->owner->gameObject();
    }
    Ref<GameObject> extra(ownerObject);
    Send(self.gameObject(), other, enter);
    if (GameObject* go = extra.get(); go && selfRef && otherRef && !go->IsDestroying()) Send(*go, *otherRef, enter);
  }

  void Deliver(Collider& a, Collider& b, bool enter) {
    Ref<Collider> ra(a), rb(b);
    if (!enter && !Listens(a)) {
      // a is going away; only b hears of it.
    } else {
      SendSide(a, b, enter);
    }
    Collider* pa = ra.get();
    Collider* pb = rb.get();
    if (!pa || !pb) return;
    if (enter || Listens(*pb)) SendSide(*pb, *pa, enter);
  }

  void FlushCuts() {
    if (dispatching) {
      for (auto& e : cuts) events.push_back(std::move(e));
      cuts.clear();
      return;
    }
    while (!cuts.empty()) {
      std::vector<Event> now;
      now.swap(cuts);
      for (auto& e : now) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (a && b) Deliver(*a, *b, false);
      }
    }
  }

  void Dispatch() {
    if (events.empty()) return;
    struct Scope {
      explicit Scope(bool& f) : flag(f) { flag = true; }
      ~Scope() { flag = false; }
      bool& flag;
    } scope(dispatching);
    // Callbacks may add cut contacts to the end of the list; they go out in turn.
    for (size_t i = 0; i < events.size(); ++i) {
      Event e = events[i];
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (!a || !b) continue;
      if (e.type == EventType::Cut) {
        Deliver(*a, *b, false);
        continue;
      }
      if (a->generation_ != e.genA || b->generation_ != e.genB || !a->shape_ || !b->shape_) continue;
      if (e.type == EventType::Begin) {
        if (!Live(*a) || !Live(*b) || Touching(*a->shape_, b)) continue;
        a->shape_->touching.push_back(b);
        b->shape_->touching.push_back(a);
        Deliver(*a, *b, true);
      } else {
        if (!Touching(*a->shape_, b)) continue;
        Untouch(*a->shape_, b);
        Untouch(*b->shape_, a);
        Deliver(*a, *b, false);
      }
    }
    events.clear();
  }

  // ---- The step ----

  // Queries between steps see what was just built as it is now.
  void SyncIfFresh() {
    if (fresh) SyncAllIn();
  }

  void SyncAllIn() {
    fresh = false;
    for (auto& bp : bodies) {
      PhysicsBody& body = *bp;
      SyncIn(body);
      if (body.rigidbody && body.kind != PhysicsBody::Kind::Static) {
        const Vector3& v = body.rigidbody->velocity_;
        body.body->SetLinearVelocity(b2Vec2(v.x, v.z));
      }
      bool reshaped = false;
      for (auto& sp : body.shapes) {
        PhysicsShape& s = *sp;
        Collider& c = *s.collider;
        bool trigger = c.isTrigger && !s.controller;
        int layer = LayerOf(c);
        if (trigger != s.trigger || layer != s.layer) {
          s.trigger = trigger;
          s.layer = layer;
          s.fixture->SetSensor(trigger || s.controller);
          s.fixture->Refilter();
        }
        Collider::Footprint local = ToLocal(c.WorldFootprint(), body.syncedPosition, body.syncedAngle);
        if (!SameFootprint(local, s.local)) {
          s.local = local;
          ApplyGeometry(*s.fixture->GetShape(), local);
          reshaped = true;
        }
      }
      if (reshaped) {
        body.body->ResetMassData();
        // Refreshes the broad-phase boxes, static bodies included.
        body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
      }
    }
  }

  void SyncAllOut(float dt) {
    for (auto& bp : bodies) {
      PhysicsBody& body = *bp;
      if (body.kind != PhysicsBody::Kind::Dynamic && body.kind != PhysicsBody::Kind::Kinematic) continue;
      Vector3& v = body.rigidbody->velocity_;
      b2Vec2 bv = body.body->GetLinearVelocity();
      v.x = bv.x;
      v.z = bv.y;
      b2Vec2 p = body.body->GetPosition();
      if (p.x == body.syncedPosition.x && p.y == body.syncedPosition.y && v.y == 0) continue;
      Transform& t = body.owner->transform();
      Vector3 now = t.position();
      t.SetPosition(Vector3(p.x, now.y + v.y * dt, p.y));
      body.syncedPosition = Ground(t.position());
    }
  }

  // ---- Queries ----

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
      int layer = c.gameObject().layer;
      if (layer < 0 || layer > 31) layer = 0;
      if (!((mask >> layer) & 1u) || (c.isTrigger && !s->controller && !triggers)) return -1;
      if (all) {
        hits.push_back({s, point, normal, fraction});
        return 1;
      }
      hits.assign(1, {s, point, normal, fraction});
      return fraction;
    }
  };

  std::vector<RaycastHit> Cast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                               bool hitTriggers, bool all) const {
    std::vector<RaycastHit> out;
    const_cast<Impl*>(this)->SyncIfFresh();
    float len = glm::length(direction);
    if (!std::isfinite(len) || len <= kEpsilon || !(maxDistance > 0) || !std::isfinite(origin.x + origin.z)) {
      return out;
    }
    Vector3 d = direction / len;
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat <= kEpsilon) return out;
    float reach = std::min(std::isfinite(maxDistance) ? maxDistance * flat : kFar, kFar);
    b2Vec2 p1(origin.x, origin.z);
    b2Vec2 p2(origin.x + d.x / flat * reach, origin.z + d.z / flat * reach);
    RayCollector rc;
    rc.mask = static_cast<uint32_t>(layerMask);
    rc.triggers = hitTriggers;
    rc.all = all;
    world.RayCast(&rc, p1, p2);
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

  // Solid scenery that stops a character (never its own colliders).
  bool Blocks(const PhysicsShape& s, const Transform& self, const PhysicsBody* own, int layer) const {
    if (s.controller || s.collider->isTrigger || s.body == own) return false;
    if (s.collider->transform().IsChildOf(self)) return false;
    if (s.body->kind != PhysicsBody::Kind::Static && s.body->kind != PhysicsBody::Kind::Kinematic) return false;
    return LayersTouch(layer, LayerOf(*s.collider));
  }

  std::vector<PhysicsShape*> Blockers(b2Vec2 lo, b2Vec2 hi, const Transform& self, const PhysicsBody* own,
                                      int layer) const {
    struct Query final : b2QueryCallback {
      std::vector<PhysicsShape*> found;
      bool ReportFixture(b2Fixture* f) override {
        found.push_back(ShapeOf(f));
        return true;
      }
    } q;
    b2AABB box;
    box.lowerBound = lo;
    box.upperBound = hi;
    world.QueryAABB(&q, box);
    std::erase_if(q.found, [&](const PhysicsShape* s) { return !Blocks(*s, self, own, layer); });
    return q.found;
  }

  // Distance from a point to the shape's outline (0 inside) and the nearest outline point.
  static float DistanceTo(const PhysicsShape& s, b2Vec2 point, b2Vec2& nearest) {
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
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components outliving the world (never in a running engine) must not point into it.
  for (auto& b : impl_->bodies) {
    for (auto& s : b->shapes) s->collider->shape_ = nullptr;
    if (b->rigidbody) b->rigidbody->body_ = nullptr;
  }
}

PhysicsWorld& PhysicsWorld::Current() { return Engine::Current().Module<PhysicsWorld>(); }

void PhysicsWorld::SceneUnloading(Scene& scene) { impl_->unloading = &scene; }

void PhysicsWorld::SceneLoaded(Scene&) { impl_->unloading = nullptr; }

void PhysicsWorld::FixedStep(float fixedDeltaTime) {
  Impl& m = *impl_;
  m.unloading = nullptr;
  m.SyncAllIn();
  m.world.Step(fixedDeltaTime, 8, 3);
  // Box2D updates contacts before it moves the bodies, so a body moved by its
  // velocity would hear of a touch a step late, already a step further on (a
  // fast weapon deep in a wall). A zero step only updates the contacts, at
  // the positions just reached.
  m.world.Step(0.0f, 8, 3);
  m.SyncAllOut(fixedDeltaTime);
  m.Dispatch();
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                           RaycastHit& hit, bool hitTriggers) const {
  auto hits = impl_->Cast(origin, direction, maxDistance, layerMask, hitTriggers, false);
  if (hits.empty()) return false;
  hit = hits.front();
  return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, bool hitTriggers) const {
  return impl_->Cast(origin, direction, maxDistance, layerMask, hitTriggers, true);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("IgnoreLayerCollision: layers are 0..31, got " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  Impl& m = *impl_;
  if (m.LayersTouch(a, b) == !ignore) return;
  if (ignore) {
    m.layerMasks[a] &= ~(1u << b);
    m.layerMasks[b] &= ~(1u << a);
  } else {
    m.layerMasks[a] |= 1u << b;
    m.layerMasks[b] |= 1u << a;
  }
  // Contacts of newly ignored pairs end (with an exit) in the next step.
  for (auto& body : m.bodies) {
    for (auto& s : body->shapes) s->fixture->Refilter();
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return !impl_->LayersTouch(a, b);
}

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }
int PhysicsWorld::colliderCount() const { return impl_->shapeCount; }

void PhysicsWorld::ColliderEnabled(Collider& c) {
  Impl::Batch batch(*impl_);
  impl_->AddCollider(c);
}

void PhysicsWorld::ColliderDisabled(Collider& c) {
  Impl& m = *impl_;
  Impl::Batch batch(m);
  if (c.shape_) m.RemoveShape(*c.shape_, true);
  // A character controller carries the colliders of its object too.
  if (auto it = m.owned.find(&c); it != m.owned.end()) m.RetireBody(*it->second);
}

void PhysicsWorld::ColliderDestroyed(Collider& c) {
  Impl& m = *impl_;
  if (c.shape_) m.RemoveShape(*c.shape_, false);
  if (auto it = m.owned.find(&c); it != m.owned.end()) m.DestroyBody(*it->second);
}

void PhysicsWorld::RigidbodyEnabled(Rigidbody& rb) {
  Impl& m = *impl_;
  Impl::Batch batch(m);
  if (!rb.isActiveAndEnabled() || rb.IsDestroying()) return;
  m.EnsureBody(rb);
  // Colliders below that settled elsewhere (on scenery or a farther body) move over.
  for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->shape_ || c->shape_->body->owner == &rb) continue;
    if (m.FindOwner(*c) != &rb) continue;
    m.RemoveShape(*c->shape_, true);
    m.AddCollider(*c);
  }
}

void PhysicsWorld::RigidbodyDisabled(Rigidbody& rb) {
  Impl::Batch batch(*impl_);
  if (rb.body_) impl_->RetireBody(*rb.body_);
}

void PhysicsWorld::RigidbodyChanged(Rigidbody& rb) {
  Impl::Batch batch(*impl_);
  if (!rb.body_) return;
  impl_->RetireBody(*rb.body_);
  if (rb.isActiveAndEnabled() && !rb.IsDestroying()) RigidbodyEnabled(rb);
}

void PhysicsWorld::RigidbodyDestroyed(Rigidbody& rb) {
  if (!rb.body_) return;
  PhysicsBody& body = *rb.body_;
  while (!body.shapes.empty()) impl_->RemoveShape(*body.shapes.back(), false);
  impl_->DestroyBody(body);
}

Vector3 PhysicsWorld::MoveCharacter(CharacterController& cc, const Vector3& delta) {
  Impl& m = *impl_;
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
  int steps = std::max(1, static_cast<int>(std::ceil(len / stepLength)));
  if (steps > kMaxSteps) {
    Log::Warning("CharacterController.Move of " + cc.gameObject().name + ": a motion of " + std::to_string(len) +
                 " is cut short");
    steps = kMaxSteps;
  }
  const b2Vec2 step = (steps == kMaxSteps ? stepLength / len : 1.0f / static_cast<float>(steps)) * d;

  // Walls it already stands in (teleported there) let it walk out.
  const b2Vec2 reach(r + 0.1f, r + 0.1f);
  std::vector<const PhysicsShape*> embedded;
  for (PhysicsShape* s : m.Blockers(pos - reach, pos + reach, t, own, layer)) {
    b2Vec2 nearest;
    if (Impl::DistanceTo(*s, pos, nearest) <= kEpsilon) embedded.push_back(s);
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
    std::vector<PhysicsShape*> near = m.Blockers(lo, hi, t, own, layer);
    std::erase_if(near, isEmbedded);
    bool ok = true;
    // Push out of each wall in turn until none overlaps; corners take a few rounds.
    for (int round = 0; round < 8; ++round) {
      bool pushed = false;
      for (PhysicsShape* s : near) {
        b2Vec2 nearest;
        float dist = Impl::DistanceTo(*s, to, nearest);
        float core = (to - nearest).Length();
        if (core <= kEpsilon) {
          ok = false;
          break;
        }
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
        if (Impl::DistanceTo(*s, to, nearest) < r - 1e-3f) {
          ok = false;
          break;
        }
        b2RayCastInput ray{from, to, 1.0f};
        b2RayCastOutput hit;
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
