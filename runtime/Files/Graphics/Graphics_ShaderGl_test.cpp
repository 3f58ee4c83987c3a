// The palette-swap shader on OpenGL (SDL's offscreen driver, Mesa in software): packed into game data,
// linked against the packer's block tables, and drawn over a strip of the four grey levels.

#include <array>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics/Graphics_ShaderFiles_test.h"
#include "Files/Graphics/Graphics_ShaderSelect.h"
#include "Files/Graphics_API/Graphics_GlFixture_test.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "Files/Graphics_API/Graphics_Transforms.h"

namespace {

using Rgba = std::array<uint8_t, 4>;

// One vertex takes 24 bytes, as VERTEX_FORMAT_TEXTURED has it: texture coordinates at 0, colour at
// 8, position at 12. The strip is copied into the batch as raw bytes, so the field order must
// stay.
struct TexturedVertex {
    float u, v;
    uint32_t colour;
    float x, y, z;
};

class ShaderGlTest : public GlGraphicsFixture {
protected:
    // Shaders go first, while the graphics layer is still up: Shader_FreeAll switches back to the
    // built-in shaders and frees the device shaders.
    void TearDown() override
    {
        Shader_FreeAll();
        GraphicsFixture::TearDown();
    }
};

TEST_F(ShaderGlTest, APaletteSwapShaderTurnsTheFourGreyLevelsIntoItsFourColours)
{
    ASSERT_TRUE(s_offscreen);
    ASSERT_TRUE(shader_test::LoadShaders({shader_test::PaletteSwap()}));
    ASSERT_FALSE(Shader_Get(0)->failed) << Shader_Get(0)->error;

    // The shader compares grey / 255 with 0.1, 0.3 and 0.55, so 0, 0.196, 0.392 and 0.706 pick
    // levels 0, 1, 2 and 3.
    const Rgba greys[4] = {{0, 0, 0, 255}, {50, 50, 50, 255}, {100, 100, 100, 255}, {180, 180, 180, 255}};
    TextureObject* image = Graphics::CreateTexture(4, 1, 0, 0, SURFACE_FORMAT_RGBA8);
    ASSERT_TRUE(Graphics::CopySurface(image, 4, 1, greys, sizeof(greys), SURFACE_FORMAT_RGBA8));
    TextureObject* target = PushRenderTarget(4, 1);
    // Point sampling, so each target pixel reads exactly its own texel.
    g_RenderStateManager.SetSamplerState(0, SS_MAGFILTER, 0);
    g_RenderStateManager.SetSamplerState(0, SS_MINFILTER, 0);

    // Selection has to come before the look-up, which searches the device shader in force, and
    // before the write, which lands in that same shader.
    Shader_Set(0);
    const int colours = DeviceShader_FindUniform(*DeviceShader_Get(GR_Shader_Active()), "kr_Colours");
    // Four vec4 make 16 floats: red, green, blue and yellow, one colour per level.
    const float palette[16] = {1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1};
    Shader_PrepareUniformWrite();
    ASSERT_TRUE(GR_Shader_SetUniformFArray(colours, 16, palette));
    auto* vertices = static_cast<TexturedVertex*>(
        Graphics::AllocVertices(PRIMITIVE_TRIANGLE_STRIP, image, VERTEX_FORMAT_TEXTURED, 4));
    ASSERT_NE(vertices, nullptr);
    // The quad covers the 4 x 1 target exactly. Pixel 0 has its centre at x = 0.5, so u = 0.125,
    // the centre of texel 0.
    const TexturedVertex strip[4] = {{0, 0, 0xFFFFFFFFu, 0, 0, 0}, {1, 0, 0xFFFFFFFFu, 4, 0, 0},
        {0, 1, 0xFFFFFFFFu, 0, 1, 0}, {1, 1, 0xFFFFFFFFu, 4, 1, 0}};
    std::memcpy(vertices, strip, sizeof(strip));
    Graphics::FlushBatch();
    Shader_Set(-1);

    uint8_t* block = Graphics::ReadPixels(target, 0, 0, 4, 1);
    ASSERT_NE(block, nullptr);
    Rgba pixels[4];
    std::memcpy(pixels, block, sizeof(pixels));
    // The caller owns the block ReadPixels returns, so it is freed once the pixels are copied out.
    MemoryManager_Free(block);
    const Rgba expected[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(pixels[x], expected[x]) << x;
    EXPECT_TRUE(GraphicsTestLog().empty()) << GraphicsTestLog().front();

    PopRenderTarget(target);
    Graphics::FreeTexture(image);
}

// The stages are packed from hand-written tables, because the packer's own would agree with the
// source. The vertex tables are right, so the refusal must be the pixel stage's -2 and its text
// must name the uniform.
TEST_F(ShaderGlTest, AShaderWhoseTablesDisagreeWithTheLinkedProgramIsNotCompatible)
{
    gamedata::StageReflection vertexTables;
    vertexTables.blocks = {{"VertexMatrices", 0, 320}};
    vertexTables.uniforms = {{"kr_Matrices", 0, 0, 320, 5, 4, 4, 5}};
    gamedata::StageReflection pixelTables;
    // Under std140 the colours take 64 bytes, the shifts another 64 (a vec3 element fills a
    // 16-byte slot) and the float sits at 128, which rounds up to 144.
    pixelTables.blocks = {{"PixelPalette", 0, 144}};
    // kr_Colours really lies at 0.
    pixelTables.uniforms = {{"kr_Colours", 0, 16, 64, 5, 4, 1, 4}};
    pixelTables.samplers = {{"kr_BaseTexture", 0}};
    const gamedata::ShaderDefinition shader = shader_test::PaletteSwap();
    const std::string vertexSource = shader.vertexSource.substr(shader.vertexSource.find('\n') + 1);
    const std::string pixelSource = shader.pixelSource.substr(shader.pixelSource.find('\n') + 1);
    const std::vector<uint8_t> vertex = gamedata::BuildShaderStage(vertexTables, shader.attributes, vertexSource);
    const std::vector<uint8_t> pixel = gamedata::BuildShaderStage(pixelTables, {}, pixelSource);
    const std::string attributes[] = {"in_Position", "in_TextureCoord"};
    std::string error;
    EXPECT_EQ(DeviceShader_Create(vertex, pixel, attributes, 0, &error), -2);
    EXPECT_NE(error.find("kr_Colours"), std::string::npos) << error;
}

}  // namespace
