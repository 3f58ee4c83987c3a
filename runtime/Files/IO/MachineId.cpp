#include "Files/IO/MachineId.h"

std::string Platform_GetMachineId()
{
    FILE* file = std::fopen("/etc/machine-id", "rb");
    const std::string identifier = Platform_ReadMachineId(file);
    if (file != nullptr)
        std::fclose(file);
    return identifier;
}

std::string Platform_ReadMachineId(FILE* file)
{
    std::string identifier;
    char line[128] = {};
    if (file != nullptr && std::fgets(line, sizeof line, file) != nullptr)
        identifier = line;
    while (!identifier.empty() && (identifier.back() == '\n' || identifier.back() == '\r'))
        identifier.pop_back();
    return identifier.empty() ? "NOT SUPPORTED" : identifier;
}
