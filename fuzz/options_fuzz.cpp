// The run's options from the two files that carry them, over any bytes. First byte: bit 0 picks the
// reader (0: the options INI, applied as start-up applies it; 1: the "OPTN" chunk body); the other bits
// are the game data's format version for "OPTN". The rest is the INI text, or the game data holding
// the chunk body at its start (its constants point into the same bytes).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "Files/GameData/GameDataView.h"
#include "Files/IO/Ini.h"
#include "Files/Option/Option_Main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0 || size > UINT32_MAX)
        return 0;
    Options_Reset();
    const uint8_t selector = data[0];
    if ((selector & 1) == 0) {
        IniFile ini;
        ini.OpenFromString(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
        Options_LoadDefaultSection(ini);
        return 0;
    }
    // The loader patches the file in place elsewhere, so the view takes writable bytes.
    std::vector<uint8_t> file(data + 1, data + size);
    const GameDataView view(file.data(), file.size());
    OPTN_Load(view, 0, static_cast<uint32_t>(file.size()), selector >> 1);
    return 0;
}
