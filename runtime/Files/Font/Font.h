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
#include <memory>
#include <string>
#include <vector>

class GameDataView;
class GlyphCache;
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
// Codes below this are found through a table made when the glyphs are read, the others by a search.
constexpr uint32_t FONT_TABLED_CODES = 256;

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
    // The built-in fonts (Font_Builtin.cpp): the default font of second-generation games, and the
    // debug font; each owns its texture, page entry and glyphs. Invalid when the image cannot be had.
    void CreateFromDescription();
    void CreateDebug();
    // The range start of a font entry: bits 0-15 first, 16-23 charset and 24-31 antialias + 1 (the
    // upper two only when not 0).
    void SetRangeStart(uint32_t rangeStart);

    // The glyph of a code point, else the fallback glyph, else null.
    const FontGlyph* GetGlyph(uint32_t code) const;
    static const KerningPair* FindKerning(int preceding, const FontGlyph* glyph);
    int GetAdvance(uint32_t code) const;
    int LineHeight() const { return static_cast<int>(static_cast<float>(lineHeight) * scaleY); }
    int TextWidth(const uint32_t* text, float spacing) const;
    float RangeWidth(const uint32_t* text, int count, float spacing) const;
    bool IsFreeType() const { return cache != nullptr; }
    // A TrueType font from a file of the save area, the bundle or the system's fonts (Font_TrueType.cpp):
    // metrics and kerning read now, glyph images rendered into the cache when first drawn. `valid`
    // false (and the reason on the debug console) when the file cannot be found or read as a font.
    void CreateTrueType(const char* file, float emSize, bool isBold, bool isItalic, int firstCode, int lastCode);
    // TrueType fonts only: SDF on or off, and its spread; a change that alters the cells drops them.
    void SetSDFEnabled(bool enabled);
    // A sprite font (Font_Sprite.cpp): character n of the UTF-8 glyph string (cut to 16 bits) draws
    // frame n; proportional glyphs are as wide as their frame's opaque part, others as the sprite; the
    // separation is added to every advance. Without a space in the string one is added, as wide as
    // the widest glyph. `valid` false when the sprite does not exist or has no page entries.
    void CreateSprite(int sprite, const char* map, bool proportional, int separation);
    void SetSDFSpread(int spread);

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
    // The index in `glyphs` that GetGlyph gives each code below FONT_TABLED_CODES, -1 for none. Filled
    // by the loaders; a font whose `glyphs` are set otherwise has it empty and searches every code.
    std::vector<int32_t> tabledGlyphs;
    // Glyph records (each followed by its kerning pairs) of fonts made at run time; `glyphs` point in.
    std::vector<uint8_t> glyphBlock;
    std::unique_ptr<TPAGEntry> ownedPageEntry;  // `pageEntry` of the built-in fonts
    std::vector<uint8_t> fontData;              // TrueType fonts: the file, read by the face
    std::unique_ptr<GlyphCache> cache;          // TrueType fonts: the face and the cells of `texture`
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

    // Takes a block of glyph records (each followed by its kerning pairs) as the font's own, points
    // `glyphs` at them in code order (block order among equal codes) and tables them; the line height
    // becomes the tallest glyph's.
    void AdoptGlyphs(std::vector<uint8_t> block);
    // An owned page entry covering the whole of a texture made for the font, which the font frees.
    void AdoptTexture(int textureNumber, int width, int height);

private:
    struct LineStyle;
    // How a sprite font's line is drawn: scales, angle (degrees), one colour or four corners.
    struct SpriteLine {
        float xscale, yscale, angle;
        int colour;
        float alpha;
        const int* corners = nullptr;  // the colour routines: DrawGeneral, no origin shift
        bool alwaysRotated = false;    // the transformed colour routine turns even below 0.001 degrees
        float charSpacing = 0;
    };
    void DrawSpriteLine(float x, float y, const uint32_t* text, const SpriteLine& line) const;
    // The index in `glyphs` of a code's glyph, else of the fallback glyph, else SIZE_MAX.
    size_t FindGlyph(uint32_t code) const;
    // Fills `tabledGlyphs` from `glyphs`.
    void TableGlyphs();
    bool LoadFreeType();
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
// The entries of the font table that hold a font.
int Font_CountLoaded();
// Game end: every font's texture freed, every font deleted, the table emptied.
void Font_Shutdown();
// The side of the glyph-cache page of TrueType fonts made later (font_texture_page_size; 1024 at
// start); a font whose cells need less halves it.
int Font_TexturePageSize();
void Font_SetTexturePageSize(int side);
// Sprite fonts appended (CFontKR::CreateSprite): the index, or -1. The plain forms map frame-count
// consecutive characters from first on.
int Font_AddSprite(int sprite, int first, bool proportional, int separation);
int Font_AddSpriteExt(int sprite, const char* map, bool proportional, int separation);
// A new sprite font put in the slot of an index inside the table (the font there, if any, deleted;
// the asset name kept); false, and the slot as it was, outside the table or when the font is not valid.
bool Font_ReplaceSprite(int index, int sprite, int first, bool proportional, int separation);
bool Font_ReplaceSpriteExt(int index, int sprite, const char* map, bool proportional, int separation);
// Puts a valid font in a slot inside the table; false otherwise (the font is then deleted).
bool Font_Replace(int index, std::unique_ptr<CFontKR> font);
// A TrueType font appended (CFontKR::CreateTrueType): its index, or -1 when it could not be made.
int Font_AddTrueType(const char* file, float size, bool bold, bool italic, int first, int last);
// Hands "FONT" chunks to the font table.
bool Font_RegisterChunkLoader();
