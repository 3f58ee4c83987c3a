#pragma once
// The reflection tables of a GLSL 330 core stage, as the runtime's shader records carry them: its
// std140 uniform blocks (constant buffers, numbered from slot 0 in declaration order) with the offset,
// size and shape of every member, its samplers (texture slots numbered from the given first slot)
// and the names of its vertex inputs ("in" declarations of a vertex stage).
//
// Member shapes: kind 5 float, 2 int (int, uint and their vectors), 1 bool; columns the vector size
// (the column count of a matrix), rows 1 for scalars and vectors and the row count of a matrix;
// elements the array length, 0 for a single value. A member's size is the bytes its last element
// ends at: an array of four vec3 takes 60.
//
// Only what the runtime can feed is accepted: uniforms outside a block other than samplers, structs
// in blocks, non-square matrices, arrays without a literal length and blocks above 65536 bytes are
// refused with a message.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamedata {

struct ReflectedBlock {
    std::string name;
    int slot = 0;
    int size = 0;  // rounded up to 16 bytes
};
struct ReflectedUniform {
    std::string name;
    int block = 0;  // index in the stage's blocks
    int offset = 0;
    int size = 0;
    int kind = 5;
    int columns = 1;
    int rows = 1;
    int elements = 0;
};
struct ReflectedSampler {
    std::string name;
    int slot = 0;
};
struct StageReflection {
    std::vector<ReflectedBlock> blocks;
    std::vector<ReflectedUniform> uniforms;
    std::vector<ReflectedSampler> samplers;
    std::vector<std::string> inputs;  // vertex stage: the "in" names in declaration order
};

struct ReflectionResult {
    std::optional<StageReflection> reflection;
    std::string error;
};

ReflectionResult ReflectGlsl(std::string_view source, bool vertexStage, int firstSamplerSlot);

}  // namespace gamedata
