/*
 * Stands in for a sound device in tests by appending one record per request to a vector whose
 * ownership the test can share, so the calls can be read in order even after the output object is
 * gone.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

// Writes down what the audio system asks of the device.
struct AudioOutputCall {
  std::string what;  // "start", "volume", "pause", "resume", "stop", "mute", "unmute"
  AudioOutput::VoiceId voice = 0;
  std::string clip;
  float volume = 0;
  bool loop = false;
};

class FakeAudioOutput : public AudioOutput {
 public:
  explicit FakeAudioOutput(std::shared_ptr<std::vector<AudioOutputCall>> calls) : calls_(std::move(calls)) {}

  bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override {
    // The clip is dereferenced for its name, so it must not be null.
    calls_->push_back(Call("start", voice, clip->name(), volume, loop));
    // Each start reports success; this fake has no way to act out a refusal.
    return true;
  }
  void SetVolume(VoiceId voice, float volume) override { calls_->push_back(Call("volume", voice, "", volume)); }
  void SetPaused(VoiceId voice, bool paused) override { calls_->push_back(Call(paused ? "pause" : "resume", voice)); }
  void Stop(VoiceId voice) override { calls_->push_back(Call("stop", voice)); }
  void SetMuted(bool muted) override { calls_->push_back(Call(muted ? "mute" : "unmute", 0)); }

 private:
  static AudioOutputCall Call(std::string what, VoiceId voice, std::string clip = "", float volume = 0,
                              bool loop = false) {
    return {std::move(what), voice, std::move(clip), volume, loop};
  }
  std::shared_ptr<std::vector<AudioOutputCall>> calls_;
};
