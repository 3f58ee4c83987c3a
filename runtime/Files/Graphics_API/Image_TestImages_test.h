/*
 * Builds small compressed images in memory. Each encoder drives its library from header to trailer
 * and returns the finished bytes in a vector. The PNG and GIF encoders receive their output
 * through append callbacks that find the vector by the library's user pointer, while the JPEG
 * encoder copies from a buffer that libjpeg allocates. The libraries expect their calls in a fixed
 * order: settings first, then rows, then the closing call that completes the data.
 */
#pragma once
// Small encoders for decoder tests: PNG of any colour type and depth, a grey JPEG and a GIF, each
// made in memory with its library so that the tests need no image files.

#include <gif_lib.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <jpeglib.h>

using Bytes = std::vector<uint8_t>;

// Describes the PNG to be written. An empty palette or transparency leaves that chunk out.
struct PngLayout {
    int width, height, colourType, bitDepth;
    Bytes rows;  // packed rows as libpng takes them
    std::vector<png_color> palette;
    Bytes transparency;  // tRNS alpha per palette entry
};

inline void AppendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

inline Bytes EncodePng(const PngLayout& layout)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng's default one jumps here, and the caller gets an empty
    // vector.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, AppendToBytes, nullptr);
    png_set_IHDR(png, info, layout.width, layout.height, layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.transparency.empty())
        png_set_tRNS(png, info, layout.transparency.data(), static_cast<int>(layout.transparency.size()), nullptr);
    png_write_info(png, info);
    // The stride is derived from the data, so it suits any depth: 8 bytes over 2 rows give 4 per
    // row. The height must not be 0.
    const size_t stride = layout.rows.size() / static_cast<size_t>(layout.height);
    for (int y = 0; y < layout.height; ++y)
        png_write_row(png, layout.rows.data() + stride * static_cast<size_t>(y));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

inline Bytes EncodeGreyJpeg(int width, int height, uint8_t grey, bool progressive = false)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager must be in place before jpeg_create_compress, which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that is set earlier; the progressive script comes
    // later, or the defaults would replace it.
    jpeg_set_defaults(&info);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    Bytes row(static_cast<size_t>(width), grey);
    // jpeg_write_scanlines advances next_scanline, which ends the loop. The same grey row serves
    // for the whole height.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress. The memory stays the caller's, so
    // it is copied out and freed separately from info.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

inline int AppendGif(GifFileType* gif, const GifByteType* data, int length)
{
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    // giflib takes a count other than length as a failed write.
    return length;
}

// A 2 x 1 GIF of indices {0, 1} over a black/white map, with a graphic control extension naming a
// transparent index when transparent >= 0.
inline Bytes EncodeGif(int transparent)
{
    Bytes out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendGif, &error);
    GifColorType colours[2] = {{0, 0, 0}, {255, 255, 255}};
    ColorMapObject* map = GifMakeMapObject(2, colours);
    EGifPutScreenDesc(gif, 2, 1, 1, 0, map);
    if (transparent >= 0) {
        // The 1 flags the last byte as a transparent index; the two zeros are the delay. The
        // extension must precede the image it applies to.
        const GifByteType control[4] = {1, 0, 0, static_cast<GifByteType>(transparent)};
        EGifPutExtension(gif, 0xF9, 4, control);
    }
    EGifPutImageDesc(gif, 0, 0, 2, 1, false, nullptr);
    GifPixelType line[2] = {0, 1};
    EGifPutLine(gif, line, 2);
    // Closing writes the trailer, so out is complete only from here on.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return out;
}
