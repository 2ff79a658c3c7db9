#pragma once

// Private to engine/physics: it brings in Box2D, which nothing outside sees.

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/PhysicsBody.h"

// Lengths and angles closer than this are the same.
inline constexpr float kPhysicsEpsilon = 1e-6f;

// The world behind PhysicsWorld: the Box2D world, a body per owner, a shape
// per collider, and the trigger contacts still to be told.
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
  // Lists reused by every trigger report (one per nesting depth) and by the
  // character mover, so a step allocates nothing for them.
  std::deque<std::vector<Ref<Component>>> sendLists;
  size_t sendDepth = 0;
  std::vector<PhysicsShape*> nearScratch;
  std::vector<const PhysicsShape*> embeddedScratch;
  bool fresh = false;  // colliders were added since the last sync; their fields may have changed since
  // Bodies something changed for since the last sync, and the list a sync works through.
  std::vector<PhysicsBody*> changedBodies;
  std::vector<PhysicsBody*> syncing;
  uint64_t bodiesMade = 0;

  Impl();

  // Inline: the character mover asks these for every wall near every step.
  bool LayersTouch(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
  int LayerOf(const Collider& c) const {
    int layer = c.gameObject().layer();
    if (layer >= 0 && layer < 32) return layer;
    if (!c.warned_) {
      c.warned_ = true;
      Log::Error("The layer " + std::to_string(layer) + " of " + c.gameObject().name +
                 " is outside 0..31; its collider acts on layer 0");
    }
    return 0;
  }

  // Only pairs that can report or push are worth a contact.
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override;
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  static bool Touching(const PhysicsShape& s, const Collider* other) {
    return std::find(s.touching.begin(), s.touching.end(), other) != s.touching.end();
  }
  static void Untouch(PhysicsShape& s, const Collider* other) { std::erase(s.touching, other); }

  // ---- Bodies and shapes ----

  static Component* FindOwner(Collider& c);
  static PhysicsBody::Kind KindOf(const Rigidbody& rb);
  PhysicsBody& CreateBody(Component& owner, PhysicsBody::Kind kind, Rigidbody* rb);
  PhysicsBody& EnsureBody(Component& owner);
  // Moves the body to its owner's Transform when someone else moved that.
  // True when the owner's Transform chain changed since the last look.
  bool SyncIn(PhysicsBody& body);
  void AddShape(Collider& c, PhysicsBody& body);
  void DestroyBody(PhysicsBody& body);
  // Takes the shape out; its partners are owed an exit (sent when tell).
  void RemoveShape(PhysicsShape& shape, bool tell);
  // The body's owner is gone or changed: its colliders find a new body.
  void RetireBody(PhysicsBody& body);
  void AddCollider(Collider& c);

  // ---- Reports ----

  // An object that is going away hears nothing more.
  bool Listens(const Collider& c) const;
  // The collider's object, and the Rigidbody's when the collider is on a child.
  void SendSide(Collider& self, Collider& other, bool enter);
  void Send(GameObject& target, Collider& other, bool enter);
  void Deliver(Collider& a, Collider& b, bool enter);
  void FlushCuts();
  void Dispatch();

  // ---- The step ----

  // Queries between steps see what was just built as it is now.
  void SyncIfFresh() {
    if (fresh) SyncAllIn();
  }
  // Syncs the bodies marked changed; the others hold what they held.
  void SyncAllIn();
  void SyncBody(PhysicsBody& body);
  void SyncAllOut(float dt);
  // False when nothing the shape's footprint is made from has changed since
  // Remember, so working it out again would give the same answer.
  // ownerSeen and ownerChanged: the body's last look at its owner's chain
  // before this sync, and what SyncIn found; a collider on the owner's own
  // Transform needs no second walk up the chain.
  static bool FootprintMayDiffer(const PhysicsShape& s, const Collider& c, const PhysicsBody& body, uint64_t ownerSeen,
                                 bool ownerChanged);
  static void Remember(PhysicsShape& s, const PhysicsBody& body);
};
