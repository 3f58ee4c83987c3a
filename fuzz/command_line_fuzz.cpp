// The command-line parser over any line: the bytes up to the first NUL, as the program receives it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Files/Option/CommandLine.h"
#include "Files/Option/Option_Main.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    Options_Reset();
    CommandLine_Parse(line.c_str());
    for (int index = 0; index < CommandLine_ParameterCount(); ++index)
        CommandLine_Parameter(index);
    return 0;
}
