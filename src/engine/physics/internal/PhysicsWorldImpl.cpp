/*
 * Keeps the Box2D bodies and fixtures in line with the components and carries trigger contacts to
 * their callbacks. AddCollider finds or makes the body a collider rides on and gives it a fixture;
 * RemoveShape, RetireBody and DestroyBody undo that. Around a step, SyncAllIn brings marked bodies
 * up to date and SyncAllOut writes positions and velocities back. Contacts are queued in events
 * during the step and go out in Dispatch, while contacts cut by a removal wait in cuts for
 * FlushCuts. The touching lists of both shapes must change together.
 */
#include "engine/physics/internal/PhysicsWorldImpl.h"

#include <cmath>
#include <exception>

#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"

namespace {

b2Vec2 Ground(const Vector3& p) { return {p.x, p.z}; }

float GroundAngle(const Transform& t) { return Collider::GroundAngle(t); }

bool SameFootprint(const Collider::Footprint& a, const Collider::Footprint& b) {
  auto near = [](float x, float y) { return std::abs(x - y) <= kPhysicsEpsilon; };
  return near(a.center.x, b.center.x) && near(a.center.y, b.center.y) && near(a.radius, b.radius) &&
         near(a.halfSize.x, b.halfSize.x) && near(a.halfSize.y, b.halfSize.y) && near(a.angle, b.angle);
}

// Undoes the body's position, then its rotation. For a body at (10, 0) turned 90 degrees, a world
// centre of (10, 2) is (0, 2) away and becomes (2, 0) locally.
Collider::Footprint ToLocal(const Collider::Footprint& world, b2Vec2 position, float angle) {
  Collider::Footprint out = world;
  b2Vec2 d = b2MulT(b2Rot(angle), b2Vec2(world.center.x - position.x, world.center.y - position.y));
  out.center = {d.x, d.y};
  out.angle = world.angle - angle;
  return out;
}

// The casts trust isBox, so the shape passed in must be of the kind the footprint names; a fixture
// cannot change from circle to box here.
void ApplyGeometry(b2Shape& shape, const Collider::Footprint& f) {
  if (f.isBox) {
    static_cast<b2PolygonShape&>(shape).SetAsBox(f.halfSize.x, f.halfSize.y, b2Vec2(f.center.x, f.center.y), f.angle);
  } else {
    auto& circle = static_cast<b2CircleShape&>(shape);
    circle.m_p.Set(f.center.x, f.center.y);
    circle.m_radius = f.radius;
  }
}

bool Live(const Collider& c) { return c.isActiveAndEnabled() && !c.IsDestroying() && !c.gameObject().IsDestroying(); }

}  // namespace

