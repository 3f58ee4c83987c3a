// Every line routine of every kind of font, pinned to what it sends to the device: the draws, the
// textures bound and every vertex byte, with the lines logged. The digests were taken from the
// drawing as it was before lines of sprite glyphs were written straight into the batch and glyphs
// were found through a table; a change of any byte of any frame shows here.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Font_TestFonts_test.h"
#include "Files/Font/Text.h"
#include "Files/Graphics/Graphics_DrawState.h"
#include "Files/Graphics_API/Graphics_Surface_Fixture_test.h"
#include "Files/Sprite/Sprite_Class.h"
#include "Files/Sprite/Sprite_Main.h"

using platform::gpu::Call;
using platform::gpu::CallKind;

namespace {

// Draws one list of text cases with three kinds of font and compares a hash of what reaches the
// recording device with a stored number. The fixture makes a sprite font, a page font and the
// debug font. DigestOf runs one case between two flushes of the batch, then hashes the recorded
// calls and after them the logged lines. The cases share the draw state and the text layer's
// settings, so a case that changes one puts it back before it ends. Cases and stored digests are
// matched by position alone.
constexpr int PAGE = 64;
constexpr uint32_t FALLBACK = FONT_FALLBACK_GLYPH;

// FNV-1a over the calls and the log; the ring's offsets are left out, so that a case does not depend
// on how much the cases before it drew.
class Digest {
public:
    // Each byte is xored in before the multiplication, which wraps at 64 bits, so the order of the
    // bytes counts as well as their values. A size of zero leaves the value as it was, and nothing
    // marks where one piece ends and the next begins.
    void Add(const void* data, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
            m_value = (m_value ^ static_cast<const uint8_t*>(data)[i]) * 0x100000001B3ull;
    }
    // Hashes the eight bytes as they lie in memory, so a digest depends on the machine's byte
    // order.
    void Add(int64_t value) { Add(&value, sizeof value); }
    void Add(const Call& call)
    {
        Add(static_cast<int64_t>(call.kind));
        Add(static_cast<int64_t>(call.handle));
        // A mapping counts by its kind and handle alone.
        if (call.kind == CallKind::MapBuffer)
            return;
        // Of a draw only the first two values are hashed; other kinds give all of theirs. The
        // second bound in the loop covers a draw recorded with fewer than two.
        const size_t values = call.kind == CallKind::Draw ? 2 : call.values.size();
        for (size_t i = 0; i < values && i < call.values.size(); ++i)
            Add(call.values[i]);
        Add(call.bytes.data(), call.bytes.size());
    }
    uint64_t Value() const { return m_value; }

private:
    // The FNV-1a starting value, which is also the digest of a case that sends and logs nothing.
    uint64_t m_value = 0xCBF29CE484222325ull;
};

// Frames 8 x 6 on two pages: A and B on the first, C on the second, e-acute on the first, hiragana
// "a" on the second, and "!" without a page entry; the origin is (2, 3).
class TwoPageSprite {
public:
    TwoPageSprite()
    {
        Sprite_Init();
        index = Sprite_CreateEmpty();
        CSprite* sprite = Sprite_Get(index);
        sprite->width = 8;
        sprite->height = 6;
        sprite->xOrigin = 2;
        sprite->yOrigin = 3;
        sprite->cullRadius = 8;
        const std::vector<uint32_t> pixels(PAGE * PAGE, 0xFFFFFFFFu);
        for (int& page : pages)
            page = GR_Texture_Create_From_Data(PAGE, PAGE, pixels.data(), PAGE * PAGE * 4);
        const int onPage[] = {0, 0, 1, 0, 1};
        // Frame f starts at x = 8f + 1 and is 3 + f wide, so frame 4 covers columns 33 to 39.
        // Differing widths and a fifth value that cycles through 0, 1 and 2 make a mix-up between
        // frames change the vertices.
        for (int16_t f = 0; f < 5; ++f)
            m_entries.push_back({static_cast<int16_t>(8 * f + 1), 2, static_cast<int16_t>(3 + f), 6,
                static_cast<int16_t>(f % 3), 0, static_cast<int16_t>(3 + f), 6, 8, 6,
                static_cast<int16_t>(pages[onPage[f]])});
        // Pointers are taken only once all five entries are in, because a push_back that grows the
        // vector would move the entries and leave earlier pointers dangling.
        for (TPAGEntry& entry : m_entries)
            sprite->entries.push_back(&entry);
        sprite->entries.push_back(nullptr);
        sprite->frameCount = 6;
    }
    ~TwoPageSprite()
    {
        // The sprite's pointers lead into m_entries, which belongs to this object, so they are
        // dropped before the sprites are freed.
        if (CSprite* sprite = Sprite_Get(index))
            sprite->entries.clear();
        Sprite_Free();
    }

