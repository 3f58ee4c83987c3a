// The classic effects' speed factor and how it stretches their types.

#include <gtest/gtest.h>

#include <cmath>

#include "Files/Instance/Instance_WorldBuilder_test.h"
#include "Files/Layer/Layer_Operations.h"
#include "Files/Layer/Layer_Pools.h"
#include "Files/ParticleSystem/Particle_Effects.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_System.h"
#include "Files/Room/Room.h"
#include "Files/Run/Run_Loop.h"
#include "Files/TimeSource/Run_GameClock.h"

namespace {

// Effects depend on global state: the layer flag, the clock, the measured frames and the kept
// system and type numbers. The fixture restores or resets these, so no test sees another's rates
// or systems.
class ClassicEffectTest : public ::testing::Test, protected world_test::WorldBuilder {
protected:
    void SetUp() override
    {
        BeginWorld();
        Layer_InitPools();
        Layer_Globals() = LayerGlobals{};
        Layer_Globals().usesLayers = true;
        m_clock = g_GameClock;
        m_timing = g_FrameTiming;
    }
    void TearDown() override
    {
        // The two resets belong together: with this one alone, the next test would start from
        // numbers whose systems and types are gone.
        ParticleSystem_Reset();
        Effect_Reset();
        Layer_ClearRoom(&m_room->layers);
        Layer_Globals() = LayerGlobals{};
        g_GameClock = m_clock;
        g_FrameTiming = m_timing;
        EndWorld();
    }
    // Takes effect because SetUp turns layers on: the factor then reads the clock, not the room's
    // speed.
    static void Rates(double rate, int32_t measured)
    {
        g_GameClock.fixedRate = rate;
        g_FrameTiming.framesPerSecond = measured;
    }

private:
    GameClock m_clock;
    FrameTiming m_timing;
};

TEST_F(ClassicEffectTest, TheSpeedFactorFollowsTheRateAndTheMeasuredFrames)
{
    struct Case {
        double rate;
        int32_t measured;
        float factor;
    };
    // 60 / 55 is under 1.2 and uses the rate; 60 / 45 is over it and uses the measured frames. 120
    // / 100 sits on the limit and counts as over, giving 30 / 100 and not 30 / 120.
    const Case cases[] = {
        {60, 60, 0.5f},
        {60, 55, 0.5f},
        {60, 45, 30.0f / 45.0f},
        {60, 30, 1.0f},
        {30, 60, 1.0f},
        {120, 100, 0.3f},
    };
    for (const Case& test : cases) {
        Rates(test.rate, test.measured);
        EXPECT_FLOAT_EQ(Effect_SpeedFactor(), test.factor) << test.rate << " / " << test.measured;
    }
}

TEST_F(ClassicEffectTest, ASmallExplosionAtSixtyStepsLastsTwiceAsManySteps)
{
    // The factor is 0.5, so a life of 10 to 15 becomes 20 to 30 and a speed of 2 becomes 1.
    Rates(60, 60);
    Effect_Create(false, CLASSIC_EXPLOSION, 100, 100, 0, 0xFFFFFF);
    const int32_t system = Effect_System(false);
    // The 20 of the burst and one core share emitter 0 in the order they were made, so the core is
    // at index 20.
    ASSERT_EQ(ParticleSystem_ParticleCount(system), 21);
    const CParticleEmitter& emitter = *ParticleEmitter_Get(system, 0);
    for (size_t index = 0; index < 20; ++index) {
        const CParticle& particle = emitter.particles[index];
        EXPECT_GE(particle.lifetime, 20);
        EXPECT_LT(particle.lifetime, 30);
        EXPECT_FLOAT_EQ(particle.speed, 1.0f);
    }
    EXPECT_EQ(emitter.particles[20].colour, 0) << "the dark core";
    // The core's shortest and longest life are both the burst's longest, so this value is exact
    // where the others are a range.
    EXPECT_EQ(emitter.particles[20].lifetime, 30);
    // Effects never outlive their room: each room start clears them.
    Effect_Clear();
    EXPECT_EQ(ParticleSystem_ParticleCount(system), 0);
}

TEST_F(ClassicEffectTest, TheTwoSystemsLieBelowAndAboveTheInstances)
{
    Effect_Init();
    ParticleSystem_ApplyDepthChanges();
    const auto depth = [&](bool below) {
        return Layer_FindByID(&m_room->layers, ParticleSystem_GetLayer(Effect_System(below)))->depth;
    };
    EXPECT_EQ(depth(true), 50);
    EXPECT_EQ(depth(false), -15000);
    // A system a script destroyed is made again by the next effect.
    ParticleSystem_Destroy(Effect_System(true));
    // Effect_Create runs Effect_Init, which finds the system gone and replaces it. The number is
    // asked for again afterwards because the new system may have another.
    Effect_Create(true, CLASSIC_RING, 0, 0, 1, 0);
    EXPECT_EQ(ParticleSystem_ParticleCount(Effect_System(true)), 1);
}

}  // namespace
