/*
 * Keeps parameters in a map by hashed name, next to a clock that Update moves on by frame time
 * times speed. The setters create an entry when it is missing; the readers look it up without
 * adding one, so an unknown id reads as false or zero.
 */
#include "engine/core/Animator.h"

#include "engine/core/Time.h"

int Animator::StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

void Animator::SetBool(int id, bool value) {
  Param& p = params_[id];
  // Setting the value it already has must not restart the time since the change.
  if (p.boolValue != value) p.changedAt = time_;
  p.boolValue = value;
}

bool Animator::GetBool(int id) const {
  auto it = params_.find(id);
  return it != params_.end() && it->second.boolValue;
}

void Animator::SetFloat(int id, float value) { params_[id].floatValue = value; }

float Animator::GetFloat(int id) const {
  auto it = params_.find(id);
  return it == params_.end() ? 0.0f : it->second.floatValue;
}

void Animator::SetTrigger(int id) {
  Param& p = params_[id];
  p.trigger = true;
  // Unlike a boolean, a trigger fired again while still pending restarts its time.
  p.changedAt = time_;
}

void Animator::ResetTrigger(int id) {
  auto it = params_.find(id);
  if (it != params_.end()) it->second.trigger = false;
}

bool Animator::ConsumeTrigger(int id) {
  auto it = params_.find(id);
  if (it == params_.end() || !it->second.trigger) return false;
  it->second.trigger = false;
  return true;
}

bool Animator::HasParameter(int id) const { return params_.count(id) > 0; }

float Animator::TimeSinceChange(int id) const {
  auto it = params_.find(id);
  return static_cast<float>(it == params_.end() ? time_ : time_ - it->second.changedAt);
}

void Animator::Update() {
  if (speed > 0.0f) time_ += static_cast<double>(Time::deltaTime()) * speed;
}
