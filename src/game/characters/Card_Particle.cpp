#include "game/characters/Card_Particle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace {
// Never left on for longer than this, whatever the sound reports.
constexpr double kLongest = 3.0;
}  // namespace

void Card_Particle::OnEnable() { StartCoroutine(SwitchOffWhenDone()); }

void Card_Particle::Show(AudioClipPtr clip, float volume) {
  // A second hit while the first still shows starts the burst over.
  if (gameObject().activeSelf()) gameObject().SetActive(false);
  gameObject().SetActive(true);
  if (particleSystem_1 && !particleSystem_1->isEmitting()) particleSystem_1->Play();
  if (clip && audio_Collision) {
    audio_Collision->Stop();
    audio_Collision->SetClip(clip);
    audio_Collision->SetVolume(volume);
    audio_Collision->Play();
  }
}

Routine Card_Particle::SwitchOffWhenDone() {
  const double until = Time::time() + kLongest;
  co_await NextFrame();
  co_await WaitUntil([this, until] {
    const bool sparks = particleSystem_1 && particleSystem_1->isPlaying();
    const bool sound = audio_Collision && audio_Collision->isPlaying();
    return (!sparks && !sound) || Time::time() >= until;
  });
  gameObject().SetActive(false);
}
