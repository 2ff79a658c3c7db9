#include "engine/render/ParticleSystem.h"
#include "game/characters/EffectEntity.h"
#include "support/HeadlessEngine.h"

namespace {

using EffectEntityTest = HeadlessEngine;

// Plays in the asked colour, one burst whether or not the system plays on
// activation, and switches itself off after its life.
TEST_F(EffectEntityTest, PlayTintsShowsAndSwitchesOff) {
  for (bool playOnAwake : {false, true}) {
    SCOPED_TRACE(playOnAwake);
    GameObject& o = GameObject::Create("effect_LevelUp");
    o.SetActive(false);
    auto& particles = o.AddComponent<ParticleSystem>();
    particles.playOnAwake = playOnAwake;
    auto& effect = o.AddComponent<EffectEntity>();
    effect.particleSystem = &particles;
    effect.lifeTime = 0.5f;

    const Color gold(1.0f, 0.8f, 0.1f, 1.0f);
    effect.PlayEffect(gold);
    EXPECT_TRUE(o.activeSelf());
    EXPECT_EQ(particles.startColor, gold);
    EXPECT_EQ(particles.particleCount(), particles.burstCount);
    EXPECT_TRUE(effect.coroutine_Disable);

    Frames(27);
    EXPECT_TRUE(o.activeSelf());
    Frames(6);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_FALSE(effect.coroutine_Disable);
  }
}

// A holder that hides the effect early stops the switch-off through the
// handle; the next activation starts a fresh one.
TEST_F(EffectEntityTest, StoppedSwitchOffLeavesItToTheHolder) {
  GameObject& o = GameObject::Create("effect_LevelUp");
  o.SetActive(false);
  auto& effect = o.AddComponent<EffectEntity>();
  effect.lifeTime = 0.5f;
  effect.PlayEffect(Color(1.0f));
  effect.StopCoroutine(effect.coroutine_Disable);
  Frames(60);
  EXPECT_TRUE(o.activeSelf());

  o.SetActive(false);
  o.SetActive(true);
  Frames(33);
  EXPECT_FALSE(o.activeSelf());
}

}  // namespace
