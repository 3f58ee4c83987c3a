// Particles of a built-in shape on the recording null device: their quads lie at the current draw depth.

#include <vector>

#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"

namespace {

// Draws built-in shape particles on a device that records what it is given, then reads the
// recorded vertices back. The shape textures are made after the base fixture is up and freed
// before it goes down, and the draw state is reset so the changed depth does not reach other
// tests.
class ParticleDepthTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Particle_CreateTextures();
    }
    void TearDown() override
    {
        ParticleSystem_Reset();
        Particle_FreeTextures();
        Draw_ResetStateForTests();
        NullGraphicsTest::TearDown();
    }
};

TEST_F(ParticleDepthTest, ShapeQuadsLieAtTheCurrentDrawDepth)
{
    const int32_t system = ParticleSystem_Add(-1, true, nullptr);
    const int32_t square = ParticleType_Create();
    ParticleType_Shape(square, 2);
    Particle_Create(system, 20, 20, square, 5);
    Graphics::FlushBatch();
    // Forgets everything recorded so far, so the vertices read later come from the particle draw
    // alone.
    device->ClearCalls();

    Draw_State().depth = 75.0f;
    ParticleSystem_Draw(system, 0xFFFFFF, 1);
    const std::vector<primitives::TexturedVertex> vertices = Drawn();
    // Each quad is two triangles of three vertices, so five particles give 30.
    EXPECT_EQ(vertices.size(), 5u * 6);
    for (const primitives::TexturedVertex& vertex : vertices)
        EXPECT_EQ(vertex.z, 75.0f);
}

}  // namespace
