// LoadNamFile over any file, raw or a stream by its size; the first byte picks the nametable (modulo 5: 4 is none).

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FormatReaderFuzz(data, size, "input.nam", FuzzChoice::FirstByte,
        [](int choice) { krl::CallScript(LoadNamFile, "input.nam", choice % 5); });
}
