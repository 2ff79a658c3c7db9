/*
 * Turns calls on a source into voices held by AudioSystem. The source keeps its settings and
 * main_, the id of its clip's voice, with 0 for none. One-shot ids are not kept, so those voices
 * are reached only through the owner-wide calls StopAll, SetPaused and RefreshVolumes. Stopping,
 * pausing, volume changes and queries tolerate a missing engine or system.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace {
AudioSystem* System() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().FindModule<AudioSystem>();
}
}  // namespace

AudioSource::~AudioSource() {
  // Normally OnDisable has stopped everything; this covers a source torn
  // down some other way.
  if (AudioSystem* system = System()) system->StopAll(*this);
}

void AudioSource::SetClip(AudioClipPtr clip) {
  // Setting the same clip again leaves its voice running.
  if (clip == clip_) return;
  if (main_) {
    // Ends only the clip's voice; one-shots play on.
    if (AudioSystem* system = System()) system->Stop(main_);
    main_ = 0;
  }
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is tested first because clamp would pass it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = System()) system->RefreshVolumes(*this);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (AudioSystem* system = System()) system->RefreshVolumes(*this);
}

float AudioSource::OutputVolume(float scale) const {
  if (mute_ || std::isnan(scale)) return 0.0f;
  // Clamped after multiplying, so a scale above 1 can lift a quiet source: 0.5 x 1.5 gives 0.75.
  return std::clamp(volume_ * scale, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* what) {
  if (isActiveAndEnabled()) return true;
  // Play and PlayOneShot share this flag, so only the first refusal of either is logged.
  if (!warnedInactive_) {
    warnedInactive_ = true;
    Log::Warning(std::string(what) + " on the disabled audio source of " + gameObject().name + " does nothing");
  }
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play") || !clip_) return;
  AudioSystem& system = AudioSystem::Current();
  // The old voice must go before main_ is overwritten, or the clip would sound twice with no id
  // left to stop the first.
  if (main_) system.Stop(main_);
  // Playing ends a pause for the one-shots too; held, they would never end.
  if (paused_) system.SetPaused(*this, false);
  paused_ = false;
  main_ = system.Start(*this, clip_, 1.0f, loop_);
}

void AudioSource::Stop() {
  paused_ = false;
  main_ = 0;
  if (AudioSystem* system = System()) system->StopAll(*this);
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  if (AudioSystem* system = System()) system->SetPaused(*this, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioSystem* system = System()) system->SetPaused(*this, false);
}

bool AudioSource::isPlaying() const {
  AudioSystem* system = System();
  // main_ may still hold the id of a clip that ended by itself, so the system decides. Ids start
  // at 1, so 0 matches no voice.
  return system && system->IsSounding(main_);
}

float AudioSource::time() const {
  AudioSystem* system = System();
  return system ? system->Position(main_) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!clip) {
    Log::Warning("PlayOneShot on " + gameObject().name + " was given no clip");
    return;
  }
  AudioSystem::Current().Start(*this, std::move(clip), volumeScale, false);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }
