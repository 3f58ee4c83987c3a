// PNG decoding through libpng, always to 8-bit RGBA, from data held in memory.

#include <png.h>

#include <csetjmp>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

constexpr int SIGNATURE_SIZE = 8;

// The read cursor behind libpng's read callback. position stays between 0 and size, and the
// caller's buffer is borrowed, so it must outlive the decode.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // Comparing with the bytes left, not with position + length, cannot overflow. The subtraction
    // cannot wrap either, as position starts at 8 and Decode has already refused data shorter than
    // that.
    if (length > reader->size - reader->position)
        png_error(png, "read past the end of the data");
    std::memcpy(out, reader->data + reader->position, length);
    reader->position += length;
}

// libpng's own warnings and errors are not ours to print; errors long-jump back to the decoder.
void IgnoreWarning(png_structp, png_const_charp) { }
// libpng does not allow an error handler to return. The 1 makes setjmp in ReadImage answer
// nonzero, which is its failure path.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void AskForRGBA(png_structp png, png_infop info)
{
    const int colourType = png_get_color_type(png, info);
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency chunk to alpha
    png_set_strip_16(png);
    if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // only adds a byte where there is no alpha
    png_set_interlace_handling(png);
    // Applies the transforms chosen above to info, so the row size read afterwards is that of the
    // converted RGBA rows.
    png_read_update_info(png, info);
}

// The one place that long-jumps: everything the jump could skip lives in the caller's records.
bool ReadImage(
    png_structp png, png_infop info, bool headerOnly, int* width, int* height, uint8_t** pixels, png_bytep** rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // Decode starts the reader at position 8, past the signature. libpng must be told so, or it
    // would look for the signature in the bytes that follow it.
    png_set_sig_bytes(png, SIGNATURE_SIZE);
    png_set_user_limits(png, static_cast<png_uint_32>(Image_MaxSide()), static_cast<png_uint_32>(Image_MaxSide()));
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info);
    const png_uint_32 h = png_get_image_height(png, info);
    if (!Image_SizeAllowed(w, h))
        return false;
    *width = static_cast<int>(w);
    *height = static_cast<int>(h);
    if (headerOnly)
        return true;
    AskForRGBA(png, info);
    // The row pointers assume four bytes per pixel, so any other converted row size would make
    // libpng write outside its row.
    if (png_get_rowbytes(png, info) != size_t{w} * 4)
        return false;
    // Every row is written (or the block freed on an error): no clearing under the allocator's lock.
    *pixels = static_cast<uint8_t*>(MEM_ALLOC(size_t{w} * h * 4));
    *rows = static_cast<png_bytep*>(MEM_ALLOC(sizeof(png_bytep) * h));
    // Rows point into one packed block: with w = 3, row 2 starts at byte 2 * 3 * 4 = 24.
    for (png_uint_32 y = 0; y < h; ++y)
        (*rows)[y] = *pixels + size_t{y} * w * 4;
    png_read_image(png, *rows);
    return true;
}

// Success is told through ok, not through the result: a header-only run succeeds and still returns
// null. On failure width and height stay -1.
uint8_t* Decode(const void* data, int size, int* width, int* height, bool headerOnly, bool* ok)
{
    *width = -1;
    *height = -1;
    *ok = false;
    if (!PNG_IsImage(data, size)) {
        DebugConsole->Output("Not a PNG\n");
        return nullptr;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    MemoryReader reader{static_cast<const uint8_t*>(data), static_cast<size_t>(size), SIGNATURE_SIZE};
    // These two belong to this frame, so they still hold whatever ReadImage allocated before an
    // error jump, and can be freed below.
    uint8_t* pixels = nullptr;
    png_bytep* rows = nullptr;
    int w = -1, h = -1;
    if (info != nullptr) {
        png_set_read_fn(png, &reader, ReadFromMemory);
        *ok = ReadImage(png, info, headerOnly, &w, &h, &pixels, &rows);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    MEM_FREE(rows);
    if (!*ok) {
        DebugConsole->Output("ReadPNG :: a PNG error occured\n");
        MEM_FREE(pixels);
        return nullptr;
    }
    *width = w;
    *height = h;
    return pixels;
}

// One decoded image kept between calls; a null pixels pointer means nothing is held.
struct SharedDecoder {
    uint8_t* pixels = nullptr;
    int width = -1, height = -1;
};
SharedDecoder s_shared;

}  // namespace

bool PNG_IsImage(const void* data, int size)
{
    return data != nullptr && size >= SIGNATURE_SIZE
        && png_sig_cmp(static_cast<png_const_bytep>(data), 0, SIGNATURE_SIZE) == 0;
}

bool PNG_GetSize(const void* data, int size, int* width, int* height)
{
    bool ok = false;
    Decode(data, size, width, height, true, &ok);
    return ok;
}

// The pixels go to the caller, and width and height are handed on to the halving step along with
// them.
uint8_t* PNG_DecodePixels(const void* data, int size, int* width, int* height, int halveFactor)
{
    bool ok = false;
    uint8_t* pixels = Decode(data, size, width, height, false, &ok);
    if (pixels != nullptr)
        Image_Halve(pixels, width, height, halveFactor);
    return pixels;
}

// While an image is held, data and scaled are ignored and the held image is answered again, so
// PNG_FreeDecoder must come before decoding another one. The pixels remain owned here. A failed
// decode leaves pixels null, so the next call tries again.
uint8_t* PNG_Decode(const void* data, int size, int* width, int* height, bool scaled)
{
    if (s_shared.pixels == nullptr) {
        s_shared.pixels
            = PNG_DecodePixels(data, size, &s_shared.width, &s_shared.height, scaled ? Image_TextureScale() : 1);
    }
    *width = s_shared.width;
    *height = s_shared.height;
    return s_shared.pixels;
}

void PNG_FreeDecoder()
{
    MEM_FREE(s_shared.pixels);
    s_shared = SharedDecoder{};
}
