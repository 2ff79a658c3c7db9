#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>

namespace {

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t ClockSeed() {
  // Two starts in the same clock tick still get different streams.
  static uint64_t calls = 0;
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto fine = std::chrono::steady_clock::now().time_since_epoch();
  uint64_t x = static_cast<uint64_t>(now.count()) ^ (static_cast<uint64_t>(fine.count()) << 1) ^
               (++calls * 0x9E3779B97F4A7C15ull);
  return SplitMix64(x);
}

}  // namespace

Random::Random(uint64_t seed) {
  // splitmix64 spreads small or similar seeds over the whole state.
  uint64_t x = seed;
  const uint64_t state = SplitMix64(x);
  const uint64_t stream = SplitMix64(x);
  *this = Random(state, stream);
}

Random::Random(uint64_t state, uint64_t stream) : state_(0), increment_((stream << 1) | 1u) {
  NextUInt();
  state_ += state;
  NextUInt();
}

uint32_t Random::NextUInt() {
  const uint64_t old = state_;
  state_ = old * 6364136223846793005ull + increment_;
  const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  const uint32_t rot = static_cast<uint32_t>(old >> 59);
  return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

int Random::NextInt(int a, int b) {
  if (b <= a) return a;
  // b - a fits in 32 unsigned bits even for the full int range.
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(b) - a);
  // Lemire's multiply-and-reject: no modulo bias, rarely more than one draw.
  uint64_t m = static_cast<uint64_t>(NextUInt()) * range;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt()) * range;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(a) + static_cast<int64_t>(m >> 32));
}

float Random::FloatFromBits(float a, float b, uint32_t bits) {
  const double t = static_cast<double>(bits >> 8) / 16777215.0;  // 2^24 - 1
  // This form lands on a and b exactly at the ends and cannot overflow on wide ranges.
  const double mixed = static_cast<double>(a) * (1.0 - t) + static_cast<double>(b) * t;
  const float v = static_cast<float>(mixed);
  return std::clamp(v, std::min(a, b), std::max(a, b));
}

float Random::NextFloat(float a, float b) { return FloatFromBits(a, b, NextUInt()); }

float Random::NextValue() { return FloatFromBits(0.0f, 1.0f, NextUInt()); }

namespace {
// The seed the shared generator was last started from.
uint64_t& SharedSeed() {
  static uint64_t seed = ClockSeed();
  return seed;
}
}  // namespace

Random& Random::Shared() {
  static Random shared(SharedSeed());
  return shared;
}

void Random::InitState(uint64_t seed) {
  SharedSeed() = seed;
  Shared() = Random(seed);
}

void Random::InitFromClock() {
  SharedSeed() = ClockSeed();
  Shared() = Random(SharedSeed());
}

uint64_t Random::InitialSeed() { return SharedSeed(); }

uint64_t Random::StreamSeed(uint64_t salt) {
  uint64_t x = SharedSeed() ^ salt;
  return SplitMix64(x);
}
int Random::Range(int a, int b) { return Shared().NextInt(a, b); }
float Random::Range(float a, float b) { return Shared().NextFloat(a, b); }
float Random::value() { return Shared().NextValue(); }
