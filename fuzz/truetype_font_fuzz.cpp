// A TrueType font from outside (font_add of a file in the save area): FreeType reads the file, our
// code takes its metrics, kerning and glyph images. A font that is made must keep its glyphs in code
// order with kerning only inside its range, and every glyph it renders into the cache must lie on
// the page; measuring and drawing lines of all its characters must hold.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Font_Builtins.h"
#include "Files/Font/Font_GlyphCache.h"
#include "Files/Font/Text.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "FuzzCheck.h"
#include "FuzzSandbox.h"

namespace {

// Rendering every glyph of a large face would make each run slow; these many are enough.
constexpr size_t MAX_GLYPHS_RENDERED = 256;

void CheckFont(const CFontKR& font, int pageSide)
{
    FuzzCheck(font.IsFreeType());
    FuzzCheck(font.first >= 0 && font.last <= 255);
    std::vector<uint32_t> text;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const FontGlyph* glyph = font.glyphs[i];
        FuzzCheck(i == 0 || font.glyphs[i - 1]->code <= glyph->code);
        FuzzCheck(glyph->kerningCount >= 0);
        for (int k = 0; k < glyph->kerningCount; ++k) {
            const int preceding = glyph->Kerning()[k].preceding;
            FuzzCheck(preceding >= font.first && preceding <= font.last);
        }
        if (i < MAX_GLYPHS_RENDERED && glyph->code != 0)
            text.push_back(glyph->code);
    }
    text.push_back(0);
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        const FontGlyph* glyph = font.GetGlyph(text[i]);
        FuzzCheck(glyph != nullptr);
        if (glyph->x >= 0) {
            FuzzCheck(glyph->y >= 0 && glyph->w >= 0 && glyph->h >= 0);
            FuzzCheck(glyph->x + glyph->w <= pageSide && glyph->y + glyph->h <= pageSide);
        }
    }
    font.TextWidth(text.data(), 1.0f);
    font.Draw(0, 0, text.data(), 0xFFFFFF, 1.0f);
    font.DrawColour(0, 0, text.data(), 0xFF, 0xFF00, 0xFF0000, 0xFFFFFF, 0.5f);
    TextLines lines;
    Text_SplitLines(&font, "AV AV\nVA", 20, lines);
}

}  // namespace

// Input: byte 0 the size in points (1 + byte modulo 48, the top bit making it negative); byte 1 bit 0
// SDF, bit 1 antialiasing, bits 2-4 the page side (16 << n), bits 5-7 the SDF spread (2 + 4n); then
// the font file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = (FuzzSandbox_Start(), true);
    (void)started;
    if (size < 2)
        return 0;
    const float points = static_cast<float>(1 + (data[0] & 0x7F) % 48) * ((data[0] & 0x80) != 0 ? -1.0f : 1.0f);
    const int pageSide = 16 << ((data[1] >> 2) & 7);
    FuzzSandbox_WriteInput(FuzzArea::Save, "fuzz.ttf", data + 2, size - 2);
    Font_SetTexturePageSize(pageSide);
    Font_SetAddAntialias((data[1] & 2) != 0);
    const int index = Font_AddTrueType("fuzz.ttf", points, false, false, 32, 1000);
    if (CFontKR* font = Font_Get(index)) {
        font->SetSDFSpread(2 + 4 * (data[1] >> 5));
        font->SetSDFEnabled((data[1] & 1) != 0);
        CheckFont(*font, font->cache->Side());
    }
    Font_Init();
    // The texture table keeps its entries for reuse; emptied here, nothing is left at exit.
    GR_Texture_Free_All();
    return 0;
}
