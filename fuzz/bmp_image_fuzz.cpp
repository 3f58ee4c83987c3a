// The BMP decoder over arbitrary bytes: headers, bit-field masks, colour tables and rows.

#include <cstddef>
#include <cstdint>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Capping inputs at 1 MiB also keeps the cast to int below exact.
    if (size > (1u << 20))
        return 0;
    static const bool ready = (FuzzQuiet_Start(), true);
    (void)ready;
    Image_SetMaxSide(1024);
    int width = 0, height = 0;
    uint8_t* pixels = ReadBMP(data, static_cast<int>(size), &width, &height);
    if (pixels != nullptr) {
        // Reads the final byte at four per pixel, index 23 for a 2 by 3 image, so a sanitizer can
        // catch a block smaller than the reported sides; volatile keeps the read.
        volatile uint8_t last = pixels[static_cast<size_t>(width) * height * 4 - 1];
        (void)last;
    }
    MEM_FREE(pixels);
    return 0;
}
