// The INI reader over any text: parse it, look up every key it found, change one, delete the first
// section and write the text back.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Files/IO/Ini.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IniFile file;
    file.OpenFromString(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const IniSection& section : file.Sections()) {
        for (const IniKey& key : section.keys)
            file.FindKey(section.name, key.key);
    }
    file.SetValue("fuzz", "key", "value");
    file.DeleteSection(file.Sections().front().name);
    file.Write();
    return 0;
}
