// The particle kinds, one table: each kind changes how its own particles move (or their colours), and
// particles without it, in the same scene, move exactly as they do when no particle carries it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Files/SoftBody/ParticleScene_test.h"

namespace {
using namespace particle_test;

struct KindCase {
    const char* name;
    uint32_t flag;
    uint32_t alongside;  // kinds both scenes' particles carry, which the flag works with
};

constexpr KindCase KINDS[] = {
    {"wall", PARTICLE_FLAG_WALL, 0},
    {"spring", PARTICLE_FLAG_SPRING, 0},
    {"elastic", PARTICLE_FLAG_ELASTIC, 0},
    {"viscous", PARTICLE_FLAG_VISCOUS, 0},
    {"powder", PARTICLE_FLAG_POWDER, 0},
    {"tensile", PARTICLE_FLAG_TENSILE, 0},
    {"colour mixing", PARTICLE_FLAG_COLOUR_MIXING, 0},
    {"barrier", PARTICLE_FLAG_BARRIER, 0},
    {"static pressure", PARTICLE_FLAG_STATIC_PRESSURE, 0},
    {"reactive", PARTICLE_FLAG_REACTIVE, PARTICLE_FLAG_SPRING},
    {"repulsive", PARTICLE_FLAG_REPULSIVE, 0},
};

constexpr int32_t STEPS = 60;

// Two squeezed blocks thrown at each other over a ground, every other particle red, the rest blue; the
// kind's blocks on the left, blocks without it far to the right.
struct KindScene : ParticleWorld {
    void Blocks(float x, uint32_t flags)
    {
        for (float side : {-1.0f, 1.0f}) {
            ParticleGroup* block = BoxGroup(x + 1.2f * side, 0.0f, 1.0f, 1.0f, flags);
            for (int32_t index = block->First(); index < block->Last(); ++index) {
                particles.Positions()[index].x += 0.3f * particles.Positions()[index].y;
                particles.Velocities()[index].Set(-3.0f * side, 0.0f);
                particles.Colours()[index]
                    = index % 2 == 0 ? ParticleColour{255, 0, 0, 255} : ParticleColour{0, 0, 255, 255};
            }
        }
    }
    void Run(uint32_t leftFlags, uint32_t rightFlags)
    {
        particles.radius = 0.25f;
        Ground(1.5f);
        Blocks(-30.0f, leftFlags);
        rightFirst = particles.Count();
        Blocks(30.0f, rightFlags);
        Steps(STEPS);
    }
    int32_t rightFirst = 0;
};

struct Ending {
    std::vector<b2Vec2> places;
    std::vector<ParticleColour> colours;
};

// How far apart two runs' particles [first, last) ended: places and colours (a colour byte counting as a metre).
float Apart(const Ending& one, const Ending& other, int32_t first, int32_t last)
{
    float largest = 0.0f;
    for (int32_t index = first; index < last; ++index) {
        largest = std::max(largest, b2Distance(one.places[index], other.places[index]));
        const ParticleColour a = one.colours[index], b = other.colours[index];
        largest
            = std::max(largest, static_cast<float>(std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b)));
    }
    return largest;
}

TEST(ParticleKindTest, EachKindActsOnlyOnTheParticlesThatCarryIt)
{
    for (const KindCase& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        const auto ending = [&](uint32_t leftFlags) {
            KindScene scene;
            scene.Run(leftFlags, kind.alongside);
            return std::pair(scene.rightFirst, Ending{scene.particles.Positions(), scene.particles.Colours()});
        };
        const auto [first, with] = ending(kind.alongside | kind.flag);
        const auto [same, without] = ending(kind.alongside);
        ASSERT_EQ(first, same);
        ASSERT_EQ(with.places.size(), without.places.size());
        const auto count = static_cast<int32_t>(with.places.size());
        EXPECT_GT(Apart(with, without, 0, first), 0.01f) << "the kind changes its own particles";
        EXPECT_LT(Apart(with, without, first, count), 1e-4f) << "and leaves the others as they were";
    }
}

using ParticleDampingTest = ParticleScene;

TEST_F(ParticleDampingTest, DampingSlowsTheApproachOfTouchingParticles)
{
    world.SetGravity(b2Vec2_zero);
    particles.radius = 0.5f;
    particles.pressureStrength = 0.0f;
    // Half a diameter apart, closing at 2 m/s: weight 0.5, so damping 1 takes away a quarter of the
    // approach at each end, half of it in all.
    particles.CreateParticle(0, b2Vec2(0.0f, 0.0f), b2Vec2(1.0f, 0.0f), {}, 0);
    particles.CreateParticle(0, b2Vec2(0.5f, 0.0f), b2Vec2(-1.0f, 0.0f), {}, 0);
    particles.Step(STEP, b2Vec2_zero);
    EXPECT_NEAR(particles.Velocities()[1].x - particles.Velocities()[0].x, -1.0f, 1e-5f);
}

}  // namespace
