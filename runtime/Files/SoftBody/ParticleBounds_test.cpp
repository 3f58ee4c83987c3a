// Huge but finite values given to the solver: a group flung faster than any step holds, a gravity past
// every number once scaled, particles heaped far beyond where a float places them, a radius that puts
// every particle in one cell. None of them may turn a touching group's numbers into infinities, and a
// step's work (the pairs it examines, the contacts it solves) stays within its bound.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "Files/SoftBody/ParticleScene_test.h"

namespace {
using namespace particle_test;

constexpr int STEPS = 30;
constexpr float RADIUS = 0.5f;

bool IsFinite(b2Vec2 value) { return std::isfinite(value.x) && std::isfinite(value.y); }

// A rigid spring-and-elastic block of 13 x 13 particles and, touching its right side, a healthy block of
// 9 x 9 of the same kinds; the scene's ground lies below both.
struct TouchingGroups : ParticleWorld {
    static constexpr uint32_t KINDS = PARTICLE_FLAG_SPRING | PARTICLE_FLAG_ELASTIC;
    ParticleGroup* hostile = nullptr;
    ParticleGroup* healthy = nullptr;

    explicit TouchingGroups(const std::function<void(ParticleGroupDefinition&, ParticleSystem&)>& hostileValues)
    {
        particles.radius = RADIUS;
        Ground(10.0f);
        b2PolygonShape box;
        box.SetAsBox(4.5f, 4.5f);
        ParticleGroupDefinition definition;
        definition.flags = KINDS;
        definition.groupFlags = PARTICLE_GROUP_RIGID;
        definition.shape = &box;
        hostileValues(definition, particles);
        hostile = particles.CreateGroup(definition);
        healthy = BoxGroup(8.0f, 0.0f, 3.0f, 3.0f, KINDS, PARTICLE_GROUP_RIGID);
    }
    // The particles of the range whose place or velocity is not a number, or that move faster than a step holds.
    int32_t Unsound(int32_t first, int32_t last) const
    {
        const float limit = PARTICLE_MOST_DIAMETERS_A_STEP * 2.0f * particles.radius / STEP;
        int32_t unsound = 0;
        for (int32_t index = first; index < last; ++index) {
            const b2Vec2 velocity = particles.Velocities()[index];
            unsound
                += !IsFinite(particles.Positions()[index]) || !IsFinite(velocity) || velocity.Length() > 1.001f * limit;
        }
        return unsound;
    }
};

struct HostileCase {
    const char* name;
    std::function<void(ParticleGroupDefinition&, ParticleSystem&)> values;
};

const HostileCase HOSTILE[] = {
    {"velocity of 3e38 away from the healthy block",
        [](ParticleGroupDefinition& group, ParticleSystem&) { group.linearVelocity.Set(-3e38f, 0.0f); }},
    {"velocity of 3e38 into the healthy block",
        [](ParticleGroupDefinition& group, ParticleSystem&) { group.linearVelocity.Set(3e38f, 3e38f); }},
    {"velocity of 1e30",
        [](ParticleGroupDefinition& group, ParticleSystem&) { group.linearVelocity.Set(1e30f, 0.0f); }},
    {"spin of 1e30 radians a second",
        [](ParticleGroupDefinition& group, ParticleSystem&) { group.angularVelocity = 1e30f; }},
    {"gravity scaled past every number",
        [](ParticleGroupDefinition&, ParticleSystem& system) { system.gravityScale = 3e38f; }},
    {"density of 3e38", [](ParticleGroupDefinition&, ParticleSystem& system) { system.density = 3e38f; }},
};

TEST(ParticleBoundsTest, HugeValuesOfOneGroupLeaveATouchingGroupWholeAndFinite)
{
    for (const HostileCase& hostile : HOSTILE) {
        SCOPED_TRACE(hostile.name);
        TouchingGroups scene(hostile.values);
        ASSERT_NE(scene.hostile, nullptr);
        ASSERT_EQ(scene.healthy->Count(), 81);
        for (int step = 0; step < STEPS; ++step) {
            scene.Steps(1);
            ASSERT_EQ(scene.healthy->Count(), 81) << "step " << step;
            ASSERT_EQ(scene.Unsound(scene.healthy->First(), scene.healthy->Last()), 0) << "step " << step;
            ASSERT_EQ(scene.Unsound(0, scene.particles.Count()), 0)
                << "what is left of the hostile group, step " << step;
            ASSERT_TRUE(std::isfinite(scene.healthy->Mass()) && std::isfinite(scene.healthy->AngularVelocity()));
        }
    }
}

// A crowd of far more particles than one particle is compared with, made hostile three ways, beside the
// healthy block and a row of static boxes that a particle faster than a step would reach all at once.
struct WorkCase {
    const char* name;
    std::function<void(ParticleWorld&)> crowd;
    // The fixtures a particle may touch at once: the ground or one box, or all of them for a radius that
    // reaches them all.
    int64_t contactsEach;
};

constexpr int64_t FIXTURES = 41;

constexpr int32_t CROWD = 1600;

const WorkCase WORK[] = {
    {"heaped at 1e30",
        [](ParticleWorld& scene) {
            for (int32_t made = 0; made < CROWD; ++made)
                scene.particles.CreateParticle(0, b2Vec2(1e30f, 1e30f), b2Vec2_zero, {}, 0);
        },
        1},
    {"a block flung at 1e18 metres a second",
        [](ParticleWorld& scene) {
            ParticleGroup* block = scene.BoxGroup(-30.0f, 0.0f, 15.0f, 15.0f);
            for (int32_t index = block->First(); index < block->Last(); ++index)
                scene.particles.Velocities()[index].Set(1e18f, -1e18f);
        },
        1},
    {"a radius of 1e30",
        [](ParticleWorld& scene) {
            scene.BoxGroup(-30.0f, 0.0f, 15.0f, 15.0f);
            scene.particles.radius = 1e30f;
        },
        FIXTURES},
};

TEST(ParticleBoundsTest, AStepsWorkStaysWithinItsBoundWhateverTheValues)
{
    for (const WorkCase& work : WORK) {
        SCOPED_TRACE(work.name);
        ParticleWorld scene;
        scene.particles.radius = RADIUS;
        scene.Ground(10.0f);
        for (int box = 0; box < FIXTURES - 1; ++box)
            scene.Box(b2_staticBody, -200.0f + 10.0f * static_cast<float>(box), -50.0f, 1.0f, 1.0f, 0.0f, 0.5f);
        ParticleGroup* healthy = scene.BoxGroup(8.0f, 0.0f, 3.0f, 3.0f);
        work.crowd(scene);
        for (int step = 0; step < STEPS; ++step) {
            scene.Steps(1);
            const ParticleStepWork& done = scene.particles.LastStepWork();
            const int64_t count = scene.particles.Count();
            ASSERT_LE(done.pairsExamined, PARTICLE_PAIR_CANDIDATES * count) << "step " << step;
            ASSERT_LE(done.bodyContacts, work.contactsEach * count) << "step " << step;
            for (int32_t index = healthy->First(); index < healthy->Last(); ++index)
                ASSERT_TRUE(IsFinite(scene.particles.Positions()[index])) << "step " << step;
        }
    }
}

}  // namespace
