#pragma once
// Test helpers: game data holding shaders, packed with the shader chunk builder of tools/gamedata and
// read by the runtime's "SHDR" reader; and the palette-swap shader the editor draws its pages with.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Files/GameData/GameData.h"
#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestFiles.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "ShaderChunk.h"

namespace shader_test {

// Packs the shaders into the game data in force and reads its "SHDR" chunk.
inline bool LoadShaders(const std::vector<std::optional<gamedata::ShaderDefinition>>& shaders)
{
    std::string problem;
    const std::vector<uint8_t> bytes = gamedata_test::Build(
        [&](gamedata::GameDataWriter& writer) { problem = gamedata::AddShaderChunk(writer, shaders); });
    EXPECT_EQ(problem, "");
    GameData_SetFile(bytes.data(), bytes.size());
    std::vector<uint8_t>& file = GameData_State().bytes;
    const size_t body = gamedata_test::ChunkBody(file, "SHDR");
    EXPECT_NE(body, 0u);
    const GameDataView view(file.data(), file.size());
    const GameDataChunk chunk{gamedata::ChunkId("SHDR"), static_cast<uint32_t>(body - 8), static_cast<uint32_t>(body),
        gamedata_test::ReadWord(file, body - 4)};
    return SHDR_Load(view, chunk);
}

// Grey levels 0, 50, 100 and 180 of the base texture become the four colours of kr_Colours.
inline gamedata::ShaderDefinition PaletteSwap()
{
    gamedata::ShaderDefinition shader;
    shader.name = "sh_palette_swap";
    shader.vertexSource = R"(#version 330 core
layout(std140) uniform VertexMatrices { mat4 kr_Matrices[5]; };
in vec3 in_Position;
in vec2 in_TextureCoord;
out vec2 v_uv;
void main()
{
    v_uv = in_TextureCoord;
    gl_Position = krl_ToClip(kr_Matrices[4] * vec4(in_Position, 1.0));
}
)";
    shader.pixelSource = R"(#version 330 core
layout(std140) uniform PixelPalette { vec4 kr_Colours[4]; vec3 shifts[4]; float _strength; };
uniform sampler2D kr_BaseTexture;
in vec2 v_uv;
out vec4 result;
void main()
{
    float grey = texture(kr_BaseTexture, v_uv).r;
    int level = grey < 0.1 ? 0 : grey < 0.3 ? 1 : grey < 0.55 ? 2 : 3;
    result = kr_Colours[level] + vec4(shifts[level], 0.0) * _strength;
}
)";
    shader.attributes = {{"in_Position", "POSITION", 0}, {"in_TextureCoord", "TEXCOORD", 0}};
    return shader;
}

}  // namespace shader_test
