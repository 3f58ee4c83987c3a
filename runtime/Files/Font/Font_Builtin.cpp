// The two built-in fonts, made from images compiled into the program (tools/builtin-images): the
// default font of second-generation games, a bold monospaced font at 11 points, and the debug font.

#include <cstring>

#include "Files/Font/Font.h"
#include "Files/Graphics_API/BuiltinImages.h"
#include "Files/Graphics_API/DebugOverlay.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"

// The generated default font (BuiltinImageData.cpp in the build folder): its PNG sheet and one 16-byte
// glyph record per code from 32 to 127.
extern const unsigned char g_DefaultFontPng[];
extern const std::size_t g_DefaultFontPngSize;
extern const unsigned char g_DefaultFontGlyphs[];

namespace {

constexpr int DEFAULT_FONT_FIRST = 32;
constexpr int DEFAULT_FONT_LAST = 127;
// Range start of the description: first 32, charset 1, antialias 2 (stored plus one).
constexpr uint32_t DEFAULT_FONT_RANGE_START = 32 | 1 << 16 | 3 << 24;
constexpr int DEBUG_FONT_WIDTH = 256;
constexpr int DEBUG_FONT_HEIGHT = 128;

}  // namespace

void CFontKR::CreateFromDescription()
{
    Clear();
    const int number = GR_Texture_Create_From_Page(g_DefaultFontPng, static_cast<int>(g_DefaultFontPngSize), false);
    const TextureEntry* entry = GR_Texture_Get_Entry(number);
    if (entry == nullptr || entry->object == nullptr) {
        GR_Texture_Free(number);
        valid = false;
        return;
    }
    AdoptTexture(number, entry->width, entry->height);
    name = "DejaVu Sans Mono";
    size = 11.0f;
    bold = true;
    SetRangeStart(DEFAULT_FONT_RANGE_START);
    last = DEFAULT_FONT_LAST;
    const size_t bytes = sizeof(FontGlyph) * (DEFAULT_FONT_LAST - DEFAULT_FONT_FIRST + 1);
    AdoptGlyphs(std::vector<uint8_t>(g_DefaultFontGlyphs, g_DefaultFontGlyphs + bytes));
}

void CFontKR::CreateDebug()
{
    Clear();
    TextureObject* object = BuiltinImages_CreateTexture(BUILTIN_IMAGE_DEBUG_FONT);
    if (object == nullptr) {
        valid = false;
        return;
    }
    AdoptTexture(
        GR_Texture_Wrap_Object(object, DEBUG_FONT_WIDTH, DEBUG_FONT_HEIGHT), DEBUG_FONT_WIDTH, DEBUG_FONT_HEIGHT);
    name = "debug";
    size = 10.0f;
    antialias = 3;
    edgeGrow = 0.5f;
    first = DEBUG_FONT_FIRST;
    last = DEBUG_FONT_LAST;
    const DebugGlyph* table = BuiltinImages_DebugGlyphs();
    std::vector<uint8_t> block(sizeof(FontGlyph) * (DEBUG_FONT_LAST - DEBUG_FONT_FIRST + 1));
    for (int code = DEBUG_FONT_FIRST; code <= DEBUG_FONT_LAST; ++code) {
        const DebugGlyph& cell = table[code - DEBUG_FONT_FIRST];
        const FontGlyph glyph{static_cast<uint16_t>(code), cell.x, cell.y, cell.width, cell.height, cell.width, 0, 0};
        std::memcpy(
            block.data() + sizeof(FontGlyph) * static_cast<size_t>(code - DEBUG_FONT_FIRST), &glyph, sizeof glyph);
    }
    AdoptGlyphs(std::move(block));
}
