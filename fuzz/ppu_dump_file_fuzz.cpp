// LoadPPUDumpFile over any file (its layout by size).

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FormatReaderFuzz(
        data, size, "input.ppu", FuzzChoice::None, [](int) { krl::CallScript(LoadPPUDumpFile, "input.ppu"); });
}
