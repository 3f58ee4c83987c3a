// The glyph cache: cell layout, rendering a glyph into a cell and uploading the touched rectangle.

#include "Files/Font/Font_GlyphCache.h"

#include "Files/Font/Font_FreeType.h"

#include <algorithm>
#include <cstring>

#include "Files/Font/Font.h"
#include "Files/Font/Font_FreeType.h"
#include "Files/Graphics_API/Graphics_Batch.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Graphics_API/Graphics_Textures.h"

namespace {

// White with no alpha: what a clear cell holds, so filtering at a glyph's edge blends towards white.
constexpr uint32_t CLEAR_PIXEL = 0x00FFFFFF;

// Turns 26.6 units into whole pixels, rounding up: 64 gives 1, 65 gives 2, and -65 gives -1.
int Ceil64(FT_Pos value) { return static_cast<int>((value + 63) >> 6); }

// The coverage of pixel `column` of a bitmap row, 0..255.
uint8_t Coverage(const FT_Bitmap& bitmap, const uint8_t* row, unsigned column)
{
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        // Eight pixels to a byte, the leftmost in the top bit: column 10 is byte 1 under the mask
        // 0x20.
        return (row[column >> 3] & (0x80 >> (column & 7))) != 0 ? 255 : 0;
    case FT_PIXEL_MODE_GRAY2:
        // Four pixels to a byte, leftmost highest: column 5 is byte 1 shifted right by 4. The
        // factor 85 spreads 0..3 over 0..255.
        return static_cast<uint8_t>(((row[column >> 2] >> (6 - 2 * (column & 3))) & 3) * 85);
    case FT_PIXEL_MODE_GRAY4:
        // Two pixels to a byte, the even column in the high half. The factor 17 spreads 0..15 over
        // 0..255.
        return static_cast<uint8_t>(((row[column >> 1] >> (4 - 4 * (column & 1))) & 15) * 17);
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V:
        return row[column];
    default:
        return 0;
    }
}

}  // namespace

// The page starts clear and without cells: their size is -1 until the first successful rendering
// in Rasterise sets it. Drawing writes through the CPU copy, so a texture without one is freed and
// counts as no page at all.
GlyphCache::GlyphCache(FT_Face face, std::vector<FontGlyph*> glyphs, int side)
    : m_face(face), m_glyphs(std::move(glyphs)), m_side(side)
{
    const std::vector<uint32_t> pixels(static_cast<size_t>(side) * static_cast<size_t>(side), CLEAR_PIXEL);
    m_texture = GR_Texture_Create_From_Data(side, side, pixels.data(), side * side * 4);
    m_page = GR_Texture_Get_Object(m_texture);
    if (m_page == nullptr || m_page->pixels == nullptr) {
        GR_Texture_Free(m_texture);
        m_texture = -1;
        m_page = nullptr;
    }
}

// Only the face is released here; the page texture outlives the cache.
GlyphCache::~GlyphCache() { FreeType().Done_Face(m_face); }

void GlyphCache::Rebuild()
{
    // Quads already batched map cells that are about to change.
    Graphics::FlushBatch();
    // The glyphs must be marked uncached before the slots go, as the slots are the only record
    // here of which glyph sits where. Otherwise glyphs would keep positions in cells that no
    // longer exist.
    for (Slot& slot : m_slots)
        if (slot.glyph != nullptr)
            slot.glyph->x = slot.glyph->y = -1;
    m_slots.clear();
    m_next = 0;
    if (m_page == nullptr || m_cellWidth <= 0 || m_cellHeight <= 0)
        return;
    // The step holds both margins, so the margins of neighbouring cells never overlap. On a page
    // of side 64, cells of 12 x 12 step by 16 and start at 2, 18, 34 and 50, the last ending with
    // its margin exactly at 64: 16 slots in all.
    const int stepX = m_cellWidth + 2 * GLYPH_CACHE_MARGIN, stepY = m_cellHeight + 2 * GLYPH_CACHE_MARGIN;
    for (int y = GLYPH_CACHE_MARGIN; y + m_cellHeight + GLYPH_CACHE_MARGIN <= m_side; y += stepY)
        for (int x = GLYPH_CACHE_MARGIN; x + m_cellWidth + GLYPH_CACHE_MARGIN <= m_side; x += stepX)
            m_slots.push_back({x, y});
}

void GlyphCache::SetSDF(bool sdf, int spread)
{
    // Without SDF the spread has no effect on the pixels, so a new one is just remembered and the
    // cached glyphs stay valid.
    if (sdf == m_sdf && (!sdf || spread == m_spread)) {
        m_spread = spread;
        return;
    }
    m_sdf = sdf;
    m_spread = spread;
    Rebuild();
}

// Needs a page; Rasterise has checked for one before it calls this.
void GlyphCache::ClearRect(int x, int y, int width, int height)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, m_side), bottom = std::min(y + height, m_side);
    auto* pixels = reinterpret_cast<uint32_t*>(m_page->pixels);
    for (int row = top; row < bottom; ++row)
        std::fill(pixels + static_cast<size_t>(row) * m_side + left, pixels + static_cast<size_t>(row) * m_side + right,
            CLEAR_PIXEL);
}

void GlyphCache::Upload(int x, int y, int width, int height)
{
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, m_side), bottom = std::min(y + height, m_side);
    // A rectangle that clipping leaves empty is not sent.
    if (right > left && bottom > top)
        Graphics::UpdateTextureRegion(m_page, left, top, right - left, bottom - top);
}

