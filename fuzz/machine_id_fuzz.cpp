// The machine identifier's reader over any machine-id file: the identifier is the file's first line
// without its line end, cut at a NUL and at 127 bytes, never empty (an unreadable or empty first line
// gives "NOT SUPPORTED"), and machine-bound files key on it, so it never holds a line end itself.
//
// Input: the file.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Files/IO/MachineId.h"
#include "FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    FILE* file = size > 0 ? fmemopen(const_cast<char*>(bytes.data()), size, "rb") : nullptr;
    const std::string identifier = Platform_ReadMachineId(file);
    if (file != nullptr)
        std::fclose(file);

    FuzzCheck(!identifier.empty() && identifier.size() <= 127);
    FuzzCheck(identifier.find('\n') == std::string::npos && identifier.back() != '\r');
    std::string line = bytes.substr(0, bytes.find('\n')).substr(0, 127);
    line = line.c_str();
    while (!line.empty() && line.back() == '\r')
        line.pop_back();
    FuzzCheck(identifier == (line.empty() ? "NOT SUPPORTED" : line));
    return 0;
}
