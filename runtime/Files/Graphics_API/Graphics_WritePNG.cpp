/*
 * Encodes RGBA pixels with libpng straight into a sandbox save writer. write_png_file opens the
 * writer, creates the libpng structs and runs WriteSteps, where a libpng error arrives as a long
 * jump and becomes a console line and false. The structs are destroyed on either result, and
 * Commit is reached after a complete run only.
 */
#include "Files/Graphics_API/Graphics_WritePNG.h"

#include <png.h>

#include <csetjmp>
#include <vector>

#include "Files/Debug/Console.h"
#include "Files/IO/Sandbox.h"

namespace {

void AppendToSave(png_structp png, png_bytep data, png_size_t length)
{
    // A refused write is turned into a libpng error, which jumps back to the step that was
    // running.
    if (!static_cast<SandboxSaveWriter*>(png_get_io_ptr(png))->Write(data, length))
        png_error(png, "write failed");
}

// Has to exist although it does nothing: given a null flush function, libpng may fall back to one
// that treats the writer as a FILE.
void FlushNothing(png_structp) { }
void IgnoreWarning(png_structp, png_const_charp) { }
// libpng requires that an error handler does not return; the 1 makes setjmp come back as true.
[[noreturn]] void JumpBack(png_structp png, png_const_charp) { png_longjmp(png, 1); }

// Each step with its own jump point, so that an error names the step that was running. The rows
// live in the caller, out of the jumps' way.
bool WriteSteps(png_structp png, png_infop info, SandboxSaveWriter* writer, const uint8_t* pixels, int width,
    int height, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png))) {
        DebugConsole->Output("[write_png_file] Error during init_io\n");
        return false;
    }
    png_set_write_fn(png, writer, AppendToSave, FlushNothing);

    if (setjmp(png_jmpbuf(png))) {
        DebugConsole->Output("[write_png_file] Error during writing header\n");
        return false;
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);

    if (setjmp(png_jmpbuf(png))) {
        DebugConsole->Output("[write_png_file] Error during writing bytes");
        return false;
    }
    rows.resize(static_cast<size_t>(height));
    // The size_t cast comes first so that the product is not computed in int. With a width of 3,
    // row 1 starts at byte 12.
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(pixels + static_cast<size_t>(y) * width * 4);
    png_write_image(png, rows.data());

    if (setjmp(png_jmpbuf(png))) {
        DebugConsole->Output("[write_png_file] Error during end of write");
        return false;
    }
    png_write_end(png, nullptr);
    return true;
}

}  // namespace

bool write_png_file(const char* name, const uint8_t* pixels, int width, int height)
{
    SandboxSaveWriter writer;
    if (name == nullptr || !writer.Open(name))
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpBack, IgnoreWarning);
    if (png == nullptr) {
        DebugConsole->Output("[write_png_file] png_create_write_struct failed\n");
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        DebugConsole->Output("[write_png_file] png_create_info_struct failed\n");
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    // Null pixels skip the steps and end as a failure without a Commit.
    const bool written = pixels != nullptr && WriteSteps(png, info, &writer, pixels, width, height, rows);
    png_destroy_write_struct(&png, &info);
    return written && writer.Commit();
}
