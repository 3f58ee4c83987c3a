#pragma once
// The shader table: one record per shader of the game data's "SHDR" chunk, each compiled for the
// device as it is read.
//
// "SHDR" body: a count, then that many u32 file offsets of shader records (0: skipped, so a table
// index counts only the records present). Shader record, u32 words: 0 name, 1 type (bit 31: an
// extension block follows the attribute names), 2-7 texts kept for other targets, 8 vertex stage
// record, 9 pixel stage record (Graphics_Shader.h; a stage that failed to build holds the build's
// message as a text instead, with the other stage absent), 10 attribute count n, 11 .. 10 + n the
// vertex attribute names in input order.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "Files/GameData/GameData.h"

// The built-in uniforms every shader may declare, in handle order.
enum ShaderBuiltinUniform {
    SHADER_MATRICES,
    SHADER_LIGHTS_DIRECTION,
    SHADER_LIGHTS_POS_RANGE,
    SHADER_LIGHTS_COLOUR,
    SHADER_AMBIENT_COLOUR,
    SHADER_LIGHTING_ENABLED,
    SHADER_BUILTIN_UNIFORM_COUNT
};

struct CShader {
    int index = 0;
    std::string name;
    int type = 0;
    uint32_t vertexData = 0;  // file offsets; 0 absent
    uint32_t pixelData = 0;
    std::vector<std::string> attributes;
    bool failed = false;  // the error text below holds the reason
    std::string error;
    int errorStage = 0;  // 0 vertex, 1 pixel
    int deviceShader = -1;
    int baseTextureStage = -1;
    int builtinUniforms[SHADER_BUILTIN_UNIFORM_COUNT] = {-1, -1, -1, -1, -1, -1};
};

// Frees the table, then reads and compiles every record; false (the load refused) for a record or a
// stage that runs past the file.
bool SHDR_Load(const GameDataView& file, const GameDataChunk& chunk);
// Makes the device shader of a record read from the file; false with the error text set.
bool Shader_Compile(const GameDataView& file, CShader* shader);
// The SHDR reader becomes the game data's "SHDR" owner.
bool Shader_RegisterChunkLoader();

CShader* Shader_Get(int index);
bool Shader_Exists(int index);
int Shader_Count();
// The index of the first shader of exactly that name; -1 when none.
int Shader_Find(const char* name);
// "<undefined>" outside the table.
const char* Shader_GetName(int index);
// The records and their device shaders (game end, and the tests).
void Shader_FreeAll();
