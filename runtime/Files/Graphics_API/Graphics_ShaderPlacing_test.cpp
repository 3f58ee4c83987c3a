// A game shader is bounded only where its vertex stage places vertices plainly through the runtime's
// matrices; the drawn texture coordinate only where it reaches the slot-0 sample unchanged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Files/Graphics_API/Graphics_ShaderPlacing.h"

namespace {

// Meets every condition of the vertex stage, so that a case can break one of them with a single
// replacement. The two comments in it also check that comments are skipped.
const std::string VERTEX = R"(#version 330 core
// The runtime's matrices.
layout(std140) uniform VertexMatrices { mat4 kr_Matrices[5]; };
in vec3 in_Position;
in vec4 in_Colour;
in vec2 in_TextureCoord;
out vec2 v_uv;
out vec4 v_colour;
void main()
{
    v_uv = in_TextureCoord;
    v_colour = in_Colour;
    gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0)); /* placed */
}
)";
const std::string PIXEL = R"(#version 330 core
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 result;
void main() { result = texture(kr_BaseTexture, v_uv) * v_colour; }
)";
// The order sets the expected locations: in_Position is 1 and in_TextureCoord is 2.
const std::vector<std::string> ATTRIBUTES = {"in_Colour", "in_Position", "in_TextureCoord"};
// Both are non-zero, so a result that ignored the slot or the array's own offset would not pass.
constexpr int MATRICES_SLOT = 2, MATRICES_OFFSET = 16;

// Replaces the first occurrence only. Text that is not found fails the test, so a case cannot
// quietly run on an unchanged shader.
std::string Replaced(std::string text, const std::string& what, const std::string& with)
{
    const size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at == std::string::npos ? text : text.replace(at, what.size(), with);
}

ShaderStageInfo Vertex(const std::string& source)
{
    ShaderStageInfo stage;
    stage.source = source;
    // The matrices sit in the buffer at index 1 but slot 2, which tells an index from a slot. The
    // block is 16 + 320 = 336 bytes, so the fifth matrix ends exactly at its end.
    stage.buffers = {{"Unused", 0, 64}, {"VertexMatrices", MATRICES_SLOT, MATRICES_OFFSET + 5 * 64}};
    ShaderStageInfo::Uniform matrices;
    matrices.name = "kr_Matrices";
    matrices.buffer = 1;
    matrices.offset = MATRICES_OFFSET;
    matrices.size = 5 * 64;
    // The kind and the 4 by 4 shape are the ones that Shader_PlainClipPosition insists on.
    matrices.kind = 5;
    matrices.columns = matrices.rows = 4;
    matrices.elements = 5;
    stage.uniforms = {matrices};
    return stage;
}

// Passing another slot leaves slot 0 without a sampler.
ShaderStageInfo Pixel(const std::string& source, int slot = 0)
{
    ShaderStageInfo stage;
    stage.source = source;
    stage.samplers = {{"kr_BaseTexture", slot}};
    return stage;
}

TEST(ShaderPlacing, APlainShaderIsPlacedByItsWorldViewProjectionMatrixAndSampledAtItsCoordinate)
{
    const auto placing = Shader_PlainClipPosition(Vertex(VERTEX), Pixel(PIXEL), ATTRIBUTES, 0);
    ASSERT_TRUE(placing.has_value());
    EXPECT_EQ(placing->positionLocation, 1);
    EXPECT_EQ(placing->texcoordLocation, 2);
    EXPECT_EQ(placing->constantSlot, MATRICES_SLOT);
    // 16 + 256 = 272: the offset counts from the start of the block, not of the array.
    EXPECT_EQ(placing->matrixOffset, MATRICES_OFFSET + 4 * 64);
}

