// The image clipboard's PNG reading over arbitrary bytes, as another program's clipboard data reaches
// it: decoded within the caps, the alpha rule applied and encoded again, as the library hands it on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Pixels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    sorvex::Image image;
    if (!sorvex::DecodePng(data, size, image))
        return 0;
    if (image.rgba.size() != size_t{image.width} * image.height * 4)
        std::abort();
    sorvex::ApplyAlphaRule(image.rgba);
    std::vector<uint8_t> png;
    if (!sorvex::EncodePng(image, png))
        std::abort();
    sorvex::Image back;
    if (!sorvex::DecodePng(png.data(), png.size(), back) || back.rgba != image.rgba)
        std::abort();
    return 0;
}
