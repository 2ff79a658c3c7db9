#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AudioSource;
class ParticleSystem;

// A hit effect: a particle burst with its collision sound (template "Effect_GetHit").
class Card_Particle : public Component {
 public:
  Ref<ParticleSystem> particleSystem_1;
  Ref<AudioSource> audio_Collision;

  static constexpr const char* TemplatePath = "Effect_GetHit";
};
