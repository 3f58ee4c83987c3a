// The sine and cosine that particles move and turn by, against the maths library's.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "Files/ParticleSystem/Particle_Lanes.h"

namespace {

// Maps the bits so that neighbouring floats give neighbouring integers, across zero too. Raw bits
// of negative floats grow as the value falls, so they are mirrored: -0.0 (bits INT32_MIN) becomes
// 0 like +0.0, and the negative float closest to zero becomes -1.
int32_t Ordered(float value)
{
    int32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits < 0 ? INT32_MIN - bits : bits;
}

// Distance in units in the last place; values within 1e-9 of zero count as equal.
int64_t UlpsApart(float a, float b)
{
    if (std::fabs(a - b) < 1e-9f)
        return 0;
    // Widened before subtracting, because two large values of opposite sign lie further apart than
    // an int32 can hold.
    return std::llabs(static_cast<int64_t>(Ordered(a)) - Ordered(b));
}

TEST(ParticleSinCosTest, AgreesWithTheLibraryToALastBit)
{
    int64_t worst = 0;
    for (float angle = -7000.0f; angle < 7000.0f; angle += 0.0137f) {
        const SinCos both = Particle_SinCos(angle);
        worst = std::max({worst, UlpsApart(both.sine, std::sin(angle)), UlpsApart(both.cosine, std::cos(angle))});
    }
    EXPECT_LE(worst, 1);
}

TEST(ParticleSinCosTest, QuadrantsAndAnglesTheReductionCannotTake)
{
    constexpr float HALF_PI = 1.57079632679489661923f;
    const float cases[]
        = {0.0f, -0.0f, HALF_PI, -HALF_PI, 2 * HALF_PI, 3 * HALF_PI, -3 * HALF_PI, 999999.0f, 2.5e6f, -3.0e7f, 1.0e30f};
    // 999999 is just inside the reduction's bound of 1.0e6; the last three go to the library.
    for (const float angle : cases) {
        const SinCos both = Particle_SinCos(angle);
        EXPECT_LE(UlpsApart(both.sine, std::sin(angle)), 1) << angle;
        EXPECT_LE(UlpsApart(both.cosine, std::cos(angle)), 1) << angle;
    }
    // NaN fails both range comparisons, so its lane is also filled by the library.
    const SinCos none = Particle_SinCos(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(none.sine) && std::isnan(none.cosine));
    EXPECT_TRUE(std::isnan(Particle_SinCos(std::numeric_limits<float>::infinity()).cosine));
}

}  // namespace
