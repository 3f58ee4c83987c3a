/*
 * Reads the image table linked into the program: U32 fetches its numbers, BuiltinImages_Entry
 * turns an index into a checked range of bytes, and BuiltinImages_CreateTexture makes a texture
 * from that range.
 */
#include "Files/Graphics_API/BuiltinImages.h"

#include <cstddef>
#include <cstdint>

#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

// The generated table (BuiltinImageData.cpp in the build folder).
extern const unsigned char g_BuiltinImageTable[];
extern const std::size_t g_BuiltinImageTableSize;
extern const unsigned char g_DebugFontGlyphs[];

namespace {

uint32_t U32(std::size_t at)
{
    // A read past the end gives 0, so a table too short for its count has no entries.
    if (at + 4 > g_BuiltinImageTableSize)
        return 0;
    const unsigned char* bytes = g_BuiltinImageTable + at;
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

}  // namespace

int BuiltinImages_Count() { return static_cast<int>(U32(0)); }

bool BuiltinImages_Entry(int index, const unsigned char** data, int* size)
{
    if (index < 0 || index >= BuiltinImages_Count())
        return false;
    // Records are 8 bytes after the 4-byte count: entry 15 has its size at 124 and its offset at
    // 128.
    const uint32_t entrySize = U32(4 + static_cast<std::size_t>(index) * 8);
    const uint32_t offset = U32(8 + static_cast<std::size_t>(index) * 8);
    // Testing the offset first keeps the subtraction from wrapping.
    if (offset > g_BuiltinImageTableSize || entrySize > g_BuiltinImageTableSize - offset)
        return false;
    *data = g_BuiltinImageTable + offset;
    *size = static_cast<int>(entrySize);
    return true;
}

TextureObject* BuiltinImages_CreateTexture(int index)
{
    const unsigned char* data = nullptr;
    int size = 0;
    if (!BuiltinImages_Entry(index, &data, &size))
        return nullptr;
    return GR_Texture_Object_From_Page(data, size, false);
}

const DebugGlyph* BuiltinImages_DebugGlyphs()
{
    static_assert(sizeof(DebugGlyph) == 4);
    return reinterpret_cast<const DebugGlyph*>(g_DebugFontGlyphs);
}
