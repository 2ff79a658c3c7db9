/*
 * Plays clips on mixer channels and finds them again by voice id. Start converts a clip to the
 * device's format on first use, keeps the result for later starts, picks a channel and records the
 * voice in channelVoice_. The volume, pause and stop calls look the voice up there and do nothing
 * once its sound has ended or its channel was taken over. If opening fails, that table stays empty
 * and open_ stays false, so no call reaches the mixer.
 */
#include "engine/platform/sdl/SdlAudioOutput.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace {
// About 23 ms at 44.1 kHz: short enough that a tap's click feels instant.
constexpr int kBufferFrames = 1024;

// Maps 0..1 onto the mixer's 0..128, so 0.5 gives 64. Anything above 1 is cut to full volume;
// negative values and NaN fail the first test and give silence.
int MixerVolume(float volume) {
  if (!(volume > 0)) return 0;
  return static_cast<int>(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOutput::SdlAudioOutput() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("no sound device, playing silent: ") + SDL_GetError());
    return;
  }
  audioInitialised_ = true;
  if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
    Log::Warning(std::string("the sound device did not open, playing silent: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Cleared so that the destructor does not quit the audio part a second time.
    audioInitialised_ = false;
    return;
  }
  // The device may have taken another rate or channel count than asked for; ChunkFor must convert
  // to what it really plays.
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  const int channels = Mix_AllocateChannels(kChannels);
  channelVoice_.assign(static_cast<size_t>(std::max(channels, 0)), 0);
  open_ = true;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (open_) {
    // Channels stop before the chunks go, since the mixer reads straight from the bytes held in
    // converted_.
    Mix_HaltChannel(-1);
    for (auto& [clip, converted] : converted_) Mix_FreeChunk(converted.chunk);
    converted_.clear();
    Mix_CloseAudio();
  }
  if (audioInitialised_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns null when conversion fails. Failures are not remembered, so the next Start of that clip
// tries again.
Mix_Chunk* SdlAudioOutput::ChunkFor(const AudioClipPtr& clip) {
  auto found = converted_.find(clip.get());
  if (found != converted_.end()) return found->second.chunk;

  // Our samples are mono 16-bit; SDL turns them into whatever the device took.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip->frequency(), format_, static_cast<Uint8>(channels_), frequency_) <
      0) {
    Log::Warning("cannot convert the sound " + clip->name() + " for the device: " + SDL_GetError());
    return nullptr;
  }
  const std::vector<int16_t> pcm = clip->ToPcm16();
  Converted converted;
  converted.clip = clip;
  cvt.len = static_cast<int>(pcm.size() * sizeof(int16_t));
  // SDL converts in place, so the buffer needs room for the largest stage. 1000 mono samples are
  // 2000 bytes; for a stereo device at the same rate they grow to 4000.
  converted.bytes.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::memcpy(converted.bytes.data(), pcm.data(), static_cast<size_t>(cvt.len));
  if (cvt.needed) {
    cvt.buf = converted.bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Warning("cannot convert the sound " + clip->name() + " for the device: " + SDL_GetError());
      return nullptr;
    }
    converted.bytes.resize(static_cast<size_t>(cvt.len_cvt));
  } else {
    converted.bytes.resize(static_cast<size_t>(cvt.len));
  }
  // The chunk points into these bytes without copying them, so their final size must be set before
  // this call.
  converted.chunk = Mix_QuickLoad_RAW(converted.bytes.data(), static_cast<Uint32>(converted.bytes.size()));
  if (!converted.chunk) {
    Log::Warning("the mixer refused the sound " + clip->name() + ": " + Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  // Moving the vector keeps its buffer, so the chunk's pointer into it stays valid inside the map.
  converted_.emplace(clip.get(), std::move(converted));
  return chunk;
}

// A finished channel keeps its old voice id until it is reused, hence the Mix_Playing test. Voice
// 0 marks a channel without a voice and never matches.
int SdlAudioOutput::ChannelOf(VoiceId voice) const {
  if (voice == 0) return -1;
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    if (channelVoice_[ch] == voice) return Mix_Playing(static_cast<int>(ch)) ? static_cast<int>(ch) : -1;
  }
  return -1;
}

int SdlAudioOutput::FreeChannel() const {
  for (size_t ch = 0; ch < channelVoice_.size(); ++ch) {
    // Paused channels still count as playing, so a paused voice is not treated as free.
    if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
  }
  return -1;
}

bool SdlAudioOutput::Start(VoiceId voice, const AudioClipPtr& clip, float volume, bool loop) {
  if (!open_ || !clip || clip->sampleCount() == 0) return false;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return false;
  int channel = FreeChannel();
  if (channel < 0) {
    // Every channel busy: the sound that started longest ago makes room. (The
    // mixer's own pick goes by whole milliseconds and so often takes the newest.)
    channel = static_cast<int>(std::min_element(channelVoice_.begin(), channelVoice_.end()) - channelVoice_.begin());
    Mix_HaltChannel(channel);
  }
  // The volume goes first so that no buffer is mixed at the channel's old one.
  Mix_Volume(channel, MixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Debug(std::string("the mixer did not play ") + clip->name() + ": " + Mix_GetError());
    return false;
  }
  // Recorded only after the mixer accepted the sound; from here on the channel's former voice is
  // no longer found.
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return true;
}

void SdlAudioOutput::SetVolume(VoiceId voice, float volume) {
  const int channel = ChannelOf(voice);
  if (channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioOutput::SetPaused(VoiceId voice, bool paused) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  if (paused) {
    Mix_Pause(channel);
  } else {
    Mix_Resume(channel);
  }
}

void SdlAudioOutput::Stop(VoiceId voice) {
  const int channel = ChannelOf(voice);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channelVoice_[static_cast<size_t>(channel)] = 0;
}

void SdlAudioOutput::SetMuted(bool muted) {
  // The master volume is separate from the channel volumes, so unmuting brings each voice back at
  // its own level.
  if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

int SdlAudioOutput::PlayingChannels() const { return open_ ? Mix_Playing(-1) : 0; }
