// Fonts the packer renders from a TrueType file, read back by the font block's loader in both entry
// layouts: fields, glyphs in code order with their kerning, advances that match the runtime's own
// FreeType font at the same size, and the glyph cells with their clear margins on the packed page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/GameData/GameDataView.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Manifest.h"
#include "Pack.h"

namespace {

// Packs a small game with one font and loads it back through the runtime's font code, then
// compares the result with the manifest, with a live TrueType font and with the pixels of the
// page. Pack turns a manifest into the bytes of a game data file, and Load finds the "FONT" chunk
// in them and returns the first font. The loaded font points into those bytes instead of copying
// its glyphs, so each test keeps the vector alive and unchanged while it reads the font.
constexpr const char* SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class PackedFontTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Font_Init();
        // mkdtemp writes the folder's real name over the six X's, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/vornalt_packed_font_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        // The manifest names the file as "sans.ttf" relative to this folder. copy_file throws when
        // the font is not installed, which fails the test.
        std::filesystem::copy_file(SANS, folder + "/sans.ttf");
    }
    void TearDown() override
    {
        Font_Init();
        GR_Texture_Free_All();
        std::filesystem::remove_all(folder);
        NullGraphicsTest::TearDown();
    }

    // The game data of a manifest with one font of DejaVu Sans, 12 points, 32 to 127, and the format.
    std::vector<uint8_t> Pack(int formatVersion, const char* fontFields = "")
    {
        // The extra fields are pasted in as raw JSON right after "font_name", so a non-empty
        // string has to begin with a comma.
        gamedata::ManifestResult result
            = gamedata::ParseManifest(R"({"header": {"version": )" + std::to_string(formatVersion) + R"(},
                "fonts": [{"name": "fnt_sans", "file": "sans.ttf", "font_name": "DejaVu Sans")"
                + fontFields + "}]}");
        // An ASSERT macro cannot be used in a function that returns a value, so the failure is
        // recorded here and an empty vector returned by hand.
        EXPECT_TRUE(result.manifest) << result.error;
        if (!result.manifest)
            return {};
        const auto read = [](const std::string& path, std::string& bytes) {
            std::ifstream in(path, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            // Reading through istreambuf_iterator does not touch the stream's state, so reaching
            // the end of the file still counts as success and a file that did not open gives
            // false.
            return static_cast<bool>(in);
        };
        EXPECT_EQ(gamedata::LoadManifestFiles(*result.manifest, folder, read), "");
        const std::optional<gamedata::GameDataImage> image = gamedata::PackGame(*result.manifest);
        return image ? image->bytes : std::vector<uint8_t>{};
    }

    // The view is local, but the font's pointers lead into the vector itself, which is why it is
    // taken by reference and must outlive the font. A chunk offset of 0 is taken as no chunk.
    static CFontKR* Load(std::vector<uint8_t>& bytes, int formatVersion)
    {
        const GameDataView view(bytes.data(), bytes.size());
        const auto body = static_cast<uint32_t>(gamedata_test::ChunkBody(bytes, "FONT"));
        return body != 0 && Font_LoadChunk(view, body, formatVersion) ? Font_Get(0) : nullptr;
    }

    std::string folder;
};

TEST_F(PackedFontTest, EntriesOfBothLayoutsReadBack)
{
    // Format 15 has the short entry, with the glyph count at byte 40; format 17 has three more
    // words and the count at byte 52.
    for (int version : {15, 17}) {
        SCOPED_TRACE(version);
        std::vector<uint8_t> bytes = Pack(version, R"(, "charset": 1, "antialias": 2, "scale": [1, 1.5])");
        const CFontKR* font = Load(bytes, version);
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(Font_GetName(0), std::string("fnt_sans"));
        EXPECT_EQ(font->name, "DejaVu Sans");
        EXPECT_EQ(font->size, 12.0f);
        EXPECT_EQ(font->first, 32);
        EXPECT_EQ(font->last, 127);
        EXPECT_EQ(font->charset, 1);
        EXPECT_EQ(font->antialias, 2);
        EXPECT_EQ(font->scaleY, 1.5f);
        EXPECT_FALSE(font->sdfEnabled);
        // Loading an entry before format 17 leaves the ascender at the 0 that Clear gave it, so
        // the comparison must be false for 15 and true for 17.
        EXPECT_EQ(font->ascender > 0, version >= 17) << "the ascender is stored from format 17";
        // The range 32 to 127 holds 96 codes, yet 95 glyphs are expected; the loops over codes in
        // the other tests also stop at 126.
        ASSERT_EQ(font->glyphs.size(), 95u);
        for (size_t i = 1; i < font->glyphs.size(); ++i)
            EXPECT_LT(font->glyphs[i - 1]->code, font->glyphs[i]->code);
        // A pair is stored with its second glyph and looked up by the first, so "AV" is found by
        // searching V's pairs for A.
        const KerningPair* pair = CFontKR::FindKerning('A', font->GetGlyph('V'));
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->amount, -1);
        EXPECT_EQ(CFontKR::FindKerning('x', font->GetGlyph('V')), nullptr);
        ASSERT_NE(font->pageEntry, nullptr);
        EXPECT_EQ(font->pageWidth, font->pageEntry->width);
    }
}

