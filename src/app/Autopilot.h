#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/core/MathTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

class CharacterBase;
class Energy;
class Platform;
class PlayerController;

// Plays the user's character the way a person would, and only through the
// pointer: it puts a finger down, drags toward the nearest opponent (or a
// roaming heading when there is none, the tutorial's next gate once its
// practice bots are down, or a detour when a wall holds it),
// sometimes runs for an energy pickup close by, and lifts the finger when
// that opponent is in reach. Once the weapon has left the hand it puts the
// finger down again and side-steps while the weapon comes back, rather than
// stand in the line of the answer. The calls go into the platform's
// scripted pointer queue, so the joystick reads them exactly as it reads a
// finger.
//
// Call Step once after every frame; it does nothing while no match runs.
class Autopilot {
 public:
  // How far the finger is dragged from where it went down, as a share of the
  // screen height: well past any dead zone, short of the screen's edge.
  static constexpr float DragShare = 0.08f;
  // Seconds the finger rests where it went down before the drag (two fixed steps).
  static constexpr double PressRest = 0.04;
  // Longest wait for a throw to start after lifting, and for it to end.
  static constexpr double ThrowStartWait = 0.3;
  static constexpr double ThrowEndWait = 3.0;
  // After a lift that threw nothing, keep running this long before lifting again.
  static constexpr double LiftCooldown = 0.6;
  // Stuck: moved less than StuckDistance over StuckWindow seconds while driving.
  static constexpr double StuckWindow = 0.5;
  static constexpr float StuckDistance = 0.2f;
  static constexpr double DetourSeconds = 1.0;
  // The side-step after a throw, about as long as the weapon takes to come back.
  static constexpr double DodgeSeconds = 0.45;
  // Pickups this close (metres), and nearer than the opponent, are worth a
  // run; EnergyChance in a hundred are taken.
  static constexpr float EnergyDetourDistance = 8.0f;
  static constexpr int EnergyChance = 60;
  // Dudire Dide: zombies hurt by touch. Closer than ZombieKeepAway metres (at
  // the base size) the character runs from them rather than at them, and it
  // does not stop to throw with one nearer than ZombieTooClose.
  static constexpr float ZombieKeepAway = 3.0f;
  static constexpr float ZombieTooClose = 1.8f;

  // `seed` drives the roaming and detour headings (its own stream, so the
  // game's draws stay as they would be without the autopilot).
  Autopilot(Platform& platform, uint64_t seed);

  void Step();
  // Lifts the finger and forgets the drag (between matches).
  void Reset();

  // What it did: presses made, lifts made for an opponent in reach, throws
  // seen start after such a lift, side-steps after a throw, and runs for a
  // pickup begun.
  int presses() const { return presses_; }
  int lifts() const { return lifts_; }
  int throwsSeen() const { return throwsSeen_; }
  int dodges() const { return dodges_; }
  int energyRuns() const { return energyRuns_; }

 private:
  enum class Phase { Waiting, Driving, Throwing, Dodging };

  // The living opponent the character would throw at, and how far it is:
  // its own nearest target when the match keeps one, else the nearest.
  CharacterBase* Target(PlayerController& player, float& distance) const;
  // The ground direction to steer this frame (unit length, y 0).
  Vector3 Heading(PlayerController& player, CharacterBase* target, float targetDistance, double now);
  // Where the pickup it has chosen to run for is; false for none.
  bool EnergyGoal(PlayerController& player, CharacterBase* target, float targetDistance, Vector3& goal);
  // Where the tutorial's next gate stands; false outside the tutorial.
  bool GateGoal(Vector3& goal) const;
  // Dudire Dide: away from the zombies too close, weighted by how close; false
  // when none is. `nearest` is the distance of the closest living zombie.
  bool ZombieEscape(PlayerController& player, Vector3& heading, float& nearest) const;
  // Away to one side of the opponent, a little back.
  Vector3 DodgeHeading(PlayerController& player, CharacterBase* target);
  // Drags the finger (putting it down first) along `heading`.
  void Steer(PlayerController& player, const Vector3& heading, double now);
  // Where the finger goes down: on the character, else low in the middle.
  glm::vec2 Anchor(PlayerController& player) const;
  void Lift();
  Vector3 RandomHeading();

  Platform& platform_;
  Random random_;
  Phase phase_ = Phase::Waiting;
  bool held_ = false;
  glm::vec2 anchor_{0.0f};
  int anchorTries_ = 0;
  double pressTime_ = 0.0;
  Ref<PlayerController> player_;

  double liftTime_ = -1e9;
  bool throwStarted_ = false;
  double noLiftUntil_ = -1e9;

  Vector3 roamHeading_{0.0f, 0.0f, 1.0f};
  double roamUntil_ = -1e9;
  Vector3 detourHeading_{0.0f};
  double detourUntil_ = -1e9;
  Vector3 stuckFrom_{0.0f};
  double stuckSince_ = 0.0;
  Vector3 dodgeHeading_{0.0f};
  double dodgeUntil_ = -1e9;
  // The pickup last weighed up, and whether it is being run for. A Ref, so
  // a new pickup made where a gone one was is still weighed afresh.
  Ref<Energy> energyWeighed_;
  bool energyWanted_ = false;

  int presses_ = 0;
  int lifts_ = 0;
  int throwsSeen_ = 0;
  int dodges_ = 0;
  int energyRuns_ = 0;
};
