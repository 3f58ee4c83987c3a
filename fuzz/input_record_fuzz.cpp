// The file recorder's record reader: every 5146 bytes (the last piece padded with zeros) go into the
// frame state as a playback file's record would, and the typed text must then end within its array.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Files/Input/Input_FileRecord.h"
#include "Files/Input/Input_State.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (size_t offset = 0; offset < size; offset += INPUT_FRAME_RECORD_SIZE) {
        std::array<uint8_t, INPUT_FRAME_RECORD_SIZE> record{};
        std::copy_n(data + offset, std::min<size_t>(size - offset, record.size()), record.begin());
        InputRecord_Apply(record.data());
        if (IO_State().string[INPUT_STRING_LIMIT] != 0)
            std::abort();
        if (std::strlen(IO_GetKeyboardString()) > INPUT_STRING_LIMIT * 4)
            std::abort();
    }
    return 0;
}