TEST_F(PackedFontTest, BeforeFormat17TheSizeIsRenderedInWholePoints)
{
    // Line height and advances of each character, as read back.
    auto metrics = [&](int version, const char* fields) {
        std::vector<int> measured;
        std::vector<uint8_t> bytes = Pack(version, fields);
        const CFontKR* font = Load(bytes, version);
        EXPECT_NE(font, nullptr);
        if (font == nullptr)
            return measured;
        EXPECT_EQ(font->size, 12.0f);
        // The line height and the 95 advances make 96 numbers, so one comparison of vectors covers
        // them all.
        measured.push_back(font->LineHeight());
        for (uint32_t code = 32; code < 127; ++code)
            measured.push_back(font->GetAdvance(code));
        // The font points into bytes, which end with this call, so the font table is started
        // afresh first.
        Font_Init();
        return measured;
    };
    // A size of 12.75 in format 15 must measure like the default 12 in format 17, which shows that
    // the fraction is cut off and not rounded up to 13.
    EXPECT_EQ(metrics(15, R"(, "size": 12.75)"), metrics(17, ""));
}

TEST_F(PackedFontTest, AdvancesAndLineHeightMatchTheRuntimesTrueTypeFont)
{
    std::vector<uint8_t> bytes = Pack(17);
    const CFontKR* packed = Load(bytes, 17);
    ASSERT_NE(packed, nullptr);
    const CFontKR* live = Font_Get(Font_AddTrueType("DejaVuSans", 12, false, false, 32, 127));
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(packed->LineHeight(), live->LineHeight());
    for (uint32_t code = 32; code < 127; ++code)
        EXPECT_EQ(packed->GetAdvance(code), live->GetAdvance(code)) << code;
    const uint32_t text[] = {'W', 'a', 'v', 'e', 0};
    // TextWidth adds up advances without looking at kerning, so the pairs stored in the packed
    // font make no difference here.
    EXPECT_EQ(packed->TextWidth(text, 0), live->TextWidth(text, 0));
}

TEST_F(PackedFontTest, GlyphCellsLieOnThePageWithTwoClearPixelsRound)
{
    std::vector<uint8_t> bytes = Pack(17);
    const CFontKR* font = Load(bytes, 17);
    ASSERT_NE(font, nullptr);
    // The one page: a "RAW " image (16-byte header, then RGBA rows) at the first page record's offset.
    const size_t textures = gamedata_test::ChunkBody(bytes, "TXTR");
    ASSERT_NE(textures, 0u);
    const uint32_t record = gamedata_test::ReadWord(bytes, textures + 4);
    const uint32_t data = gamedata_test::ReadWord(bytes, record + 24);
    const auto pageWidth = static_cast<int>(gamedata_test::ReadWord(bytes, data + 4));
    // Reads the fourth byte of a pixel: on a page 256 wide, pixel (2, 1) has its alpha at data +
    // 16 + 258 * 4 + 3, which is data + 1051.
    auto alpha = [&](int x, int y) { return bytes[data + 16 + (static_cast<size_t>(y) * pageWidth + x) * 4 + 3]; };
    const TPAGEntry& entry = *font->pageEntry;
    for (const FontGlyph* glyph : font->glyphs) {
        // Glyph positions count from the corner of the font's page entry, so the entry's own place
        // on the page is added.
        const int left = entry.x + glyph->x, top = entry.y + glyph->y;
        int ink = 0;
        // The walk takes in two pixels on every side: a 5 x 7 cell is read as 9 x 11, with 35
        // pixels inside and 64 in the margin.
        for (int y = top - 2; y < top + glyph->h + 2; ++y)
            for (int x = left - 2; x < left + glyph->w + 2; ++x) {
                const bool inside = x >= left && x < left + glyph->w && y >= top && y < top + glyph->h;
                if (inside)
                    ink += alpha(x, y);
                else
                    ASSERT_EQ(alpha(x, y), 0) << "margin of " << glyph->code << " at " << x << "," << y;
            }
        // The space must have no ink and every other glyph must have some, so a cell pointing at a
        // blank spot is caught.
        EXPECT_EQ(ink > 0, glyph->code != ' ') << glyph->code;
    }
}

}  // namespace
