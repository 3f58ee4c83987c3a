// The font record: starting state, glyph lookup, measuring and reading a "FONT" entry.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files/Font/Font.h"
#include "Files/Font/Font_GlyphCache.h"
#include "Files/GameData/GameDataView.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/Value/Value.h"

// Fills a font's list of glyphs, finds glyphs in it by code and measures text with them. The list
// comes either from a "FONT" entry, with pointers straight into the game data, or from a block the
// record adopts and keeps; in both cases that memory must outlive the pointers. Lookup needs the
// list in code order, and the table for low codes holds indexes into it, so the table is rebuilt
// after the list is filled. Measuring goes through GetGlyph, which can also have a glyph drawn on
// first use.
int UTF32_Length(const uint32_t* text)
{
    int length = 0;
    while (text != nullptr && text[length] != 0)
        ++length;
    return length;
}

CFontKR::CFontKR() = default;

CFontKR::~CFontKR() { Clear(); }

// Puts the record back to its starting state, except for the spread, charset, antialias level and
// SDF switch, which keep their values. A later load may leave them unset: SetRangeStart, for one,
// changes charset and level only when their bytes are not zero.
void CFontKR::Clear()
{
    // A texture number of 0 or more belongs to this record and is freed with it; -1 means there is
    // none.
    if (texture >= 0)
        GR_Texture_Free(texture);
    const int32_t keptSpread = sdfSpread, keptCharset = charset, keptAntialias = antialias;
    const bool keptSdf = sdfEnabled;
    // The face reads the file's bytes and writes into the glyph records: it goes first.
    cache.reset();
    fontData.clear();
    name.clear();
    glyphs.clear();
    tabledGlyphs.clear();
    glyphBlock.clear();
    pageEntry = nullptr;
    ownedPageEntry.reset();
    size = 12.0f;
    ascenderOffset = ascender = 0;
    first = 32;
    last = 128;
    spriteIndex = -1;
    pageWidth = pageHeight = lineHeight = 0;
    texture = -1;
    scaleX = scaleY = 1.0f;
    edgeGrow = 0.0f;
    bold = italic = false;
    valid = true;
    sdfSpread = keptSpread;
    charset = keptCharset;
    antialias = keptAntialias;
    sdfEnabled = keptSdf;
}

