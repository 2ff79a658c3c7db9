#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/EngineModule.h"

class AudioSource;

// Everything that plays, timed by the engine's unscaled clock. Sounds are
// handed to an AudioOutput when one is attached; without one (headless runs,
// tests, a machine with no sound card) they are timed just the same.
class AudioSystem : public EngineModule {
 public:
  using VoiceId = AudioOutput::VoiceId;

  AudioSystem() = default;
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Current();

  // Replaces the output (null: silent). Sounds already playing stay silent;
  // the new output hears the ones started after.
  void SetOutput(std::unique_ptr<AudioOutput> output);
  AudioOutput* output() const { return output_.get(); }

  // Silences every sound without stopping any.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  // Voices sounding or paused now (clips and one-shots).
  size_t voiceCount() const { return voices_.size(); }

  // Forgets voices that reached their end.
  void BeginFrame() override;

 private:
  friend class AudioSource;
  struct Voice {
    VoiceId id = 0;
    AudioSource* owner = nullptr;
    AudioClipPtr clip;
    float volumeScale = 1.0f;
    bool loop = false;
    double start = 0;
    bool paused = false;
    double pausedAt = 0;
  };

  VoiceId Start(AudioSource& owner, AudioClipPtr clip, float volumeScale, bool loop);
  void Stop(VoiceId id);
  void StopAll(const AudioSource& owner);
  void SetPaused(const AudioSource& owner, bool paused);
  void RefreshVolumes(const AudioSource& owner);
  // Sounding: known, not paused, not past its end.
  bool IsSounding(VoiceId id) const;
  // Seconds into the clip; 0 for an unknown or finished voice.
  float Position(VoiceId id) const;

  const Voice* FindVoice(VoiceId id) const;
  static double Now();
  static bool Ended(const Voice& voice, double now);

  std::unique_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 1;
  bool muted_ = false;
};
