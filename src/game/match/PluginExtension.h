#pragma once

#include <optional>
#include <vector>

#include "engine/core/Random.h"

class Tween;

// Small helpers shared across the game. Static only.
class PluginExtension {
 public:
  PluginExtension() = delete;

  // Fisher-Yates in place. With a seed the order depends only on the seed
  // and the length; without one it draws from the shared generator, so a
  // run started with --seed still repeats.
  template <class T>
  static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
    if (seed) {
      Random own(SeedBits(*seed));
      Shuffle(list, own);
    } else {
      Shuffle(list, Random::Shared());
    }
  }

  template <class T>
  static void Shuffle(std::vector<T>& list, Random& random) {
    random.Shuffle(list);
  }

  // Plays a tween forward from its start / backward from its end. Nothing for null.
  static void PlayAToZ(Tween* tween);
  static void PlayZToA(Tween* tween);

 private:
  // Negative seeds (the energy route uses -1) stay distinct from positive ones.
  static uint64_t SeedBits(int seed) { return static_cast<uint64_t>(static_cast<int64_t>(seed)); }
};
