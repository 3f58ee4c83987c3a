#include "Files/Graphics_API/Graphics_SurfaceBuffer.h"

#include "Files/Base/MemoryManager.h"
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

void Buffer_GetSurface(IBuffer* buffer, int surface)
{
    const SurfacePixels pixels = PixelsOf(surface);
    if (buffer == nullptr || pixels.texture == nullptr)
        return;
    uint8_t* block = Graphics::ReadPixels(pixels.texture, 0, 0, pixels.width, pixels.height);
    if (block == nullptr)
        return;
    const int pitch = pixels.width * pixels.pixelBytes;
    for (int row = 0; row < pixels.height; ++row)
        buffer->WriteRaw(buffer_u8, block + static_cast<size_t>(row) * pitch, pitch);
    MemoryManager_Free(block);
}

void Buffer_SetSurface(IBuffer* buffer, int surface, int offset)
{
    const SurfacePixels pixels = PixelsOf(surface);
    if (buffer == nullptr || pixels.texture == nullptr || offset < 0)
        return;
    const int64_t bytes = int64_t{pixels.width} * pixels.height * pixels.pixelBytes;
    if (offset + bytes > buffer->size)
        return;
    Graphics::WritePixels(
        buffer->data + offset, static_cast<int>(bytes), pixels.texture, 0, 0, pixels.width, pixels.height);
}
