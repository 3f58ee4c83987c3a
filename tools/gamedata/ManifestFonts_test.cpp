// The manifest's fonts, languages and tags: their fields, the faults named by field, fonts rendered
// from a TrueType file (glyph order, kerning, cell padding, antialias, bold) and the packed chunks.

#include "Manifest.h"
#include "ManifestFonts.h"
#include "Pack.h"
#include "TestReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace gamedata {
namespace {

constexpr const char* SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The whole font file as bytes. If the font is not installed at that path the result is empty, and
// the failure shows up in the RenderFont call that receives it.
std::vector<uint8_t> FontFile()
{
    std::ifstream in(SANS, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first font sets every optional field to something other than its default, and the second
// gives only the two required ones, so a field that is ignored or has a wrong default shows up.
// The sizes and scales are exact in binary, which allows comparing floats for equality.
TEST(ManifestFonts, FieldsAreReadWithTheirDefaults)
{
    const ManifestResult result = ParseManifest(R"({"fonts": [
        {"name": "fnt_a", "file": "a.ttf", "font_name": "Sans", "size": 11.5, "bold": true, "italic": true,
         "range": [48, 1000], "charset": 1, "antialias": 2, "scale": [2, 0.5]},
        {"name": "fnt_b", "file": "b.ttf"}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const std::vector<FontSource>& fonts = result.manifest->fonts;
    ASSERT_EQ(fonts.size(), 2u);
    const FontDefinition& a = fonts[0].fields;
    EXPECT_EQ(fonts[0].file, "a.ttf");
    EXPECT_EQ(a.fontName, "Sans");
    EXPECT_EQ(a.size, 11.5f);
    EXPECT_TRUE(a.bold && a.italic);
    EXPECT_EQ(a.rangeStart, 48u | 1u << 16 | 3u << 24) << "antialias is stored plus one";
    // 1000 does not fit in a byte, so this also shows that the last character is kept at more than
    // 8 bits.
    EXPECT_EQ(a.last, 1000u);
    EXPECT_EQ(a.scaleX, 2.0f);
    EXPECT_EQ(a.scaleY, 0.5f);
    const FontDefinition& b = fonts[1].fields;
    EXPECT_EQ(b.fontName, "fnt_b");
    EXPECT_EQ(b.size, 12.0f);
    EXPECT_FALSE(b.bold || b.italic);
    // Charset 0 adds nothing and the default antialias 1 is stored as 2, so the word is
    // 0x02000020.
    EXPECT_EQ(b.rangeStart, 32u | 2u << 24);
    EXPECT_EQ(b.last, 127u);
}

// The second language lists its ids in reverse and leaves out its region, and the tagged sprite is
// the second of two, so neither the order of texts nor an index of 0 can come out right by chance.
TEST(ManifestFonts, LanguagesAndTagsAreRead)
{
    const ManifestResult result = ParseManifest(R"({
        "objects": [{"name": "ctrl"}],
        "sprites": [{"name": "spr_a", "frames": ["a.png"]}, {"name": "spr_b", "frames": ["b.png"]}],
        "fonts": [{"name": "fnt_a", "file": "a.ttf"}],
        "header": {"generation": 2},
        "tilesets": [{"name": "ts", "image": "t.png", "tile_size": [8, 8], "columns": 1, "tile_count": 1}],
        "languages": [{"name": "English", "region": "GB", "texts": {"hi": "Hello", "bye": "Bye"}},
                      {"name": "Deutsch", "texts": {"bye": "Tschuess", "hi": "Hallo"}}],
        "tags": [{"kind": "sprite", "name": "spr_b", "tags": ["ui", "button", "ui"]},
                 {"kind": "object", "name": "ctrl", "tags": ["ui"]},
                 {"kind": "tileset", "name": "ts", "tags": []},
                 {"kind": "font", "name": "fnt_a", "tags": ["text"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const ManifestLanguages& languages = result.manifest->languages;
    EXPECT_EQ(languages.entryIds, (std::vector<std::string>{"hi", "bye"}));
    ASSERT_EQ(languages.languages.size(), 2u);
    EXPECT_EQ(languages.languages[0].region, "GB");
    EXPECT_EQ(languages.languages[1].region, "");
    EXPECT_EQ(languages.languages[1].texts, (std::vector<std::string>{"Hallo", "Tschuess"})) << "in the ids' order";
    const std::vector<AssetTagsDefinition>& tags = result.manifest->tags;
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0].kind, 1u);
    EXPECT_EQ(tags[0].index, 1u);
    // The manifest gives "ui", "button", "ui"; the repeat is dropped and the order of first
    // appearance stays.
    EXPECT_EQ(tags[0].tags, (std::vector<std::string>{"ui", "button"}));
    EXPECT_EQ(tags[1].kind, 0u);
    // The 9 depends on the header's generation 2; for generation 1 the same entry would give 4.
    // Its empty tag list is accepted and still produces an entry.
    EXPECT_EQ(tags[2].kind, 9u) << "second-generation tilesets";
    EXPECT_EQ(tags[3].kind, 7u);
}

// Each case holds one fault and the exact message for it: the path to the value at fault, then the
// reason. Changing the wording of an error in the readers means changing it here too.
TEST(ManifestFonts, BadEntriesAreRefusedWithTheField)
{
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"fonts": [{"name": "f"}]})", "fonts[0].file: missing"},
        {R"({"fonts": [{"name": "f", "file": "a.ttf", "size": 0}]})",
            "fonts[0].size: expected a size above 0 and at most 1000"},
        {R"({"fonts": [{"name": "f", "file": "a.ttf", "range": [32]}]})",
            "fonts[0].range: expected the first and last character"},
        {R"({"fonts": [{"name": "f", "file": "a.ttf", "range": [64, 32]}]})",
            "fonts[0].range[1]: expected a whole number from 64 to 65535"},
        {R"({"fonts": [{"name": "f", "file": "a.ttf", "charset": 256}]})",
            "fonts[0].charset: expected a whole number from 0 to 255"},
        {R"({"fonts": [{"name": "f", "file": "a.ttf", "sdf": true}]})", "fonts[0].sdf: unknown field"},
        {R"({"languages": [{"name": "a", "texts": {"x": "1"}}, {"name": "b", "texts": {"y": "2"}}]})",
            "languages[1].texts: no text for the entry \"x\""},
        {R"({"languages": [{"name": "a", "texts": {"x": "1"}}, {"name": "b", "texts": {"x": "1", "y": "2"}}]})",
            "languages[1].texts: expected a text for each of the 1 entries of the first language"},
        {R"({"tags": [{"kind": "sound", "name": "a", "tags": ["x"]}]})", "tags[0].kind: unknown asset kind \"sound\""},
        {R"({"tags": [{"kind": "room", "name": "a", "tags": ["x"]}]})",
            "tags[0].name: no asset of that kind named \"a\""},
        {R"({"objects": [{"name": "a"}], "tags": [{"kind": "object", "name": "a", "tags": [""]}]})",
            "tags[0].tags[0]: a tag cannot be empty"},
    };
    // The checks are EXPECT, so one wrong message does not hide the results of the cases after it.
    for (const auto& c : cases) {
        const ManifestResult result = ParseManifest(c.json);
        EXPECT_FALSE(result.manifest) << c.json;
        EXPECT_EQ(result.error, c.message);
    }
}

// A font ready for RenderFont without going through a manifest. The file name is never opened,
// since the tests pass the bytes themselves; it only appears in error messages. The size is left
// at the definition's default, which is 12 points.
FontSource Sans(uint32_t antialias = 1, bool bold = false, bool italic = false)
{
    FontSource font;
    font.fields.assetName = "fnt_sans";
    font.file = "sans.ttf";
    font.fields.rangeStart = 32 | (antialias + 1) << 24;
    font.fields.last = 127;
    font.fields.bold = bold;
    font.fields.italic = italic;
    return font;
}

// The glyph for a character, or null when the font has none. The pointer leads into the font's own
// list, so it holds only until that font is rendered again or destroyed.
const FontGlyphDefinition* GlyphOf(const FontSource& font, uint16_t code)
{
    for (const FontGlyphDefinition& glyph : font.fields.glyphs)
        if (glyph.code == code)
            return &glyph;
    return nullptr;
}

TEST(FontRender, GlyphsAreSortedWithTheirKerningPairs)
{
    FontSource font = Sans();
    std::string error;
    ASSERT_TRUE(RenderFont(font, FontFile(), 1024, error)) << error;
    const std::vector<FontGlyphDefinition>& glyphs = font.fields.glyphs;
    // Characters without a glyph are left out rather than stored empty: 32 to 127 would be 96
    // entries, and without 127 there are 95.
    ASSERT_EQ(glyphs.size(), 95u) << "32 to 126; the face has no 127";
    EXPECT_TRUE(
        std::is_sorted(glyphs.begin(), glyphs.end(), [](const auto& a, const auto& b) { return a.code < b.code; }));
    // Kerning is kept with the second character of a pair and names the one before it, so the pair
    // "AV" is found under V with A as the preceding character.
    const FontGlyphDefinition* v = GlyphOf(font, 'V');
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(std::is_sorted(v->kerning.begin(), v->kerning.end(),
        [](const FontKerning& a, const FontKerning& b) { return a.preceding < b.preceding; }));
    const auto afterA
        = std::find_if(v->kerning.begin(), v->kerning.end(), [](const FontKerning& k) { return k.preceding == 'A'; });
    ASSERT_NE(afterA, v->kerning.end());
    EXPECT_EQ(afterA->amount, -1) << "A V at 12 points, 96 dots per inch";
    // 12 points at 96 dots per inch: a 16-pixel em; every cell is one line high.
    for (const FontGlyphDefinition& glyph : glyphs)
        EXPECT_EQ(glyph.h, glyphs[0].h);
    // The em is 12 * 96 / 72 = 16 pixels, and a line of this face is at least that high.
    EXPECT_GE(glyphs[0].h, 16);
    EXPECT_GT(font.fields.ascender, 0);
    EXPECT_EQ(GlyphOf(font, ' ')->shift, 5);
}

// Paints every cell and its margin into a map of the sheet, then checks each inked pixel against
// that map. This catches both cells packed too closely and glyphs drawn outside their cells.
TEST(FontRender, CellsKeepTwoClearPixelsAndHoldAllTheInk)
{
    FontSource font = Sans();
    std::string error;
    ASSERT_TRUE(RenderFont(font, FontFile(), 1024, error)) << error;
    const SpriteImage& sheet = font.sheet;
    // Four bytes a pixel, with the alpha in the fourth. The loops below index by width and height,
    // so the size has to hold first.
    ASSERT_EQ(sheet.pixels.size(), static_cast<size_t>(sheet.width) * sheet.height * 4);
    // One number for each pixel: -1 is untouched, -2 is a margin, and 0 or more is the index of
    // the glyph whose cell covers it.
    std::vector<int> owner(static_cast<size_t>(sheet.width) * sheet.height, -1);
    for (size_t i = 0; i < font.fields.glyphs.size(); ++i) {
        const FontGlyphDefinition& glyph = font.fields.glyphs[i];
        // The cell grown by 2 on every side stays on the sheet and meets no other grown cell.
        ASSERT_GE(glyph.x - 2, 0);
        ASSERT_GE(glyph.y - 2, 0);
        ASSERT_LE(glyph.x + glyph.w + 2, sheet.width);
        ASSERT_LE(glyph.y + glyph.h + 2, sheet.height);
        // A cell at x 2 that is 5 wide claims columns 0 to 8. Margins may not overlap each other
        // either, so neighbouring cells end up at least 4 pixels apart.
        for (int y = glyph.y - 2; y < glyph.y + glyph.h + 2; ++y)
            for (int x = glyph.x - 2; x < glyph.x + glyph.w + 2; ++x) {
                int& cell = owner[static_cast<size_t>(y) * sheet.width + x];
                // Checked before the pixel is claimed; afterwards the earlier owner would be
                // overwritten and the overlap lost.
                ASSERT_EQ(cell, -1) << "the cell of " << glyph.code << " meets another at " << x << "," << y;
                const bool inside = x >= glyph.x && x < glyph.x + glyph.w && y >= glyph.y && y < glyph.y + glyph.h;
                cell = inside ? static_cast<int>(i) : -2;
            }
    }
    for (size_t p = 0; p < owner.size(); ++p) {
        if (sheet.pixels[p * 4 + 3] != 0) {
            // Both negative marks fail here, so ink in a margin counts as a fault just like ink on
            // untouched sheet.
            ASSERT_GE(owner[p], 0) << "ink outside every cell at " << p % sheet.width << "," << p / sheet.width;
        }
    }
}

TEST(FontRender, AntialiasAndBoldChangeTheRendering)
{
    // Counts the different alpha values on a sheet. Starting at byte 3 and stepping by 4 visits
    // only the alpha of each pixel.
    auto coverageLevels = [](const FontSource& font) {
        std::set<uint8_t> levels;
        for (size_t at = 3; at < font.sheet.pixels.size(); at += 4)
            levels.insert(font.sheet.pixels[at]);
        return levels.size();
    };
    // Adds up the alpha inside a glyph's cell, so partly covered edge pixels count in proportion
    // and a heavier stroke gives a larger sum.
    auto inkOf = [](const FontSource& font, uint16_t code) {
        const FontGlyphDefinition* glyph = GlyphOf(font, code);
        int ink = 0;
        for (int y = glyph->y; y < glyph->y + glyph->h; ++y)
            for (int x = glyph->x; x < glyph->x + glyph->w; ++x)
                ink += font.sheet.pixels[(static_cast<size_t>(y) * font.sheet.width + x) * 4 + 3];
        return ink;
    };
    std::string error;
    FontSource smooth = Sans(1), hard = Sans(0), bold = Sans(1, true), italic = Sans(1, false, true);
    ASSERT_TRUE(RenderFont(smooth, FontFile(), 1024, error)) << error;
    ASSERT_TRUE(RenderFont(hard, FontFile(), 1024, error)) << error;
    ASSERT_TRUE(RenderFont(bold, FontFile(), 1024, error)) << error;
    ASSERT_TRUE(RenderFont(italic, FontFile(), 1024, error)) << error;
    EXPECT_EQ(coverageLevels(hard), 2u) << "only clear and opaque";
    EXPECT_GT(coverageLevels(smooth), 2u);
    // Bold must add more than a tenth of the ink: if the regular M sums to 1000, the bold one
    // needs more than 1100. Asking for a margin keeps a tiny difference in rounding from passing
    // as bold.
    EXPECT_GT(inkOf(bold, 'M'), inkOf(smooth, 'M') * 11 / 10);
    // A slanted l reaches further right at its top than at its foot.
    const FontGlyphDefinition* l = GlyphOf(italic, 'l');
    // The last column of the given cell row with alpha above 128, counted from the cell's left
    // edge, or -1 if the row has none. The threshold leaves out faint edge pixels, which would
    // blur the comparison.
    auto rightmostInk = [&](int y) {
        int right = -1;
        for (int x = 0; x < l->w; ++x)
            if (italic.sheet.pixels[(static_cast<size_t>(l->y + y) * italic.sheet.width + l->x + x) * 4 + 3] > 128)
                right = x;
        return right;
    };
    // The ascender is used as the distance from the cell's top to the baseline, so ascender - 1 is
    // the row at the foot of the l and ascender - 10 lies nine rows above it.
    EXPECT_GT(rightmostInk(italic.fields.ascender - 10), rightmostInk(italic.fields.ascender - 1));
}

// Three ways to fail: bytes that are no font, a range with no glyphs, and glyphs too large for the
// page. The messages are compared in full while one error string is reused, so each failure has to
// replace the text of the last.
TEST(FontRender, FontsThatCannotBeRenderedAreNamed)
{
    std::string error;
    FontSource notAFont = Sans();
    EXPECT_FALSE(RenderFont(notAFont, {'n', 'o'}, 1024, error));
    EXPECT_EQ(error, "fnt_sans: sans.ttf: not a font FreeType can read");
    FontSource controls = Sans();
    // Characters 1 to 31 with antialias 1, packed as the manifest reader packs them. They are
    // control characters, for which the face has no glyphs.
    controls.fields.rangeStart = 1 | 2u << 24;
    controls.fields.last = 31;
    EXPECT_FALSE(RenderFont(controls, FontFile(), 1024, error));
    EXPECT_EQ(error, "fnt_sans: sans.ttf has no character of the range");
    FontSource large = Sans();
    // At 200 points the em is about 267 pixels, so a 1024-pixel page has room for at most three
    // lines of cells, too few for 95 glyphs.
    large.fields.size = 200.0f;
    EXPECT_FALSE(RenderFont(large, FontFile(), 1024, error));
    EXPECT_EQ(error, "fnt_sans: the glyphs do not fit on a page");
}

// Gives each test a new temporary folder to use as the manifest's folder, and removes it with its
// contents afterwards.
class FontFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/vornalt_fonts_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    // GoogleTest runs this after a failed assertion in the test body too, so a failing test leaves
    // no folder behind.
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string folder;
};

// Follows one manifest through all three stages: parsing fills in the fields, loading reads the
// font file and renders it, and packing writes the chunks.
TEST_F(FontFilesTest, FontsLanguagesAndTagsArePacked)
{
    std::filesystem::copy_file(SANS, folder + "/sans.ttf");
    ManifestResult result = ParseManifest(R"({"fonts": [{"name": "fnt_sans", "file": "sans.ttf"}],
        "languages": [{"name": "English", "texts": {"hi": "Hello"}}],
        "tags": [{"kind": "font", "name": "fnt_sans", "tags": ["text"]}]})");
    ASSERT_TRUE(result.manifest) << result.error;
    const auto read = [](const std::string& path, std::string& bytes) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The iterators read straight from the buffer and leave the stream's state alone, so this
        // reports whether the file could be opened. An empty file therefore counts as read.
        return static_cast<bool>(in);
    };
    ASSERT_EQ(LoadManifestFiles(*result.manifest, folder, read), "");
    EXPECT_EQ(result.manifest->fonts[0].fields.glyphs.size(), 95u);
    const std::optional<GameDataImage> image = PackGame(*result.manifest);
    ASSERT_TRUE(image);
    const test::FileReader reader(image->bytes);
    // A multimap keeps chunks with the same id apart, so the count of 1 below fails for a chunk
    // written twice as well as for one left out.
    const std::multimap<std::string, test::FileReader::Chunk> chunks = reader.Chunks();
    for (const char* id : {"TXTR", "TPAG", "SPRT", "FONT", "LANG", "TAGS"})
        EXPECT_EQ(chunks.count(id), 1u) << id;
    // The word 4 bytes into the FONT body is the offset of the first font's record, and the
    // record's first word is in turn the offset of its name.
    const uint32_t font = reader.U32(chunks.find("FONT")->second.body + 4);
    EXPECT_EQ(reader.Text(reader.U32(font)), "fnt_sans");
    EXPECT_NE(reader.U32(font + 28), 0u) << "the sheet's page entry";

    // Parsing does not open font files, so both manifests below parse and the fault appears only
    // on loading. A path that climbs out of the folder gets a message of its own rather than
    // "cannot be read".
    ManifestResult missing = ParseManifest(R"({"fonts": [{"name": "fnt_x", "file": "x.ttf"}]})");
    EXPECT_EQ(LoadManifestFiles(*missing.manifest, folder, read), "fnt_x: x.ttf: cannot be read");
    ManifestResult outside = ParseManifest(R"({"fonts": [{"name": "fnt_x", "file": "../x.ttf"}]})");
    EXPECT_EQ(LoadManifestFiles(*outside.manifest, folder, read),
        "fnt_x: ../x.ttf: must be a path inside the manifest's folder");
}

}  // namespace
}  // namespace gamedata
