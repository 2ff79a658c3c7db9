#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: one mixer channel per voice. When no device
// opens, it logs one warning and every call does nothing, so the game plays
// on silent. Opens SDL's audio part itself when nobody has, so it also works
// without the window.
class SdlAudioOutput : public AudioOutput {
 public:
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 24;

  SdlAudioOutput();
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  bool isOpen() const { return open_; }

  bool Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void Stop(VoiceId voice) override;
  void SetMuted(bool muted) override;

  // Mixer channels sounding or paused now; the device plays on its own
  // thread, so a finished clip leaves this count a little after its end.
  int PlayingChannels() const;

 private:
  struct Converted {
    // Held so the address stays unique while the chunk lives.
    AudioClipPtr clip;
    std::vector<uint8_t> bytes;
    Mix_Chunk* chunk = nullptr;
  };

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
  int ChannelOf(VoiceId voice) const;
  int FreeChannel() const;

  bool open_ = false;
  bool audioInitialised_ = false;
  int frequency_ = kFrequency;
  int channels_ = 2;
  uint16_t format_ = 0;
  // The voice each mixer channel last started; voice ids grow, so the
  // smallest is the oldest.
  std::vector<VoiceId> channelVoice_;
  std::map<const AudioClip*, Converted> converted_;
};
