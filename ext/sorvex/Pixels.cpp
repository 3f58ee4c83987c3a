#include "Pixels.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>

namespace sorvex {

namespace {

bool WithinCaps(uint32_t width, uint32_t height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide;
}

}  // namespace

bool ApplyAlphaRule(std::vector<uint8_t>& rgba)
{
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
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size))
        return false;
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

namespace {

// The encoded bytes grow in `out`; libpng's own error path (a longjmp) ends a failed append.
void AppendBytes(png_structp png, png_bytep data, size_t size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    bool room = out->capacity() - out->size() >= size;
    if (!room) {
        try {
            out->reserve(std::max(out->capacity() * 2, out->size() + size));
            room = true;
        } catch (...) {
        }
    }
    if (!room)
        png_error(png, "out of memory");  // jumps out, outside any handler
    out->insert(out->end(), data, data + size);
}

void NoFlush(png_structp) { }

bool Opaque(const std::vector<uint8_t>& rgba)
{
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

// The rows through one deflate pass: an opaque picture as RGB (its alpha bytes dropped as filler),
// rows differenced from their left neighbour and run-length deflate at the fastest level, which keeps
// flat areas small and noise cheap. Holds no object with a destructor, as libpng's errors jump out.
bool WriteRows(png_structp png, png_infop info, const Image& source, bool opaque, std::vector<uint8_t>* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendBytes, NoFlush);
    png_set_IHDR(png, info, source.width, source.height, 8, opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA,
        PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t stride = size_t{source.width} * 4;
    for (uint32_t y = 0; y < source.height; ++y)
        png_write_row(png, source.rgba.data() + y * stride);
    png_write_end(png, info);
    return true;
}

}  // namespace

bool EncodePng(const Image& source, std::vector<uint8_t>& out)
{
    out.clear();
    if (!WithinCaps(source.width, source.height) || source.rgba.size() != size_t{source.width} * source.height * 4)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    const bool written = info != nullptr && WriteRows(png, info, source, Opaque(source.rgba), &out);
    png_destroy_write_struct(&png, &info);
    if (!written)
        out.clear();
    return written;
}

}  // namespace sorvex