    int index = -1;
    int pages[2] = {-1, -1};

private:
    std::vector<TPAGEntry> m_entries;
};

// A page font with kerning, e-acute, the fallback glyph and hiragana "a" beyond the first 256 codes.
std::vector<TestGlyph> PageGlyphs()
{
    // Only B carries a kerning pair, with A before it and an amount of -2, so the "AB" that opens
    // both the plain and the mixed text exercises kerning.
    return {
        {' ', 0, 0, 0, 0, 4, 0},
        {'A', 10, 4, 5, 7, 5, 1},
        {'B', 20, 4, 5, 7, 5, 1, {{'A', -2}}},
        {'C', 30, 4, 5, 7, 6, -1},
        {0xE9, 40, 4, 5, 7, 5, 0},
        {FALLBACK, 2, 20, 4, 7, 5, 0},
        {0x3042, 50, 4, 7, 7, 8, 0},
    };
}

// Adds the closing zero at which the text routines stop; an empty list gives a text of just that
// zero.
std::vector<uint32_t> Codes(std::initializer_list<uint32_t> codes)
{
    std::vector<uint32_t> text(codes);
    text.push_back(0);
    return text;
}

// The sprite and the page glyphs are members, so they are built before SetUp runs and destroyed
// after TearDown. SetUp can therefore use sprite.index straight away.
class FontLineBytesTest : public SurfaceFixture<NullGraphicsTest> {
protected:
    void SetUp() override
    {
        SurfaceFixture::SetUp();
        // The text layer's lines take the draw colour and alpha, which a test before may have left set.
        Text_Reset();
        Draw_ResetStateForTests();
        Font_Init();
        // The map is UTF-8: nine bytes but six characters, one for each frame in order, with "!"
        // falling on the frame that has no page entry.
        spriteFont = Font_AddSpriteExt(sprite.index, "ABC\xC3\xA9\xE3\x81\x82!", true, 1);
        auto page = pageGlyphs.MakeFont();
        const std::vector<uint32_t> pixels(PAGE * PAGE, 0xFFFFFFFFu);
        page->texture = GR_Texture_Create_From_Data(PAGE, PAGE, pixels.data(), PAGE * PAGE * 4);
        page->lineHeight = 9;
        // release gives up the local ownership, so the font stays alive after SetUp returns.
        pageFont = Font_Append(page.release());
        auto debug = std::make_unique<CFontKR>();
        debug->CreateDebug();
        debugFont = Font_Append(debug.release());
        // A negative index means that a font was not added; stopping here keeps the cases from
        // running with it.
        ASSERT_GE(spriteFont, 0);
        ASSERT_GE(pageFont, 0);
        ASSERT_GE(debugFont, 0);
    }

    void TearDown() override
    {
        Text_Reset();
        Font_Init();
        Draw_ResetStateForTests();
        SurfaceFixture::TearDown();
    }

    // What one drawing sends, as a digest.
    uint64_t DigestOf(const std::function<void()>& draw)
    {
        // Vertices still batched from earlier drawing must go out before the calls are cleared, or
        // they would be counted in this digest.
        Graphics::FlushBatch();
        device->ClearCalls();
        GraphicsTestLog().clear();
        draw();
        // The second flush sends what the case left in the batch, so that its draws and vertex
        // bytes are among the recorded calls.
        Graphics::FlushBatch();
        Digest digest;
        for (const Call& call : device->Calls())
            digest.Add(call);
        for (const std::string& line : GraphicsTestLog())
            digest.Add(line.data(), line.size());
        return digest.Value();
    }

