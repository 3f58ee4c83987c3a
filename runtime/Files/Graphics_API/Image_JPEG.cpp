// JPEG decoding through libjpeg from data held in memory. The library ends a fatal error by calling
// the error manager, which must not return: it long-jumps back to the one function that set the jump
// point, which destroys the decompressor before the error is raised.

#include <cstdio>  // jpeglib.h needs FILE

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Graphics_API/Image_Decode.h"
#include "Files/Value/Error.h"

namespace {

// A progressive picture in more scans than any encoder writes is a trap that decodes for seconds;
// and the library's own working memory (a progressive picture's coefficients) has a ceiling.
constexpr int MAX_SCANS = 256;
constexpr long MAX_WORKING_MEMORY = 256L << 20;

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void FatalError(j_common_ptr info)
{
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    info->err->format_message(info, manager->message);
    std::longjmp(manager->jump, 1);
}

void IgnoreMessage(j_common_ptr) { }

void LimitScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number > MAX_SCANS) {
        std::snprintf(reinterpret_cast<ErrorManager*>(common->err)->message, JMSG_LENGTH_MAX,
            "JPEG refused: more than %d scans", MAX_SCANS);
        std::longjmp(reinterpret_cast<ErrorManager*>(common->err)->jump, 1);
    }
}

// Huffman coding spends a code of one bit or more on every block of every scan that holds its DC
// value, so no whole picture holds more blocks of its first component than its data has bits. A few
// bytes that claim a large picture would otherwise decode for seconds into hundreds of megabytes of
// nothing. Arithmetic coding has no such floor: its pictures keep the bounds above alone.
bool DataCanHoldPicture(const jpeg_decompress_struct& info, int size, char* message)
{
    const jpeg_component_info& first = info.comp_info[0];
    const uint64_t blocks = uint64_t{first.width_in_blocks} * first.height_in_blocks;
    if (info.arith_code || blocks <= uint64_t{8} * static_cast<uint64_t>(size))
        return true;
    std::snprintf(message, JMSG_LENGTH_MAX, "JPEG refused: %u x %u pixels cannot be held in %d bytes",
        info.image_width, info.image_height, size);
    return false;
}

void StoreRow(const uint8_t* row, uint8_t* out, int width, int components)
{
    for (int x = 0; x < width; ++x, out += 4, row += components) {
        if (components == 1) {
            out[0] = out[1] = out[2] = row[0];
            out[3] = 255;
        } else {
            std::memcpy(out, row, static_cast<size_t>(components));
            if (components == 3)
                out[3] = 255;
        }
    }
}

// Everything the jump could skip lives in the caller's records; false after a fatal error.
bool Decompress(jpeg_decompress_struct* info, ErrorManager* errors, const void* data, int size, uint8_t** pixels,
    uint8_t** row, int* width, int* height)
{
    if (setjmp(errors->jump))
        return false;
    jpeg_mem_src(info, static_cast<const unsigned char*>(data), static_cast<unsigned long>(size));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK || !Image_SizeAllowed(info->image_width, info->image_height))
        return true;
    if (!DataCanHoldPicture(*info, size, errors->message))
        return false;
    jpeg_start_decompress(info);
    const int components = info->output_components;
    if ((components != 1 && components != 3 && components != 4)
        || !Image_SizeAllowed(info->output_width, info->output_height))
        return true;
    const int w = static_cast<int>(info->output_width);
    const int h = static_cast<int>(info->output_height);
    *pixels = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(size_t{static_cast<size_t>(w)} * h * 4));
    *row = static_cast<uint8_t*>(MEM_ALLOC(static_cast<size_t>(w) * components));
    while (info->output_scanline < info->output_height) {
        const auto y = info->output_scanline;
        JSAMPROW rows[1] = {*row};
        if (jpeg_read_scanlines(info, rows, 1) != 1)
            break;
        StoreRow(*row, *pixels + size_t{y} * w * 4, w, components);
    }
    jpeg_finish_decompress(info);
    *width = w;
    *height = h;
    return true;
}

}  // namespace

uint8_t* ReadJPEG(const void* data, int size, int* width, int* height)
{
    *width = 0;
    *height = 0;
    if (data == nullptr || size <= 0)
        return nullptr;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = FatalError;
    errors.base.output_message = IgnoreMessage;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = MAX_WORKING_MEMORY;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    uint8_t* pixels = nullptr;
    uint8_t* row = nullptr;
    const bool ok = Decompress(&info, &errors, data, size, &pixels, &row, width, height);
    jpeg_destroy_decompress(&info);
    MEM_FREE(row);
    if (ok && *width > 0)
        return pixels;
    MEM_FREE(pixels);
    *width = 0;
    *height = 0;
    if (!ok)
        Error_Raise("%s", errors.message);
    return nullptr;
}
