#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// The one source of randomness in the game: PCG32 (XSH-RR), written out here
// so a seed gives the same numbers on every platform and standard library.
// Instances are independent streams; the statics share one generator, which
// starts seeded from the clock until InitState seeds it.
class Random {
 public:
  // An independent stream; the seed is spread over the generator's state.
  explicit Random(uint64_t seed);
  // The reference PCG32 seeding (initial state and stream selector), so the
  // numbers can be checked against the published ones.
  Random(uint64_t state, uint64_t stream);

  uint32_t NextUInt();
  // Uniform in [a, b): never yields b; b <= a returns a. Any int range works.
  int NextInt(int a, int b);
  // Uniform in [a, b]: either end may come out (when b < a, in [b, a]).
  float NextFloat(float a, float b);
  // Uniform in [0, 1], both ends included.
  float NextValue();
  // Fisher-Yates in place: while n > 1, draw k in [0, n), shrink n, swap k
  // and n. The same seed and length always give the same order.
  template <class T>
  void Shuffle(std::vector<T>& list) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
      const int k = NextInt(0, n);
      --n;
      std::swap(list[k], list[n]);
    }
  }

  // Maps a 32-bit draw into [a, b]: its top 24 bits, 0 gives a exactly and all
  // ones gives b exactly.
  static float FloatFromBits(float a, float b, uint32_t bits);

  // The shared generator.
  static void InitState(uint64_t seed);
  static void InitFromClock();
  // The seed the shared generator was last started from (the clock's, unless seeded).
  static uint64_t InitialSeed();
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static Random& Shared();
  // A seed for an independent stream (say, a stand-in SDK's), made from the
  // seed the shared generator was started from without drawing from it: a
  // seeded run gives every such stream the same numbers each time.
  static uint64_t StreamSeed(uint64_t salt);

 private:
  uint64_t state_ = 0;
  uint64_t increment_ = 1;
};