void PhysicsWorld::Impl::Send(GameObject& target, Collider& other, bool enter) {
  Ref<GameObject> go(target);
  Ref<Collider> otherRef(other);
  // A callback may send again; each depth keeps its own list.
  if (sendDepth == sendLists.size()) sendLists.emplace_back();
  // Takes the list for this depth and gives it back on every way out, early returns included.
  // comps stays a reference into sendLists while deeper sends add lists, so growing sendLists must
  // not move its elements.
  struct Level {
    Impl& impl;
    std::vector<Ref<Component>>& comps;
    explicit Level(Impl& i) : impl(i), comps(i.sendLists[i.sendDepth++]) {}
    ~Level() {
      comps.clear();
      --impl.sendDepth;
    }
  } level(*this);
  std::vector<Ref<Component>>& comps = level.comps;
  // Callbacks may add or remove components, so the loop runs over a copy of references and checks
  // each one again just before its call.
  for (const auto& c : target.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    Collider* o = otherRef.get();
    if (!go || !o) return;
    if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
    // An exception is logged here so that the remaining components still get their call.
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

PhysicsWorld::Impl::Impl() {
  std::fill(std::begin(layerMasks), std::end(layerMasks), ~0u);
  world.SetContactListener(this);
  world.SetContactFilter(this);
  // A body at rest must still see a trigger that is moved onto it.
  world.SetAllowSleeping(false);
}

// Box2D asks this before it makes a contact. Triggers pair with anything their layers allow.
// Controllers are kept from solid shapes, since CharacterMover does their blocking. Kinematic
// bodies are dynamic ones to Box2D, so it is this test that stops them from pushing or being
// pushed.
bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const PhysicsShape* a = ShapeOf(fa);
  const PhysicsShape* b = ShapeOf(fb);
  if (!LayersTouch(a->layer, b->layer)) return false;
  if (a->trigger || b->trigger) return true;
  if (a->controller || b->controller) return false;
  auto pushes = [](PhysicsBody::Kind k) { return k == PhysicsBody::Kind::Dynamic || k == PhysicsBody::Kind::Static; };
  return pushes(a->body->kind) && pushes(b->body->kind);
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
  PhysicsShape* a = ShapeOf(contact->GetFixtureA());
  PhysicsShape* b = ShapeOf(contact->GetFixtureB());
  if (!a->trigger && !b->trigger) return;
  // Box2D's world is locked during a step, so the contact is only queued. The generations let
  // Dispatch tell whether either collider has been given a new fixture since.
  events.push_back({a->collider, b->collider, a->collider->generation_, b->collider->generation_, EventType::Begin});
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
  // Destroying a fixture makes Box2D end its contacts too. RemoveShape and DestroyBody clear the
  // touching lists themselves, so those ends are left out.
  if (quiet > 0) return;
  PhysicsShape* a = ShapeOf(contact->GetFixtureA());
  PhysicsShape* b = ShapeOf(contact->GetFixtureB());
  if (a->touching.empty() || b->touching.empty()) return;
  events.push_back({a->collider, b->collider, a->collider->generation_, b->collider->generation_, EventType::End});
}

// A controller owns itself, whatever is above it. Other colliders go to the nearest enabled
// Rigidbody or controller, starting with their own object and preferring the Rigidbody where one
// object has both. Null means the collider needs a still body of its own.
Component* PhysicsWorld::Impl::FindOwner(Collider& c) {
  if (auto* cc = dynamic_cast<CharacterController*>(&c)) return cc;
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    GameObject& go = t->gameObject();
    if (auto* rb = go.GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    if (auto* cc = go.GetComponent<CharacterController>(); cc && cc->isActiveAndEnabled()) return cc;
  }
  return nullptr;
}

PhysicsBody::Kind PhysicsWorld::Impl::KindOf(const Rigidbody& rb) {
  switch (rb.bodyType()) {
    case Rigidbody::BodyType::Dynamic: return PhysicsBody::Kind::Dynamic;
    case Rigidbody::BodyType::Kinematic: return PhysicsBody::Kind::Kinematic;
    case Rigidbody::BodyType::Static: break;
  }
  return PhysicsBody::Kind::Static;
}

PhysicsBody& PhysicsWorld::Impl::CreateBody(Component& owner, PhysicsBody::Kind kind, Rigidbody* rb) {
  auto rec = std::make_unique<PhysicsBody>();
  const Transform& t = owner.transform();
  rec->kind = kind;
  rec->owner = &owner;
  rec->rigidbody = rb;
  rec->syncedPosition = Ground(t.position());
  rec->syncedAngle = GroundAngle(t);
  rec->seen = Transform::ChangeCount();
  rec->order = ++bodiesMade;
  // Must be set before MarkChanged, which adds the body to this list.
  rec->changedList = &changedBodies;
  rec->Watch(&owner.transform());
  rec->MarkChanged();
  b2BodyDef def;
  // Box2D makes no contacts between two bodies that are both not dynamic, so kinematic bodies and
  // controllers are dynamic here too; otherwise they would miss triggers on scenery.
  def.type = kind == PhysicsBody::Kind::Static ? b2_staticBody : b2_dynamicBody;
  def.position = rec->syncedPosition;
  def.angle = rec->syncedAngle;
  def.fixedRotation = true;
  def.allowSleep = false;
  if (rb && kind != PhysicsBody::Kind::Static) def.linearVelocity.Set(rb->velocity_.x, rb->velocity_.z);
  // Box2D keeps this raw address. The record is held by unique_ptr, so it stays put when the
  // bodies list grows.
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->body = world.CreateBody(&def);
  bodies.push_back(std::move(rec));
  return *bodies.back();
}

// The owner must be a Rigidbody or a CharacterController, as whatever is not a Rigidbody gets a
// Controller body. Still bodies of lone colliders come straight from CreateBody and are not in
// owned.
PhysicsBody& PhysicsWorld::Impl::EnsureBody(Component& owner) {
  if (auto it = owned.find(&owner); it != owned.end()) return *it->second;
  auto* rb = dynamic_cast<Rigidbody*>(&owner);
  PhysicsBody& body = CreateBody(owner, rb ? KindOf(*rb) : PhysicsBody::Kind::Controller, rb);
  owned[&owner] = &body;
  if (rb) rb->body_ = &body;
  return body;
}

// Returns whether the Transform reports a change, not whether the body moved: a change of height
// alone gives true but leaves the body where it is. AddShape and SyncBody call it first because
// local footprints are worked out from the synced pose.
bool PhysicsWorld::Impl::SyncIn(PhysicsBody& body) {
  const Transform& t = body.owner->transform();
  if (!t.ChangedSince(body.seen)) return false;
  body.seen = Transform::ChangeCount();
  b2Vec2 p = Ground(t.position());
  float angle = GroundAngle(t);
  if (p.x != body.syncedPosition.x || p.y != body.syncedPosition.y || angle != body.syncedAngle) {
    body.body->SetTransform(p, angle);
    body.syncedPosition = p;
    body.syncedAngle = angle;
  }
  return true;
}

void PhysicsWorld::Impl::AddShape(Collider& c, PhysicsBody& body) {
  SyncIn(body);
  auto rec = std::make_unique<PhysicsShape>();
  rec->collider = &c;
  rec->body = &body;
  rec->controller = dynamic_cast<CharacterController*>(&c) != nullptr;
  rec->trigger = c.isTrigger() && !rec->controller;
  rec->layer = LayerOf(c);
  // The body already watches its owner's Transform, so only a collider on another one needs its
  // own watch.
  if (&c.transform() != &body.owner->transform()) rec->Watch(&c.transform());
  Remember(*rec, body);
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
  // A sensor reports touches without being pushed, which suits controllers as well as triggers.
  def.isSensor = rec->trigger || rec->controller;
  def.userData.pointer = reinterpret_cast<uintptr_t>(rec.get());
  rec->fixture = body.body->CreateFixture(&def);
  c.shape_ = rec.get();
  // A new fixture makes contacts queued for the former one stale: an event recorded at generation
  // 3 is dropped once this reaches 4.
  ++c.generation_;
  ++shapeCount;
  fresh = true;
  body.shapes.push_back(std::move(rec));
}

// Tells nobody about contacts that end; callers that want exits sent remove the shapes first with
// RemoveShape. The record itself is erased last, since everything above still reads it.
void PhysicsWorld::Impl::DestroyBody(PhysicsBody& body) {
  if (body.changed) std::erase(changedBodies, &body);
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

void PhysicsWorld::Impl::RemoveShape(PhysicsShape& shape, bool tell) {
  Collider& c = *shape.collider;
  PhysicsBody& body = *shape.body;
  // Taken out before the partners are visited, and the fixture goes only after both sides have
  // forgotten each other.
  std::vector<Collider*> partners = std::move(shape.touching);
  for (Collider* p : partners) {
    if (p->shape_) Untouch(*p->shape_, &c);
    // The leaving collider comes first, as Deliver expects. The generations stay 0 because
    // Dispatch does not compare them for a cut.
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

// Drops a body and settles its riders again. The owned entry goes first, so that AddCollider
// cannot find the old body: with its Rigidbody still enabled the riders get a new body of the
// current kind, and with it disabled they move to an owner farther up or to still bodies.
void PhysicsWorld::Impl::RetireBody(PhysicsBody& body) {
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

void PhysicsWorld::Impl::AddCollider(Collider& c) {
  if (c.shape_ || !Live(c)) return;
  Component* owner = FindOwner(c);
  PhysicsBody& body = owner ? EnsureBody(*owner) : CreateBody(c, PhysicsBody::Kind::Static, nullptr);
  AddShape(c, body);
}

// Asks about the object, not the collider, so an active object whose collider alone was switched
// off still hears the exit.
bool PhysicsWorld::Impl::Listens(const Collider& c) const {
  const GameObject& go = c.gameObject();
  return go.activeInHierarchy() && !go.IsDestroying() && &go.scene() != unloading;
}

void PhysicsWorld::Impl::SendSide(Collider& self, Collider& other, bool enter) {
  Ref<Collider> selfRef(self), otherRef(other);
  GameObject* ownerObject = nullptr;
  if (self.shape_ && &self.shape_->body->owner->gameObject() != &self.gameObject()) {
    ownerObject = &self.shape_->body->owner->gameObject();
  }
  // Taken before the first Send, whose callbacks may destroy the owner's object or either
  // collider.
  Ref<GameObject> extra(ownerObject);
  Send(self.gameObject(), other, enter);
  if (GameObject* go = extra.get(); go && selfRef && otherRef && !go->IsDestroying()) Send(*go, *otherRef, enter);
}

void PhysicsWorld::Impl::Deliver(Collider& a, Collider& b, bool enter) {
  Ref<Collider> ra(a), rb(b);
  if (!enter && !Listens(a)) {
    // a is going away; only b hears of it.
  } else {
    SendSide(a, b, enter);
  }
  Collider* pa = ra.get();
  Collider* pb = rb.get();
  // The first side's callbacks may have destroyed either collider, so both are looked up again.
  if (!pa || !pb) return;
  if (enter || Listens(*pb)) SendSide(*pb, *pa, enter);
}

void PhysicsWorld::Impl::FlushCuts() {
  // During a Dispatch the cuts join the end of its list, so an exit cannot overtake events already
  // waiting.
  if (dispatching) {
    for (auto& e : cuts) events.push_back(std::move(e));
    cuts.clear();
    return;
  }
  while (!cuts.empty()) {
    // Callbacks may cause more cuts, so each batch is swapped out before it is walked and the
    // outer loop runs until none are left.
    std::vector<Event> now;
    now.swap(cuts);
    for (auto& e : now) {
      Collider* a = e.a.get();
      Collider* b = e.b.get();
      if (a && b) Deliver(*a, *b, false);
    }
  }
}

void PhysicsWorld::Impl::Dispatch() {
  if (events.empty()) return;
  struct Scope {
    explicit Scope(bool& f) : flag(f) { flag = true; }
    ~Scope() { flag = false; }
    bool& flag;
  } scope(dispatching);
  // Callbacks may add cut contacts to the end of the list; they go out in turn.
  for (size_t i = 0; i < events.size(); ++i) {
    // A copy, because callbacks may add events and move the list's storage.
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
      // Recorded before the callbacks run, so that a callback that removes one of the colliders
      // finds the partner and cuts the contact.
      a->shape_->touching.push_back(b);
      b->shape_->touching.push_back(a);
      Deliver(*a, *b, true);
    } else {
      if (!Touching(*a->shape_, b)) continue;
      // Forgotten before the callbacks run, so that a removal inside one does not send a second
      // exit.
      Untouch(*a->shape_, b);
      Untouch(*b->shape_, a);
      Deliver(*a, *b, false);
    }
  }
  events.clear();
}

bool PhysicsWorld::Impl::FootprintMayDiffer(const PhysicsShape& s, const Collider& c, const PhysicsBody& body,
                                            uint64_t ownerSeen, bool ownerChanged) {
  // The local footprint depends on the body's pose as well as the collider's, so a moved body
  // calls for a new look even at a child that did not move itself.
  if (s.stale || s.bodyPosition != body.syncedPosition || s.bodyAngle != body.syncedAngle) return true;
  // Nothing in the owner's chain changed after ownerSeen, nor so after s.seen when that came later.
  if (&c.transform() == &body.owner->transform() && s.seen >= ownerSeen) return ownerChanged;
  return c.transform().ChangedSince(s.seen);
}

void PhysicsWorld::Impl::Remember(PhysicsShape& s, const PhysicsBody& body) {
  s.stale = false;
  s.bodyPosition = body.syncedPosition;
  s.bodyAngle = body.syncedAngle;
  s.seen = Transform::ChangeCount();
}

void PhysicsWorld::Impl::SyncAllIn() {
  fresh = false;
  if (changedBodies.empty()) return;
  std::sort(changedBodies.begin(), changedBodies.end(),
            [](const PhysicsBody* a, const PhysicsBody* b) { return a->order < b->order; });
  // The two lists trade storage, so neither has to grow anew each step, and a body marked during
  // the loop goes on the list for the next sync.
  syncing.swap(changedBodies);
  for (PhysicsBody* body : syncing) {
    body->changed = false;
    SyncBody(*body);
  }
  syncing.clear();
}

void PhysicsWorld::Impl::SyncBody(PhysicsBody& body) {
  // Read before SyncIn, which overwrites body.seen.
  const uint64_t ownerSeen = body.seen;
  const bool ownerChanged = SyncIn(body);
  if (body.rigidbody && body.kind != PhysicsBody::Kind::Static) {
    const Vector3& v = body.rigidbody->velocity_;
    body.body->SetLinearVelocity(b2Vec2(v.x, v.z));
  }
  bool reshaped = false;
  for (auto& sp : body.shapes) {
    PhysicsShape& s = *sp;
    Collider& c = *s.collider;
    bool trigger = c.isTrigger() && !s.controller;
    int layer = LayerOf(c);
    if (trigger != s.trigger || layer != s.layer) {
      s.trigger = trigger;
      s.layer = layer;
      s.fixture->SetSensor(trigger || s.controller);
      // Makes Box2D ask ShouldCollide again, which reads the trigger flag and layer just stored.
      s.fixture->Refilter();
    }
    if (!FootprintMayDiffer(s, c, body, ownerSeen, ownerChanged)) continue;
    // Noted even if the footprint proves the same, so that the next sync need not work it out
    // again.
    Remember(s, body);
    Collider::Footprint local = ToLocal(c.WorldFootprint(), body.syncedPosition, body.syncedAngle);
    if (!SameFootprint(local, s.local)) {
      s.local = local;
      ApplyGeometry(*s.fixture->GetShape(), local);
      reshaped = true;
    }
  }
  if (reshaped) {
    // The geometry was edited in place, which Box2D does not notice, so mass and centre are worked
    // out anew.
    body.body->ResetMassData();
    // Refreshes the broad-phase boxes, static bodies included.
    body.body->SetTransform(body.body->GetPosition(), body.body->GetAngle());
  }
}

void PhysicsWorld::Impl::SyncAllOut(float dt) {
  for (auto& bp : bodies) {
    PhysicsBody& body = *bp;
    if (body.kind != PhysicsBody::Kind::Dynamic && body.kind != PhysicsBody::Kind::Kinematic) continue;
    // Dynamic and Kinematic kinds come only from KindOf, so a Rigidbody is there. Reading the
    // velocity back lets the component see what a collision took away.
    Vector3& v = body.rigidbody->velocity_;
    b2Vec2 bv = body.body->GetLinearVelocity();
    v.x = bv.x;
    v.z = bv.y;
    b2Vec2 p = body.body->GetPosition();
    // A resting body leaves its Transform alone, but a y velocity still has to raise or lower it:
    // 2 with a dt of 0.02 adds 0.04.
    if (p.x == body.syncedPosition.x && p.y == body.syncedPosition.y && v.y == 0) continue;
    Transform& t = body.owner->transform();
    Vector3 now = t.position();
    t.SetPosition(Vector3(p.x, now.y + v.y * dt, p.y));
    // Read back from the Transform, not copied from p, so that rounding in between is not taken
    // for a move by someone else at the next SyncIn.
    body.syncedPosition = Ground(t.position());
  }
}
