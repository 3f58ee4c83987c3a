// Chaining an evaluation node's transform into its world: plane transforms by the six entries that
// can change, everything else by the whole product, and either way the bits of the whole product.

#include "Files/Sequence/Sequence_Evaluate.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <limits>

#include "Files/Graphics/Graphics_Matrix.h"

namespace {

// Chaining two transforms gives what the whole product gives, to the bit: plane transforms by their
// six entries, anything else by the product itself.
TEST(SequenceTransformTest, ChainedTransformsAreTheWholeProductToTheBit)
{
    const auto plane = [](float m0, float m1, float m4, float m5, float m12, float m13) {
        std::array<float, 16> m{};
        m[0] = m0, m[1] = m1, m[4] = m4, m[5] = m5, m[12] = m12, m[13] = m13, m[10] = m[15] = 1;
        return m;
    };
    const std::array<float, 16> identity = plane(1, 0, 0, 1, 0, 0);
    std::array<float, 16> perspective = plane(1, 0, 0, 1, 4, 5);
    perspective[3] = 0.001f;
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::array<float, 16> local, world;
        bool plane;
    } cases[] = {
        {"turned, scaled and moved", plane(0.866f, -0.5f, 0.5f, 0.866f, 10, -3), plane(2, 0, 0, 3, 100, 50), true},
        {"zeros of both signs", plane(-0.0f, 1, -1, -0.0f, -0.0f, 0), plane(5, -0.0f, -0.0f, -2, 0, -0.0f), true},
        {"terms that cancel", plane(1, 1, 1, -1, 1, -1), plane(1, -1, -1, -1, -1, 1), true},
        {"mirrored", plane(-1, 0, 0, 1, 7, 7), plane(0.5f, 0.25f, -0.25f, 0.5f, -8, 9), true},
        {"products past the float range", plane(1e38f, 0, 0, 1e38f, 1e38f, 0), plane(1e38f, 0, 0, 2, 1, 0), true},
        {"a matrix a script set", perspective, plane(2, 0, 0, 2, 1, 1), true},
        {"an entry that is not finite", plane(1, 0, 0, 1, infinity, 0), identity, true},
        {"a world that is no plane transform", plane(1, 2, 3, 4, 5, 6), perspective, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Sequence_IsPlaneTransform(c.world.data()), c.plane);
        float chained[16], product[16];
        Sequence_ChainTransform(chained, c.local.data(), c.world.data(), c.plane);
        Matrix_Multiply(product, c.local.data(), c.world.data());
        EXPECT_EQ(std::memcmp(chained, product, sizeof chained), 0);
    }
}

}  // namespace
