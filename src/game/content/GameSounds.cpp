/*
 * Synthesises the game's sound effects in code instead of loading audio files. A fixed table pairs
 * each clip name with a maker function that layers notes into a Synth; Make looks a name up, runs
 * its maker and passes the result through Finish, which evens out edges and loudness. RegisterAll
 * does this for the whole table and adds the clips to a library. Clips later fetches them from the
 * current library by name, so registration has to come first. The death-sound lists are picked out
 * of the same table by name prefix.
 */
#include "game/content/GameSounds.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/Synth.h"

namespace {

// Peak level that Finish normalises to, leaving headroom below 1.0.
constexpr float kPeak = 0.8f;

// Notes of the major scale used by the jingles, in Hz.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kC6 = 1046.5f, kE6 = 1318.5f,
                kG6 = 1568.0f, kC7 = 2093.0f;

// Fills in the fields that the sounds here set on nearly every note; callers then adjust envelope,
// filter, vibrato and so on before adding it. Times are in seconds from the start of the clip and
// frequencies in Hz. An endFrequency of 0 means no glide, which is why it is the default.
SynthNote Note(Waveform wave, float start, float duration, float frequency, float endFrequency = 0.0f,
               float gain = 1.0f) {
  SynthNote n;
  n.wave = wave;
  n.start = start;
  n.duration = duration;
  n.frequency = frequency;
  n.endFrequency = endFrequency;
  n.gain = gain;
  return n;
}

Envelope Env(float attack, float decay, float sustain, float release) { return {attack, decay, sustain, release}; }

// A strike: instant attack, then a fall to silence over the whole note.
Envelope Strike(float decay) { return Env(0.001f, decay, 0.0f, 0.01f); }

// A bass body that drops in pitch: the weight under hits and deaths.
SynthNote Thump(float start, float duration, float from, float to, float gain) {
  // The decay equals the note's duration, so the strike fades across the whole note instead of
  // being cut off while still loud.
  SynthNote n = Note(Waveform::Sine, start, duration, from, to, gain);
  n.envelope = Strike(duration);
  return n;
}

// A short bright burst of noise: the crack at the front of an impact.
SynthNote Crack(float start, float duration, float highPass, float gain) {
  // For noise the frequency slot carries the noise rate, the value Whoosh calls noiseRate, and not
  // a pitch.
  SynthNote n = Note(Waveform::Noise, start, duration, 30000.0f, 0.0f, gain);
  n.envelope = Strike(duration);
  n.highPass = highPass;
  return n;
}

// Band-passed noise whose band and loudness swell and fade: a swing through the air.
SynthNote Whoosh(float duration, float noiseRate, float lowFrom, float lowTo, float highPass, float gain) {
  SynthNote n = Note(Waveform::Noise, 0.0f, duration, noiseRate, 0.0f, gain);
  // The swell is proportional to the length: a 0.22 s swing rises for 0.088 s and falls for 0.121
  // s. With zero sustain, nothing is held after the fall.
  n.envelope = Env(duration * 0.4f, duration * 0.55f, 0.0f, duration * 0.1f);
  n.lowPass = lowFrom;
  n.lowPassEnd = lowTo;
  n.highPass = highPass;
  n.poles = 2;
  return n;
}

// Dense sounds (the trombone, the buzzy beeps) would sound far louder than
// the sparse ones at the same peak; they are held to this RMS instead.
constexpr float kMaxRms = 0.2f;

// Shared last stage for every clip. The short fades bring both ends to silence, so the clip
// doesn't start or stop with a click. Normalise must run before LimitLoudness: the RMS limit is
// meant for a clip already at its final peak, and normalising afterwards would scale dense sounds
// back up. A steady sine at peak 0.8, for example, has an RMS near 0.57, well over the 0.2 limit.
AudioClipPtr Finish(Synth& s, const std::string& name, float fadeOut = 0.012f) {
  s.FadeIn(0.002f);
  s.FadeOut(fadeOut);
  s.Normalise(kPeak);
  s.LimitLoudness(kMaxRms);
  return s.ToClip(name);
}

// Makers build a Synth from a buffer length in seconds and a seed, and each passes a different
// seed. The buffer has to outlast the latest note: here the pop ends at 0.05 s inside 0.07 s.
Synth Click() {
  Synth s(0.07f, 11);
  SynthNote pop = Note(Waveform::Sine, 0.0f, 0.05f, 1500.0f, 650.0f);
  pop.envelope = Strike(0.045f);
  s.Add(pop);
  SynthNote overtone = Note(Waveform::Sine, 0.0f, 0.02f, 3000.0f, 1500.0f, 0.2f);
  overtone.envelope = Strike(0.02f);
  s.Add(overtone);
  s.Add(Crack(0.0f, 0.006f, 3000.0f, 0.25f));
  return s;
}

// The ring sits an octave above the beep, 1760 Hz over 880 Hz, and dies away sooner.
Synth Count() {
  Synth s(0.2f, 12);
  SynthNote beep = Note(Waveform::Square, 0.0f, 0.17f, 880.0f);
  beep.envelope = Env(0.002f, 0.09f, 0.35f, 0.06f);
  beep.lowPass = 3200.0f;
  beep.poles = 2;
  s.Add(beep);
  SynthNote ring = Note(Waveform::Sine, 0.0f, 0.12f, 1760.0f, 0.0f, 0.3f);
  ring.envelope = Strike(0.11f);
  s.Add(ring);
  return s;
}

Synth CountGo() {
  Synth s(0.65f, 13);
  // Starts on the pitch of the Count beep and climbs one octave, so the final signal sounds like a
  // continuation of the countdown. The low-pass opens along with it, from 2500 to 7000 Hz.
  SynthNote lead = Note(Waveform::Square, 0.0f, 0.6f, 880.0f, 1760.0f);
  lead.envelope = Env(0.004f, 0.18f, 0.55f, 0.25f);
  lead.lowPass = 2500.0f;
  lead.lowPassEnd = 7000.0f;
  lead.poles = 2;
  lead.vibratoRate = 7.0f;
  lead.vibratoDepth = 0.12f;
  s.Add(lead);
  SynthNote octave = Note(Waveform::Triangle, 0.02f, 0.58f, 1760.0f, 3520.0f, 0.4f);
  octave.envelope = Env(0.01f, 0.2f, 0.4f, 0.25f);
  s.Add(octave);
  SynthNote shimmer = Note(Waveform::Sine, 0.08f, 0.5f, 2637.0f, 0.0f, 0.18f);
  shimmer.envelope = Env(0.02f, 0.2f, 0.3f, 0.25f);
  shimmer.tremoloRate = 18.0f;
  shimmer.tremoloDepth = 0.7f;
  s.Add(shimmer);
  return s;
}

// A soft chiptune voice: a narrow square rounded off, an octave-down triangle for body.
void JingleNote(Synth& s, float start, float duration, float frequency, float gain, float sustain) {
  SynthNote lead = Note(Waveform::Square, start, duration, frequency, 0.0f, gain);
  lead.duty = 0.3f;
  // The release is 40% of the note but at most 0.3 s: a 0.2 s arpeggio note gets 0.08 s, while the
  // 1.2 s held note would get 0.48 s and is capped.
  lead.envelope = Env(0.006f, 0.12f, sustain, std::min(0.3f, duration * 0.4f));
  lead.lowPass = 4200.0f;
  lead.poles = 2;
  s.Add(lead);
  SynthNote body = Note(Waveform::Triangle, start, duration, frequency * 0.5f, 0.0f, gain * 0.6f);
  body.envelope = lead.envelope;
  s.Add(body);
}

Synth Win() {
  Synth s(1.6f, 14);
  const float arpeggio[] = {kC5, kE5, kG5};
  // Notes start at 0, 0.12 and 0.24 s and last 0.2 s, so each overlaps the next by 0.08 s. The
  // chord enters at 0.36 s, the next step of the same rhythm.
  for (int i = 0; i < 3; ++i) JingleNote(s, 0.12f * i, 0.2f, arpeggio[i], 0.7f, 0.4f);
  // The held chord at the top, with a little vibrato so it sings.
  const float chord[] = {kC6, kE6, kG6};
  for (float f : chord) {
    SynthNote n = Note(Waveform::Square, 0.36f, 1.2f, f, 0.0f, 0.35f);
    n.duty = 0.3f;
    n.envelope = Env(0.01f, 0.25f, 0.5f, 0.5f);
    n.lowPass = 3800.0f;
    n.poles = 2;
    n.vibratoRate = 5.5f;
    n.vibratoDepth = 0.15f;
    s.Add(n);
  }
  // The same C5 that opened the arpeggio returns under the chord as its bass, with JingleNote
  // adding a triangle one octave lower still. It ends at 1.56 s, just inside the 1.6 s buffer.
  JingleNote(s, 0.36f, 1.2f, kC5, 0.45f, 0.5f);
  SynthNote sparkle = Note(Waveform::Sine, 0.4f, 0.9f, kC7, 0.0f, 0.12f);
  sparkle.envelope = Env(0.05f, 0.4f, 0.2f, 0.4f);
  sparkle.tremoloRate = 12.0f;
  sparkle.tremoloDepth = 0.8f;
  s.Add(sparkle);
  // Echo and Saturate act on the whole mix, so they follow the last Add.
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
  // The first three notes leave a 0.03 s gap before the next one. The last runs from 0.99 to 1.59
  // s, which nearly fills the 1.6 s buffer, so lengthening a step means lengthening the buffer
  // too.
  const Step steps[] = {{0.0f, 0.3f, 392.0f, 0.0f},
                        {0.33f, 0.3f, 370.0f, 0.0f},
                        {0.66f, 0.3f, 349.2f, 0.0f},
                        {0.99f, 0.6f, 329.6f, 300.0f}};
  for (int i = 0; i < 4; ++i) {
    const Step& st = steps[i];
    const bool last = i == 3;
    SynthNote horn = Note(Waveform::Saw, st.start, st.duration, st.from, st.to, 0.8f);
    horn.envelope = Env(0.04f, 0.1f, 0.75f, last ? 0.25f : 0.06f);
    // The filter opens along each note: the "wah".
    horn.lowPass = 500.0f;
    horn.lowPassEnd = last ? 1100.0f : 1500.0f;
    horn.poles = 2;
    if (last) {
      horn.vibratoRate = 5.0f;
      horn.vibratoDepth = 0.35f;
    }
    s.Add(horn);
    // Doubles the horn one octave down. Halving an end pitch of 0 still gives 0, so the steady
    // notes stay steady and only the last one sags.
    SynthNote sub = Note(Waveform::Sine, st.start, st.duration, st.from * 0.5f, st.to * 0.5f, 0.35f);
    sub.envelope = horn.envelope;
    s.Add(sub);
  }
  return s;
}

Synth ThrowLight() {
  Synth s(0.22f, 21);
  s.Add(Whoosh(0.22f, 16000.0f, 1500.0f, 6500.0f, 900.0f, 1.0f));
  return s;
}

Synth ThrowHeavy() {
  Synth s(0.34f, 22);
  s.Add(Whoosh(0.34f, 7000.0f, 350.0f, 2200.0f, 120.0f, 1.0f));
  // A low sine gives the heavy throw its mass; its slow 0.1 s attack lets it swell with the noise
  // instead of hitting like a thump.
  SynthNote weight = Note(Waveform::Sine, 0.0f, 0.3f, 120.0f, 70.0f, 0.35f);
  weight.envelope = Env(0.1f, 0.18f, 0.0f, 0.04f);
  s.Add(weight);
  return s;
}

Synth ThrowSpin() {
  Synth s(0.4f, 23);
  SynthNote whirr = Whoosh(0.4f, 11000.0f, 1100.0f, 4200.0f, 500.0f, 1.0f);
  // Replaces the envelope Whoosh set, reaching full level after 0.1 s instead of 0.16 s. The 24 Hz
  // tremolo then chops the 0.4 s of noise into roughly ten pulses, heard as turns of the weapon.
  whirr.envelope = Env(0.1f, 0.28f, 0.0f, 0.05f);
  whirr.tremoloRate = 24.0f;
  whirr.tremoloDepth = 0.85f;
  s.Add(whirr);
  return s;
}

Synth Hit() {
  Synth s(0.25f, 31);
  // Three layers share the start time so that they fuse into one impact: the falling thud, a 0.035
  // s crack on top and muffled noise between them.
  SynthNote thud = Thump(0.0f, 0.2f, 170.0f, 48.0f, 1.0f);
  thud.drive = 1.5f;
  s.Add(thud);
  s.Add(Crack(0.0f, 0.035f, 1800.0f, 0.55f));
  SynthNote body = Note(Waveform::Noise, 0.0f, 0.08f, 3000.0f, 0.0f, 0.5f);
  body.envelope = Strike(0.07f);
  body.lowPass = 1300.0f;
  s.Add(body);
  return s;
}

Synth HitZombie() {
  Synth s(0.3f, 32);
  s.Add(Thump(0.0f, 0.22f, 130.0f, 45.0f, 0.9f));
  // The squelch: wobbling noise whose filter closes fast.
  SynthNote squelch = Note(Waveform::Noise, 0.0f, 0.24f, 4000.0f, 0.0f, 0.8f);
  squelch.envelope = Env(0.004f, 0.2f, 0.0f, 0.03f);
  squelch.lowPass = 2600.0f;
  squelch.lowPassEnd = 280.0f;
  squelch.poles = 2;
  squelch.vibratoRate = 30.0f;
  squelch.vibratoDepth = 3.0f;
  s.Add(squelch);
  SynthNote gurgle = Note(Waveform::Saw, 0.01f, 0.2f, 190.0f, 90.0f, 0.25f);
  gurgle.envelope = Strike(0.18f);
  gurgle.lowPass = 900.0f;
  gurgle.poles = 2;
  gurgle.vibratoRate = 18.0f;
  gurgle.vibratoDepth = 1.5f;
  s.Add(gurgle);
  return s;
}

Synth Wall() {
  Synth s(0.35f, 33);
  // Partials that are not a harmonic series ring like a struck plank with a nail in it.
  struct Partial {
    float frequency, decay, gain;
  };
  const Partial partials[] = {
      {523.0f, 0.25f, 1.0f}, {1247.0f, 0.18f, 0.6f}, {1893.0f, 0.12f, 0.45f}, {2731.0f, 0.08f, 0.3f},
      {3607.0f, 0.05f, 0.2f}};
  for (const Partial& p : partials) {
    // Each partial lasts 0.02 s longer than its decay, which leaves room for the strike's 0.001 s
    // attack and 0.01 s release. Higher partials are quieter and die sooner, so the ring darkens
    // as it fades.
    SynthNote n = Note(Waveform::Sine, 0.0f, p.decay + 0.02f, p.frequency, 0.0f, p.gain);
    n.envelope = Strike(p.decay);
    s.Add(n);
  }
  s.Add(Thump(0.0f, 0.09f, 230.0f, 120.0f, 0.6f));
  s.Add(Crack(0.0f, 0.01f, 3000.0f, 0.4f));
  return s;
}

Synth SizeUp() {
  Synth s(0.6f, 34);
  SynthNote rise = Note(Waveform::Triangle, 0.0f, 0.36f, 500.0f, 1500.0f, 0.4f);
  rise.envelope = Env(0.01f, 0.3f, 0.2f, 0.06f);
  s.Add(rise);
  const float notes[] = {kC6, kE6, kG6, kC7};
  // Four notes enter 0.07 s apart and ring over each other, each with a faint overtone at three
  // times its frequency. The last ends at 0.47 s, leaving 0.13 s of the buffer for the echo, or
  // two repeats of 0.065 s.
  for (int i = 0; i < 4; ++i) {
    SynthNote n = Note(Waveform::Sine, 0.07f * i, 0.26f, notes[i], 0.0f, 0.5f);
    n.envelope = Strike(0.24f);
    s.Add(n);
    SynthNote bell = Note(Waveform::Sine, 0.07f * i, 0.1f, notes[i] * 3.0f, 0.0f, 0.12f);
    bell.envelope = Strike(0.09f);
    s.Add(bell);
  }
  s.Echo(0.065f, 0.3f);
  return s;
}

// "Oof": a buzzy voice through a vowel-like band, falling in pitch, over a thump.
Synth Oof(uint64_t seed, float from, float to, float duration, float vowel) {
  // The extra 0.03 s keeps the voice clear of the buffer's end, where Finish fades out. With
  // duration 0.32 and vowel 1100, the buffer is 0.35 s and the filter closes from 1100 to 660 Hz.
  Synth s(duration + 0.03f, seed);
  SynthNote voice = Note(Waveform::Saw, 0.0f, duration, from, to, 0.9f);
  voice.envelope = Env(0.012f, duration * 0.7f, 0.15f, duration * 0.3f);
  voice.lowPass = vowel;
  voice.lowPassEnd = vowel * 0.6f;
  voice.highPass = 180.0f;
  voice.poles = 2;
  voice.vibratoRate = 9.0f;
  voice.vibratoDepth = 0.3f;
  s.Add(voice);
  s.Add(Thump(0.0f, 0.12f, 160.0f, 60.0f, 0.5f));
  return s;
}

// A cartoon pop: a fast drop in pitch with a puff of noise.
Synth Pop(uint64_t seed, float from, float to, float duration) {
  Synth s(duration + 0.03f, seed);
  SynthNote pop = Note(Waveform::Sine, 0.0f, duration, from, to, 1.0f);
  pop.envelope = Strike(duration);
  s.Add(pop);
  // The puff covers only the first 60% of the pop, so the tail is pure falling tone: 0.096 s of a
  // 0.16 s pop.
  SynthNote puff = Note(Waveform::Noise, 0.0f, duration * 0.6f, 9000.0f, 0.0f, 0.35f);
  puff.envelope = Strike(duration * 0.5f);
  puff.lowPass = 5000.0f;
  puff.lowPassEnd = 800.0f;
  s.Add(puff);
  return s;
}

Synth DieAiBoing() {
  Synth s(0.38f, 45);
  SynthNote boing = Note(Waveform::Triangle, 0.0f, 0.35f, 720.0f, 160.0f, 1.0f);
  boing.envelope = Env(0.003f, 0.3f, 0.0f, 0.05f);
  // Vibrato at 14 Hz gives about five wobbles over the 0.35 s fall, which makes the drop sound
  // like a spring.
  boing.vibratoRate = 14.0f;
  boing.vibratoDepth = 1.0f;
  s.Add(boing);
  return s;
}

Synth DieAiPoof() {
  Synth s(0.3f, 46);
  SynthNote poof = Note(Waveform::Noise, 0.0f, 0.26f, 8000.0f, 0.0f, 0.9f);
  poof.envelope = Env(0.004f, 0.22f, 0.0f, 0.04f);
  poof.lowPass = 3200.0f;
  poof.lowPassEnd = 400.0f;
  poof.poles = 2;
  s.Add(poof);
  s.Add(Thump(0.0f, 0.2f, 300.0f, 90.0f, 0.6f));
  return s;
}

Synth DieAiSqueak() {
  Synth s(0.3f, 47);
  SynthNote squeak = Note(Waveform::Square, 0.0f, 0.26f, 440.0f, 210.0f, 0.8f);
  squeak.duty = 0.3f;
  squeak.envelope = Env(0.006f, 0.2f, 0.1f, 0.06f);
  squeak.lowPass = 1600.0f;
  squeak.poles = 2;
  s.Add(squeak);
  s.Add(Thump(0.0f, 0.1f, 200.0f, 80.0f, 0.4f));
  return s;
}

using Maker = std::function<Synth()>;

// The single source of sound names. It is built on the first call and lives until the program
// ends, so references to it stay valid. Its order is the order of Names and of registration. A new
// entry whose name begins with die_player_ or die_ai_ joins that death list without any other
// change.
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
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that doesn't scan the rest of the name. An empty prefix would match everything.
    if (name.rfind(prefix, 0) == 0) out.push_back(name);
  }
  return out;
}

}  // namespace