TEST(ShaderPlacing, AnyOtherPlacingIsNotBounded)
{
    const std::string placed = "gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0));";
    // Each case trips a different check: gl_Position is mentioned twice, the index or the argument
    // breaks the placing sequence, in_Position is mentioned three times, the #define stops the
    // tokeniser. The last keeps the source as it is and is refused for its type alone.
    const struct {
        const char* name;
        std::string vertex;
        int type;
    } cases[] = {
        {"a second write", Replaced(VERTEX, placed, placed + " gl_Position.x += 0.5;"), 0},
        {"another matrix", Replaced(VERTEX, "kr_Matrices[4]", "kr_Matrices[3]"), 0},
        {"the position moved first", Replaced(VERTEX, "vec4(in_Position, 1.0)", "vec4(in_Position * 2.0, 1.0)"), 0},
        {"the position read again", Replaced(VERTEX, "v_colour = in_Colour;", "v_colour = in_Position.xxxx;"), 0},
        {"a macro", Replaced(VERTEX, "in vec3 in_Position;", "#define kr_Matrices m\nin vec3 in_Position;"), 0},
        {"transposed matrices", VERTEX, 1},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(Shader_PlainClipPosition(Vertex(c.vertex), Pixel(PIXEL), ATTRIBUTES, c.type).has_value())
            << c.name;
}

TEST(ShaderPlacing, ACoordinateChangedOnTheWayIsNotTold)
{
    // The first two fail in the vertex stage: v_uv is mentioned three times, or the input is not
    // followed by a semicolon. The next two fail in the pixel stage, by the sampler's count and by
    // the sample's argument. The last has no sampler on slot 0.
    const struct {
        const char* name;
        std::string vertex, pixel;
        int slot;
    } cases[] = {
        {"written again", Replaced(VERTEX, "v_uv = in_TextureCoord;", "v_uv = in_TextureCoord; v_uv.y += 0.1;"), PIXEL,
            0},
        {"moved", Replaced(VERTEX, "v_uv = in_TextureCoord;", "v_uv = in_TextureCoord * 2.0;"), PIXEL, 0},
        {"sampled again", VERTEX,
            Replaced(PIXEL, "* v_colour", "* texture(kr_BaseTexture, v_uv + vec2(0.1)) * v_colour"), 0},
        {"sampled elsewhere", VERTEX, Replaced(PIXEL, "texture(kr_BaseTexture, v_uv)", "texture(kr_BaseTexture, v_uv * 2.0)"),
            0},
        {"not slot 0", VERTEX, PIXEL, 1},
    };
    for (const auto& c : cases) {
        const auto placing = Shader_PlainClipPosition(Vertex(c.vertex), Pixel(c.pixel, c.slot), ATTRIBUTES, 0);
        // The placing itself must survive; only the coordinate is withheld.
        ASSERT_TRUE(placing.has_value()) << c.name;
        EXPECT_EQ(placing->texcoordLocation, -1) << c.name;
    }
}

// A second sampler read only at the texel under the drawn coordinate (sampled there, or fetched from
// the cell the coordinate falls in) is told beside slot 0; read anywhere else it is not.
TEST(ShaderPlacing, ASecondSamplerReadAtTheCoordinateIsTold)
{
    // The names cells and cell are arbitrary, since the matcher picks them out of the
    // declarations. The counts it needs are u_map 3, cells 3 and cell 2.
    const std::string fetched = R"(#version 330 core
uniform sampler2D kr_BaseTexture;
uniform sampler2D u_map;
in vec2 v_uv;
out vec4 result;
void main()
{
    ivec2 cells = textureSize(u_map, 0);
    ivec2 cell = clamp(ivec2(v_uv * vec2(cells)), ivec2(0), cells - 1);
    result = texture(kr_BaseTexture, v_uv) * texelFetch(u_map, cell, 0);
}
)";
    // Does not declare u_map yet; the case that uses it adds the declaration, which brings the
    // mentions to two.
    const std::string sampled = Replaced(PIXEL, "* v_colour", "* texture(u_map, v_uv) * v_colour");
    // The mask has one bit per slot, so 0b10 is slot 1. Of the refused cases, the first two break
    // a token sequence, the third mentions cell three times and the last mentions u_map four
    // times.
    const struct {
        const char* name;
        std::string pixel;
        uint32_t told;
    } cases[] = {
        {"fetched from the cell", fetched, 0b10},
        {"sampled at it", Replaced(sampled, "in vec2 v_uv;", "uniform sampler2D u_map;\nin vec2 v_uv;"), 0b10},
        {"fetched from the next cell", Replaced(fetched, "texelFetch(u_map, cell, 0)", "texelFetch(u_map, cell + 1, 0)"),
            0},
        {"the cell moved", Replaced(fetched, "ivec2(v_uv * vec2(cells))", "ivec2(v_uv * vec2(cells)) + 1"), 0},
        {"the cell written again", Replaced(fetched, "    result =", "    cell.x = 0;\n    result ="), 0},
        {"fetched twice", Replaced(fetched, "* texelFetch(u_map, cell, 0)", "* texelFetch(u_map, cell, 0) * texelFetch(u_map, ivec2(0), 0)"), 0},
    };
    for (const auto& c : cases) {
        ShaderStageInfo pixel = Pixel(c.pixel);
        // The sampler table is filled by hand, as nothing here derives it from the source.
        pixel.samplers.push_back({"u_map", 1});
        const auto placing = Shader_PlainClipPosition(Vertex(VERTEX), pixel, ATTRIBUTES, 0);
        ASSERT_TRUE(placing.has_value()) << c.name;
        // Holds for the refused cases too: a second sampler read elsewhere does not cost slot 0
        // its coordinate.
        EXPECT_EQ(placing->texcoordLocation, 2) << c.name;
        EXPECT_EQ(placing->alsoAtTexcoord, c.told) << c.name;
    }
}

}  // namespace
