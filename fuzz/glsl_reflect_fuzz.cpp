// The packer's GLSL reader over any text: the std140 tables of a stage (ReflectGlsl), and the stage
// record made from what it accepts. First byte: bit 0 reads the text as a vertex stage.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ShaderChunk.h"
#include "ShaderReflect.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
    const gamedata::ReflectionResult result = gamedata::ReflectGlsl(source, (data[0] & 1) != 0, 0);
    if (result.reflection)
        gamedata::BuildShaderStage(*result.reflection, {}, source);
    return 0;
}
