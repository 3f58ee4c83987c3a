// TrueType fonts over the DejaVu fonts of the system: finding the file, metrics and kerning, and the
// glyph cache's cells on the null device.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>
#include <tuple>
#include <vector>

#include "Files/Font/Font.h"
#include "Files/Font/Font_AbsurdFace_test.h"
#include "Files/Font/Font_Files.h"
#include "Files/Font/Font_GlyphCache.h"
#include "Files/Graphics/Graphics_PrimitiveVertices.h"
#include "Files/Graphics_API/Graphics_Fixture_test.h"
#include "Files/Graphics_API/Graphics_TextureTable.h"
#include "Files/IO/Sandbox.h"

using platform::gpu::CallKind;
using primitives::TexturedVertex;

namespace {

// Checks font lookup, loading and the glyph cache from outside, against the DejaVu fonts that must
// be installed on the machine. The tests of loaded fonts share a fixture that resets the font list
// around each test. They add a font by name, then ask for glyphs or draw text and look at the
// font's records, the cache page's pixels or the vertex data the null device recorded. Looking a
// glyph up can itself change its record, so the order of the steps within a test matters.
bool EndsWith(const std::string& text, const char* end)
{
    const size_t length = std::strlen(end);
    // The length is compared first because the subtraction is unsigned and would wrap round for a
    // text shorter than the ending.
    return text.size() >= length && text.compare(text.size() - length, length, end) == 0;
}

TEST(FontFiles, InstalledFontsAreFoundByFileOrFamilyNameOnly)
{
    struct Case {
        const char* name;
        const char* found;  // the end of the path; null: nothing
    };
    // Case does not matter and the extension may be left out, but a name with a directory in it
    // finds nothing, even where it leads to an installed font.
    const Case cases[] = {
        {"DejaVuSans", "/DejaVuSans.ttf"},
        {"dejavusans.TTF", "/DejaVuSans.ttf"},
        {"DejaVuSansMono-Bold", "/DejaVuSansMono-Bold.ttf"},
        {"DejaVu Sans Mono", "/DejaVuSansMono.ttf"},
        {"../../../usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", nullptr},
        {"No Such Font Anywhere", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const std::string path = FontFile_FindSystem(c.name);
        if (c.found == nullptr)
            EXPECT_EQ(path, "") << c.name;
        else
            EXPECT_TRUE(EndsWith(path, c.found)) << c.name << " -> " << path;
    }
}

class TrueTypeTest : public NullGraphicsTest {
protected:
    void SetUp() override
    {
        NullGraphicsTest::SetUp();
        Font_Init();
    }
    void TearDown() override
    {
        // The page size is a static that outlives a test, so it goes back to its initial 1024
        // here; otherwise a test that shrinks the page would change the cell counts of the tests
        // after it.
        Font_Init();
        Font_SetTexturePageSize(1024);
        GR_Texture_Free_All();
        NullGraphicsTest::TearDown();
    }

    // A failed load gives index -1, so callers check the returned pointer before using it.
    CFontKR* Add(const char* file, float size, int first = 32, int last = 127)
    {
        return Font_Get(Font_AddTrueType(file, size, false, false, first, last));
    }

    // Flushes first so that quads still waiting reach the device, then takes the bytes of each
    // buffer unmap as one batch. The recorded calls are cleared at the end, so a second call
    // returns only what was drawn in between.
    std::vector<std::vector<TexturedVertex>> Batches()
    {
        Graphics::FlushBatch();
        std::vector<std::vector<TexturedVertex>> batches;
        for (const platform::gpu::Call& call : device->CallsOf(CallKind::UnmapBuffer)) {
            std::vector<TexturedVertex> vertices(call.bytes.size() / sizeof(TexturedVertex));
            std::memcpy(vertices.data(), call.bytes.data(), vertices.size() * sizeof(TexturedVertex));
            batches.push_back(std::move(vertices));
        }
        device->ClearCalls();
        return batches;
    }

    // The glyph record as it stands, without rendering it.
    static const FontGlyph* Stored(const CFontKR& font, uint16_t code)
    {
        // The search result is dereferenced unchecked, so the code must be in the font. GetGlyph
        // would not do here, as it gives the glyph a cell and so changes the record being
        // examined.
        return *std::find_if(
            font.glyphs.begin(), font.glyphs.end(), [&](const FontGlyph* glyph) { return glyph->code == code; });
    }

    // Each char becomes one code point with no UTF-8 decoding, so the text must be ASCII. The 0
    // added at the end is what stops the drawing routine.
    static std::vector<uint32_t> Codes(const char* text)
    {
        std::vector<uint32_t> codes(text, text + std::strlen(text));
        codes.push_back(0);
        return codes;
    }
};

TEST_F(TrueTypeTest, TwelvePointsAreASixteenPixelEmAndTheRangeStopsAt255)
{
    // The loader sets the size at 96 dpi, and a point is 1/72 inch: 12 * 96 / 72 = 16 pixels. The
    // requested last code of 1000 is cut to 255.
    CFontKR* font = Add("DejaVuSans", 12, 32, 1000);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->IsFreeType());
    EXPECT_EQ(font->name, "DejaVuSans");
    EXPECT_EQ(font->last, 255);
    EXPECT_EQ(font->antialias, 3);
    EXPECT_EQ(font->cache->Face()->size->metrics.x_ppem, 16);
    EXPECT_EQ(font->LineHeight(), 19);
    // Kerning pairs only among the characters of the range, in code order.
    for (const FontGlyph* glyph : font->glyphs) {
        // Glyphs above 255 are in the font all the same: the loader takes every mapped code below
        // 0x10000, and the range limits only which characters get kerning pairs.
        if (glyph->code > 255) {
            EXPECT_EQ(glyph->kerningCount, 0) << glyph->code;
        }
        for (int i = 0; i < glyph->kerningCount; ++i) {
            EXPECT_GE(glyph->Kerning()[i].preceding, 32);
            EXPECT_LE(glyph->Kerning()[i].preceding, 255);
            if (i > 0) {
                EXPECT_LT(glyph->Kerning()[i - 1].preceding, glyph->Kerning()[i].preceding);
            }
        }
    }
    // The loader writes a space record ahead of all the others, so this order holds only because
    // adopting the block sorts that record in.
    EXPECT_TRUE(std::is_sorted(font->glyphs.begin(), font->glyphs.end(),
        [](const FontGlyph* a, const FontGlyph* b) { return a->code < b->code; }));
    EXPECT_GT(font->GetAdvance(' '), 0);
}

TEST_F(TrueTypeTest, AFontThatCannotBeFoundIsNotAdded)
{
    EXPECT_EQ(Font_AddTrueType("No Such Font Anywhere", 12, false, false, 32, 127), -1);
    EXPECT_TRUE(Logged("FreeType :: unable to find font file No Such Font Anywhere\n"));
    EXPECT_EQ(Font_Count(), 0);
}

TEST_F(TrueTypeTest, AGlyphIsRenderedIntoACellWhenFirstAsked)
{
    CFontKR* font = Add("DejaVuSans", 12);
    ASSERT_NE(font, nullptr);
    // An x of -1 marks a glyph that has no cell yet; loading reads the metrics but renders no
    // image.
    EXPECT_EQ(Stored(*font, 'A')->x, -1);
    // Both calls must give the same record, since the cache writes the cell into the font's own
    // record instead of handing out a copy.
    EXPECT_EQ(font->GetGlyph('A'), font->GetGlyph('A'));
    const FontGlyph* a = font->GetGlyph('A');
    EXPECT_GE(a->x, GLYPH_CACHE_MARGIN);
    EXPECT_GE(a->y, GLYPH_CACHE_MARGIN);
    EXPECT_GT(a->w, 0);
    EXPECT_LE(a->w, font->cache->CellWidth());
    EXPECT_LE(a->h, font->cache->CellHeight());
    // Inked: some pixel of the cell has alpha.
    const TextureObject* page = GR_Texture_Get_Object(font->texture);
    ASSERT_NE(page, nullptr);
    // Pixels are 32 bits with alpha in the top byte, hence the shift by 24 below.
    const auto* pixels = reinterpret_cast<const uint32_t*>(page->pixels);
    uint32_t most = 0;
    for (int y = a->y; y < a->y + a->h; ++y)
        for (int x = a->x; x < a->x + a->w; ++x)
            most = std::max(most, pixels[y * page->width + x] >> 24);
    EXPECT_EQ(most, 255u);
}

TEST_F(TrueTypeTest, MoreDistinctCharactersThanCellsStillDrawRight)
{
    // Set before the font is added, because the loader reads the page size once, while it builds
    // the cache.
    Font_SetTexturePageSize(64);
    CFontKR* font = Add("DejaVuSans", 12);
    ASSERT_NE(font, nullptr);
    const char* text = "ABCDEFGHIJKLMNOP";
    font->Draw(0, 0, Codes(text).data(), 0xFFFFFF, 1);
    // The test proves something only if the 16 letters outnumber the cells, so that some cell has
    // to be reused in the middle of the text.
    ASSERT_GT(font->cache->SlotCount(), 0);
    ASSERT_LT(font->cache->SlotCount(), static_cast<int>(std::strlen(text)));
    size_t quads = 0;
    for (const std::vector<TexturedVertex>& batch : Batches()) {
        // No cell is drawn twice in one batch: a reused cell was flushed before it changed.
        std::set<std::tuple<float, float>> cells;
        // A quad is six vertices, and the texture coordinates of its first one identify the cell.
        // The count runs on across batches, so the total also shows that no letter was lost at a
        // flush.
        for (size_t q = 0; q + 6 <= batch.size(); q += 6, ++quads)
            EXPECT_TRUE(cells.insert({batch[q].u, batch[q].v}).second) << "quad " << quads;
    }
    EXPECT_EQ(quads, std::strlen(text));
    // Every cell lies on the page with its margins.
    EXPECT_LE(GLYPH_CACHE_MARGIN + font->cache->CellWidth() + GLYPH_CACHE_MARGIN, 64);
}

TEST_F(TrueTypeTest, CellsLargerThanThePageAreNeverLaidOut)
{
    // 40 points is an em of about 53 pixels, so no cell can fit on a page with a side of 32.
    Font_SetTexturePageSize(32);
    CFontKR* font = Add("DejaVuSans", 40);
    ASSERT_NE(font, nullptr);
    const FontGlyph* glyph = font->GetGlyph('W');
    EXPECT_EQ(font->cache->SlotCount(), 0);
    EXPECT_EQ(glyph->x, -1);
    // Without cells the glyph keeps its x of -1, and drawing it must add no vertices at all.
    font->Draw(0, 0, Codes("WW").data(), 0xFFFFFF, 1);
    EXPECT_TRUE(Batches().empty());
}

TEST_F(TrueTypeTest, SdfDropsTheCachedGlyphsAndWidensThem)
{
    CFontKR* font = Add("DejaVuSans", 12);
    ASSERT_NE(font, nullptr);
    // The width is copied out because the cache rewrites this same record once SDF is switched on.
    const int plainWidth = font->GetGlyph('A')->w;
    font->SetSDFEnabled(true);
    EXPECT_TRUE(font->sdfEnabled);
    EXPECT_EQ(Stored(*font, 'A')->x, -1);
    const FontGlyph* a = font->GetGlyph('A');
    // The distance field needs room on both sides of the glyph, so the width grows by twice the
    // spread: a spread of 4 adds 8 pixels.
    EXPECT_EQ(a->w, plainWidth + 2 * font->sdfSpread);
    font->SetSDFSpread(4);
    EXPECT_EQ(font->GetGlyph('A')->w, plainWidth + 2 * 4);
    // Chunk-like fonts ignore the switches.
    CFontKR plain;
    // A font that was not loaded through FreeType has no cache, and the setter returns before it
    // touches the flag.
    plain.SetSDFEnabled(true);
    EXPECT_FALSE(plain.sdfEnabled);
}

// The font is written to a save folder of the test's own: the one named after the program is shared
// by every run of it side by side, where another run may delete the file meanwhile.
TEST_F(TrueTypeTest, AFontWithAbsurdMetricsIsRefusedAtEverySize)
{
    std::string folder = std::filesystem::temp_directory_path().string() + "/vornalt_font_XXXXXX";
    // mkdtemp replaces the six X characters in place, so folder holds the real path only after
    // this call.
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const SandboxState sandbox = Sandbox_State();
    Sandbox_State().saveFolder = folder + "/";
    ASSERT_TRUE(
        LoadSave_WriteSaveFile("absurd.ttf", ABSURD_METRICS_FONT, static_cast<int>(sizeof ABSURD_METRICS_FONT)));
    // Metrics scale with the point size, so the refusal is checked from very small to large.
    for (const float points : {1.0f, 13.0f, 48.0f}) {
        EXPECT_EQ(Font_AddTrueType("absurd.ttf", points, false, false, 32, 1000), -1) << points;
        EXPECT_TRUE(Logged("FreeType :: the metrics of absurd.ttf are out of range; not loaded\n")) << points;
    }
    EXPECT_EQ(Font_Count(), 0);
    // The sandbox state is shared by the whole process, so the copy taken above is put back for
    // later tests.
    Sandbox_State() = sandbox;
    std::filesystem::remove_all(folder);
}

}  // namespace
