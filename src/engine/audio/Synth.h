#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Random.h"

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Loudness over a note: up to full in `attack` seconds, down to `sustain`
// over `decay`, held, then to silence over the note's last `release` seconds.
// Every note fades in and out over at least a millisecond, so none clicks.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.0f;
  float release = 0.02f;
};

// One layer of a sound. Frequencies are in Hz; a swept value moves
// exponentially from its start value to its end value over the note, and an
// end value of 0 holds the start value.
struct SynthNote {
  Waveform wave = Waveform::Sine;
  // Seconds into the sound, and how long the note lasts (release included).
  float start = 0.0f;
  float duration = 0.2f;
  // Pitch; for noise, how often a new random value is drawn (values in
  // between are joined by straight lines, so lower is darker).
  float frequency = 440.0f;
  float endFrequency = 0.0f;
  float gain = 1.0f;
  Envelope envelope;
  // Share of a square's cycle spent high.
  float duty = 0.5f;
  // Pitch wobble (depth in semitones) and loudness wobble (depth 0..1).
  float vibratoRate = 0.0f;
  float vibratoDepth = 0.0f;
  float tremoloRate = 0.0f;
  float tremoloDepth = 0.0f;
  // One-pole filters (0: off); `poles` of them in a row, 1 to 4, for a steeper slope.
  float lowPass = 0.0f;
  float lowPassEnd = 0.0f;
  float highPass = 0.0f;
  float highPassEnd = 0.0f;
  int poles = 1;
  // Soft saturation before the envelope (0: clean); more is grittier.
  float drive = 0.0f;
};

// Builds a mono sound from layered notes. The same seed and the same calls
// give the same samples, bit for bit: noise comes from the synth's own
// Random stream, never the shared one.
class Synth {
 public:
  // Throws std::invalid_argument unless 0 < seconds <= 60 and the rate is above 0.
  Synth(float seconds, uint64_t seed, int sampleRate = AudioClip::kSampleRate);

  // Mixes the note in; the part past the sound's end is dropped. Throws
  // std::invalid_argument for a negative or non-finite time, length or frequency.
  void Add(const SynthNote& note);
  // Mixes another sound in, `start` seconds in.
  void Mix(const Synth& other, float start, float gain = 1.0f);
  // One-pole filters over the whole sound.
  void LowPass(float hz);
  void HighPass(float hz);
  // Repeats the sound `delay` seconds later, each repeat `feedback` as loud.
  void Echo(float delay, float feedback);
  // Scales so the loudest sample reaches `peak`; a silent sound stays silent.
  void Normalise(float peak = 0.8f);
  // Rounds the loudest peaks off (tanh): louder on the whole for the same
  // peak. 0 leaves the sound as it is. Scales the peak to 1 first.
  void Saturate(float amount);
  // Scales down, never up, so the sound's RMS is at most `rms`.
  void LimitLoudness(float rms);
  void FadeIn(float seconds);
  void FadeOut(float seconds);

  float Peak() const;
  float Rms() const;
  float seconds() const { return static_cast<float>(buffer_.size()) / sampleRate_; }
  int sampleRate() const { return sampleRate_; }
  const std::vector<float>& samples() const { return buffer_; }
  AudioClipPtr ToClip(std::string name) const;

 private:
  size_t ToIndex(float seconds) const;
  void OnePole(float hz, bool high);

  std::vector<float> buffer_;
  int sampleRate_;
  Random random_;
};
