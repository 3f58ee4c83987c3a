/*
 * Opens a font from memory with FreeType and turns single characters into coverage cells one line
 * high. Face::Open builds the library and face, sets the size and hands both to the constructor,
 * which derives the ascender and line height that Render places rows by. Render goes through the
 * face's one glyph slot, which the next load overwrites, so the pixels are copied out before it
 * returns.
 */
#include "GlyphRaster.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace glyphraster {

struct Face::Handles {
    std::vector<uint8_t> fontFile;  // FreeType reads the face from it while the face lives
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes before the library that made it, because closing the library frees its
    // remaining faces too. The null checks cover an Open that stopped halfway, and fontFile is
    // freed only after this body has run.
    ~Handles()
    {
        if (face != nullptr)
            FT_Done_Face(face);
        if (library != nullptr)
            FT_Done_FreeType(library);
    }
};

namespace {

// Whole pixels of a 26.6 length, rounded up.
int CeilPixels(FT_Pos length) { return static_cast<int>((length + 63) >> 6); }

uint8_t Coverage(const FT_Bitmap& bitmap, unsigned row, unsigned column)
{
    // pitch is the signed byte step between rows and can exceed the width because of padding, so
    // row starts are computed from it.
    const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    // One-bit rows pack eight pixels a byte, leftmost in the high bit: column 10 is byte 1, mask
    // 0x20.
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (line[column / 8] & (0x80u >> (column % 8))) != 0 ? 255 : 0;
    return line[column];
}

}  // namespace

std::unique_ptr<Face> Face::Open(std::vector<uint8_t> fontFile, const FaceOptions& options, std::string& error)
{
    // From here the handles own all that is created, so each early return below releases it.
    auto handles = std::make_unique<Handles>();
    handles->fontFile = std::move(fontFile);
    if (FT_Init_FreeType(&handles->library) != 0) {
        error = "FreeType cannot start";
        return nullptr;
    }
    if (FT_New_Memory_Face(handles->library, handles->fontFile.data(), static_cast<FT_Long>(handles->fontFile.size()),
            0, &handles->face)
        != 0) {
        error = "not a font FreeType can read";
        return nullptr;
    }
    // Sizes are in 64ths of a point: 12 points become 768. The zero width passed below means the
    // same as the height.
    const FT_F26Dot6 size = std::lround(options.points * 64.0);
    if (size <= 0 || FT_Set_Char_Size(handles->face, 0, size, options.dpi, options.dpi) != 0) {
        error = "the font cannot be set to that size";
        return nullptr;
    }
    return std::unique_ptr<Face>(new Face(std::move(handles), options));
}

Face::Face(std::unique_ptr<Handles> handles, const FaceOptions& options)
    : m_handles(std::move(handles)), m_options(options)
{
    // The descender is negative below the baseline, hence the sign change. Rounding the two parts
    // separately puts the baseline on a whole row: 464 and -96 (7.25 and -1.5 pixels) give 8 + 2 =
    // 10 rows.
    const FT_Size_Metrics& metrics = m_handles->face->size->metrics;
    m_ascender = CeilPixels(metrics.ascender);
    m_lineHeight = m_ascender + CeilPixels(-metrics.descender);
}

Face::~Face() = default;

bool Face::Has(uint32_t code) const { return FT_Get_Char_Index(m_handles->face, code) != 0; }

std::optional<RenderedGlyph> Face::Render(uint32_t code) const
{
    FT_Face face = m_handles->face;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    const FT_Int32 target = m_options.antialias ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | target) != 0)
        return std::nullopt;
    const FT_GlyphSlot slot = face->glyph;
    // Slant and weight change the outline, so they must come before FT_Render_Glyph replaces it
    // with a bitmap. The advance is read after them because emboldening can widen it.
    if (m_options.italic && slot->format == FT_GLYPH_FORMAT_OUTLINE)
        FT_GlyphSlot_Oblique(slot);
    if (m_options.bold)
        FT_GlyphSlot_Embolden(slot);
    if (FT_Render_Glyph(slot, m_options.antialias ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
        return std::nullopt;
    const FT_Bitmap& bitmap = slot->bitmap;
    const bool inked = bitmap.width > 0 && bitmap.rows > 0;
    const int advance = static_cast<int>(slot->advance.x >> 6);
    // The cell covers the pen advance and any overhang: ink from -1, 6 wide, with advance 4 gives
    // left -1, right 5 and a width of 6. A glyph without ink spans its advance alone.
    const int left = inked ? std::min(0, slot->bitmap_left) : 0;
    const int right = inked ? std::max(advance, slot->bitmap_left + static_cast<int>(bitmap.width)) : advance;
    // Damaged font data can give negative or enormous metrics; no real glyph cell comes near the limit.
    constexpr int LARGEST_CELL = 4096;
    if (right - left < 0 || right - left > LARGEST_CELL || m_lineHeight < 0 || m_lineHeight > LARGEST_CELL)
        return std::nullopt;
    RenderedGlyph glyph{
        left, right - left, advance, std::vector<uint8_t>(static_cast<size_t>((right - left) * m_lineHeight))};
    for (unsigned row = 0; inked && row < bitmap.rows; ++row) {
        // bitmap_top counts up from the baseline: ascender 8 and top 6 start the ink at row 2.
        // Rows outside the line are dropped; columns need no such test, as the cell was widened to
        // hold them.
        const int y = m_ascender - slot->bitmap_top + static_cast<int>(row);
        for (unsigned column = 0; column < bitmap.width && y >= 0 && y < m_lineHeight; ++column)
            glyph.alpha[static_cast<size_t>(y * glyph.width + slot->bitmap_left - left + static_cast<int>(column))]
                = Coverage(bitmap, row, column);
    }
    return glyph;
}

int Face::Kerning(uint32_t preceding, uint32_t code) const
{
    FT_Face face = m_handles->face;
    FT_Vector amount{};
    if (!FT_HAS_KERNING(face)
        || FT_Get_Kerning(
               face, FT_Get_Char_Index(face, preceding), FT_Get_Char_Index(face, code), FT_KERNING_DEFAULT, &amount)
            != 0)
        return 0;
    return static_cast<int>(std::lround(static_cast<double>(amount.x) / 64.0));
}

std::optional<std::vector<uint8_t>> ReadFontFile(const std::string& path)
{
    // Binary mode keeps newline translation from altering the font. An empty file yields an empty
    // vector, not none.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

}  // namespace glyphraster
