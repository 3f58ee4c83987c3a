// Particles drawn four at a time into room taken from the batch, on OpenGL (SDL's offscreen driver):
// the pixels equal those of each particle's quad placed and drawn on its own, as the rules say.

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_BlendMode.h"
#include "Files/Graphics/Graphics_QuadShape.h"
#include "Files/Graphics/Graphics_Quads.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Transforms.h"
#include "Files/ParticleSystem/Particle_Draw.h"
#include "Files/ParticleSystem/Particle_Main.h"
#include "Files/ParticleSystem/Particle_Shapes.h"
#include "Files/ParticleSystem/Particle_System.h"

namespace {

constexpr int SIZE = 96;
constexpr float DEGREES_TO_RADIANS = 3.14159265358979323846f / 180.0f;

class ParticleDrawTest : public GlGraphicsFixture {
protected:
    void SetUp() override
    {
        GraphicsFixture::SetUp();
        Particle_CreateTextures();
        system = ParticleSystem_Add(-1, true, nullptr);
    }
    void TearDown() override
    {
        ParticleSystem_Reset();
        Particle_FreeTextures();
        GraphicsFixture::TearDown();
    }

    // The pixels of what draw puts on a cleared target of SIZE x SIZE.
    template <typename Draw>
    std::vector<std::array<uint8_t, 4>> Drawn(Draw draw)
    {
        TextureObject* target = PushRenderTarget(SIZE, SIZE);
        draw();
        std::vector<std::array<uint8_t, 4>> pixels = Graphics_ReadTarget(target, SIZE, SIZE);
        PopRenderTarget(target);
        return pixels;
    }

    int32_t system = -1;
};

// Each particle's quad on its own: the rule's orientation, size, colour and blend, placed by the quad
// family's own placing.
void DrawOneByOne(const std::vector<CParticle>& particles)
{
    bool additive = false;
    for (const CParticle& particle : particles) {
        const CParticleType& type = *ParticleType_Get(particle.type);
        if (type.additive != additive)
            GR_SetBlendMode(type.additive ? BLEND_MODE_ADD : BLEND_MODE_NORMAL);
        additive = type.additive;
        const float orientation
            = particle.angle + Particle_Wiggle(particle.age + 2 * particle.seed, 16) * type.angleWiggle;
        const float size = particle.size + Particle_Wiggle(particle.seed + particle.age, 16) * type.sizeWiggle;
        const float sx = size * type.xScale, sy = size * type.yScale;
        const float box[4] = {-32 * sx, -32 * sy, 32 * sx, 32 * sy};
        float corners[8];
        GR_Quad_Place(std::trunc(particle.x), std::trunc(particle.y), box, orientation * DEGREES_TO_RADIANS,
            QUAD_GENERAL_ROTATION_THRESHOLD, corners);
        const auto alpha = static_cast<uint32_t>(particle.alpha * 255.0f);
        const uint32_t colour = alpha << 24 | static_cast<uint32_t>(particle.colour);
        const uint32_t colours[4] = {colour, colour, colour, colour};
        GR_Quad_Emit(Particle_ShapeTexture(type.shape), corners, 0, 0, 1, 1, colours);
    }
    if (additive)
        GR_SetBlendMode(BLEND_MODE_NORMAL);
    Graphics::FlushBatch();
}

// Runs of two types, one additive, none a multiple of four long, turned and wiggling.
TEST_F(ParticleDrawTest, RunsOfTypesDrawAsEachParticleAlone)
{
    const int32_t square = ParticleType_Create(), glow = ParticleType_Create();
    ParticleType_Shape(square, 2);
    ParticleType_Size(square, 0.2f, 0.2f, 0, 0.05f);
    ParticleType_Orientation(square, 0, 0, 0, 20, false);
    ParticleType_Colour1(square, 0x3060C0);
    ParticleType_Alpha1(square, 0.75f);
    ParticleType_Shape(glow, 7);
    ParticleType_Size(glow, 0.3f, 0.3f, 0, 0);
    ParticleType_Colour1(glow, 0x20A040);
    ParticleType_Blend(glow, true);
    const int32_t runs[][2] = {{square, 5}, {glow, 2}, {square, 3}, {glow, 6}};
    for (const auto& [type, count] : runs)
        Particle_Create(system, 0, 0, type, count);
    std::vector<CParticle>& particles = ParticleEmitter_Get(system, 0)->particles;
    for (size_t index = 0; index < particles.size(); ++index) {
        CParticle& particle = particles[index];
        particle.x = 10.5f + static_cast<float>(index * 37 % 80);
        particle.y = 12.25f + static_cast<float>(index * 23 % 70);
        particle.angle = static_cast<float>(index) * 17.0f;
        particle.age = static_cast<int32_t>(index);
    }

    const auto batched = Drawn([&] {
        ParticleSystem_Draw(system, 0xFFFFFF, 1);
        Graphics::FlushBatch();
    });
    const auto alone = Drawn([&] { DrawOneByOne(particles); });
    EXPECT_EQ(batched, alone);
    int lit = 0;
    for (const auto& pixel : batched)
        lit += pixel[0] != 0 || pixel[1] != 0 || pixel[2] != 0;
    EXPECT_GT(lit, 500);
}

}  // namespace
