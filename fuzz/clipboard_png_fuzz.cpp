// The image clipboard's PNG reading over arbitrary bytes, as another program's clipboard data reaches
// it: decoded within the caps, the alpha rule applied and encoded again, as the library hands it on.
// Whatever its own reader of common files takes must decode as libpng's reader decodes it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <png.h>

#include "Pixels.h"
#include "PngCommonDecoder.h"

namespace {

void ExpectAsLibpngReads(const uint8_t* data, size_t size)
{
    sorvex::Image common;
    if (!sorvex::DecodeCommonPng(data, size, common))
        return;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        std::abort();
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) || rgba != common.rgba)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ExpectAsLibpngReads(data, size);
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
