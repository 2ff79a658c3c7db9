#pragma once

// "Effect_GetHit": the hit effect, a Card_Particle with a spark burst that
// plays whenever the object is switched on and the hit sound.
class EffectTemplates {
 public:
  static void Register();
};
