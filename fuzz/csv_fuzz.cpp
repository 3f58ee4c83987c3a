// The CSV reader over any text: split, count and fill a grid, then free it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/DS/DS_Tables.h"
#include "Files/IO/CSV.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > INT32_MAX)
        return 0;
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    CSV_LoadText(text.data(), static_cast<int>(size));
    DS_FreeAll();
    return 0;
}
