#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class AudioSource;
class ParticleSystem;

// A hit effect: a particle burst with its collision sound (template "Effect_GetHit").
// It switches itself off once the burst and the sound are over, so a pooled
// one is free again and the next hit plays it from the start.
class Card_Particle : public Component {
 public:
  Ref<ParticleSystem> particleSystem_1;
  Ref<AudioSource> audio_Collision;

  static constexpr const char* TemplatePath = "Effect_GetHit";

  void OnEnable() override;
  // Shows the burst from its start; plays `clip` at `volume` unless it is null.
  void Show(AudioClipPtr clip, float volume);

 private:
  Routine SwitchOffWhenDone();
};
