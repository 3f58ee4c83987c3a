// Effect descriptions over any bytes. First byte: bit 0 picks the reader (0: one description's JSON,
// ParseEffectDescription; 1: the "FEDS" chunk, FEDS_Load, with the game data holding the chunk body
// at its start). With bit 1 set as well as bit 0 clear, the JSON ends at the first NUL and the bytes
// after it are a room's effect parameters, 4 bytes each (text or numbers, which of the description's
// parameters or an unknown name, how many values), held against the description.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "Files/Shader/EffectParameters.h"
#include "FuzzCheck.h"
#include "FuzzQuiet.h"

namespace {

void CheckRecord(const EffectDescription& description, const std::string& input)
{
    const size_t end = input.find('\0');
    if (end == std::string::npos)
        return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    for (size_t at = end + 1; at + 4 <= input.size(); at += 4) {
        CLayerEffectParam param;
        param.type = (bytes[at] & 1) != 0 ? PARAMETER_SAMPLER : PARAMETER_FLOAT;
        const size_t which = bytes[at + 1] % (description.parameters.size() + 1);
        param.name = which < description.parameters.size() ? description.parameters[which].name : "unknown";
        for (int value = 0; value < bytes[at + 2] % 20; ++value) {
            if (param.type == PARAMETER_SAMPLER)
                param.texts.emplace_back("sprite");
            else
                param.floats.push_back(static_cast<float>(bytes[at + 3]) - 128.0f);
        }
        EffectValues values;
        std::string problem;
        if (EffectParameters_FromRecord(description, param, &values, &problem)) {
            const EffectParameter* parameter = EffectDescription_Find(description, param.name.c_str());
            const size_t count = param.type == PARAMETER_SAMPLER ? param.texts.size() : param.floats.size();
            // An accepted record holds the parameter's whole count.
            FuzzCheck(parameter != nullptr && static_cast<size_t>(EffectParameter_Total(*parameter)) == count);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > UINT32_MAX)
        return 0;
    static const bool quiet = (FuzzQuiet_Start(), true);
    (void)quiet;
    if ((data[0] & 1) == 0) {
        const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
        EffectDescription description;
        ParseEffectDescription(&description, text.c_str());
        if ((data[0] & 2) != 0)
            CheckRecord(description, text);
        return 0;
    }
    std::vector<uint8_t> file(data + 1, data + size);
    const GameDataView view(file.data(), file.size());
    FEDS_Load(view, GameDataChunk{0, 0, 0, static_cast<uint32_t>(file.size())});
    Effects_FreeAll();
    return 0;
}
