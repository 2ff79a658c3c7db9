#include "game/content/art/GameSounds.h"

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"

namespace {

constexpr float kPeak = 0.8f;

// Notes of the major scale used by the jingles, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.5f, kG6 = 1568.0f, kC7 = 2093.0f;

// A sound of `seconds` made of the given layers, mixed in.
Synth Layered(float seconds, uint64_t seed, std::initializer_list<SynthNote> notes) {
  Synth s(seconds, seed);
  for (const SynthNote& n : notes) s.Add(n);
  return s;
}

// A strike: instant attack, then a fall to silence over `decay`.
Envelope Strike(float decay) { return {0.001f, decay, 0.0f, 0.01f}; }

// A sine struck and left to ring down over `decay`, its pitch gliding from `from` to `to` (0: held).
SynthNote Ping(float start, float duration, float from, float to, float gain, float decay) {
  return {.wave = Waveform::Sine,
          .start = start,
          .duration = duration,
          .frequency = from,
          .endFrequency = to,
          .gain = gain,
          .envelope = Strike(decay)};
}

// A bass body that drops in pitch: the weight under hits and deaths.
SynthNote Thump(float start, float duration, float from, float to, float gain) {
  return Ping(start, duration, from, to, gain, duration);
}

// A short bright burst of noise: the crack at the front of an impact.
SynthNote Crack(float start, float duration, float highPass, float gain) {
  return {.wave = Waveform::Noise,
          .start = start,
          .duration = duration,
          .frequency = 30000.0f,
          .gain = gain,
          .envelope = Strike(duration),
          .highPass = highPass};
}

// Noise through a low-pass that closes from `lowFrom` to `lowTo`: a puff, a squelch.
SynthNote Puff(float duration, float noiseRate, Envelope envelope, float lowFrom, float lowTo, float gain) {
  return {.wave = Waveform::Noise,
          .duration = duration,
          .frequency = noiseRate,
          .gain = gain,
          .envelope = envelope,
          .lowPass = lowFrom,
          .lowPassEnd = lowTo,
          .poles = 2};
}

// Band-passed noise whose band and loudness swell and fade: a swing through the air.
SynthNote Whoosh(float duration, float noiseRate, float lowFrom, float lowTo, float highPass) {
  SynthNote n =
      Puff(duration, noiseRate, {duration * 0.4f, duration * 0.55f, 0.0f, duration * 0.1f}, lowFrom, lowTo, 1.0f);
  n.highPass = highPass;
  return n;
}

// Dense sounds (the trombone, the buzzy beeps) would sound far louder than
// the sparse ones at the same peak; they are held to this RMS instead.
constexpr float kMaxRms = 0.2f;
// Below hearing: cut so that no clip carries a standing offset into the mix.
constexpr float kDcCut = 20.0f;

AudioClipPtr Finish(Synth& s, const std::string& name) {
  s.HighPass(kDcCut);
  s.FadeIn(0.002f);
  s.FadeOut(0.012f);
  s.Normalise(kPeak);
  s.LimitLoudness(kMaxRms);
  return s.ToClip(name);
}

Synth Click() {
  return Layered(0.07f, 11,
                 {Ping(0.0f, 0.05f, 1500.0f, 650.0f, 1.0f, 0.045f), Ping(0.0f, 0.02f, 3000.0f, 1500.0f, 0.2f, 0.02f),
                  Crack(0.0f, 0.006f, 3000.0f, 0.25f)});
}

Synth Count() {
  return Layered(0.2f, 12,
                 {{.wave = Waveform::Square,
                   .duration = 0.17f,
                   .frequency = 880.0f,
                   .envelope = {0.002f, 0.09f, 0.35f, 0.06f},
                   .lowPass = 3200.0f,
                   .poles = 2},
                  Ping(0.0f, 0.12f, 1760.0f, 0.0f, 0.3f, 0.11f)});
}

Synth CountGo() {
  return Layered(0.65f, 13,
                 {{.wave = Waveform::Square,
                   .duration = 0.6f,
                   .frequency = 880.0f,
                   .endFrequency = 1760.0f,
                   .envelope = {0.004f, 0.18f, 0.55f, 0.25f},
                   .vibratoRate = 7.0f,
                   .vibratoDepth = 0.12f,
                   .lowPass = 2500.0f,
                   .lowPassEnd = 7000.0f,
                   .poles = 2},
                  {.wave = Waveform::Triangle,
                   .start = 0.02f,
                   .duration = 0.58f,
                   .frequency = 1760.0f,
                   .endFrequency = 3520.0f,
                   .gain = 0.4f,
                   .envelope = {0.01f, 0.2f, 0.4f, 0.25f}},
                  // A shimmer above, trembling.
                  {.wave = Waveform::Sine,
                   .start = 0.08f,
                   .duration = 0.5f,
                   .frequency = 2637.0f,
                   .gain = 0.18f,
                   .envelope = {0.02f, 0.2f, 0.3f, 0.25f},
                   .tremoloRate = 18.0f,
                   .tremoloDepth = 0.7f}});
}

// A soft chiptune voice: a narrow square rounded off, an octave-down triangle for body.
void JingleNote(Synth& s, float start, float duration, float frequency, float gain, float sustain) {
  const Envelope envelope{0.006f, 0.12f, sustain, std::min(0.3f, duration * 0.4f)};
  s.Add({.wave = Waveform::Square,
         .start = start,
         .duration = duration,
         .frequency = frequency,
         .gain = gain,
         .envelope = envelope,
         .duty = 0.3f,
         .lowPass = 4200.0f,
         .poles = 2});
  s.Add({.wave = Waveform::Triangle,
         .start = start,
         .duration = duration,
         .frequency = frequency * 0.5f,
         .gain = gain * 0.6f,
         .envelope = envelope});
}

Synth Win() {
  Synth s(1.6f, 14);
  const float arpeggio[] = {kC5, kE5, kG5};
  for (int i = 0; i < 3; ++i) JingleNote(s, 0.12f * i, 0.2f, arpeggio[i], 0.7f, 0.4f);
  // The held chord at the top, with a little vibrato so it sings.
  for (float f : {kC6, kE6, kG6}) {
    s.Add({.wave = Waveform::Square,
           .start = 0.36f,
           .duration = 1.2f,
           .frequency = f,
           .gain = 0.35f,
           .envelope = {0.01f, 0.25f, 0.5f, 0.5f},
           .duty = 0.3f,
           .vibratoRate = 5.5f,
           .vibratoDepth = 0.15f,
           .lowPass = 3800.0f,
           .poles = 2});
  }
  JingleNote(s, 0.36f, 1.2f, kC5, 0.45f, 0.5f);
  s.Add({.wave = Waveform::Sine,
         .start = 0.4f,
         .duration = 0.9f,
         .frequency = kC7,
         .gain = 0.12f,
         .envelope = {0.05f, 0.4f, 0.2f, 0.4f},
         .tremoloRate = 12.0f,
         .tremoloDepth = 0.8f});
  s.Echo(0.12f, 0.22f);
  // The chord's peaks line up now and then; rounding them off lets the whole jingle sit louder.
  s.Saturate(1.0f);
  return s;
}

Synth Lose() {
  Synth s(1.6f, 15);
  // A sad trombone: four falling notes, the last one sagging and wobbling.
  struct Step {
    float start, duration, from, to;
  };
  const Step steps[] = {{0.0f, 0.3f, 392.0f, 0.0f},
                        {0.33f, 0.3f, 370.0f, 0.0f},
                        {0.66f, 0.3f, 349.2f, 0.0f},
                        {0.99f, 0.6f, 329.6f, 300.0f}};
  for (const Step& st : steps) {
    const bool last = &st == &steps[3];
    const Envelope envelope{0.04f, 0.1f, 0.75f, last ? 0.25f : 0.06f};
    // The filter opens along each note: the "wah".
    s.Add({.wave = Waveform::Saw,
           .start = st.start,
           .duration = st.duration,
           .frequency = st.from,
           .endFrequency = st.to,
           .gain = 0.8f,
           .envelope = envelope,
           .vibratoRate = last ? 5.0f : 0.0f,
           .vibratoDepth = last ? 0.35f : 0.0f,
           .lowPass = 500.0f,
           .lowPassEnd = last ? 1100.0f : 1500.0f,
           .poles = 2});
    s.Add({.wave = Waveform::Sine,
           .start = st.start,
           .duration = st.duration,
           .frequency = st.from * 0.5f,
           .endFrequency = st.to * 0.5f,
           .gain = 0.35f,
           .envelope = envelope});
  }
  return s;
}

Synth ThrowLight() { return Layered(0.22f, 21, {Whoosh(0.22f, 16000.0f, 1500.0f, 6500.0f, 900.0f)}); }

Synth ThrowHeavy() {
  return Layered(0.34f, 22,
                 {Whoosh(0.34f, 7000.0f, 350.0f, 2200.0f, 120.0f),
                  {.wave = Waveform::Sine,
                   .duration = 0.3f,
                   .frequency = 120.0f,
                   .endFrequency = 70.0f,
                   .gain = 0.35f,
                   .envelope = {0.1f, 0.18f, 0.0f, 0.04f}}});
}

Synth ThrowSpin() {
  SynthNote whirr = Whoosh(0.4f, 11000.0f, 1100.0f, 4200.0f, 500.0f);
  whirr.envelope = {0.1f, 0.28f, 0.0f, 0.05f};
  whirr.tremoloRate = 24.0f;
  whirr.tremoloDepth = 0.85f;
  return Layered(0.4f, 23, {whirr});
}

Synth Hit() {
  SynthNote thud = Thump(0.0f, 0.2f, 170.0f, 48.0f, 1.0f);
  thud.drive = 1.5f;
  return Layered(0.25f, 31,
                 {thud,
                  Crack(0.0f, 0.035f, 1800.0f, 0.55f),
                  {.wave = Waveform::Noise,
                   .duration = 0.08f,
                   .frequency = 3000.0f,
                   .gain = 0.5f,
                   .envelope = Strike(0.07f),
                   .lowPass = 1300.0f}});
}

Synth HitZombie() {
  // The squelch: wobbling noise whose filter closes fast.
  SynthNote squelch = Puff(0.24f, 4000.0f, {0.004f, 0.2f, 0.0f, 0.03f}, 2600.0f, 280.0f, 0.8f);
  squelch.vibratoRate = 30.0f;
  squelch.vibratoDepth = 3.0f;
  return Layered(0.3f, 32,
                 {Thump(0.0f, 0.22f, 130.0f, 45.0f, 0.9f),
                  squelch,
                  {.wave = Waveform::Saw,
                   .start = 0.01f,
                   .duration = 0.2f,
                   .frequency = 190.0f,
                   .endFrequency = 90.0f,
                   .gain = 0.25f,
                   .envelope = Strike(0.18f),
                   .vibratoRate = 18.0f,
                   .vibratoDepth = 1.5f,
                   .lowPass = 900.0f,
                   .poles = 2}});
}

Synth Wall() {
  Synth s(0.35f, 33);
  // Partials that are not a harmonic series ring like a struck plank with a nail in it.
  struct Partial {
    float frequency, decay, gain;
  };
  const Partial partials[] = {{523.0f, 0.25f, 1.0f},
                              {1247.0f, 0.18f, 0.6f},
                              {1893.0f, 0.12f, 0.45f},
                              {2731.0f, 0.08f, 0.3f},
                              {3607.0f, 0.05f, 0.2f}};
  for (const Partial& p : partials) s.Add(Ping(0.0f, p.decay + 0.02f, p.frequency, 0.0f, p.gain, p.decay));
  s.Add(Thump(0.0f, 0.09f, 230.0f, 120.0f, 0.6f));
  s.Add(Crack(0.0f, 0.01f, 3000.0f, 0.4f));
  return s;
}

Synth SizeUp() {
  Synth s(0.6f, 34);
  s.Add({.wave = Waveform::Triangle,
         .duration = 0.36f,
         .frequency = 500.0f,
         .endFrequency = 1500.0f,
         .gain = 0.4f,
         .envelope = {0.01f, 0.3f, 0.2f, 0.06f}});
  const float notes[] = {kC6, kE6, kG6, kC7};
  for (int i = 0; i < 4; ++i) {
    s.Add(Ping(0.07f * i, 0.26f, notes[i], 0.0f, 0.5f, 0.24f));
    s.Add(Ping(0.07f * i, 0.1f, notes[i] * 3.0f, 0.0f, 0.12f, 0.09f));  // a bell above
  }
  s.Echo(0.065f, 0.3f);
  return s;
}

// "Oof": a buzzy voice through a vowel-like band, falling in pitch, over a thump.
Synth Oof(uint64_t seed, float from, float to, float duration, float vowel) {
  return Layered(duration + 0.03f, seed,
                 {{.wave = Waveform::Saw,
                   .duration = duration,
                   .frequency = from,
                   .endFrequency = to,
                   .gain = 0.9f,
                   .envelope = {0.012f, duration * 0.7f, 0.15f, duration * 0.3f},
                   .vibratoRate = 9.0f,
                   .vibratoDepth = 0.3f,
                   .lowPass = vowel,
                   .lowPassEnd = vowel * 0.6f,
                   .highPass = 180.0f,
                   .poles = 2},
                  Thump(0.0f, 0.12f, 160.0f, 60.0f, 0.5f)});
}

// A cartoon pop: a fast drop in pitch with a puff of noise.
Synth Pop(uint64_t seed, float from, float to, float duration) {
  SynthNote puff = Puff(duration * 0.6f, 9000.0f, Strike(duration * 0.5f), 5000.0f, 800.0f, 0.35f);
  puff.poles = 1;
  return Layered(duration + 0.03f, seed, {Thump(0.0f, duration, from, to, 1.0f), puff});
}

Synth DieAiBoing() {
  return Layered(0.38f, 45,
                 {{.wave = Waveform::Triangle,
                   .duration = 0.35f,
                   .frequency = 720.0f,
                   .endFrequency = 160.0f,
                   .envelope = {0.003f, 0.3f, 0.0f, 0.05f},
                   .vibratoRate = 14.0f,
                   .vibratoDepth = 1.0f}});
}

Synth DieAiPoof() {
  return Layered(0.3f, 46,
                 {Puff(0.26f, 8000.0f, {0.004f, 0.22f, 0.0f, 0.04f}, 3200.0f, 400.0f, 0.9f),
                  Thump(0.0f, 0.2f, 300.0f, 90.0f, 0.6f)});
}

Synth DieAiSqueak() {
  return Layered(0.3f, 47,
                 {{.wave = Waveform::Square,
                   .duration = 0.26f,
                   .frequency = 440.0f,
                   .endFrequency = 210.0f,
                   .gain = 0.8f,
                   .envelope = {0.006f, 0.2f, 0.1f, 0.06f},
                   .duty = 0.3f,
                   .lowPass = 1600.0f,
                   .poles = 2},
                  Thump(0.0f, 0.1f, 200.0f, 80.0f, 0.4f)});
}

using Maker = Synth (*)();

const std::vector<std::pair<std::string, Maker>>& Makers() {
  static const std::vector<std::pair<std::string, Maker>> makers = {
      {"click", Click},
      {"count", Count},
      {"count_go", CountGo},
      {"win", Win},
      {"lose", Lose},
      {"throw_light", ThrowLight},
      {"throw_heavy", ThrowHeavy},
      {"throw_spin", ThrowSpin},
      {"hit", Hit},
      {"hit_zombie", HitZombie},
      {"wall", Wall},
      {"size_up", SizeUp},
      {"die_player_0", [] { return Oof(41, 250.0f, 120.0f, 0.32f, 1100.0f); }},
      {"die_player_1", [] { return Pop(42, 950.0f, 170.0f, 0.16f); }},
      {"die_player_2", [] { return Oof(43, 330.0f, 150.0f, 0.4f, 1400.0f); }},
      {"die_ai_0", [] { return Pop(44, 1250.0f, 220.0f, 0.14f); }},
      {"die_ai_1", DieAiSqueak},
      {"die_ai_2", DieAiBoing},
      {"die_ai_3", DieAiPoof},
  };
  return makers;
}

std::vector<std::string> NamesStartingWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& [name, maker] : Makers()) {
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

}  // namespace
const std::vector<std::string>& GameSounds::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& [name, maker] : Makers()) out.push_back(name);
    return out;
  }();
  return names;
}

std::vector<std::string> GameSounds::PlayerDeathNames() { return NamesStartingWith("die_player_"); }

std::vector<std::string> GameSounds::AiDeathNames() { return NamesStartingWith("die_ai_"); }

AudioClipPtr GameSounds::Make(const std::string& name) {
  for (const auto& [known, maker] : Makers()) {
    if (known == name) {
      Synth s = maker();
      return Finish(s, name);
    }
  }
  throw std::invalid_argument("no game sound named " + name);
}

void GameSounds::RegisterAll() {
  // Made now rather than by the first sound: that may come from a tween's end
  // while the engine walks its modules, and a module added then moves the list.
  AudioSystem::Current();
  RegisterAll(AudioClipLibrary::Current());
}

void GameSounds::RegisterAll(AudioClipLibrary& library) {
  for (const std::string& name : Names()) library.Add(Make(name));
}

std::vector<AudioClipPtr> GameSounds::Clips(const std::vector<std::string>& names) {
  AudioClipLibrary& library = AudioClipLibrary::Current();
  std::vector<AudioClipPtr> out;
  for (const std::string& name : names) {
    if (AudioClipPtr clip = library.Find(name)) out.push_back(std::move(clip));
  }
  return out;
}
