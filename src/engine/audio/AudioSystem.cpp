/*
 * Keeps the list of playing voices and works out their progress from start times on the unscaled
 * clock. Sources start, pause and stop voices here, and each change is passed on to the output if
 * there is one. The output never reports back, so voices_ alone decides what counts as playing.
 * BeginFrame drops voices that have run out.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {
// Frame steps add up in floating point; a clip that ends exactly on a frame
// must not last one frame more because of rounding.
constexpr double kEndSlack = 1e-7;
}  // namespace

AudioSystem& AudioSystem::Current() { return Engine::Current().Module<AudioSystem>(); }

AudioSystem::~AudioSystem() {
  if (output_) {
    for (const Voice& v : voices_) output_->Stop(v.id);
  }
  // A source that outlives the system must not keep the id of a voice that is gone.
  for (const Voice& v : voices_) {
    if (v.owner) v.owner->main_ = 0;
  }
}

void AudioSystem::SetOutput(std::unique_ptr<AudioOutput> output) {
  // Only the old output is told to stop; the voices stay in the list and run to their end.
  if (output_) {
    for (const Voice& v : voices_) output_->Stop(v.id);
  }
  output_ = std::move(output);
  if (output_) output_->SetMuted(muted_);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  if (output_) output_->SetMuted(muted);
}

double AudioSystem::Now() { return Time::unscaledTime(); }

bool AudioSystem::Ended(const Voice& voice, double now) {
  if (voice.loop || voice.paused) return false;
  // With a 1 second clip, 0.99999995 seconds elapsed already counts as the end.
  return now - voice.start + kEndSlack >= static_cast<double>(voice.clip->length());
}

void AudioSystem::BeginFrame() {
  const double now = Now();
  // A voice can run out between two of these sweeps, so the queries below test Ended themselves.
  std::erase_if(voices_, [now](const Voice& v) { return Ended(v, now); });
}

AudioSystem::VoiceId AudioSystem::Start(AudioSource& owner, AudioClipPtr clip, float volumeScale, bool loop) {
  Voice v;
  // Ids begin at 1, which leaves 0 free to mean no voice.
  v.id = nextId_++;
  v.owner = &owner;
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  v.loop = loop;
  v.start = Now();
  // The result is ignored on purpose: a voice that cannot be heard is still timed.
  if (output_) output_->Start(v.id, v.clip, owner.OutputVolume(volumeScale), loop);
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void AudioSystem::Stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  if (it == voices_.end()) return;
  if (output_) output_->Stop(id);
  voices_.erase(it);
}

void AudioSystem::StopAll(const AudioSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner != &owner) return false;
    if (output_) output_->Stop(v.id);
    return true;
  });
}

void AudioSystem::SetPaused(const AudioSource& owner, bool paused) {
  const double now = Now();
  for (Voice& v : voices_) {
    // A voice past its end is skipped, since pausing it would keep it in the list.
    if (v.owner != &owner || v.paused == paused || Ended(v, now)) continue;
    if (paused) {
      v.pausedAt = now;
    } else {
      // Moves the start forward by the time spent paused. Started at 10, paused at 12 and resumed
      // at 15, it gets start 13 and carries on 2 seconds in.
      v.start += now - v.pausedAt;
    }
    v.paused = paused;
    if (output_) output_->SetPaused(v.id, paused);
  }
}

void AudioSystem::RefreshVolumes(const AudioSource& owner) {
  if (!output_) return;
  for (const Voice& v : voices_) {
    if (v.owner == &owner) output_->SetVolume(v.id, owner.OutputVolume(v.volumeScale));
  }
}

const AudioSystem::Voice* AudioSystem::FindVoice(VoiceId id) const {
  if (id == 0) return nullptr;
  for (const Voice& v : voices_) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

bool AudioSystem::IsSounding(VoiceId id) const {
  const Voice* v = FindVoice(id);
  return v && !v->paused && !Ended(*v, Now());
}

float AudioSystem::Position(VoiceId id) const {
  const Voice* v = FindVoice(id);
  const double now = Now();
  if (!v || Ended(*v, now)) return 0.0f;
  double elapsed = (v->paused ? v->pausedAt : now) - v->start;
  const double length = v->clip->length();
  // A 2 second loop is at 1 after 5 seconds. The length test avoids fmod by zero for an empty
  // clip.
  if (v->loop && length > 0) elapsed = std::fmod(elapsed, length);
  return static_cast<float>(std::clamp(elapsed, 0.0, length));
}