namespace {

constexpr size_t NO_GLYPH = SIZE_MAX;

size_t Search(const std::vector<const FontGlyph*>& glyphs, uint32_t code)
{
    if (glyphs.empty())
        return NO_GLYPH;
    // Most fonts cover a run of codes without gaps: there the glyph sits at its distance from the first.
    const uint32_t guess = code - glyphs[0]->code;
    // The subtraction is unsigned: with 32 as the first code, 65 gives 33, while 10 wraps to
    // 4294967274 and fails the bound. The code at that place is compared too, since a gap earlier
    // in the list shifts the glyphs after it.
    if (guess < glyphs.size() && glyphs[guess]->code == code)
        return guess;
    // With gaps the range from lo up to but not including hi is halved. For codes 32, 65 and 66, a
    // search for 66 looks at 65, moves lo to 2 and finds it there.
    size_t lo = 0, hi = glyphs.size();
    while (lo < hi) {
        const size_t mid = lo + (hi - lo) / 2;
        if (glyphs[mid]->code == code)
            return mid;
        if (glyphs[mid]->code < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    return NO_GLYPH;
}

}  // namespace

size_t CFontKR::FindGlyph(uint32_t code) const
{
    // Codes above 0xFFFF are never stored, so they fall to the fallback glyph.
    size_t index = code <= 0xFFFF ? Search(glyphs, code) : NO_GLYPH;
    // A missing code takes the fallback glyph. The fallback's own code is not searched twice, and
    // NO_GLYPH comes back when the font lacks that as well.
    if (index == NO_GLYPH && code != FONT_FALLBACK_GLYPH)
        index = Search(glyphs, FONT_FALLBACK_GLYPH);
    return index;
}

// Must run again after each change to the glyph list, because the table keeps positions in it. A
// missing code gets the fallback's position, or -1 when there is no fallback.
void CFontKR::TableGlyphs()
{
    // Each code's entry is what the search finds, so that a code given more than one glyph keeps the one
    // it had.
    tabledGlyphs.resize(FONT_TABLED_CODES);
    for (uint32_t code = 0; code < FONT_TABLED_CODES; ++code) {
        const size_t index = FindGlyph(code);
        tabledGlyphs[code] = index == NO_GLYPH ? -1 : static_cast<int32_t>(index);
    }
}

const FontGlyph* CFontKR::GetGlyph(uint32_t code) const
{
    size_t index = NO_GLYPH;
    // After Clear the table is empty, so every code takes the search until TableGlyphs has run.
    // Within the table -1 is a final answer and nothing more is searched.
    if (code < tabledGlyphs.size()) {
        if (tabledGlyphs[code] >= 0)
            index = static_cast<size_t>(tabledGlyphs[code]);
    } else {
        index = FindGlyph(code);
    }
    if (index == NO_GLYPH)
        return nullptr;
    const FontGlyph* glyph = glyphs[index];
    // A position of (-1, -1) marks a glyph not yet drawn to the texture. Rasterise fills in the
    // record that glyph points to, so the pointer returned shows the new place.
    if (cache != nullptr && glyph->x == -1 && glyph->y == -1)
        cache->Rasterise(index, antialias != 0);
    return glyph;
}

// The glyph must not be null and its pairs must be in rising order of the preceding code. A count
// of zero ends in null without reading a pair.
const KerningPair* CFontKR::FindKerning(int preceding, const FontGlyph* glyph)
{
    const KerningPair* pairs = glyph->Kerning();
    int lo = 0, hi = glyph->kerningCount;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (pairs[mid].preceding == preceding)
            return &pairs[mid];
        if (pairs[mid].preceding < preceding)
            lo = mid + 1;
        else
            hi = mid;
    }
    return nullptr;
}

int CFontKR::GetAdvance(uint32_t code) const
{
    const FontGlyph* glyph = GetGlyph(code);
    return glyph != nullptr ? glyph->shift : 0;
}

// Spacing goes between characters and not after the last: two advances of 5 with spacing 2 give
// 12. Kerning is not counted.
int CFontKR::TextWidth(const uint32_t* text, float spacing) const
{
    if (text == nullptr)
        return 0;
    // At scale 1 with whole spacing every sum below is a whole number, and while the sums stay where a
    // float holds every integer the truncations change nothing: the same width, added up in integers,
    // without a truncation on the critical path of every character.
    constexpr int64_t EXACT_IN_FLOAT = int64_t{1} << 24;
    // A NaN spacing fails the comparison and an infinite one is too large, so neither reaches the
    // integer conversion.
    if (scaleX == 1.0f && std::fabs(spacing) < static_cast<float>(EXACT_IN_FLOAT) && spacing == std::trunc(spacing)) {
        const auto step = static_cast<int64_t>(spacing);
        int64_t width = 0;
        // Adds up absolute amounts, so it bounds every partial sum. The width alone could end
        // small after passing through values too large for a float to hold exactly.
        int64_t reach = 0;
        for (const uint32_t* code = text; *code != 0; ++code) {
            const int64_t advance = GetAdvance(*code);
            width += advance;
            reach += advance < 0 ? -advance : advance;
            if (code[1] != 0) {
                width += step;
                reach += step < 0 ? -step : step;
            }
        }
        if (reach < EXACT_IN_FLOAT)
            return static_cast<int>(width);
    }
    float width = 0;
    for (const uint32_t* code = text; *code != 0; ++code) {
        // The running sum is cut to a whole number at each step: at scale 1.5 two advances of 5
        // give 7 and then 14, not 15.
        width = std::trunc(width + static_cast<float>(GetAdvance(*code)) * scaleX);
        if (code[1] != 0)
            width = std::trunc(width + spacing);
    }
    return Real_ToInt32(width);
}

// Keeps fractions, unlike TextWidth, and adds spacing after the range's last character when the
// text goes on. With advances of 5 and spacing 2, the first two characters of three measure 14,
// but a whole text of two measures 12.
float CFontKR::RangeWidth(const uint32_t* text, int count, float spacing) const
{
    if (text == nullptr)
        return 0;
    float width = 0;
    for (int i = 0; i < count && text[i] != 0; ++i) {
        width += static_cast<float>(GetAdvance(text[i])) * scaleX;
        if (text[i + 1] != 0)
            width += spacing;
    }
    return width;
}

// One word packs three fields: 0x03010020 gives first code 32, charset 1 and antialias level 2.
// The level is stored one higher, so that a zero byte can mean "not given" and leave the present
// value alone.
void CFontKR::SetRangeStart(uint32_t rangeStart)
{
    first = static_cast<int32_t>(rangeStart & 0xFFFF);
    if (const uint32_t set = (rangeStart >> 16) & 0xFF; set != 0)
        charset = static_cast<int32_t>(set);
    if (const uint32_t level = rangeStart >> 24; level != 0)
        antialias = static_cast<int32_t>(level) - 1;
}

void CFontKR::AdoptGlyphs(std::vector<uint8_t> block)
{
    glyphBlock = std::move(block);
    glyphs.clear();
    lineHeight = 0;
    for (size_t at = 0; at + sizeof(FontGlyph) <= glyphBlock.size();) {
        const auto* glyph = reinterpret_cast<const FontGlyph*>(glyphBlock.data() + at);
        glyphs.push_back(glyph);
        lineHeight = std::max<int32_t>(lineHeight, glyph->h);
        // Each record is followed directly by its kerning pairs, so the step depends on the count.
        // A negative count is taken as 0, which keeps the walk moving forward.
        at += sizeof(FontGlyph) + sizeof(KerningPair) * static_cast<size_t>(std::max<int16_t>(glyph->kerningCount, 0));
    }
    // The search needs code order, and the stable sort keeps glyphs that share a code in the order
    // of the block.
    std::stable_sort(
        glyphs.begin(), glyphs.end(), [](const FontGlyph* a, const FontGlyph* b) { return a->code < b->code; });
    TableGlyphs();
}

// The record takes over the texture, which Clear later frees, and makes a page entry that covers
// all of it. The entry holds 16-bit sizes, so neither side may exceed 32767.
void CFontKR::AdoptTexture(int textureNumber, int width, int height)
{
    texture = textureNumber;
    const auto w = static_cast<int16_t>(width), h = static_cast<int16_t>(height);
    ownedPageEntry
        = std::make_unique<TPAGEntry>(TPAGEntry{0, 0, w, h, 0, 0, w, h, w, h, static_cast<int16_t>(texture)});
    pageEntry = ownedPageEntry.get();
    pageWidth = width;
    pageHeight = height;
}

namespace {

// Word offsets of an entry's fields that move with the format.
struct EntryLayout {
    bool modern;  // format 17 and later
    // Format 17 puts three more words, at bytes 40, 44 and 48, ahead of the count.
    uint32_t GlyphCount() const { return modern ? 52 : 40; }
};

bool ReadGlyphs(const GameDataView& file, uint32_t table, CFontKR& font)
{
    uint32_t count = 0;
    // The whole offset table is checked before memory is reserved, so a damaged count cannot ask
    // for a huge list, and the reads in the loop stay within it. The 64-bit product matters: a
    // count of 0x40000000 times 4 would wrap to 0 in 32 bits.
    if (!file.U32(table, &count, "FONT glyph count")
        || !file.Require(uint64_t(table) + 4, uint64_t(count) * 4, "FONT glyph offsets"))
        return false;
    font.glyphs.reserve(count);
    const uint8_t* base = file.Base();
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t at = 0;
        file.U32(uint64_t(table) + 4 + 4 * uint64_t(i), &at, "FONT glyph offset");
        if (at == 0 || !file.Require(at, sizeof(FontGlyph), "FONT glyph")) {
            file.Damage("FONT glyph", at);
            return false;
        }
        const auto* glyph = reinterpret_cast<const FontGlyph*>(base + at);
        const int16_t pairs = glyph->kerningCount;
        if (pairs < 0 || !file.Require(uint64_t(at) + sizeof(FontGlyph), uint64_t(pairs) * 4, "FONT kerning pairs")) {
            file.Damage("FONT kerning count", at);
            return false;
        }
        // Lookup is a binary search: glyphs out of code order would be found wrongly.
        if (!font.glyphs.empty() && font.glyphs.back()->code >= glyph->code) {
            file.Damage("FONT glyph order", at);
            return false;
        }
        if (glyph->h > font.lineHeight)
            font.lineHeight = glyph->h;
        font.glyphs.push_back(glyph);
    }
    return true;
}

}  // namespace

