#pragma once
// "FONT": u32 count, count offsets of font entries (0: empty slot). An entry is 32-bit words: asset
// name, font name, size (float from format 17, int32 before), bold, italic, range start (bits 0-15
// first character, 16-23 charset, 24-31 antialias + 1), last character, offset of a "TPAG" entry,
// scale x, scale y; from format 17 also ascender offset, ascender and SDF spread; then the glyph
// count and one offset per glyph. A glyph is eight int16 (code, x, y, w, h, shift, offset, kerning
// count) followed by its kerning pairs (int16 preceding character, int16 amount).

#include "Writer.h"

namespace gamedata {

struct FontKerning {
    int16_t preceding = 0;
    int16_t amount = 0;
};

struct FontGlyphDefinition {
    uint16_t code = 0;
    int16_t x = 0, y = 0, w = 0, h = 0;
    int16_t shift = 0, offset = 0;
    std::vector<FontKerning> kerning;  // sorted by preceding character
};

struct FontDefinition {
    std::string assetName;
    std::string fontName;
    float size = 12.0f;
    bool bold = false, italic = false;
    uint32_t rangeStart = 32;
    uint32_t last = 127;
    RecordHandle pageEntry;  // a "TPAG" entry; none writes 0
    float scaleX = 1.0f, scaleY = 1.0f;
    int32_t ascenderOffset = 0, ascender = 0, sdfSpread = 0;  // format 17 and later
    std::vector<FontGlyphDefinition> glyphs;                  // sorted by code
};

// formatVersion picks the entry layout (17 and later: float size and the three extra words).
void AddFontChunk(GameDataWriter& writer, int formatVersion, std::span<const std::optional<FontDefinition>> fonts);

}  // namespace gamedata
