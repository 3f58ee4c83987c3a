// Effect descriptions over any bytes. First byte: bit 0 picks the reader (0: one description's JSON,
// ParseEffectDescription; 1: the "FEDS" chunk, FEDS_Load, with the game data holding the chunk body
// at its start).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/Graphics/Graphics_Effects.h"
#include "FuzzQuiet.h"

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
        return 0;
    }
    std::vector<uint8_t> file(data + 1, data + size);
    const GameDataView view(file.data(), file.size());
    FEDS_Load(view, GameDataChunk{0, 0, 0, static_cast<uint32_t>(file.size())});
    Effects_FreeAll();
    return 0;
}
