// Texture objects from page data: PNG, "RAW ", "fioq" and "2zoq" pages, decoded at once.

#include <cstring>

#include "Files/Base/MemoryManager.h"
#include "Files/Debug/Console.h"
#include "Files/Graphics_API/Graphics_Device.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"
#include "Files/Graphics_API/Image_Decode.h"

namespace {

// The four magic bytes and three 32-bit values: width, height and pixel kind.
constexpr int RAW_HEADER = 16;
constexpr int SURFACE_FORMAT_RGBA4 = 11;

uint32_t U32(const uint8_t* at)
{
    // Copied out because a page may start at an address that is not a multiple of 4.
    uint32_t value;
    std::memcpy(&value, at, 4);
    return value;
}

// Takes over the decoded pixels and frees them whether or not a texture came of them, so a caller
// must not touch them afterwards. Null pixels mean the decoder failed.
TextureObject* FromPixels(uint8_t* pixels, int width, int height)
{
    if (pixels == nullptr) {
        DebugConsole->Output("an error occured");
        return nullptr;
    }
    TextureObject* texture = Graphics::CreateTextureFromPixels(pixels, width * height * 4, width, height, 6);
    MEM_FREE(pixels);
    return texture;
}

TextureObject* FromRaw(const uint8_t* bytes, int size, const std::shared_ptr<const void>& owner)
{
    if (size < RAW_HEADER)
        return nullptr;
    const uint32_t width = U32(bytes + 4), height = U32(bytes + 8);
    const int format = U32(bytes + 12) == 1 ? SURFACE_FORMAT_RGBA4 : SURFACE_FORMAT_RGBA8;
    // Kind 1 takes two bytes a pixel, so a 256 x 128 page needs 65536 bytes after the header,
    // 65552 in all; a shorter one is refused.
    const int64_t bytesNeeded = int64_t{width} * height * GR_Surface_Format_BytesPerPixel(format);
    if (!Image_SizeAllowed(width, height) || bytesNeeded > size - RAW_HEADER)
        return nullptr;
    // A page that fits the device is its pixels as they stand; one cut down to the largest side is copied.
    const int largest = Graphics_Display().maxTextureSize;
    // Without an owner nothing keeps the page's bytes alive for the texture, so the pixels go
    // through CreateTextureFromPixels instead.
    if (owner != nullptr && static_cast<int64_t>(width) <= largest && static_cast<int64_t>(height) <= largest)
        return Graphics::BorrowTexturePixels(const_cast<uint8_t*>(bytes + RAW_HEADER), static_cast<int>(width),
            static_cast<int>(height), format, owner);
    return Graphics::CreateTextureFromPixels(
        bytes + RAW_HEADER, static_cast<int>(bytesNeeded), static_cast<int>(width), static_cast<int>(height), format);
}

}  // namespace

TextureObject* GR_Texture_Object_From_Page(
    const void* data, int size, bool mayScale, const std::shared_ptr<const void>& owner)
{
    const auto* bytes = static_cast<const uint8_t*>(data);
    // Four bytes are the least that can hold a magic, and the comparison with "RAW " below reads
    // that many.
    if (data == nullptr || size < 4)
        return nullptr;
    int width = 0, height = 0;
    if (PNG_IsImage(data, size)) {
        // The only kind of page that heeds mayScale; a divisor of 1 keeps the full size.
        uint8_t* pixels = PNG_DecodePixels(data, size, &width, &height, mayScale ? Image_TextureScale() : 1);
        return FromPixels(pixels, width, height);
    }
    if (Fioq_IsPage(data, size)) {
        // Decoded first: the sizes are only known afterwards.
        uint8_t* pixels = Fioq_Decode(data, size, &width, &height);
        return FromPixels(pixels, width, height);
    }
    if (std::memcmp(bytes, "RAW ", 4) == 0)
        return FromRaw(bytes, size, owner);
    return nullptr;
}
