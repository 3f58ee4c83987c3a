/*
 * Unpacks a bitmap's 32-bit words into a byte array and passes it to the texture table, whose
 * result is returned unchanged.
 */
#include "Files/Graphics_API/Graphics_TextureBitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Graphics/Graphics_Bitmap32.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

int GR_Texture_Create_From_Bitmap(const CBitmap32* bitmap)
{
    if (bitmap == nullptr || !bitmap->IsValid())
        return -1;
    const int width = bitmap->GetWidth(), height = bitmap->GetHeight();
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<uint8_t> bytes(count * 4);
    const uint32_t* pixels = bitmap->GetPixels();
    // Shifting takes the channels by value, so the machine's byte order does not matter:
    // 0x80FF4020 becomes the bytes FF, 40, 20, 80.
    for (size_t i = 0; i < count; ++i) {
        const uint32_t word = pixels[i];
        bytes[i * 4] = static_cast<uint8_t>(word >> 16);
        bytes[i * 4 + 1] = static_cast<uint8_t>(word >> 8);
        bytes[i * 4 + 2] = static_cast<uint8_t>(word);
        bytes[i * 4 + 3] = static_cast<uint8_t>(word >> 24);
    }
    return GR_Texture_Create_From_Data(width, height, bytes.data(), static_cast<int>(bytes.size()));
}
