#pragma once
// Fonts: one record per font, a glyph table sorted by character code, and the font table that gives
// every font its index. Chunk fonts read their glyphs in place from the game data ("FONT"), every
// other kind owns them. Indexes never move: a deleted font leaves an empty slot that is never reused.
//
// "FONT" body: u32 count, count u32 entry offsets (0: empty slot). An entry is 32-bit words: asset
// name, font name, size (float from format 17, int32 before), bold, italic, range start (bits 0-15
// first character, 16-23 charset, 24-31 antialias + 1), last character, page entry, scale x, scale
// y, then from format 17 ascender offset, ascender and SDF spread; then the glyph count and one
// offset per glyph record. Every offset, count and glyph is checked against the file on load.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

class GameDataView;
struct TPAGEntry;

// 16 bytes followed by `kerningCount` pairs, the same in the game data and in memory.
struct __attribute__((packed)) KerningPair {
    int16_t preceding;
    int16_t amount;  // added to the pen before this glyph when it follows `preceding`
};

struct __attribute__((packed)) FontGlyph {
    uint16_t code;
    int16_t x, y, w, h;  // the glyph's cell on the font image
    int16_t shift;       // pen advance after the glyph
    int16_t offset;      // pen to the cell's left edge
    int16_t kerningCount;
    const KerningPair* Kerning() const { return reinterpret_cast<const KerningPair*>(this + 1); }
};
static_assert(sizeof(FontGlyph) == 16 && sizeof(KerningPair) == 4);

// Code-point text: 32-bit code points ending in 0.
int UTF32_Length(const uint32_t* text);

constexpr uint32_t FONT_FALLBACK_GLYPH = 0x25AF;

class CFontKR {
public:
    CFontKR();
    virtual ~CFontKR();
    CFontKR(const CFontKR&) = delete;
    CFontKR& operator=(const CFontKR&) = delete;

    // Back to the starting state; SDF spread and switch, charset, antialias and glyph count stay.
    void Clear();
    // Reads a "FONT" entry at a file offset; false (with the fault recorded in the view) when the
    // entry, its texts, page entry or glyphs leave the file or the glyphs are not in code order.
    bool LoadFromChunk(const GameDataView& file, uint32_t entry, int formatVersion);

    // The glyph of a code point, else the fallback glyph, else null.
    const FontGlyph* GetGlyph(uint32_t code) const;
    static const KerningPair* FindKerning(int preceding, const FontGlyph* glyph);
    int GetAdvance(uint32_t code) const;
    int LineHeight() const { return static_cast<int>(static_cast<float>(lineHeight) * scaleY); }
    int TextWidth(const uint32_t* text, float spacing) const;
    float RangeWidth(const uint32_t* text, int count, float spacing) const;
    bool IsFreeType() const { return false; }

    // The five line routines (Font_Draw.cpp). Colours are 0xBBGGRR (a packed colour's top byte is
    // replaced by the alpha); corner colours run top-left, top-right, bottom-right, bottom-left.
    void Draw(float x, float y, const uint32_t* text, int colour, float alpha) const;
    void DrawColour(float x, float y, const uint32_t* text, int c1, int c2, int c3, int c4, float alpha) const;
    void DrawSpaced(
        float x, float y, const uint32_t* text, int colour, float alpha, float charSpacing, float wordSpacing) const;
    void DrawTransformed(
        float x, float y, const uint32_t* text, float xscale, float yscale, float angle, int colour, float alpha) const;
    void DrawTransformedColour(float x, float y, const uint32_t* text, float xscale, float yscale, float angle, int c1,
        int c2, int c3, int c4, float alpha) const;

    std::string name;
    TPAGEntry* pageEntry = nullptr;        // in the game data for chunk fonts
    std::vector<const FontGlyph*> glyphs;  // sorted by code
    float size = 12.0f;
    int32_t ascenderOffset = 0;
    int32_t ascender = 0;
    int32_t sdfSpread = 8;
    int32_t charset = 0;
    int32_t antialias = 0;
    int32_t first = 32;
    int32_t last = 128;
    int32_t spriteIndex = -1;
    int32_t pageWidth = 0, pageHeight = 0;
    int32_t lineHeight = 0;
    int32_t texture = -1;  // owned plain texture, used without a page entry
    float scaleX = 1.0f, scaleY = 1.0f;
    float edgeGrow = 0.0f;
    bool bold = false, italic = false;
    bool valid = true;
    bool sdfEnabled = false;

private:
    struct LineStyle;
    void DrawQuads(float x, float y, const uint32_t* text, const LineStyle& style) const;
    void DrawGradient(float x, float y, const uint32_t* text, float xscale, float yscale, float angle,
        const int corners[4], float alpha, bool rotated) const;
};

// ---- The font table ----

// Deletes every font and empties the table (before the game data's chunks are read).
void Font_Init();
// The "FONT" body at a file offset; false when it leaves the file or an entry is damaged (the table
// is then left empty).
bool Font_LoadChunk(const GameDataView& file, uint32_t body, int formatVersion);
CFontKR* Font_Get(int index);
bool Font_Exists(int index);
int Font_Find(const char* assetName);
// "<undefined>" for an index that holds no font.
const char* Font_GetName(int index);
bool Font_Delete(int index);
// Appends a font; a font that is not valid is deleted and -1 returned, else its new index.
int Font_Append(CFontKR* font);
int Font_Count();
// Game end: every font's texture freed, every font deleted, the table emptied.
void Font_Shutdown();
// Hands "FONT" chunks to the font table.
bool Font_RegisterChunkLoader();