void GlyphCache::Rasterise(size_t index, bool antialiased)
{
    if (index >= m_glyphs.size() || m_page == nullptr)
        return;
    FontGlyph& glyph = *m_glyphs[index];
    const FT_Pos limit = FreeType_MetricLimit(m_face);
    // The order of the conditions matters: the metrics are checked after loading and before
    // rendering, so an oversized glyph never reaches the rasteriser. The coverage bitmap made here
    // is also what the SDF pass below starts from.
    bool rendered = FreeType().Load_Glyph(m_face, FreeType().Get_Char_Index(m_face, glyph.code), FT_LOAD_DEFAULT) == 0
        && m_face->glyph->metrics.width <= limit && m_face->glyph->metrics.height <= limit
        && std::abs(m_face->glyph->metrics.horiBearingY) <= limit
        && FreeType().Render_Glyph(m_face->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) == 0;
    // FreeType renders with one spread for every face: this font's is set first.
    if (rendered && m_sdf)
        rendered = (FreeType_SDFSpread() == m_spread || FreeType_SetSDFSpread(m_spread))
            && FreeType().Render_Glyph(m_face->glyph, FT_RENDER_MODE_SDF) == 0;
    const FT_GlyphSlot source = m_face->glyph;
    const FT_Bitmap& bitmap = source->bitmap;
    // The empty rows between the ascender line and the glyph's top: an ascender of 768 and a
    // bearing of 576 leave 192 units, 3 pixels. A glyph reaching above the ascender starts at row
    // 0.
    const int top = rendered ? std::max(0, Ceil64(m_face->size->metrics.ascender - source->metrics.horiBearingY)) : 0;
    if (rendered) {
        const int width = static_cast<int>(bitmap.width), height = top + static_cast<int>(bitmap.rows);
        // Each dimension grows on its own and never shrinks: a 12 x 13 glyph turns cells of 10 x
        // 14 into 12 x 14. Since both start at -1, the first rendered glyph always lays out the
        // page.
        if (width > m_cellWidth || height > m_cellHeight) {
            m_cellWidth = std::max(m_cellWidth, width);
            m_cellHeight = std::max(m_cellHeight, height);
            Rebuild();
        }
    }
    // There are no slots before the first successful rendering, or when a cell with its margins
    // exceeds the page.
    if (m_slots.empty())
        return;
    // Slots are taken in turn, wrapping at the end, so the one reused is the one filled longest
    // ago.
    Slot& slot = m_slots[m_next];
    m_next = (m_next + 1) % m_slots.size();
    if (slot.glyph != nullptr) {
        // The glyph leaving may be in quads not yet drawn.
        Graphics::FlushBatch();
        // This comes before the new position is stored: if the slot already held this very glyph,
        // the other order would leave it marked uncached.
        slot.glyph->x = slot.glyph->y = -1;
    }
    slot.glyph = &glyph;
    glyph.x = static_cast<int16_t>(slot.x);
    glyph.y = static_cast<int16_t>(slot.y);
    // The whole cell is cleared with its margins, so nothing of a larger previous glyph remains
    // beside a smaller one.
    const int clearX = slot.x - GLYPH_CACHE_MARGIN, clearY = slot.y - GLYPH_CACHE_MARGIN;
    const int clearWidth = m_cellWidth + 2 * GLYPH_CACHE_MARGIN, clearHeight = m_cellHeight + 2 * GLYPH_CACHE_MARGIN;
    ClearRect(clearX, clearY, clearWidth, clearHeight);
    if (!rendered) {
        // The clear cell shows nothing: a glyph as large as its loaded metrics would show its neighbours.
        glyph.w = glyph.h = 0;
    } else {
        glyph.w = static_cast<int16_t>(bitmap.width);
        // The height counts the empty rows above the glyph: 3 of them and 9 bitmap rows give 12.
        // The cell's top thus stands for the ascender line.
        glyph.h = static_cast<int16_t>(top + static_cast<int>(bitmap.rows));
        glyph.shift = static_cast<int16_t>(Ceil64(source->metrics.horiAdvance));
        glyph.offset = static_cast<int16_t>(Ceil64(source->metrics.horiBearingX));
        auto* pixels = reinterpret_cast<uint32_t*>(m_page->pixels);
        const int rows = std::min(static_cast<int>(bitmap.rows), m_cellHeight - top);
        const int columns = std::min(static_cast<int>(bitmap.width), m_cellWidth);
        for (int row = 0; row < rows; ++row) {
            const int y = slot.y + top + row;
            if (y < 0 || y >= m_side)
                continue;
            // Rows lie pitch bytes apart, which need not equal the width.
            const uint8_t* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
            // The coverage becomes the alpha over white: 0x80 gives 0x80FFFFFF.
            for (int column = 0; column < columns && slot.x + column < m_side; ++column)
                pixels[static_cast<size_t>(y) * m_side + slot.x + column]
                    = CLEAR_PIXEL | static_cast<uint32_t>(Coverage(bitmap, line, static_cast<unsigned>(column))) << 24;
        }
    }
    // The upload covers the cleared rectangle, not just the glyph, so the old pixels vanish from
    // the texture too.
    Upload(clearX, clearY, clearWidth, clearHeight);
}
