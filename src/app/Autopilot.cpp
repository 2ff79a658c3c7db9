/*
 * Drives a character by pressing, dragging and releasing the platform's pointer, deciding each
 * frame from a small state machine kept between calls. Step picks the state: Waiting outside live
 * play, Driving while it steers, Throwing after the finger lifts, Dodging once the weapon is gone.
 * Steer puts the finger down and drags it, while Heading ranks detours, zombies, pickups,
 * opponents and gates to give the direction. Deadlines are compared with unscaled time, and a
 * change of character resets the state before any decision is made, so a drag does not carry over
 * to the next match.
 */
#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiTest.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterModel.h"
#include "game/characters/Obj_3D.h"
#include "game/characters/PlayerController.h"
#include "game/characters/TouchRotateSingle.h"
#include "game/match/Energy.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRules.h"
#include "game/ui/EndTut.h"
#include "game/ui/GUIManager.h"

namespace {

// Null counts as not alive, so callers can pass the raw pointer of an empty Ref.
bool Alive(const CharacterBase* c) { return c && c->Hp > 0 && c->gameObject().activeInHierarchy(); }

Vector3 Flat(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

Autopilot::Autopilot(Platform& platform, uint64_t seed) : platform_(platform), random_(seed) {}

// Deadlines go far into the past so that each "now < until" test fails at once. The counters and
// the random stream carry on across matches.
void Autopilot::Reset() {
  if (held_) platform_.ReleasePointer();
  held_ = false;
  phase_ = Phase::Waiting;
  player_ = Ref<PlayerController>();
  anchorTries_ = 0;
  liftTime_ = noLiftUntil_ = roamUntil_ = detourUntil_ = dodgeUntil_ = -1e9;
  throwStarted_ = false;
  energyWeighed_ = Ref<Energy>();
  energyWanted_ = false;
}

void Autopilot::Lift() {
  platform_.ReleasePointer();
  held_ = false;
}

void Autopilot::Step() {
  const double now = Time::unscaledTime();
  GameManager* game = GameManager::instance;
  GUIManager* gui = GUIManager::instance;
  PlayerController* player = gui ? gui->playerInstance.get() : nullptr;
  // A new scene brings a new character: start that match from scratch.
  if (player != player_.get()) {
    Reset();
    // Stored after Reset, which empties player_; the other way round, the characters would differ
    // again next frame and every frame would reset.
    player_ = gui ? gui->playerInstance : Ref<PlayerController>();
  }
  const bool playing = game && player && game->isGameRunning && !game->isGameEnded && !GUIManager::isPause &&
                       player->isCanMove && Alive(player);
  if (!playing) {
    // A person lets go while dead, paused or between matches.
    if (held_) Lift();
    phase_ = Phase::Waiting;
    return;
  }

  // Stays 0 without a target, so it means something only behind a target check.
  float distance = 0.0f;
  CharacterBase* target = Target(*player, distance);
  const bool inReach = target && player->IsInReach(distance);
  const Vector3 position = player->transform().position();

  if (phase_ == Phase::Waiting) {
    phase_ = Phase::Driving;
    stuckFrom_ = position;
    stuckSince_ = now;
  }

  if (phase_ == Phase::Throwing) {
    // The flag latches, so an animation lasting many frames counts as one throw.
    if (player->isPlayingAttackAnim() && !throwStarted_) {
      throwStarted_ = true;
      ++throwsSeen_;
    }
    const Obj_3D* weapon = player->characterModel ? player->characterModel->weapon.get() : nullptr;
    // The weapon object in the hand being switched off is the sign that it has left.
    const bool thrown = throwStarted_ && weapon && !weapon->gameObject().activeSelf();
    if (thrown) {
      // Out of the way of the answer while the weapon comes back.
      phase_ = Phase::Dodging;
      dodgeHeading_ = DodgeHeading(*player, target);
      dodgeUntil_ = now + DodgeSeconds;
      ++dodges_;
    } else {
      // With a lift at 10.0 s, no animation by 10.3 ends the wait and bars another lift for 0.9 s
      // more. Once an animation has started, the wait lasts until it stops or 13.0 s passes.
      const bool over = throwStarted_ ? !player->isPlayingAttackAnim() || now - liftTime_ > ThrowEndWait
                                      : now - liftTime_ > ThrowStartWait;
      if (!over) return;
      // Nothing was thrown (no weapon in hand yet, or the match's own reach
      // says no): run a little before trying again.
      if (!throwStarted_) noLiftUntil_ = now + ThrowStartWait + LiftCooldown;
      phase_ = Phase::Driving;
    }
    // The character may have stood still for the throw, so the stuck window starts afresh.
    stuckFrom_ = position;
    stuckSince_ = now;
  }

  Vector3 escape(0.0f);
  // ZombieEscape leaves this untouched outside its mode, and the huge start value then lets the
  // lift test below pass.
  float nearestZombie = 1e9f;
  const bool chased = ZombieEscape(*player, escape, nearestZombie);

  if (phase_ == Phase::Dodging) {
    if (now < dodgeUntil_) {
      // Zombies are checked every frame, so fleeing one overrides the side-step chosen at the
      // throw.
      Steer(*player, chased ? escape : dodgeHeading_, now);
      return;
    }
    phase_ = Phase::Driving;
  }

  // A dodge that has just ended falls through to here, so the next throw can begin in the same
  // frame. Without a finger down there is nothing to lift, and the phase changes without counting
  // one.
  if (inReach && now >= noLiftUntil_ && nearestZombie >= ZombieTooClose) {
    if (held_) {
      Lift();
      ++lifts_;
    }
    phase_ = Phase::Throwing;
    liftTime_ = now;
    throwStarted_ = false;
    return;
  }
  Steer(*player, Heading(*player, target, distance, now), now);
}

// Works over several calls: the first only presses, later ones wait out PressRest, and then each
// moves the finger. On a screen 1920 pixels high the drag is 0.08 * 1920 = 153.6 pixels.
void Autopilot::Steer(PlayerController& player, const Vector3& heading, double now) {
  const float reachPixels = DragShare * static_cast<float>(std::max(platform_.ScreenSize().y, 1));
  if (!held_) {
    anchor_ = Anchor(player);
    platform_.PressPointer(anchor_);
    held_ = true;
    ++presses_;
    pressTime_ = now;
    // Standing still before a press is no sign of a wall.
    stuckFrom_ = player.transform().position();
    stuckSince_ = now;
    return;
  }
  // The joystick takes its centre at a fixed step, and a frame may run none:
  // the finger rests where it landed until one surely has.
  if (now - pressTime_ < PressRest) return;
  // The hold is checked only after 0.1 s, later than the first drag, to give the joystick time to
  // take the press. On failure the next call presses at the next anchor.
  if (now - pressTime_ > 0.1) {
    if (!TouchRotateSingle::IsHolding()) {
      // The press landed on a widget, which keeps it: put the finger down elsewhere.
      Lift();
      ++anchorTries_;
      return;
    }
    anchorTries_ = 0;
  }
  // Ground x and z become screen x and y. The offset is taken from the press point, not the last
  // position, so the drag keeps its length.
  platform_.MovePointer(anchor_ + glm::vec2(heading.x, heading.z) * reachPixels);
}

CharacterBase* Autopilot::Target(PlayerController& player, float& distance) const {
  const Vector3 from = player.transform().position();
  CharacterBase* own = player.charMinDistance.get();
  if (Alive(own)) {
    distance = glm::distance(from, own->transform().position());
    return own;
  }
  GUIManager* gui = GUIManager::instance;
  if (!gui) return nullptr;
  CharacterBase* best = nullptr;
  for (const Ref<CharacterBase>& entry : gui->listAllChar) {
    CharacterBase* c = entry.get();
    if (c == &player || !Alive(c)) continue;
    const float d = glm::distance(from, c->transform().position());
    // The first living candidate is taken without reading distance, which the caller need not have
    // set. It is left unwritten when null is returned.
    if (!best || d < distance) {
      best = c;
      distance = d;
    }
  }
  return best;
}

bool Autopilot::EnergyGoal(PlayerController& player, CharacterBase* target, float targetDistance, Vector3& goal) {
  GUIManager* gui = GUIManager::instance;
  if (!gui || player.energy > 0) return false;
  const Vector3 from = Flat(player.transform().position());
  Energy* nearest = nullptr;
  float best = EnergyDetourDistance;
  for (const Ref<Energy>& entry : gui->listEnergy) {
    Energy* e = entry.get();
    // A taken pickup is hidden and untouchable until it comes back.
    if (!e || !e->gameObject().activeInHierarchy() || !e->collider || !e->collider->enabled()) continue;
    if (e->obj_3D && !e->obj_3D->activeSelf()) continue;
    const Vector3 at = Flat(e->transform().position());
    const float d = glm::distance(from, at);
    // With an opponent 5 m away, a pickup at 4 m qualifies and one at 6 m does not.
    if (d < best && (!target || d < targetDistance)) {
      best = d;
      nearest = e;
      goal = at;
    }
  }
  if (!nearest) return false;
  // Weighed once per pickup sighted: a person does not always bother.
  if (nearest != energyWeighed_.get()) {
    // Remembered even when declined, or the chance would be drawn again every frame until it came
    // up.
    energyWeighed_ = nearest;
    energyWanted_ = random_.NextInt(0, 100) < EnergyChance;
    if (energyWanted_) ++energyRuns_;
  }
  return energyWanted_;
}

bool Autopilot::ZombieEscape(PlayerController& player, Vector3& heading, float& nearest) const {
  GUIManager* gui = GUIManager::instance;
  if (!gui || GameManager::Mode() != MatchRules::kDudireDide) return false;
  const Vector3 from = Flat(player.transform().position());
  Vector3 push(0.0f);
  for (const Ref<CharacterBase>& entry : gui->listAllChar) {
    CharacterBase* c = entry.get();
    if (c == &player || !Alive(c) || !c->IsZombie()) continue;
    Vector3 away = from - Flat(c->transform().position());
    // A big zombie (the boss) reaches farther.
    const float d = glm::length(away) - (c->Huge - 0.5f) * 2.0f;
    // At Huge 0.5 this is the plain distance; at Huge 1.0 it is 1 m less, and it can go below
    // zero. The caller sets the starting value.
    nearest = std::min(nearest, d);
    if (d >= ZombieKeepAway) continue;
    // Normalizing a zero vector would give NaN, so a zombie on the same spot pushes along x.
    if (glm::length(away) < 1e-3f) away = Vector3(1.0f, 0.0f, 0.0f);
    // Nearer zombies weigh far more: 2 / 1 = 2 at 1 m but 1 / 2 = 0.5 at 2 m. The 0.3 floor keeps
    // the divisor positive.
    push += glm::normalize(away) * (ZombieKeepAway - d) / std::max(d, 0.3f);
  }
  // Equal pushes from opposite sides cancel out, leaving no direction to flee although nearest is
  // still set.
  if (glm::length(push) < 1e-4f) return false;
  heading = glm::normalize(push);
  return true;
}

Vector3 Autopilot::DodgeHeading(PlayerController& player, CharacterBase* target) {
  if (!target) return RandomHeading();
  Vector3 toward = Flat(target->transform().position() - player.transform().position());
  if (glm::length(toward) < 1e-3f) return RandomHeading();
  toward = glm::normalize(toward);
  // The two sides are the perpendiculars on the ground. For an opponent along +z, the first gives
  // about (-0.96, 0, -0.29): sideways and slightly back.
  const Vector3 side =
      random_.NextInt(0, 2) == 0 ? Vector3(-toward.z, 0.0f, toward.x) : Vector3(toward.z, 0.0f, -toward.x);
  return glm::normalize(side - toward * 0.3f);
}

// The first goal that applies wins, and a running detour outranks even zombies, since their push
// could hold the character against the same wall. A goal closer than 1e-3 is passed over, as it
// has no usable direction.
Vector3 Autopilot::Heading(PlayerController& player, CharacterBase* target, float targetDistance, double now) {
  const Vector3 position = player.transform().position();
  if (now - stuckSince_ >= StuckWindow) {
    if (glm::distance(Flat(position), Flat(stuckFrom_)) < StuckDistance && now >= detourUntil_) {
      // A wall or a corner holds the character: go round it for a moment.
      detourHeading_ = RandomHeading();
      detourUntil_ = now + DetourSeconds;
    }
    // The window restarts whether or not the character was stuck, so each check covers only the
    // latest stretch.
    stuckFrom_ = position;
    stuckSince_ = now;
  }
  if (now < detourUntil_) return detourHeading_;
  Vector3 escape(0.0f);
  float nearestZombie = 0.0f;
  if (ZombieEscape(player, escape, nearestZombie)) return escape;
  Vector3 goal;
  if (EnergyGoal(player, target, targetDistance, goal)) {
    Vector3 toward = goal - Flat(position);
    if (glm::length(toward) > 1e-3f) return glm::normalize(toward);
  }
  if (target) {
    Vector3 toward = Flat(target->transform().position() - position);
    if (glm::length(toward) > 1e-3f) return glm::normalize(toward);
  }
  // No one left to throw at in the tutorial: on through its gates, as its arrows say.
  if (GateGoal(goal)) {
    Vector3 toward = goal - Flat(position);
    if (glm::length(toward) > 1e-3f) return glm::normalize(toward);
  }
  if (now >= roamUntil_) {
    roamHeading_ = RandomHeading();
    roamUntil_ = now + random_.NextFloat(2.0f, 4.0f);
  }
  return roamHeading_;
}

// Tries cycle by four: 0 is the character's own spot, 1 to 3 are the fallbacks, and 4 is the
// character again.
glm::vec2 Autopilot::Anchor(PlayerController& player) const {
  const glm::vec2 screen = glm::vec2(platform_.ScreenSize());
  // Low on the screen, where a thumb rests, for when the character's own
  // spot is taken by a widget.
  static constexpr glm::vec2 Fallbacks[] = {{0.5f, 0.3f}, {0.35f, 0.22f}, {0.65f, 0.22f}};
  const int fallbacks = static_cast<int>(std::size(Fallbacks));
  const Camera* camera = Camera::main();
  if (anchorTries_ % (fallbacks + 1) == 0 && camera) {
    const Vector3 at = camera->WorldToScreenPoint(player.transform().position());
    if (at.z > 0.0f) {
      // Keep the whole drag on the screen.
      const glm::vec2 margin = glm::vec2(DragShare * 1.5f * screen.y);
      // At 1080 by 1920 the margin is 230.4, so x stays within 230.4 to 849.6. The inner max keeps
      // the upper bound from falling below the lower on a narrow screen.
      return glm::clamp(glm::vec2(at.x, at.y), margin, glm::max(screen - margin, margin));
    }
  }
  // Try 0 gets here when there is no camera or the character is behind it; max turns its -1 into
  // the first fallback.
  const int slot = std::max(anchorTries_ % (fallbacks + 1) - 1, 0);
  return Fallbacks[slot] * screen;
}

bool Autopilot::GateGoal(Vector3& goal) const {
  // Order matters: while the first gate is active it is the goal, even if the second is nearer.
  for (const char* name : {"EndTut_0", "EndTut_1"}) {
    GameObject* gate = UiTest::FindActive(name, [](GameObject& g) { return g.GetComponent<EndTut>() != nullptr; });
    if (!gate) continue;
    goal = Flat(gate->transform().position());
    return true;
  }
  return false;
}

Vector3 Autopilot::RandomHeading() {
  const float angle = random_.NextFloat(0.0f, 6.2831853f);
  return {std::cos(angle), 0.0f, std::sin(angle)};
}
