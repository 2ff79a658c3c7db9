#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Component.h"

// An animation controller without clips: it keeps named parameters (booleans,
// floats, triggers) by the hash of their names, and the time since each
// boolean last changed, for a pose component on the same object to read.
// Its clock runs on game time times speed, only while the animator is enabled
// and its object active: while disabled it keeps its values and the poses
// stand still, and re-enabling carries on from where it stood.
class Animator : public Component {
 public:
  // Stable across runs and platforms (32-bit FNV-1a of the UTF-8 name).
  static int StringToHash(std::string_view name);

  // Below 0 counts as 0: the clock never runs back.
  float speed = 1.0f;

  void SetBool(int id, bool value);
  void SetBool(std::string_view parameter, bool value) { SetBool(StringToHash(parameter), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view parameter) const { return GetBool(StringToHash(parameter)); }
  void SetFloat(int id, float value);
  void SetFloat(std::string_view parameter, float value) { SetFloat(StringToHash(parameter), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view parameter) const { return GetFloat(StringToHash(parameter)); }
  void SetTrigger(int id);
  void SetTrigger(std::string_view parameter) { SetTrigger(StringToHash(parameter)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view parameter) { ResetTrigger(StringToHash(parameter)); }
  // True once per SetTrigger: the pose component takes the trigger.
  bool ConsumeTrigger(int id);
  bool ConsumeTrigger(std::string_view parameter) { return ConsumeTrigger(StringToHash(parameter)); }
  bool HasParameter(int id) const;
  bool HasParameter(std::string_view parameter) const { return HasParameter(StringToHash(parameter)); }
  // Animator time since the boolean last changed value (or the trigger last
  // fired); since the animator started for one that never did.
  float TimeSinceChange(int id) const;
  float TimeSinceChange(std::string_view parameter) const { return TimeSinceChange(StringToHash(parameter)); }
  // Animator time since this animator started.
  float time() const { return static_cast<float>(time_); }

  void Update() override;

 private:
  struct Param {
    bool boolValue = false;
    float floatValue = 0.0f;
    bool trigger = false;
    double changedAt = 0.0;
  };
  std::map<int, Param> params_;
  // Double so that long sessions keep frame-sized differences exact.
  double time_ = 0.0;
};
