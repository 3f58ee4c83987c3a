// Particle types: the table, the first state a particle draws from its type, its colour and alpha
// over life, and the distributed random values.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "Files/Graphics/Graphics_Colour.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/Support/Support_Random.h"

namespace {

// The fixed seed makes the random draws repeatable. The type table is global, so it is freed after
// each test; otherwise the indices expected by the next one would not start at 0.
class ParticleTypeTest : public ::testing::Test {
protected:
    void SetUp() override { Random_SetSeed(1234); }
    void TearDown() override { ParticleType_FreeAll(); }

    // A particle of the type made at (0, 0), aged to the given step with its colour and alpha updated.
    static CParticle AgedTo(int32_t type, int32_t age)
    {
        // Sets the age directly instead of stepping, so only colour and alpha match that age. The
        // type must exist, since its pointer is dereferenced unchecked.
        CParticle particle;
        Particle_Init(particle, 0, 0, type);
        particle.age = age;
        Particle_UpdateColour(particle);
        Particle_UpdateAlpha(particle, *ParticleType_Get(type));
        return particle;
    }
};

TEST_F(ParticleTypeTest, SlotsOfDestroyedTypesAreReusedAndOtherIndicesIgnored)
{
    const int32_t a = ParticleType_Create(), b = ParticleType_Create();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ParticleType_Destroy(a);
    EXPECT_FALSE(ParticleType_Exists(a));
    int32_t last = 0, size = 0;
    EXPECT_EQ(ParticleType_Count(&last, &size), 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(size, 2);
    // The search for a free slot starts at the front, so index 0 comes back rather than a new
    // index 2.
    EXPECT_EQ(ParticleType_Create(), a);
    // Covers a negative index, the first one past the table of two, and one far beyond it.
    for (int32_t invalid : {-1, 2, 1 << 30}) {
        ParticleType_Life(invalid, 1, 2);
        ParticleType_Colour1(invalid, 0);
        ParticleType_Destroy(invalid);
        EXPECT_FALSE(ParticleType_Exists(invalid));
    }
    // Index 7 has no type, so the particle must keep its default state and not take the position
    // 3, 4.
    CParticle particle;
    Particle_Init(particle, 3, 4, 7);
    EXPECT_FALSE(particle.alive);
    EXPECT_EQ(particle.x, 0.0f);
}

TEST_F(ParticleTypeTest, ClearingKeepsTheBlendAndTheLastColourValues)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Blend(type, true);
    // Fills all six values, so the checks below can tell the three restored to defaults from the
    // three kept.
    ParticleType_ColourRGB(type, 1, 2, 3, 4, 5, 6);
    ParticleType_Life(type, 5, 6);
    ParticleType_Clear(type);
    const CParticleType& cleared = *ParticleType_Get(type);
    EXPECT_TRUE(cleared.additive);
    EXPECT_EQ(cleared.colourMode, PARTICLE_COLOUR_ONE);
    EXPECT_EQ(cleared.colourValues[0], PARTICLE_WHITE);
    EXPECT_EQ(cleared.colourValues[3], 4);
    EXPECT_EQ(cleared.colourValues[5], 6);
    EXPECT_EQ(cleared.lifeMin, 100);
}

TEST_F(ParticleTypeTest, ShapeAfterSpriteDrawsTheShapeAgain)
{
    // The shape survives setting a sprite, but setting a shape resets the sprite to -1.
    const int32_t type = ParticleType_Create();
    ParticleType_Shape(type, 4);
    ParticleType_Sprite(type, 3, false, true, true);
    EXPECT_EQ(ParticleType_Get(type)->shape, 4);
    EXPECT_EQ(ParticleType_Get(type)->sprite, 3);
    ParticleType_Shape(type, 5);
    EXPECT_EQ(ParticleType_Get(type)->sprite, -1);
}

TEST_F(ParticleTypeTest, LifetimesAreTheIntegerPartOfTheDraw)
{
    struct Case {
        int32_t min, max;
        std::set<int32_t> lives;
    };
    // The upper bound is excluded, so 10 to 12 gives 10 or 11, never 12. Equal or reversed bounds
    // give the minimum, and a negative lifetime passes through unchanged.
    const Case cases[] = {{10, 12, {10, 11}}, {10, 10, {10}}, {12, 10, {12}}, {-5, -5, {-5}}};
    for (const Case& test : cases) {
        const int32_t type = ParticleType_Create();
        ParticleType_Life(type, test.min, test.max);
        std::set<int32_t> seen;
        // With two equally likely outcomes, 200 draws are practically certain to show both, so the
        // sets can be compared exactly.
        for (int made = 0; made < 200; ++made) {
            CParticle particle;
            Particle_Init(particle, 0, 0, type);
            seen.insert(particle.lifetime);
        }
        EXPECT_EQ(seen, test.lives) << test.min << ".." << test.max;
    }
}

TEST_F(ParticleTypeTest, AlphaGoesThroughItsMiddleValueAtHalfLife)
{
    const int32_t type = ParticleType_Create();
    ParticleType_Life(type, 10, 10);
    ParticleType_Alpha2(type, 1, 0);
    const CParticleType& read = *ParticleType_Get(type);
    EXPECT_EQ(read.alpha1, 1.0f);
    EXPECT_EQ(read.alpha2, 0.5f);
    EXPECT_EQ(read.alpha3, 0.0f);
    // With a lifetime of 10, ages 5, 10 and 0 give t = 1, 2 and 0, which select alpha2, alpha3 and
    // alpha1 in turn.
    EXPECT_FLOAT_EQ(AgedTo(type, 5).alpha, 0.5f);
    EXPECT_FLOAT_EQ(AgedTo(type, 10).alpha, 0.0f);
    EXPECT_FLOAT_EQ(AgedTo(type, 0).alpha, 1.0f);
}

TEST_F(ParticleTypeTest, ColoursOverLife)
{
    const int32_t red = 0x0000FF, green = 0x00FF00, blue = 0xFF0000;
    const int32_t two = ParticleType_Create(), three = ParticleType_Create();
    ParticleType_Life(two, 10, 10);
    ParticleType_Life(three, 10, 10);
    ParticleType_Colour2(two, red, blue);
    ParticleType_Colour3(three, red, green, blue);
    struct Case {
        int32_t type, age, colour;
    };
    // Age 12 of 10 checks that the blend is capped at its end instead of running past blue. For
    // three colours, age 5 gives t = 1, which already belongs to the second half with an amount of
    // 0, so the result is exactly green.
    const Case cases[] = {
        {two, 0, red},
        {two, 5, GR_Colour_Merge(red, blue, 0.5f)},
        {two, 10, blue},
        {two, 12, blue},
        {three, 0, red},
        {three, 5, green},
        {three, 10, blue},
    };
    for (const Case& test : cases)
        EXPECT_EQ(AgedTo(test.type, test.age).colour, test.colour) << test.type << " at " << test.age;
}

TEST_F(ParticleTypeTest, RangesOfChannelsAndGreysOfUnsaturatedHues)
{
    const int32_t reds = ParticleType_Create(), greys = ParticleType_Create();
    ParticleType_ColourRGB(reds, 0, 255, 0, 0, 0, 0);
    // Zero saturation leaves only the value channel to vary, so red, green and blue must come out
    // equal.
    ParticleType_ColourHSV(greys, 0, 255, 0, 0, 0, 255);
    std::set<int32_t> seenReds;
    for (int made = 0; made < 2000; ++made) {
        const int32_t colour = AgedTo(reds, 0).colour;
        // Red is the low byte; a bit set anywhere above it would mean that green or blue was not
        // 0.
        EXPECT_EQ(colour & ~0xFF, 0);
        seenReds.insert(colour);
        const int32_t grey = AgedTo(greys, 0).colour;
        EXPECT_EQ(GR_Colour_Get_Red(grey), GR_Colour_Get_Green(grey));
        EXPECT_EQ(GR_Colour_Get_Green(grey), GR_Colour_Get_Blue(grey));
    }
    EXPECT_EQ(*seenReds.begin(), 0);
    // The largest red is 254 because the draw stays below 255 and its fraction is then cut off.
    EXPECT_EQ(*seenReds.rbegin(), 254);
}

TEST_F(ParticleTypeTest, DistributionsClusterWhereTheyShould)
{
    // Mean distance from the middle of [0, 1): a quarter for linear, less for Gaussian, more for the
    // inverse, which clusters at both ends.
    double distance[3] = {};
    constexpr int DRAWS = 20000;
    for (int distribution = 0; distribution < 3; ++distribution) {
        for (int draw = 0; draw < DRAWS; ++draw) {
            const float value = Particle_Random(0, 1, distribution);
            ASSERT_GE(value, 0.0f);
            ASSERT_LT(value, 1.0f);
            distance[distribution] += std::fabs(value - 0.5);
        }
        distance[distribution] /= DRAWS;
    }
    EXPECT_NEAR(distance[0], 0.25, 0.01);
    EXPECT_LT(distance[1], 0.15);
    EXPECT_GT(distance[2], 0.35);
    // An empty or reversed range returns min before the distribution is looked at.
    EXPECT_EQ(Particle_Random(3, 3, 1), 3.0f);
    EXPECT_EQ(Particle_Random(3, 1, 0), 3.0f);
}

TEST_F(ParticleTypeTest, TheWiggleIsATriangleWave)
{
    // One period of 16 sampled every 2 steps. Step 4 gives v = 4 / 4 = 1 and a result of 0; step
    // 12 gives v = 3, folded back to 4 - 3 = 1, and again 0. Step 16 wraps round to the start at
    // -1.
    const float expected[] = {-1, -0.5f, 0, 0.5f, 1, 0.5f, 0, -0.5f, -1};
    for (int n = 0; n <= 8; ++n)
        EXPECT_FLOAT_EQ(Particle_Wiggle(n * 2, 16), expected[n]) << n;
    EXPECT_FLOAT_EQ(Particle_Wiggle(16 + 4, 16), 0.0f);
}

TEST_F(ParticleTypeTest, IntegerPartsOfNumbersThatAreNone)
{
    EXPECT_EQ(Particle_IntegerPart(std::nanf("")), 0);
    // The fraction is cut toward zero, not rounded down to -3.
    EXPECT_EQ(Particle_IntegerPart(-2.7f), -2);
    // Values beyond the int32 range, infinities included, stop at the largest float below 2^31 or
    // its negative.
    EXPECT_EQ(Particle_IntegerPart(1e30f), 2147483520);
    EXPECT_EQ(Particle_IntegerPart(-INFINITY), -2147483520);
}

}  // namespace
