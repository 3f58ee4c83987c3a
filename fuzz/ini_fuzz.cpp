// The INI reader over any text: parse it, then look up every key it found.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Files/IO/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile file = IniFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const IniFile::Section& section : file.Sections()) {
        for (const IniFile::Entry& entry : section.entries)
            file.Find(section.name, entry.key);
    }
    return 0;
}
