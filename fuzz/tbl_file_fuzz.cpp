// LoadTblFile over any file.

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The name passed to LoadTblFile must match the one the harness gets.
    return FormatReaderFuzz(
        data, size, "input.tbl", FuzzChoice::None, [](int) { krl::CallScript(LoadTblFile, "input.tbl"); });
}