// After a false return the record may be partly filled, since fields are stored as they are read.
bool CFontKR::LoadFromChunk(const GameDataView& file, uint32_t entry, int formatVersion)
{
    Clear();
    const EntryLayout layout{formatVersion >= 17};
    uint32_t words[10] = {};
    // Covers the entry up to and including the glyph count, 44 or 56 bytes, which is why the
    // results of the field reads below are not looked at.
    if (!file.Require(entry, uint64_t(layout.GlyphCount()) + 4, "FONT entry"))
        return false;
    for (int i = 0; i < 10; ++i)
        file.U32(uint64_t(entry) + 4 * uint64_t(i), &words[i], "FONT entry");
    const char* fontName = nullptr;
    if (!file.Text(words[1], &fontName, "FONT font name"))
        return false;
    name = fontName != nullptr ? fontName : "";
    if (layout.modern) {
        float value = 0;
        file.F32(uint64_t(entry) + 8, &value, "FONT size");
        size = std::fabs(value);
    } else {
        size = std::fabs(static_cast<float>(static_cast<int32_t>(words[2])));
    }
    bold = words[3] != 0;
    italic = words[4] != 0;
    SetRangeStart(words[5]);
    last = static_cast<int32_t>(words[6]);
    // An offset of 0 means no page entry. Otherwise the pointer leads into the game data, and
    // ownedPageEntry stays empty.
    if (words[7] != 0) {
        if (!file.Require(words[7], sizeof(TPAGEntry), "FONT page entry"))
            return false;
        pageEntry = reinterpret_cast<TPAGEntry*>(file.Base() + words[7]);
        pageWidth = pageEntry->width;
        pageHeight = pageEntry->height;
    }
    file.F32(uint64_t(entry) + 32, &scaleX, "FONT scale");
    file.F32(uint64_t(entry) + 36, &scaleY, "FONT scale");
    if (layout.modern) {
        file.S32(uint64_t(entry) + 40, &ascenderOffset, "FONT ascender offset");
        file.S32(uint64_t(entry) + 44, &ascender, "FONT ascender");
        int32_t spread = 0;
        file.S32(uint64_t(entry) + 48, &spread, "FONT SDF spread");
        sdfSpread = spread;
        // A spread above 0 is what turns SDF drawing on; entries before format 17 have no such
        // field and leave the kept values in place.
        sdfEnabled = spread > 0;
    }
    if (!ReadGlyphs(file, entry + layout.GlyphCount(), *this))
        return false;
    TableGlyphs();
    return true;
}
