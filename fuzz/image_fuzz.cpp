// The image decoders over arbitrary bytes: first byte picks the decoder (modulo 5: PNG, "fioq"
// pages, JPEG, GIF, PNG size only); the rest is the image.

#include <cstddef>
#include <cstdint>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 20))
        return 0;
    static const bool ready = (FuzzQuiet_Start(), true);
    (void)ready;
    Image_SetMaxSide(1024);
    const int length = static_cast<int>(size - 1);
    int width = 0, height = 0;
    uint8_t* pixels = nullptr;
    switch (data[0] % 5) {
    case 0:
        pixels = PNG_DecodePixels(data + 1, length, &width, &height, 2);
        break;
    case 1:
        pixels = Fioq_Decode(data + 1, length, &width, &height);
        break;
    case 2:
        pixels = ReadJPEG(data + 1, length, &width, &height);
        break;
    case 3:
        pixels = ReadGIF(data + 1, length, &width, &height);
        break;
    default:
        PNG_GetSize(data + 1, length, &width, &height);
        break;
    }
    if (pixels != nullptr) {
        volatile uint8_t last = pixels[static_cast<size_t>(width) * height * 4 - 1];
        (void)last;
    }
    MEM_FREE(pixels);
    return 0;
}
