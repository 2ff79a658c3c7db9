/*
 * Renders layered notes into one float buffer, then reshapes that buffer as a whole. Add runs each
 * sample of a note through oscillator, drive, low-pass, high-pass, envelope and tremolo, in that
 * order, and sums it in. The filter, echo, level and fade methods rewrite the buffer in place, so
 * they affect only what was mixed in before them and their order matters. Add alone draws from
 * random_, so the order of notes also shapes the noise.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Filter coefficients and vibrato need an exp; they are worked out this often.
constexpr size_t kCoefficientStride = 16;

void Check(bool ok, const std::string& what) {
  if (!ok) throw std::invalid_argument("synth: " + what);
}

bool Finite(float v) { return std::isfinite(v); }

// Smooths the jump of a saw or square so high notes do not alias into hiss.
float PolyBlep(float t, float dt) {
  // Just after the jump the correction climbs from -1 to 0 within one step.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  // Just before the jump it climbs from 0 to 1: t = 0.95 with dt = 0.1 becomes -0.5 and gives
  // 0.25.
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Returns the share of the remaining distance a filter covers per sample. The cutoff limit, 19845
// Hz at a rate of 44100, keeps it at about 0.94 or less, however far a sweep runs.
float OnePoleCoefficient(double hz, int sampleRate) {
  double limited = std::clamp(hz, 1.0, sampleRate * 0.45);
  return static_cast<float>(1.0 - std::exp(-kTwoPi * limited / sampleRate));
}

// From start to end (0: stays at start), exponentially over count steps: the per-step factor.
double SweepRatio(double start, double end, size_t count) {
  // The guards avoid a division by zero and a factor of 0. From 440 to 880 in 4 steps the factor
  // is about 1.189, which doubles the pitch after the fourth.
  if (end <= 0 || start <= 0 || count == 0) return 1.0;
  return std::pow(end / start, 1.0 / static_cast<double>(count));
}

float Envelope01(const Envelope& e, float t, float duration) {
  // These floors keep the divisions below away from zero and give even an attack of 0 a 1 ms ramp.
  const float attack = std::max(e.attack, 0.001f);
  const float decay = std::max(e.decay, 0.0001f);
  const float release = std::max(e.release, 0.001f);
  const float sustain = std::clamp(e.sustain, 0.0f, 1.0f);
  float level;
  if (t < attack) {
    level = t / attack;
  } else if (t < attack + decay) {
    // Squaring makes the fall quick at first, then gentle: with sustain 0.2, halfway through the
    // decay u is 0.5 and the level 0.4.
    float u = 1.0f - (t - attack) / decay;
    level = sustain + (1.0f - sustain) * u * u;
  } else {
    level = sustain;
  }
  const float left = duration - t;
  // Scales whatever level was reached, so a note shorter than its release still fades. Rounding to
  // whole samples can put t slightly past the duration, hence the max.
  if (left < release) level *= std::max(left, 0.0f) / release;
  return level;
}
}  // namespace

Synth::Synth(float seconds, uint64_t seed, int sampleRate) : sampleRate_(sampleRate), random_(seed) {
  Check(sampleRate > 0, "sample rate must be above 0");
  Check(Finite(seconds) && seconds > 0 && seconds <= 60, "length must be above 0 and at most 60 seconds");
  // A tiny length can round to no samples; Rms and the loops below cope with an empty buffer.
  buffer_.assign(static_cast<size_t>(std::lround(static_cast<double>(seconds) * sampleRate)), 0.0f);
}

size_t Synth::ToIndex(float seconds) const {
  return static_cast<size_t>(std::lround(static_cast<double>(std::max(seconds, 0.0f)) * sampleRate_));
}

void Synth::Add(const SynthNote& n) {
  Check(Finite(n.start) && n.start >= 0, "a note's start must be 0 or later");
  Check(Finite(n.duration) && n.duration >= 0, "a note's length must be 0 or more");
  Check(Finite(n.frequency) && n.frequency > 0, "a note's frequency must be above 0");
  Check(Finite(n.endFrequency) && n.endFrequency >= 0, "a note's end frequency must be 0 or more");
  Check(Finite(n.gain) && Finite(n.lowPass) && Finite(n.lowPassEnd) && Finite(n.highPass) && Finite(n.highPassEnd) &&
            Finite(n.drive) && Finite(n.vibratoRate) && Finite(n.vibratoDepth) && Finite(n.tremoloRate) &&
            Finite(n.tremoloDepth) && Finite(n.duty),
        "a note's values must be finite numbers");

  const size_t first = ToIndex(n.start);
  const size_t count = ToIndex(n.duration);
  // Leaves before any random draw, so a skipped note does not change the noise of later ones.
  if (first >= buffer_.size() || count == 0) return;
  const size_t last = std::min(buffer_.size(), first + count);

  const float dt = 1.0f / sampleRate_;
  const int poles = std::clamp(n.poles, 1, 4);
  const float duty = std::clamp(n.duty, 0.01f, 0.99f);
  const float tremoloDepth = std::clamp(n.tremoloDepth, 0.0f, 1.0f);
  const bool vibrato = n.vibratoRate > 0 && n.vibratoDepth != 0;
  const float driveGain = 1.0f + std::max(n.drive, 0.0f);
  // Keeps full scale at full scale: drive 1 gives a gain of 2, tanh(2) is about 0.964, and the
  // factor of about 1.037 brings it back to 1.
  const float driveNorm = 1.0f / std::tanh(driveGain);

  double frequency = n.frequency;
  // Sweeps use the full count, not the part that fits, so a note cut off by the buffer's end still
  // moves at its normal pace.
  const double frequencyRatio = SweepRatio(n.frequency, n.endFrequency, count);
  double lowCut = n.lowPass;
  const double lowRatio = SweepRatio(n.lowPass, n.lowPassEnd, count);
  double highCut = n.highPass;
  const double highRatio = SweepRatio(n.highPass, n.highPassEnd, count);
  float lowA = 0, highA = 0;
  std::array<float, 4> low{}, high{};

  float phase = 0.0f;
  float wobble = 1.0f;
  // Drawn for every waveform, so turning a sine into a saw leaves the noise of later notes
  // unchanged.
  float noiseFrom = random_.NextFloat(-1.0f, 1.0f);
  float noiseTo = random_.NextFloat(-1.0f, 1.0f);

  for (size_t i = 0; i < last - first; ++i) {
    const float t = static_cast<float>(i) * dt;
    if (vibrato && i % kCoefficientStride == 0) {
      // Twelve semitones make an octave, so a depth of 12 swings the pitch between half and
      // double.
      wobble = std::exp2(n.vibratoDepth / 12.0f * std::sin(static_cast<float>(kTwoPi) * n.vibratoRate * t));
    }
    const float f = static_cast<float>(frequency) * wobble;
    // Capped at one cycle per sample, so the single subtraction at the wrap is enough.
    const float step = std::min(f * dt, 1.0f);

    float x = 0.0f;
    switch (n.wave) {
      case Waveform::Sine: x = std::sin(static_cast<float>(kTwoPi) * phase); break;
      case Waveform::Square: {
        x = phase < duty ? 1.0f : -1.0f;
        x += PolyBlep(phase, step);
        // Moves the falling edge to 0, where PolyBlep expects a jump: with duty 0.25, phase 0.3
        // becomes 0.05. It is subtracted because this edge goes down.
        float shifted = phase + 1.0f - duty;
        if (shifted >= 1.0f) shifted -= 1.0f;
        x -= PolyBlep(shifted, step);
        // A narrow square sits off centre; centred, it mixes without pushing the others off.
        x -= 2.0f * duty - 1.0f;
        break;
      }
      // Runs from 1 down to -1 at mid-cycle and back, with no jump to smooth.
      case Waveform::Triangle: x = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
      case Waveform::Saw: x = 2.0f * phase - 1.0f - PolyBlep(phase, step); break;
      case Waveform::Noise:
        // At or above the sample rate every sample gets a fresh value; below it, phase slides
        // between two draws.
        if (step >= 1.0f) {
          x = random_.NextFloat(-1.0f, 1.0f);
        } else {
          x = noiseFrom + (noiseTo - noiseFrom) * phase;
        }
        break;
    }
    phase += step;
    if (phase >= 1.0f) {
      phase -= 1.0f;
      if (n.wave == Waveform::Noise && step < 1.0f) {
        noiseFrom = noiseTo;
        noiseTo = random_.NextFloat(-1.0f, 1.0f);
      }
    }
    // Advances apart from wobble, so vibrato never builds up in the sweep.
    frequency *= frequencyRatio;

    if (n.drive > 0) x = std::tanh(x * driveGain) * driveNorm;

    // i = 0 always lands here, so the coefficients are set before first use. The cutoffs still
    // move on every sample, which keeps the sweep on time.
    if (i % kCoefficientStride == 0) {
      if (n.lowPass > 0) lowA = OnePoleCoefficient(lowCut, sampleRate_);
      if (n.highPass > 0) highA = OnePoleCoefficient(highCut, sampleRate_);
    }
    if (n.lowPass > 0) {
      // Each pole filters the output of the one before and keeps its own state.
      for (int p = 0; p < poles; ++p) {
        low[p] += lowA * (x - low[p]);
        x = low[p];
      }
      lowCut *= lowRatio;
    }
    if (n.highPass > 0) {
      for (int p = 0; p < poles; ++p) {
        high[p] += highA * (x - high[p]);
        x -= high[p];
      }
      highCut *= highRatio;
    }

    float amp = n.gain * Envelope01(n.envelope, t, n.duration);
    if (tremoloDepth > 0) {
      // Starts at full loudness and dips to 1 - depth half a tremolo cycle later.
      amp *= 1.0f - tremoloDepth * (0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * n.tremoloRate * t));
    }
    buffer_[first + i] += x * amp;
  }
}

void Synth::Mix(const Synth& other, float start, float gain) {
  Check(Finite(start) && start >= 0 && Finite(gain), "mix start must be 0 or later and gain finite");
  const size_t first = ToIndex(start);
  for (size_t i = 0; i < other.buffer_.size() && first + i < buffer_.size(); ++i) {
    buffer_[first + i] += gain * other.buffer_[i];
  }
}

void Synth::LowPass(float hz) { OnePole(hz, false); }

void Synth::HighPass(float hz) { OnePole(hz, true); }

void Synth::OnePole(float hz, bool high) {
  Check(Finite(hz) && hz > 0, "filter frequency must be above 0");
  const float a = OnePoleCoefficient(hz, sampleRate_);
  float low = 0;
  for (float& s : buffer_) {
    low += a * (s - low);
    // What a low-pass lets through; the high-pass is the rest.
    s = high ? s - low : low;
  }
}

void Synth::Echo(float delay, float feedback) {
  Check(Finite(delay) && delay > 0, "echo delay must be above 0");
  Check(Finite(feedback) && feedback >= 0 && feedback < 1, "echo feedback must be in [0, 1)");
  const size_t d = std::max<size_t>(1, ToIndex(delay));
  // Going forward, the sample read already holds earlier echoes, so repeats chain: feedback 0.5
  // gives 0.5, 0.25, 0.125. Going backward would give a single echo.
  for (size_t i = d; i < buffer_.size(); ++i) buffer_[i] += feedback * buffer_[i - d];
}

float Synth::Peak() const {
  float peak = 0;
  for (float s : buffer_) peak = std::max(peak, std::fabs(s));
  return peak;
}

void Synth::Normalise(float peak) {
  Check(Finite(peak) && peak > 0, "normalising peak must be above 0");
  const float now = Peak();
  // A silent or empty buffer would otherwise divide by zero.
  if (now <= 0) return;
  const float scale = peak / now;
  for (float& s : buffer_) s *= scale;
}

void Synth::Saturate(float amount) {
  Check(Finite(amount) && amount >= 0, "saturation must be 0 or more");
  if (amount == 0) return;
  // With the peak at 1, amount acts the same on quiet and loud sounds. For amount 1, a sample of
  // 0.5 rises to about 0.79 while the peak stays at 1.
  Normalise(1.0f);
  const float gain = 1.0f + amount;
  const float norm = 1.0f / std::tanh(gain);
  for (float& s : buffer_) s = std::tanh(s * gain) * norm;
}

float Synth::Rms() const {
  if (buffer_.empty()) return 0.0f;
  double sum = 0;
  for (float s : buffer_) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(buffer_.size())));
}

void Synth::LimitLoudness(float rms) {
  Check(Finite(rms) && rms > 0, "loudness limit must be above 0");
  const float now = Rms();
  // Also returns for silence, so the division never sees 0.
  if (now <= rms) return;
  const float scale = rms / now;
  for (float& s : buffer_) s *= scale;
}

void Synth::FadeIn(float seconds) {
  Check(Finite(seconds) && seconds >= 0, "fade length must be 0 or more");
  const size_t n = std::min(buffer_.size(), ToIndex(seconds));
  for (size_t i = 0; i < n; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(n);
    // Half a cosine wave: the first sample is 0 and the middle of the fade is at 0.5. With n = 0
    // the loop, and its division, never runs.
    buffer_[i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * u);
  }
}

void Synth::FadeOut(float seconds) {
  Check(Finite(seconds) && seconds >= 0, "fade length must be 0 or more");
  const size_t n = std::min(buffer_.size(), ToIndex(seconds));
  const size_t size = buffer_.size();
  for (size_t i = 0; i < n; ++i) {
    // i = 0 is the last sample, which ends at exactly 0.
    const float u = static_cast<float>(i) / static_cast<float>(n);
    buffer_[size - 1 - i] *= 0.5f - 0.5f * std::cos(static_cast<float>(kTwoPi) * 0.5f * u);
  }
}

AudioClipPtr Synth::ToClip(std::string name) const {
  // Copies the buffer, so the synth can be changed afterwards without touching the clip.
  // AudioClip's constructor throws if a sample has become infinite or NaN.
  return std::make_shared<AudioClip>(std::move(name), buffer_, sampleRate_);
}
