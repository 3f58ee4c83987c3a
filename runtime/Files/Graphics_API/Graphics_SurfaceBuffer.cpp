/*
 * Copies pixels between a surface's texture and a buffer. Both directions first turn the surface
 * id into its texture, size and bytes per pixel, and quietly do nothing when there is no texture;
 * in this code only Buffer_OfTransfer raises errors. Reading writes rows at the buffer's own
 * position, while uploading takes an explicit offset into the buffer's data and leaves the
 * position alone.
 */
#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"

#include <algorithm>
#include <cstdint>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Value/Error.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/Graphics_API/Graphics_Readback.h"
#include "Files/Graphics_API/Graphics_Surface.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"

namespace {

struct SurfacePixels {
    TextureObject* texture = nullptr;
    int width = 0, height = 0, pixelBytes = 1;
};

// The texture stays null both for an unknown id and for a record without a texture object, so
// callers need to test only that one field.
SurfacePixels PixelsOf(int surface)
{
    SurfacePixels pixels;
    if (!GR_Surface_Exists(surface))
        return pixels;
    pixels.texture = GR_Texture_Get_Object(GR_Surface_Get_Texture(surface));
    pixels.width = GR_Surface_Get_Width(surface);
    pixels.height = GR_Surface_Get_Height(surface);
    if (pixels.texture != nullptr)
        pixels.pixelBytes = GR_Surface_Format_BytesPerPixel(pixels.texture->format);
    return pixels;
}

}  // namespace

IBuffer* Buffer_OfTransfer(int buffer, int surface)
{
    IBuffer* found = Buffer_Get(buffer);
    if (found == nullptr) {
        Error_Raise("Illegal Buffer Index %d", buffer);
        return nullptr;
    }
    if (!GR_Surface_Exists(surface)) {
        Error_Raise("surface does not exist %d", surface);
        return nullptr;
    }
    return found;
}

void Buffer_GetSurface(IBuffer* buffer, int surface)
{
    const SurfacePixels pixels = PixelsOf(surface);
    if (buffer == nullptr || pixels.texture == nullptr)
        return;
    uint8_t* block = Graphics::ReadPixels(pixels.texture, 0, 0, pixels.width, pixels.height);
    if (block == nullptr)
        return;
    // With 4 pixels a row and 4 bytes a pixel the pitch is 16, so row 1 starts at byte 16 of the
    // block.
    const int pitch = pixels.width * pixels.pixelBytes;
    for (int row = 0; row < pixels.height; ++row)
        buffer->WriteRaw(buffer_u8, block + static_cast<size_t>(row) * pitch, pitch);
    MemoryManager_Free(block);
}

void Buffer_SetSurface(IBuffer* buffer, int surface, int offset)
{
    Buffer_SetSurfaceRect(buffer, surface, offset, 0, 0, GR_Surface_Get_Width(surface), GR_Surface_Get_Height(surface));
}

void Buffer_SetSurfaceRect(IBuffer* buffer, int surface, int offset, int x, int y, int width, int height)
{
    const SurfacePixels pixels = PixelsOf(surface);
    if (buffer == nullptr || pixels.texture == nullptr || offset < 0)
        return;
    const int64_t pitch = int64_t{pixels.width} * pixels.pixelBytes;
    // The buffer must hold the whole image even for a small rectangle, because rows are addressed
    // by the surface's full pitch.
    if (offset + pitch * pixels.height > buffer->size)
        return;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // The sum is made in 64 bits so that a large x plus width cannot overflow before it is
    // clipped. With x = -2 and width = 5, left is 0 and right is 3.
    const int right = static_cast<int>(std::min<int64_t>(int64_t{x} + width, pixels.width));
    const int bottom = static_cast<int>(std::min<int64_t>(int64_t{y} + height, pixels.height));
    if (right <= left || bottom <= top)
        return;
    // For offset 0, 8 pixels a row of 4 bytes, left 2 and top 3, the first byte is 3 * 32 + 2 * 4
    // = 104.
    const int64_t first = offset + top * pitch + int64_t{left} * pixels.pixelBytes;
    Graphics::WritePixels(buffer->data + first, static_cast<int>(buffer->size - first), pixels.texture, left, top,
        right - left, bottom - top, static_cast<int>(pitch));
}
