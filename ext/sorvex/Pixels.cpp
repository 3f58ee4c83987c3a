/*
 * Turns PNG bytes into RGBA pixels and adjusts their alpha. DecodePng tries DecodeCommonPng first
 * and falls back to libpng's simplified API for what that refuses. Pixels reach the caller's image
 * only after a full decode.
 */
#include "Pixels.h"

#include <png.h>

#include "PngCommonDecoder.h"

namespace sorvex {

bool WithinCaps(uint32_t width, uint32_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

bool ApplyAlphaRule(std::vector<uint8_t>& rgba)
{
    // Alpha sits at bytes 3, 7, 11 and so on; one non-zero value returns before anything is
    // written.
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 0)
            return false;
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return !rgba.empty();
}

bool DecodePng(const uint8_t* data, size_t size, Image& out)
{
    out = Image{};
    if (data == nullptr || size == 0 || size > kMaxTransferBytes)
        return false;
    if (DecodeCommonPng(data, size, out))
        return true;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
    // Checked before the pixel buffer is allocated, which bounds it to 8192 * 8192 * 4 bytes, 256
    // MiB.
    if (!WithinCaps(image.width, image.height)) {
        png_image_free(&image);
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = image.width;
    out.height = image.height;
    out.rgba = std::move(rgba);
    return true;
}

}  // namespace sorvex
