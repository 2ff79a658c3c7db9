#pragma once

#include <cstdint>
#include <map>
#include <string_view>

#include "engine/core/Component.h"

// An animation controller without clips: it keeps named parameters (booleans,
// floats, triggers) by the hash of their names, and the time since each
// boolean last changed, for a pose component on the same object to read.
// While disabled it keeps its values but the poses stand still.
class Animator : public Component {
 public:
  // Stable across runs and platforms (32-bit FNV-1a of the UTF-8 name).
  static int StringToHash(std::string_view name);

  float speed = 1.0f;

  void SetBool(int id, bool value);
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
  void SetFloat(int id, float value);
  float GetFloat(int id) const;
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  // True once per SetTrigger: the pose component takes the trigger.
  bool ConsumeTrigger(int id);
  bool HasParameter(int id) const;
  // Animator time (game time times speed, while enabled) since the boolean last changed.
  float TimeSinceChange(int id) const;
  // Animator time since this animator started.
  float time() const { return time_; }

  void Update() override;

 private:
  struct Param {
    bool boolValue = false;
    float floatValue = 0.0f;
    bool trigger = false;
    float changedAt = 0.0f;
  };
  std::map<int, Param> params_;
  float time_ = 0.0f;
};
