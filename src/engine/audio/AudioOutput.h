#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"

// Where sounds become audible: a sound device, or a stand-in in tests.
// AudioSystem decides what plays and for how long by the game's own clock;
// an output only makes it heard, so the game behaves the same without one.
// Voice ids come from AudioSystem: each start gets a larger one than the last.
class AudioOutput {
 public:
  using VoiceId = uint64_t;

  virtual ~AudioOutput() = default;

  // Plays the clip from its start at volume 0..1, over and over when loop is
  // set. False when it cannot be heard (no free voice, no device); the game
  // carries on regardless.
  virtual bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  // Unknown or finished voices are ignored.
  virtual void Stop(VoiceId voice) = 0;
  // Silences everything heard without stopping it.
  virtual void SetMuted(bool muted) = 0;
};
