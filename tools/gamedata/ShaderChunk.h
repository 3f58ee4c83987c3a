#pragma once
// "SHDR": u32 count, one offset per shader record (0: no shader).
// Shader record, u32 words: name, type, six texts for other targets (0), the vertex stage record,
// the pixel stage record, the attribute count n, n attribute names in input order.
// Stage record (offsets from the record's own start): a value (0), the constant-buffer, uniform,
// sampler, texture (0) and vertex-input counts, the source size, the offsets of the five tables and of
// the source. Tables: constant buffers {name, slot, 0, 0, size}; uniforms {name, buffer, offset,
// size, kind, columns, rows, elements}; samplers {name, slot, 0}; vertex inputs {semantic name,
// semantic index, 0, 0, 0}; then the names, then the GLSL 330 core source (without its #version line).
// The tables come from the sources themselves (ShaderReflect.h).

#include "ShaderReflect.h"
#include "Writer.h"

namespace gamedata {

struct ShaderAttribute {
    std::string name;      // the vertex stage's "in" variable
    std::string semantic;  // POSITION, COLOR, NORMAL, TEXCOORD, ...
    int index = 0;         // among the attributes of that semantic
};

struct ShaderDefinition {
    std::string name;
    int32_t type = 0;
    std::string vertexSource;
    std::string pixelSource;
    std::vector<ShaderAttribute> attributes;
};

// The stage record of a reflected source; its inputs (vertex stage only) are the attributes.
std::vector<uint8_t> BuildShaderStage(
    const StageReflection& reflection, std::span<const ShaderAttribute> attributes, std::string_view source);

// Reflects both stages of every shader; an error names the shader and the stage. A block declared in
// both stages, or an attribute that the vertex stage does not declare as an input, is refused.
std::string AddShaderChunk(GameDataWriter& writer, std::span<const std::optional<ShaderDefinition>> shaders);

}  // namespace gamedata
