#pragma once

#include "engine/core/Component.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class ParticleSystem;

// A small visual effect that switches itself off `lifeTime` seconds after
// each activation (the level-up burst).
class EffectEntity : public Component {
 public:
  float lifeTime = 1.0f;
  Ref<ParticleSystem> particleSystem;
  RoutineHandle coroutine_Disable;

  void OnEnable() override;
  // Tints the burst and shows it.
  void PlayEffect(const Color& color);

 private:
  Routine DisableLater();
};
