#include "Files/IO/MachineId.h"

#include <cstdio>

std::string Platform_GetMachineId()
{
    std::string identifier;
    if (FILE* file = std::fopen("/etc/machine-id", "rb")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, file) != nullptr)
            identifier = line;
        std::fclose(file);
    }
    while (!identifier.empty() && (identifier.back() == '\n' || identifier.back() == '\r'))
        identifier.pop_back();
    return identifier.empty() ? "NOT SUPPORTED" : identifier;
}
