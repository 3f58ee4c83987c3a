// Particles and the world's bodies: a powder heap keeps a slope where water spreads flat, a stream of
// particles tips a light box over its edge, and a particle resting on a dynamic body weighs on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Files/SoftBody/ParticleScene_test.h"

namespace {
using namespace particle_test;

constexpr float PI = 3.14159265f;

using ParticleBodyTest = ParticleScene;

// The slope of a heap's sides as an angle: its height over the half width that holds the middle 90 %
// of its particles, so a few flung far do not count.
float HeapSlope(const ParticleSystem& particles, float ground)
{
    std::vector<float> across;
    float top = ground;
    for (b2Vec2 place : particles.Positions()) {
        across.push_back(place.x);
        top = std::min(top, place.y);
    }
    std::sort(across.begin(), across.end());
    const float width = across[across.size() * 95 / 100] - across[across.size() * 5 / 100];
    return std::atan2(ground - top, 0.5f * width);
}

TEST_F(ParticleBodyTest, APowderHeapKeepsASlopeWhereWaterSpreadsFlat)
{
    particles.radius = 0.1f;
    Box(b2_staticBody, 0.0f, 10.5f, 50.0f, 0.5f, 0.0f, 0.8f);
    const float top = 10.0f - b2_polygonRadius;
    const auto pour = [&](uint32_t flags) {
        for (int32_t index = 0; index < particles.Count(); ++index)
            particles.Flags()[index] |= PARTICLE_FLAG_ZOMBIE;
        Steps(1);
        // Poured from a point, a grain every other step.
        for (int step = 0; step < 800; ++step) {
            if (step % 2 == 0)
                particles.CreateParticle(
                    flags, b2Vec2(0.01f * static_cast<float>(step % 7 - 3), 8.0f), b2Vec2_zero, {}, 0);
            Steps(1);
        }
        Steps(120);
        return HeapSlope(particles, top);
    };
    const float water = pour(0), powder = pour(PARTICLE_FLAG_POWDER);
    std::printf("slope of water %g degrees, of powder %g degrees\n", water * 180.0f / PI, powder * 180.0f / PI);
    EXPECT_LT(water, 5.0f * PI / 180.0f);
    EXPECT_GT(powder, 10.0f * PI / 180.0f);
}

TEST_F(ParticleBodyTest, AStreamOfParticlesTipsALightBoxOverItsEdge)
{
    particles.radius = 0.1f;
    Ground(10.0f);
    // A box half a metre wide and a metre high standing on the ground, light for its size.
    b2Body* box = Box(b2_dynamicBody, 0.0f, 9.5f, 0.25f, 0.5f, 0.5f, 0.6f);
    // Its centre passes over the corner it turns about once it has turned by this much.
    const float tipping = std::atan2(0.25f, 0.5f);
    // A jet at the top of its left side: a particle every step, 10 m/s to the right.
    for (int step = 0; step < 240; ++step) {
        particles.CreateParticle(0, b2Vec2(-2.0f, 9.1f), b2Vec2(10.0f, 0.0f), {}, 0);
        Steps(1);
    }
    const float turned = box->GetAngle();
    std::printf("box turned by %g degrees (tips past %g)\n", turned * 180.0f / PI, tipping * 180.0f / PI);
    // Screen axes: y down, so a push to the right turns it clockwise, a positive angle.
    EXPECT_GT(turned, tipping) << "tipped over its right corner";
}

TEST_F(ParticleBodyTest, AParticleRestingOnADynamicBodyPushesItWithItsWeight)
{
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.1f;
    particles.gravityScale = 1.0f;
    b2Body* plank = Box(b2_dynamicBody, 0.0f, 10.0f, 1.0f, 0.1f, 1.0f, 0.0f);
    // Particles alone feel gravity here: the plank is pushed only by what lands on it.
    const b2Vec2 fall(0.0f, 10.0f);
    particles.CreateParticle(0, b2Vec2(0.0f, 9.0f), b2Vec2(0.0f, 3.0f), {}, 0);
    for (int step = 0; step < 60; ++step) {
        world.Step(STEP, 8, 3);
        particles.Step(STEP, fall);
    }
    // Momentum is kept: what the particle lost, the plank gained.
    const float particleMomentum = particles.ParticleMass() * particles.Velocities()[0].y;
    const float plankMomentum = plank->GetMass() * plank->GetLinearVelocity().y;
    const float given = particles.ParticleMass() * (3.0f + 60 * STEP * 10.0f);
    EXPECT_GT(plankMomentum, 0.0f);
    EXPECT_NEAR(particleMomentum + plankMomentum, given, 0.02f * given);
    EXPECT_NEAR(particles.Positions()[0].y, plank->GetPosition().y - 0.1f - b2_polygonRadius - particles.radius, 0.02f)
        << "on the plank at its radius, a little behind the plank that moves away";
}

}  // namespace
