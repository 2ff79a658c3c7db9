/*
 * Runs particle systems on a headless engine and checks their simulation without drawing anything.
 * A test sets the fields, calls Play, which emits the burst at once, and then lets Frames advance
 * time at 60 frames a second. Counts, positions and the emitting and playing states are read
 * between those steps.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/RenderWorld.h"
#include "support/HeadlessEngine.h"

namespace {

class ParticleSystemTest : public HeadlessEngine {
 protected:
  // Placed away from the origin, so the tests can tell world positions from local ones. The caller
  // sets the fields before Play.
  ParticleSystem* Make() {
    GameObject* go = &GameObject::Create("Burst");
    go->transform().SetPosition({2, 3, 4});
    return &go->AddComponent<ParticleSystem>();
  }
};

TEST_F(ParticleSystemTest, BurstFliesOutFallsFadesAndEnds) {
  ParticleSystem* ps = Make();
  ps->burstCount = 12;
  ps->startLifetime = 0.5f;
  ps->startColor = Color(1, 0, 0, 1);
  ps->Play();
  ASSERT_EQ(ps->particleCount(), 12);
  // Nothing has moved yet: each particle starts within shapeRadius of the object's world position,
  // at full startSpeed.
  for (const auto& p : ps->particles()) {
    EXPECT_LE(glm::distance(p.position, Vector3(2, 3, 4)), ps->shapeRadius + 1e-4f);
    EXPECT_NEAR(glm::length(p.velocity), ps->startSpeed, 1e-3f);
  }
  const float vy = ps->particles()[0].velocity.y;
  Frames(20);  // a third of a second
  ASSERT_EQ(ps->particleCount(), 12);
  EXPECT_LT(ps->particles()[0].velocity.y, vy) << "gravity pulls down";
  EXPECT_LT(ps->particles()[0].color.a, 1.0f);
  EXPECT_LT(ps->particles()[0].size, ps->startSize);
  EXPECT_TRUE(ps->isEmitting());
  // Forty frames make two thirds of a second, past the lifetime of 0.5.
  Frames(20);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isEmitting()) << "a burst that is not looping stops after its duration";
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, RateAndLoopKeepEmittingUpToTheCapAndStopLetsThemFinish) {
  ParticleSystem* ps = Make();
  ps->burstCount = 0;
  ps->rateOverTime = 100.0f;
  ps->loop = true;
  ps->startLifetime = 10.0f;
  ps->maxParticles = 30;
  ps->Play();
  // Ten frames at 100 a second give about 16 particles, still below the cap. After 70 frames about
  // 116 would be due, so the cap of 30 holds them back.
  Frames(10);
  const int some = ps->particleCount();
  EXPECT_GT(some, 0);
  Frames(60);
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isEmitting());
  ps->Stop();
  Frames(1);
  // With a lifetime of 10 seconds none has died, so the count stays at the cap and the system goes
  // on playing until Clear removes them.
  EXPECT_EQ(ps->particleCount(), 30);
  EXPECT_TRUE(ps->isPlaying());
  ps->Clear();
  EXPECT_FALSE(ps->isPlaying());
}

TEST_F(ParticleSystemTest, OwnRandomStreamLeavesTheGamesAlone) {
  Random::InitState(77);
  const int expected = Random::Range(0, 1'000'000);
  // Seeding again rewinds the stream, so the draw at the end matches only if the particles took no
  // number from it.
  Random::InitState(77);
  ParticleSystem* ps = Make();
  ps->burstCount = 50;
  ps->Play();
  Frames(3);
  EXPECT_EQ(Random::Range(0, 1'000'000), expected);
}

TEST_F(ParticleSystemTest, BurstsDifferFromPlaceToPlaceAndRepeatInTheSamePlace) {
  auto firstVelocity = [this](const Vector3& at) {
    ParticleSystem* ps = Make();
    // The position has to be set before Play, because the burst and its random directions are made
    // there.
    ps->transform().SetPosition(at);
    ps->Play();
    return ps->particles()[0].velocity;
  };
  const Vector3 a = firstVelocity({1, 0, 1});
  EXPECT_EQ(firstVelocity({1, 0, 1}), a);
  EXPECT_NE(firstVelocity({5, 0, -3}), a);
}

}  // namespace
