// The font block's reader (Font_LoadChunk) over the bytes as the game data, the body at its start.
// A block that reads must leave every glyph and kerning pair inside the bytes, sorted by code, and
// every font must measure and split a text of all its characters; one that does not leaves no font.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Text.h"
#include "Files/GameData/GameDataView.h"
#include "FuzzCheck.h"

namespace {

bool Inside(const std::vector<uint8_t>& bytes, const void* at, size_t length)
{
    const auto* p = static_cast<const uint8_t*>(at);
    return p >= bytes.data() && length <= bytes.size() && p <= bytes.data() + bytes.size() - length;
}

void CheckFont(const std::vector<uint8_t>& bytes, const CFontKR& font)
{
    std::vector<uint32_t> text;
    for (const FontGlyph* glyph : font.glyphs) {
        FuzzCheck(Inside(bytes, glyph, sizeof(FontGlyph)));
        FuzzCheck(glyph->kerningCount >= 0);
        FuzzCheck(Inside(bytes, glyph->Kerning(), size_t(glyph->kerningCount) * sizeof(KerningPair)));
        FuzzCheck(font.GetGlyph(glyph->code) == glyph);
        for (int i = 0; i < glyph->kerningCount; ++i)
            CFontKR::FindKerning(glyph->Kerning()[i].preceding, glyph);
        if (glyph->code != 0)
            text.push_back(glyph->code);
    }
    text.push_back(0);
    font.TextWidth(text.data(), 1.0f);
    font.RangeWidth(text.data(), static_cast<int>(text.size()), 0.5f);
    const char words[] = "The quick\r\nbrown  fox\n\njumps";
    TextLines lines;
    for (int width : {-1, 0, 1, 7, 40})
        Text_SplitLines(&font, words, width, lines);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int formatVersion = (data[0] & 1) != 0 ? 17 : 16;
    std::vector<uint8_t> bytes(data + 1, data + size);
    const GameDataView view(bytes.data(), bytes.size());
    if (!Font_LoadChunk(view, 0, formatVersion)) {
        FuzzCheck(Font_Count() == 0);
        return 0;
    }
    for (int index = 0; index < Font_Count(); ++index)
        if (const CFontKR* font = Font_Get(index))
            CheckFont(bytes, *font);
    Font_Init();
    return 0;
}
