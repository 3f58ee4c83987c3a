// LoadChrFile over any file; the first byte picks the page (modulo 4: page 3 is none).

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FormatReaderFuzz(data, size, "input.chr", FuzzChoice::FirstByte,
        [](int choice) { krl::CallScript(LoadChrFile, "input.chr", choice % 4); });
}
