// The packer's rendering of a font from a TrueType file over any bytes: a font that renders has its
// glyphs in code order, its kerning pairs in order of the preceding character and every cell with its
// clear margin on the sheet.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FontChunkRender.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    gamedata::FontSource font;
    font.fields.assetName = "fnt_fuzz";
    font.file = "fuzz.ttf";
    font.fields.size = static_cast<float>(1 + (data[0] & 0x7F) % 48);
    font.fields.bold = (data[0] & 0x80) != 0;
    font.fields.italic = (data[1] & 1) != 0;
    font.fields.rangeStart = 32u | ((data[1] & 2) != 0 ? 2u : 1u) << 24;
    font.fields.last = 32u + (data[1] >> 2) * 4u;
    std::string error;
    if (!gamedata::RenderFont(font, std::vector<uint8_t>(data + 2, data + size), 256, error))
        return 0;
    const gamedata::SpriteImage& sheet = font.sheet;
    if (sheet.pixels.size() != static_cast<size_t>(sheet.width) * sheet.height * 4)
        std::abort();
    uint32_t previous = 0;
    for (const gamedata::FontGlyphDefinition& glyph : font.fields.glyphs) {
        if (glyph.code < previous || glyph.code > font.fields.last)
            std::abort();
        previous = glyph.code + 1u;
        if (glyph.x < 2 || glyph.y < 2 || glyph.x + glyph.w + 2 > sheet.width || glyph.y + glyph.h + 2 > sheet.height)
            std::abort();
        for (size_t i = 1; i < glyph.kerning.size(); ++i)
            if (glyph.kerning[i - 1].preceding >= glyph.kerning[i].preceding)
                std::abort();
    }
    return 0;
}
