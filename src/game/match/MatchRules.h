#pragma once

#include <cstddef>
#include <vector>

#include "game/data/GameEnums.h"

// What the characters, the bots and the match all ask alike: the mode
// numbers, the player's sound and vibration switches, and catalogue lookups
// that let a bad id fall through instead of crashing a match.
class MatchRules {
 public:
  MatchRules() = delete;

  // The save's idMode values, as GameManager::Mode() returns them.
  static constexpr int kRaroza = 0;
  static constexpr int kSurvival = 1;
  static constexpr int kDudireDide = 2;

  // The match's current ability (None without a match controller).
  static Ability CurrentAbility();

  static bool SoundOn();
  static bool VibrateOn();

  // The entry at `index`, or null when it is out of range.
  template <class T>
  static const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
    return &list[static_cast<size_t>(index)];
  }

  // How much faster a throw flies for a thrower of size `huge` (1 at the starting size 0.5).
  static float ThrowSpeedFactor(float huge) { return 1.0f + 0.58f * (2.0f * huge - 1.0f); }

  // A character skin's bonus as a fraction when its property is `p`, else 0.
  static float SkinBonus(int idCharSkin, Property_CharSkin p);
};
