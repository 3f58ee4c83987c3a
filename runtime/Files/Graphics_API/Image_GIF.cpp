// GIF decoding through giflib from data held in memory: the first image, placed on its logical
// screen. Records are read one by one so that no image larger than the largest texture side is ever
// allocated; rasters and colour maps are read only within their bounds.

#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

// The position never passes the size, which keeps the subtraction in ReadFromMemory from wrapping.
struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t position;
};

// The giflib read callback: it delivers the full length or nothing, so a request crossing the end
// of the data returns 0 and leaves the position alone.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int length)
{
    // This is the reader handed to DGifOpen, which must therefore outlive the GIF handle.
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    if (length < 0 || static_cast<size_t>(length) > reader->size - reader->position)
        return 0;
    std::memcpy(out, reader->data + reader->position, static_cast<size_t>(length));
    reader->position += static_cast<size_t>(length);
    return length;
}

constexpr int GRAPHIC_CONTROL = 0xF9;

struct FirstImage {
    // -1 matches no raster index, as those run from 0 to 255.
    int transparent = -1;
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<GifByteType> raster;
    std::vector<GifColorType> colours;
};

// The transparent index of a graphic control extension, or -1.
int TransparentIndexOf(const GifByteType* extension)
{
    // giflib puts the block length in byte 0 and the data after it. For 4, 1, 10, 0, 7 the flag
    // bit is set and the index is 7.
    return extension != nullptr && extension[0] == 4 && (extension[1] & 1) != 0 ? extension[4] : -1;
}

bool ReadRaster(GifFileType* gif, FirstImage& image)
{
    image.raster.assign(static_cast<size_t>(image.width) * image.height, 0);
    if (gif->Image.Interlace) {
        // Interlaced rows arrive in four passes but are stored at their final place. For a height
        // of 10 the order is 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        const int starts[] = {0, 4, 2, 1};
        const int steps[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass) {
            for (int y = starts[pass]; y < image.height; y += steps[pass]) {
                if (DGifGetLine(gif, &image.raster[static_cast<size_t>(y) * image.width], image.width) != GIF_OK)
                    return false;
            }
        }
        return true;
    }
    for (int y = 0; y < image.height; ++y) {
        if (DGifGetLine(gif, &image.raster[static_cast<size_t>(y) * image.width], image.width) != GIF_OK)
            return false;
    }
    return true;
}

// Reads records up to the end of the first image; false on any error.
bool ReadFirstImage(GifFileType* gif, FirstImage& image)
{
    // A graphic control extension precedes the image it applies to, so its index is held until the
    // descriptor arrives; a later extension replaces it.
    int pendingTransparent = -1;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) != GIF_OK || record == TERMINATE_RECORD_TYPE)
            return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) != GIF_OK)
                return false;
            if (code == GRAPHIC_CONTROL)
                pendingTransparent = TransparentIndexOf(block);
            // The remaining sub-blocks must be consumed before the next record can be read; the
            // block becomes null at the terminator.
            while (block != nullptr) {
                if (DGifGetExtensionNext(gif, &block) != GIF_OK)
                    return false;
            }
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif) != GIF_OK)
            return false;
        const GifImageDesc& desc = gif->Image;
        if (!Image_SizeAllowed(desc.Width, desc.Height))
            return false;
        image.transparent = pendingTransparent;
        image.left = desc.Left, image.top = desc.Top, image.width = desc.Width, image.height = desc.Height;
        const ColorMapObject* map = gif->SColorMap != nullptr ? gif->SColorMap : desc.ColorMap;
        if (map != nullptr && map->Colors != nullptr && map->ColorCount > 0)
            image.colours.assign(map->Colors, map->Colors + map->ColorCount);
        // The raster follows its descriptor directly in the data, so it is read now, and later
        // images are never visited.
        return ReadRaster(gif, image);
    }
}

void Paint(const FirstImage& image, uint8_t* pixels, int width, int height)
{
    // Without colours nothing is drawn, and the picture stays fully transparent.
    if (image.colours.empty())
        return;
    // The image may reach past its screen and is clipped at the right and bottom: 10 columns
    // placed at 5 on a screen 12 wide draw only 7.
    for (int y = 0; y < image.height && image.top + y < height; ++y) {
        for (int x = 0; x < image.width && image.left + x < width; ++x) {
            const int index = image.raster[static_cast<size_t>(y) * image.width + x];
            if (index >= static_cast<int>(image.colours.size()))
                continue;  // outside the colour map: left transparent black
            // Four bytes a pixel, addressed on the screen and not in the image: the first pixel of
            // an image at left 5, top 2 on a screen 12 wide lands at byte (2 * 12 + 5) * 4 = 116.
            uint8_t* out = pixels + (static_cast<size_t>(image.top + y) * width + image.left + x) * 4;
            out[0] = image.colours[index].Red;
            out[1] = image.colours[index].Green;
            out[2] = image.colours[index].Blue;
            // A transparent pixel keeps its colour; only alpha becomes 0.
            out[3] = index == image.transparent ? 0 : 255;
        }
    }
}

}  // namespace

uint8_t* ReadGIF(const void* data, int size, int* width, int* height)
{
    *width = 0;
    *height = 0;
    // Null data or a size of zero or less becomes an empty reader, so the first read fails and
    // DGifOpen returns null.
    MemoryReader reader{
        static_cast<const uint8_t*>(data), data != nullptr && size > 0 ? static_cast<size_t>(size) : 0, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
    FirstImage image;
    // The order matters: the handle is tested before its fields are used, and the screen size
    // before any record is read.
    const bool ok = gif != nullptr && Image_SizeAllowed(gif->SWidth, gif->SHeight) && ReadFirstImage(gif, image);
    uint8_t* pixels = nullptr;
    if (ok) {
        *width = gif->SWidth;
        *height = gif->SHeight;
        // The result has the size of the screen, not of the image, and is cleared because Paint
        // touches only the part the image covers.
        pixels = static_cast<uint8_t*>(MEM_ALLOC_CLEAR(static_cast<size_t>(*width) * *height * 4));
        Paint(image, pixels, *width, *height);
    } else {
        DebugConsole->Output("ReadGIF :: a GIF error occured\n");
    }
    // The handle is closed whether or not decoding succeeded; the pixels belong to the caller.
    if (gif != nullptr)
        DGifCloseFile(gif, &error);
    return pixels;
}