    TwoPageSprite sprite;
    TestGlyphs pageGlyphs{PageGlyphs()};
    int spriteFont = -1, pageFont = -1, debugFont = -1;
};

TEST_F(FontLineBytesTest, EveryRoutineSendsWhatItSentBefore)
{
    // Missing glyphs, codes beyond the first 256 and beyond 16 bits, spaces, kerned pairs.
    const std::vector<uint32_t> mixed = Codes({'A', 'B', ' ', 'Z', 0xE9, 0x3042, 0x1F600, 'C', '!', 'A', 'B'});
    // Unlike the mixed text this one keeps to letters that both the sprite font and the page font
    // have, plus one space.
    const std::vector<uint32_t> plain = Codes({'A', 'B', 'C', ' ', 'B', 'A'});
    const std::vector<uint32_t> empty = Codes({});
    struct Case {
        const char* name;
        std::function<void(const CFontKR&)> draw;
    };
    // The position of a case in this list picks its digest in every font's array below, so a case
    // added in the middle shifts all the numbers after it.
    const std::vector<Case> cases = {
        {"white", [&](const CFontKR& f) { f.Draw(10, 20, plain.data(), 0xFFFFFF, 1); }},
        {"coloured half alpha", [&](const CFontKR& f) { f.Draw(10.5f, 20.25f, mixed.data(), 0x123456, 0.5f); }},
        {"alpha above 1", [&](const CFontKR& f) { f.Draw(-3, 7, mixed.data(), 0xFFFFFF, 1.5f); }},
        {"alpha 0", [&](const CFontKR& f) { f.Draw(3, 7, plain.data(), 0x00FF00, 0); }},
        {"empty", [&](const CFontKR& f) { f.Draw(3, 7, empty.data(), 0xFFFFFF, 1); }},
        {"off the view", [&](const CFontKR& f) { f.Draw(5000, -4000, plain.data(), 0xFFFFFF, 1); }},
        {"across the view's edge", [&](const CFontKR& f) { f.Draw(-12, -5, mixed.data(), 0xFFFFFF, 1); }},
        {"spaced", [&](const CFontKR& f) { f.DrawSpaced(4, 9, mixed.data(), 0x0000FF, 0.75f, 2, 3); }},
        {"scaled and turned",
            [&](const CFontKR& f) { f.DrawTransformed(100, 80, mixed.data(), 2, 0.5f, 30, 0xFF00FF, 1); }},
        {"mirrored, turned below the threshold",
            [&](const CFontKR& f) { f.DrawTransformed(100, 80, plain.data(), -1, 1, 0.0005f, 0xFFFFFF, 0.9f); }},
        {"gradient",
            [&](const CFontKR& f) { f.DrawColour(5, 6, mixed.data(), 0x0000FF, 0xFF0000, 0x00FF00, 0xFFFFFF, 1); }},
        {"turned gradient",
            [&](const CFontKR& f) {
                f.DrawTransformedColour(50, 60, plain.data(), 1.5f, 2, -45, 0xFFFFFF, 0x000000, 0x808080, 0x102030, 0.6f);
            }},
        {"corner ids",
            [&](const CFontKR& f) {
                // The switch lives in the shared draw state, so it is turned off again at the end;
                // left on, it would reach the cases and fonts that follow. Two lines are drawn to
                // cover more than one run of ids.
                Draw_State().cornerId = true;
                f.Draw(10, 20, plain.data(), 0xFFFFFF, 1);
                f.Draw(10, 40, plain.data(), 0x336699, 1);
                Draw_State().cornerId = false;
            }},
        {"text layer, aligned lines",
            [&](const CFontKR&) {
                // The text layer cases ignore the font they are handed and draw with the one
                // chosen by Text_SetFont in the loop below. The text has an empty line and a
                // two-byte character.
                Text_SetHAlign(1);
                Text_SetVAlign(2);
                Text_Draw(200, 150, "AB\nBA\n\nC\xC3\xA9 A", -1, -1);
                Text_SetHAlign(2);
                Text_SetVAlign(1);
                Text_Draw(200, 150, "ABC ABC ABC", 12, 20);
                // Both alignments go back to 0, the setting the next case and the next font start
                // from.
                Text_SetHAlign(0);
                Text_SetVAlign(0);
            }},
        {"text layer, turned lines",
            [&](const CFontKR&) {
                Text_SetHAlign(1);
                Text_DrawTransformed(300, 200, "AB\nC\xE3\x81\x82", -1, -1, 1.5f, 1.5f, 15);
                Text_DrawTransformedColour(300, 200, "A\nBB", 10, -1, 1, 1, 200, 0xFF, 0xFF00, 0xFF0000, 0xFFFF, 1);
                Text_SetHAlign(0);
            }},
    };
    // The length of digests must equal the number of cases, since the loop below runs over the
    // cases and indexes this array.
    struct FontCase {
        const char* name;
        int index;
        uint64_t digests[15];
    };
    // A digest of 0xCBF29CE484222325 means that nothing was recorded or logged. Empty text gives
    // it for all three fonts, while text off the view gives it only for the sprite font: the other
    // two still send something there.
    const FontCase fonts[] = {
        {"sprite font", spriteFont,
            {
                0x3B268E4EEF1582E0ull,
                0x20953BD1DC66345Cull,
                0x5378B70F4C30DD7Dull,
                0x11C0A55DC7C74BFAull,
                0xCBF29CE484222325ull,
                0xCBF29CE484222325ull,
                0xE1CB20C2A89C0B38ull,
                0x9E8C23C22E33C9E9ull,
                0x430C4E42E225A4D9ull,
                0xCB0D747CDC2FB260ull,
                0xCB9B55F7C48620B9ull,
                0x790323887C07D157ull,
                0x5095CC18698E1E0Aull,
                0x0F0CD6F65A56B286ull,
                0x3FAB4032C211F52Full,
            }},
        {"page font", pageFont,
            {
                0xB91F00A24D7494F5ull,
                0xF9B531288A2B8354ull,
                0x38E450A0C4B10733ull,
                0xB2DBDFD26BA27524ull,
                0xCBF29CE484222325ull,
                0xDC2716559724E739ull,
                0xB08B67065911A710ull,
                0x8A4AD7AC1DD96143ull,
                0xBCB6FA6CDF1CACB8ull,
                0x4CAAA537802C26C2ull,
                0x3C6976B1BEBF87B9ull,
                0x82385800A06E9635ull,
                0xF1D3E13358E5EB86ull,
                0xA49F34983198692Eull,
                0xC124406331169BDBull,
            }},
        {"debug font", debugFont,
            {
                0x8EEDBDFF7BF4D50Eull,
                0xA2D4A82A10CEEFF9ull,
                0xF61C68AC955E82A6ull,
                0x9B3818110174AB2Eull,
                0xCBF29CE484222325ull,
                0xD73D1ABAAF554DA3ull,
                0xF21FC62ABBDD2441ull,
                0xC63D4768A2546991ull,
                0xFED53510EB1D28F4ull,
                0xFE106BD6F9F34E44ull,
                0x802895799FAF5690ull,
                0x6BEF12E05A98EDFCull,
                0x221DA52E813CA626ull,
                0x1DCED6AA6BCDFB5Cull,
                0x53B832399754911Bull,
            }},
    };
    for (const FontCase& font : fonts) {
        // Chooses the font for the text layer cases; the others call the record fetched on the
        // next line directly. Whatever this sends is flushed and cleared at the start of DigestOf.
        Text_SetFont(font.index);
        const CFontKR* drawn = Font_Get(font.index);
        ASSERT_NE(drawn, nullptr) << font.name;
        for (size_t i = 0; i < cases.size(); ++i) {
            const uint64_t digest = DigestOf([&] { cases[i].draw(*drawn); });
            // An expectation rather than an assertion, so that one run names every case that
            // changed.
            EXPECT_EQ(digest, font.digests[i]) << font.name << " / " << cases[i].name;
        }
    }
}

}  // namespace
