// LoadJASCPalFile over any file.

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The two file names must match, or the script would not read this input; the choice goes
    // unused.
    return FormatReaderFuzz(
        data, size, "input.pal", FuzzChoice::None, [](int) { krl::CallScript(LoadJASCPalFile, "input.pal"); });
}