// Copied out of the table once, on the first call; later calls return the same vector.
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

// Synthesises the clip anew on every call, so callers that play a sound repeatedly should take the
// registered one through Clips. The name must match a table entry exactly; an unknown one throws
// std::invalid_argument.
AudioClipPtr GameSounds::Make(const std::string& name) {
  for (const auto& [known, maker] : Makers()) {
    if (known == name) {
      // Finish takes a non-const reference and modifies the buffer in place, so the maker's result
      // needs a named variable.
      Synth s = maker();
      return Finish(s, name);
    }
  }
  throw std::invalid_argument("no game sound named " + name);
}

void GameSounds::RegisterAll() { RegisterAll(AudioClipLibrary::Current()); }

void GameSounds::RegisterAll(AudioClipLibrary& library) {
  for (const std::string& name : Names()) library.Add(Make(name));
}

// Returns clips in the order of the names given. A name the current library doesn't hold is
// skipped, so the result may be shorter than the input, or empty, and its indexes need not line up
// with the names.
std::vector<AudioClipPtr> GameSounds::Clips(const std::vector<std::string>& names) {
  AudioClipLibrary& library = AudioClipLibrary::Current();
  std::vector<AudioClipPtr> out;
  for (const std::string& name : names) {
    if (AudioClipPtr clip = library.Find(name)) out.push_back(std::move(clip));
  }
  return out;
}
