#include "FontChunkRender.h"

#include "GlyphRaster.h"

#include <algorithm>
#include <cmath>

namespace gamedata {

namespace {

constexpr int PADDING = 2;

struct Cell {
    uint16_t code;
    glyphraster::RenderedGlyph glyph;
    int x = 0, y = 0;  // of the glyph's pixels on the sheet
};

glyphraster::FaceOptions OptionsOf(const FontDefinition& font)
{
    glyphraster::FaceOptions options;
    options.points = std::fabs(font.size);
    options.bold = font.bold;
    options.italic = font.italic;
    // The range start's top byte holds the antialias level plus one; levels above 0 smooth the edges.
    options.antialias = (font.rangeStart >> 24) >= 2;
    return options;
}

// Rows of cells as wide as a square sheet would be, each cell PADDING clear all round; the sheet's
// width and height, or none when it does not fit the page.
std::optional<std::pair<int, int>> LayOut(std::vector<Cell>& cells, int lineHeight, int pageSize)
{
    int widest = 0;
    double area = 0;
    for (const Cell& cell : cells) {
        widest = std::max(widest, cell.glyph.width + 2 * PADDING);
        area += double(cell.glyph.width + 2 * PADDING) * (lineHeight + 2 * PADDING);
    }
    // Checked before the square root is taken as a size: a negative line height makes the area
    // negative, and an area past the page's cannot fit anyway.
    if (!(area >= 0 && area <= double(pageSize) * pageSize))
        return std::nullopt;
    const int width = std::max(widest, static_cast<int>(std::ceil(std::sqrt(area))));
    if (width > pageSize)
        return std::nullopt;
    int x = 0, y = 0;
    for (Cell& cell : cells) {
        const int slot = cell.glyph.width + 2 * PADDING;
        if (x + slot > width) {
            x = 0;
            y += lineHeight + 2 * PADDING;
        }
        cell.x = x + PADDING;
        cell.y = y + PADDING;
        x += slot;
    }
    const int height = y + lineHeight + 2 * PADDING;
    if (height > pageSize)
        return std::nullopt;
    return std::pair{width, height};
}

}  // namespace

bool RenderFont(FontSource& font, std::vector<uint8_t> fontFile, int pageSize, std::string& error)
{
    const std::string name = font.fields.assetName + ": ";
    const std::unique_ptr<glyphraster::Face> face
        = glyphraster::Face::Open(std::move(fontFile), OptionsOf(font.fields), error);
    if (face == nullptr) {
        error = name + font.file + ": " + error;
        return false;
    }
    const uint32_t first = font.fields.rangeStart & 0xFFFF;
    const uint32_t last = std::min<uint32_t>(font.fields.last, 0xFFFF);
    std::vector<Cell> cells;
    for (uint32_t code = first; code <= last; ++code) {
        if (!face->Has(code))
            continue;
        std::optional<glyphraster::RenderedGlyph> glyph = face->Render(code);
        if (!glyph) {
            error = name + "FreeType cannot render character " + std::to_string(code);
            return false;
        }
        cells.push_back({static_cast<uint16_t>(code), std::move(*glyph)});
    }
    if (cells.empty()) {
        error = name + font.file + " has no character of the range";
        return false;
    }
    const int lineHeight = face->LineHeight();
    const std::optional<std::pair<int, int>> size = LayOut(cells, lineHeight, pageSize);
    if (!size) {
        error = name + "the glyphs do not fit on a page";
        return false;
    }
    font.sheet = {size->first, size->second, {}};
    font.fields.ascender = face->Ascender();
    font.fields.glyphs.clear();
    std::vector<uint8_t>& pixels = font.sheet.pixels;
    pixels.assign(static_cast<size_t>(size->first) * size->second * 4, 0);
    for (size_t at = 0; at < pixels.size(); at += 4)
        std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(at), 3, uint8_t{255});
    for (const Cell& cell : cells) {
        const glyphraster::RenderedGlyph& glyph = cell.glyph;
        for (int y = 0; y < lineHeight; ++y)
            for (int x = 0; x < glyph.width; ++x)
                pixels[(static_cast<size_t>(cell.y + y) * size->first + cell.x + x) * 4 + 3]
                    = glyph.alpha[static_cast<size_t>(y * glyph.width + x)];
        FontGlyphDefinition record{cell.code, static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y),
            static_cast<int16_t>(glyph.width), static_cast<int16_t>(lineHeight), static_cast<int16_t>(glyph.advance),
            static_cast<int16_t>(glyph.left), {}};
        // Pairs are searched by a signed 16-bit preceding character.
        for (const Cell& preceding : cells)
            if (const int amount = preceding.code <= INT16_MAX ? face->Kerning(preceding.code, cell.code) : 0;
                amount != 0)
                record.kerning.push_back({static_cast<int16_t>(preceding.code), static_cast<int16_t>(amount)});
        font.fields.glyphs.push_back(std::move(record));
    }
    return true;
}

}  // namespace gamedata
