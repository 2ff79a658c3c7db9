/*
 * Checks the sound synthesiser by measuring the samples it renders at 44100 per second: pitch by
 * counting zero crossings, loudness by root mean square, silence sample by sample. A synth gets a
 * length in seconds and a seed, notes are mixed into its buffer, and filters or normalising then
 * work on that buffer as it stands.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// An endFrequency of 0 means no sweep. The near-flat envelope keeps the measurements about the
// waveform.
SynthNote Held(Waveform wave, float duration, float frequency, float endFrequency = 0.0f) {
  SynthNote n;
  n.wave = wave;
  n.duration = duration;
  n.frequency = frequency;
  n.endFrequency = endFrequency;
  n.envelope = {0.001f, 0.001f, 1.0f, 0.001f};
  return n;
}

// One upward crossing per cycle, so over one second the count is the frequency in hertz.
int RisingCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int count = 0;
  for (size_t i = from + 1; i < to; ++i) count += s[i - 1] < 0 && s[i] >= 0;
  return count;
}

// Needs at least one sample, as the sum is divided by the size.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += v * v;
  return static_cast<float>(std::sqrt(sum / s.size()));
}

std::vector<float> Noisy(uint64_t seed) {
  Synth s(0.2f, seed);
  s.Add(Held(Waveform::Noise, 0.2f, 44100.0f));
  SynthNote tone = Held(Waveform::Saw, 0.2f, 300.0f);
  tone.lowPass = 2000.0f;
  s.Add(tone);
  return s.samples();
}

}  // namespace

// If the synth drew its noise from the shared Random, the next value after Noisy(7) would no
// longer match the one read beforehand.
TEST(SynthTest, TheSeedAloneDecidesTheNoiseAndTheSharedStreamIsLeftAlone) {
  Random::InitState(99);
  const int untouched = Random::Range(0, 1 << 30);
  Random::InitState(99);
  const std::vector<float> a = Noisy(7);
  EXPECT_EQ(Random::Range(0, 1 << 30), untouched);
  EXPECT_EQ(Noisy(7), a);
  EXPECT_NE(Noisy(8), a);
}

TEST(SynthTest, EveryWaveformSoundsAtItsPitchAndSweepsGetThere) {
  for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw}) {
    SCOPED_TRACE(static_cast<int>(wave));
    Synth s(1.0f, 1);
    s.Add(Held(wave, 1.0f, 441.0f));
    EXPECT_NEAR(RisingCrossings(s.samples(), 0, 44100), 441, 2);
    double sum = 0;
    for (float v : s.samples()) sum += v;
    EXPECT_NEAR(sum / 44100, 0.0, 0.01) << "off centre";

    Synth narrow(1.0f, 1);
    SynthNote n = Held(wave, 1.0f, 441.0f);
    // A plain square of +1 and -1 that is high a fifth of the time averages -0.6, so this fails
    // unless the offset is taken out.
    n.duty = 0.2f;
    narrow.Add(n);
    sum = 0;
    for (float v : narrow.samples()) sum += v;
    EXPECT_NEAR(sum / 44100, 0.0, 0.01) << "narrow square off centre";

    Synth sweep(1.0f, 1);
    sweep.Add(Held(wave, 1.0f, 200.0f, 800.0f));
    // Exponential: about 214 Hz over the first tenth, about 750 Hz over the last.
    EXPECT_NEAR(RisingCrossings(sweep.samples(), 0, 4410), 21, 3);
    EXPECT_NEAR(RisingCrossings(sweep.samples(), 39690, 44100), 75, 4);
  }
}

TEST(SynthTest, NotesStayInTheirPlaceAndFadeAtBothEnds) {
  Synth s(0.5f, 1);
  SynthNote n = Held(Waveform::Square, 0.1f, 300.0f);
  // 0.2 s is sample 8820 and the note's end at 0.3 s is sample 13230, the bounds used below.
  n.start = 0.2f;
  s.Add(n);
  SynthNote late = Held(Waveform::Sine, 1.0f, 300.0f);
  late.start = 0.45f;  // runs past the end: cut there
  // Silent, so the zero check on the tail can run to the end of the buffer.
  late.gain = 0.0f;
  s.Add(late);
  const auto& v = s.samples();
  ASSERT_EQ(v.size(), 22050u);
  for (size_t i = 0; i < 8820; ++i) ASSERT_EQ(v[i], 0.0f) << i;
  for (size_t i = 13230; i < v.size(); ++i) ASSERT_EQ(v[i], 0.0f) << i;
  EXPECT_LT(std::fabs(v[8820]), 0.05f);
  EXPECT_LT(std::fabs(v[13229]), 0.05f);
  EXPECT_GT(s.Peak(), 0.9f);

  s.Normalise(0.8f);
  EXPECT_FLOAT_EQ(s.Peak(), 0.8f);
  Synth quiet(0.1f, 1);
  // Silence has a peak of 0, which must not be divided by.
  quiet.Normalise(0.8f);
  EXPECT_EQ(quiet.Peak(), 0.0f);
}

TEST(SynthTest, FiltersCutWhatIsOutsideTheirBand) {
  Synth white(0.5f, 3);
  white.Add(Held(Waveform::Noise, 0.5f, 44100.0f));
  // Same seed as the unfiltered one, so both start from the same noise.
  Synth dark(0.5f, 3);
  SynthNote n = Held(Waveform::Noise, 0.5f, 44100.0f);
  n.lowPass = 300.0f;
  n.poles = 2;
  dark.Add(n);
  EXPECT_LT(Rms(dark.samples()), 0.2f * Rms(white.samples()));

  Synth hum(0.5f, 3);
  hum.Add(Held(Waveform::Sine, 0.5f, 100.0f));
  const float before = Rms(hum.samples());
  hum.HighPass(5000.0f);
  EXPECT_LT(Rms(hum.samples()), 0.05f * before);
}

TEST(SynthTest, BadValuesAreRefused) {
  // NaN fails every comparison, so a plain "seconds <= 0" test would let it through.
  for (float seconds : {0.0f, -1.0f, std::nanf(""), 61.0f}) {
    EXPECT_THROW(Synth(seconds, 1), std::invalid_argument) << seconds;
  }
  Synth s(0.1f, 1);
  const std::vector<std::function<void(SynthNote&)>> spoil = {
      [](SynthNote& n) { n.start = -0.1f; }, [](SynthNote& n) { n.duration = std::nanf(""); },
      [](SynthNote& n) { n.frequency = 0.0f; }, [](SynthNote& n) { n.endFrequency = -5.0f; },
      [](SynthNote& n) { n.lowPass = INFINITY; }};
  for (size_t i = 0; i < spoil.size(); ++i) {
    SynthNote n;
    spoil[i](n);
    EXPECT_THROW(s.Add(n), std::invalid_argument) << i;
  }
  EXPECT_THROW(s.Normalise(0.0f), std::invalid_argument);
  EXPECT_THROW(s.Echo(0.01f, 1.0f), std::invalid_argument);
  EXPECT_THROW(s.LowPass(-1.0f), std::invalid_argument);
  // The refused notes left nothing behind in the buffer.
  EXPECT_EQ(s.Peak(), 0.0f);
}
