// The game data's shader records over any bytes. First byte: bit 0 picks the reader (0: one stage
// record, Shader_ParseStage; 1: the "SHDR" chunk, SHDR_Load, with the game data holding the chunk
// body at its start). Without a device the shaders' lists are still made from the tables, and every
// uniform of the first shader is written with more data than it holds.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_ShaderRecords.h"
#include "Files/Graphics_API/Graphics_Shader.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > UINT32_MAX)
        return 0;
    static const bool quiet = (FuzzQuiet_Start(), true);
    (void)quiet;
    std::vector<uint8_t> file(data + 1, data + size);
    if ((data[0] & 1) == 0) {
        ShaderStageInfo info;
        Shader_ParseStage(file, &info);
        return 0;
    }
    const GameDataView view(file.data(), file.size());
    SHDR_Load(view, GameDataChunk{0, 0, 0, static_cast<uint32_t>(file.size())});
    if (DeviceShader* shader = DeviceShader_Get(0)) {
        const std::vector<uint8_t> plenty(4096, 0x3F);
        for (size_t handle = 0; handle < shader->uniforms.size(); ++handle)
            shader->SetUniformData(static_cast<int>(handle), plenty.data(), static_cast<int>(plenty.size()));
    }
    Shader_FreeAll();
    return 0;
}
