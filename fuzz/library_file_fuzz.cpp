// The readers of a library file and of extension option texts: DLL_Diagnose over the file (it is
// never loaded), and an option's value text decoded as each type. The diagnosis must be one of its
// texts: the empty text for an x86-64 ELF header only.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Files/Extension/Extension_Library.h"
#include "Files/Extension/Extension_Records.h"
#include "Files/Value/Value.h"
#include "FuzzSandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (FuzzSandbox_Start(), true);
    (void)started;
    FuzzSandbox_WriteInput(FuzzArea::Bundle, "input.so", data, size);
    const std::string diagnosis = DLL_Diagnose(FuzzSandbox_PathOf(FuzzArea::Bundle, "input.so").c_str());
    const bool elf64
        = size > 64 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F' && data[4] == 2;
    if (diagnosis.empty() && !elf64)
        std::abort();

    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int type = -1; type <= 3; ++type) {
        RValue value;
        Extension_DecodeOption(text.c_str(), type, &value);
    }
    return 0;
}
