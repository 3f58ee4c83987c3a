#pragma once
// The glyph cache of a TrueType font: one square page texture (with a CPU copy) cut into equal cells,
// each with a 2-pixel margin, into which glyphs are rendered when first drawn. Cells are reused in the
// order they were filled; a glyph needing a larger cell re-lays the page, dropping every cached glyph.
// Only cells that fit the page with their margins are laid out, and every write is clipped to the
// page. Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Font/Font_FreeType.h"

struct FontGlyph;
struct TextureObject;

class GlyphCache {
public:
    // Owns the face; the glyphs are the font's, x = y = -1 while not cached. The page is side x side;
    // its texture is handed to the font, which frees it.
    GlyphCache(FT_Face face, std::vector<FontGlyph*> glyphs, int side);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // The page's texture number; -1 when it could not be made.
    int Texture() const { return m_texture; }
    int Side() const { return m_side; }
    int CellWidth() const { return m_cellWidth; }
    int CellHeight() const { return m_cellHeight; }
    int SlotCount() const { return static_cast<int>(m_slots.size()); }
    FT_Face Face() const { return m_face; }

    // Renders glyph `index` into a cell, growing the cells first when it does not fit one. A failed
    // rendering leaves the cell clear and the glyph without size; with no page or no cell the glyph
    // stays uncached.
    void Rasterise(size_t index, bool antialiased);
    // Drops every cached glyph and lays the cells out again.
    void Rebuild();
    // Renders as signed distance fields (with the current spread) from now on; changing it re-lays
    // the page.
    void SetSDF(bool sdf, int spread);
    bool SDF() const { return m_sdf; }
    int Spread() const { return m_spread; }

private:
    struct Slot {
        int x, y;
        FontGlyph* glyph = nullptr;
    };
    void ClearRect(int x, int y, int width, int height);
    void Upload(int x, int y, int width, int height);

    FT_Face m_face;
    std::vector<FontGlyph*> m_glyphs;
    std::vector<Slot> m_slots;
    size_t m_next = 0;  // the slot filled longest ago
    int m_texture = -1;
    TextureObject* m_page = nullptr;
    int m_side = 0;
    int m_cellWidth = -1, m_cellHeight = -1;
    bool m_sdf = false;
    int m_spread = 8;
};

// Glyph cells keep this many free pixels on every side.
constexpr int GLYPH_CACHE_MARGIN = 2;
