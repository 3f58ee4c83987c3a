#pragma once
// Test fonts made in memory: glyph records laid out as the game data holds them (kerning pairs right
// after each glyph), which each font made adopts a copy of.

#include <cstring>
#include <memory>
#include <vector>

#include "Files/Font/Font.h"

struct TestGlyph {
    uint16_t code;
    int16_t x, y, w, h, shift, offset;
    std::vector<KerningPair> kerning = {};
};

class TestGlyphs {
public:
    // Records in the order given (callers give them sorted by code).
    explicit TestGlyphs(const std::vector<TestGlyph>& glyphs)
    {
        size_t bytes = 0;
        for (const TestGlyph& glyph : glyphs)
            bytes += sizeof(FontGlyph) + glyph.kerning.size() * sizeof(KerningPair);
        m_storage.resize(bytes);
        size_t at = 0;
        for (const TestGlyph& glyph : glyphs) {
            const FontGlyph record{glyph.code, glyph.x, glyph.y, glyph.w, glyph.h, glyph.shift, glyph.offset,
                static_cast<int16_t>(glyph.kerning.size())};
            std::memcpy(m_storage.data() + at, &record, sizeof record);
            at += sizeof record;
            if (!glyph.kerning.empty())
                std::memcpy(m_storage.data() + at, glyph.kerning.data(), glyph.kerning.size() * sizeof(KerningPair));
            at += glyph.kerning.size() * sizeof(KerningPair);
        }
    }

    // A font of these glyphs, line height the tallest one.
    std::unique_ptr<CFontKR> MakeFont() const
    {
        auto font = std::make_unique<CFontKR>();
        font->AdoptGlyphs(m_storage);
        return font;
    }

private:
    std::vector<uint8_t> m_storage;
};

// Printable ASCII 32..126, every glyph one pixel wide and tall with advance 1.
inline std::vector<TestGlyph> UnitGlyphs()
{
    std::vector<TestGlyph> glyphs;
    for (uint16_t code = 32; code < 127; ++code)
        glyphs.push_back({code, static_cast<int16_t>(code), 0, 1, 1, 1, 0});
    return glyphs;
}
