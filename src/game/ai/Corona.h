#pragma once

#include "game/ai/Leader.h"

class Collider;
struct Data_Level;

// A zombie of Dudire Dide. It shambles along its roaming loop until the user
// comes near or has made a kill, then runs straight at the user; it hurts by
// touch. The wave manager (OfflineManager) decides its state every fixed tick
// and applies it with ReloadAnimation; a killed zombie is Reborn at a start
// node away from the user while zombies are waiting, and on the fifth day of
// a city one of those returns is the boss.
class Corona : public Leader {
 public:
  // Speeds of the shamble, in units per second and per second squared.
  static constexpr float kWalkSpeed = 0.08f;
  // Closer than this, a zombie notices the user and chases.
  static constexpr float kNoticeDistance = 15.0f;
  // Dogs run this much above the day's speed factor.
  static constexpr float kDogSpeedBonus = 0.3f;
  // Everyone runs this much faster once the last fifteen are out.
  static constexpr float kLastFifteenFactor = 1.25f;
  // The loop node counts as reached this close.
  static constexpr float kNodeReached = 6.0f;

  void Awake() override;  // no base parameter map: zombies build their own
  void Start() override;
  void OnTriggerEnter(Collider& other) override;  // touching the living user hurts it
  void ReloadAnimation() override;
  void Reborn() override;

  // The day being played (the save's zombie_level), or null.
  static const Data_Level* CurrentDay();
  // The chase speed and acceleration for this zombie's kind and the day.
  float ChaseSpeed() const;
  float ChaseAcceleration() const;

 private:
  void SetParams(bool isWalk, bool isWin);
  void WalkStep();
  void ChaseStep();
  // The boss rule of a rebirth: on the city's fifth day, once few are left.
  bool BecomesBoss() const;
  void MakeBoss();
  float ChaseFactor() const;  // the day's factor for this kind, times 1.25 among the last fifteen
};
