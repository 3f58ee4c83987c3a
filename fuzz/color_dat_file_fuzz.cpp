// LoadColorDatFile over any file; the first byte picks the kind (modulo 4: 3 is none).

#include "FormatReaderFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return FormatReaderFuzz(data, size, "input.dat", FuzzChoice::FirstByte,
        [](int choice) { krl::CallScript(LoadColorDatFile, choice % 4, "input.dat"); });
}
