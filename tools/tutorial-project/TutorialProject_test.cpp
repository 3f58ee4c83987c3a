/*
 * Checks the tutorial project maker from both ends: what a good description turns into, and which
 * message a bad one gets. Good descriptions go through MakeProject to format-3 bytes,
 * ReadProjectFormat3 splits these into blocks, and the tests compare the blocks byte by byte. The
 * expected tile pixels are rendered here from the same font face, which is loaded once and shared
 * by the tests. The helpers report trouble as non-fatal failures and hand back something empty, so
 * the tests assert a size before they index into a block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

#include "GlyphSheet.h"
#include "TutorialProject.h"
#include "document/kernels/ProjectReader.h"
#include "document/kernels/Text.h"

namespace {

using namespace qor::nes;
using qor::document::ProjectBlock;
using qor::document::ProjectBlockKind;
using qor::document::ProjectRead;

const glyphraster::Face& FixedFace()
{
    // Built on the first call and kept until the program ends, so the references handed out stay
    // valid. A null face must stop here, since the function has no object to return a reference
    // to.
    static const std::unique_ptr<glyphraster::Face> face
        = glyphsheets::OpenSheetFace(VORNALT_FIXED_FONT, "tutorial project test");
    // The build itself needs the font; the message above names it.
    if (!face)
        std::abort();
    return *face;
}

const std::string PALETTE_LINE = "palette 0F 01 02 03 0F 11 12 13 0F 21 22 23 0F 31 32 33 "
                                 "0F 04 05 06 0F 14 15 16 0F 24 25 26 0F 34 35 36\n";

// Two texts: "AB A" at row 4 in sub-palette 1, "CA" at row 7 (the lower, right quadrants) in 2.
const std::string FIXTURE = "# a fixture\nname Test Screen\n" + PALETTE_LINE + "\ntext 2 4 1 AB A\ntext 6 7 2 CA\n";

// The first block of the kind, as a reference into read, which must outlive it.
const ProjectBlock& BlockOf(const ProjectRead& read, ProjectBlockKind kind)
{
    // Static, because the function returns a reference to it when the kind is missing; a local
    // would be gone by then.
    static const ProjectBlock none{};
    for (const ProjectBlock& block : read.blocks)
        if (block.kind == kind)
            return block;
    ADD_FAILURE() << "no block of kind " << static_cast<int>(kind);
    return none;
}

std::vector<uint8_t> Made(const std::string& description)
{
    std::string error;
    const std::optional<std::vector<uint8_t>> project = tutorialproject::MakeProject(description, FixedFace(), error);
    // An ASSERT cannot be used in a function that returns a value, so a refusal is recorded with
    // its message and the caller goes on with an empty file.
    EXPECT_TRUE(project) << error;
    return project.value_or(std::vector<uint8_t>());
}

// Plane 0 of the glyph's tile as the font face renders it, its cell from x 1.
std::array<uint8_t, PLANE_BYTES> FontPlane(uint32_t code)
{
    const std::optional<glyphraster::RenderedGlyph> glyph = FixedFace().Render(code);
    EXPECT_TRUE(glyph);
    std::array<uint8_t, PLANE_BYTES> plane{};
    // Without a glyph the loop does not run and the plane stays blank. Bit 7 is the leftmost
    // pixel, so glyph column 0 lands on 0x40 and column 6 on 0x01; alpha from 128 up counts as
    // ink.
    for (int y = 0; glyph && y < FixedFace().LineHeight(); ++y)
        for (int x = 0; x < glyph->width; ++x)
            if (glyph->alpha[static_cast<size_t>(y * glyph->width + x)] >= 128)
                plane[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> (1 + x));
    return plane;
}

TEST(TutorialProject, ReadsBackThroughTheProjectReader)
{
    const std::vector<uint8_t> file = Made(FIXTURE);
    const ProjectRead read = qor::document::ReadProjectFormat3(file);
    ASSERT_FALSE(read.damaged);
    EXPECT_EQ(qor::document::ProjectVersion(file), 3);
    EXPECT_EQ(BlockOf(read, ProjectBlockKind::Name).text, "Test Screen");

    // Tiles 1-3 are A, B, C in the font's own pixels; tile 0 and the rest of both pages are blank.
    const std::span<const uint8_t> chr = BlockOf(read, ProjectBlockKind::Chr).bytes;
    ASSERT_EQ(chr.size(), static_cast<size_t>(CHR_BYTES));
    const std::map<int, uint32_t> tiles{{1, 'A'}, {2, 'B'}, {3, 'C'}};
    // Walks both pages, so a stray tile after the three letters fails too. Tile n starts at byte
    // 16 * n, plane 0 in its first eight bytes and plane 1 in the next eight.
    for (int tile = 0; tile < PATTERN_TABLES * PAGE_TILES; ++tile) {
        const std::span<const uint8_t> bytes = chr.subspan(static_cast<size_t>(tile * TILE_BYTES), TILE_BYTES);
        std::array<uint8_t, PLANE_BYTES> plane0{};
        if (tiles.contains(tile)) {
            plane0 = FontPlane(tiles.at(tile));
            // Keeps the comparison from passing on two blank tiles.
            EXPECT_NE(plane0, (std::array<uint8_t, PLANE_BYTES>{})) << "the font draws no ink for tile " << tile;
        }
        EXPECT_TRUE(std::equal(plane0.begin(), plane0.end(), bytes.begin())) << "plane 0 of tile " << tile;
        // A pixel's colour is its plane 0 bit plus twice its plane 1 bit, so an empty plane 1
        // leaves colours 0 and 1.
        EXPECT_TRUE(std::all_of(bytes.begin() + PLANE_BYTES, bytes.end(), [](uint8_t b) { return b == 0; }))
            << "plane 1 of tile " << tile;
    }

    const std::span<const uint8_t> nametables = BlockOf(read, ProjectBlockKind::Nametables).bytes;
    ASSERT_EQ(nametables.size(), static_cast<size_t>(NAMETABLES_BYTES));
    const std::map<int, uint8_t> cells{{NametableCell(2, 4), 1}, {NametableCell(3, 4), 2}, {NametableCell(4, 4), 0},
        {NametableCell(5, 4), 1}, {NametableCell(6, 7), 3}, {NametableCell(7, 7), 1}};
    // The second A reuses tile 1, and the space inside "AB A" is tile 0, like the untouched cells.
    for (int cell = 0; cell < NAMETABLE_TILES; ++cell)
        EXPECT_EQ(nametables[static_cast<size_t>(cell)], cells.contains(cell) ? cells.at(cell) : 0) << "cell " << cell;
    // Columns 2-3 of row 4: byte 8's top-right quadrant; columns 4-5: byte 9's top-left; row 7's
    // columns 6-7: byte 9's bottom-right.
    const std::map<int, uint8_t> attributes{{8, 0b00'00'01'00}, {9, 0b10'00'00'01}};
    // A byte covers 4x4 cells, two bits per quadrant: row 4, column 2 is in byte 4 / 4 * 8 + 2 / 4
    // = 8, shifted by 2, giving 1 << 2. Byte 9 serves both texts: 1 | 2 << 6.
    for (int byte = 0; byte < ATTRIBUTE_BYTES; ++byte)
        EXPECT_EQ(nametables[static_cast<size_t>(ATTRIBUTE_OFFSET + byte)],
            attributes.contains(byte) ? attributes.at(byte) : 0)
            << "attribute byte " << byte;
    EXPECT_TRUE(std::all_of(nametables.begin() + NAMETABLE_BYTES, nametables.end(), [](uint8_t b) { return b == 0; }));

    const std::span<const uint8_t> palette = BlockOf(read, ProjectBlockKind::Palette).bytes;
    const std::vector<uint8_t> expected{0x0F, 0x01, 0x02, 0x03, 0x0F, 0x11, 0x12, 0x13, 0x0F, 0x21, 0x22, 0x23, 0x0F,
        0x31, 0x32, 0x33, 0x0F, 0x04, 0x05, 0x06, 0x0F, 0x14, 0x15, 0x16, 0x0F, 0x24, 0x25, 0x26, 0x0F, 0x34, 0x35,
        0x36};
    EXPECT_EQ(std::vector<uint8_t>(palette.begin(), palette.end()), expected);

    const std::span<const uint8_t> oam = BlockOf(read, ProjectBlockKind::Oam).bytes;
    EXPECT_EQ(oam.size(), static_cast<size_t>(OAM_BYTES));
    // all_of holds for an empty range, hence the size check before it. A sprite whose Y is 0xF0
    // lies below the 240 visible lines.
    EXPECT_TRUE(std::all_of(oam.begin(), oam.end(), [](uint8_t b) { return b == 0xF0; }));

    // A new project's empty third page and registers: PPUCTRL 8 (sprites on page 1), PPUMASK 30, each
    // flag setting decoded from them, the background colour 15.
    const std::span<const uint8_t> page2 = BlockOf(read, ProjectBlockKind::ChrPage2).bytes;
    EXPECT_EQ(page2.size(), static_cast<size_t>(PAGE_BYTES));
    EXPECT_TRUE(std::all_of(page2.begin(), page2.end(), [](uint8_t b) { return b == 0; }));
    const std::span<const uint8_t> registers = BlockOf(read, ProjectBlockKind::Registers).bytes;
    std::vector<uint8_t> newProject{8, 30, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 15};
    newProject.resize(32, 0);
    EXPECT_EQ(std::vector<uint8_t>(registers.begin(), registers.end()), newProject);

    const ProjectBlock& map = BlockOf(read, ProjectBlockKind::Map);
    // The character at index n is what tile n shows, so the space comes first, for tile 0.
    EXPECT_EQ(map.text, " ABC");
    EXPECT_EQ(map.emptyTile, 0);
}

TEST(TutorialProject, RefusesBadDescriptionsNamingTheLine)
{
    const std::string head = "name N\n" + PALETTE_LINE;
    std::string manyCharacters = head;  // 256 distinct characters, U+0100 up, eight rows of 32
    for (int row = 0; row < 8; ++row) {
        manyCharacters += "text 0 " + std::to_string(row) + " 0 ";
        for (int column = 0; column < NAMETABLE_COLUMNS; ++column) {
            // Two UTF-8 bytes are enough up to U+07FF: U+0100 becomes C4 80 and U+01FF becomes C7
            // BF.
            const auto code = static_cast<uint32_t>(0x100 + row * NAMETABLE_COLUMNS + column);
            manyCharacters += {static_cast<char>(0xC0 | (code >> 6)), static_cast<char>(0x80 | (code & 0x3F))};
        }
        manyCharacters += "\n";
    }
    // The missing-glyph case below relies on the font lacking U+0080.
    ASSERT_FALSE(FixedFace().Has(0x80));
    struct Case {
        std::string description;
        std::string error;
    };
    const Case cases[] = {
        {head + "\nbanner 1 2 0 HI\n", "line 4: unknown keyword 'banner'"},
        {"name N\npalette 0F 40" + std::string(30 * 3, ' ') + "\n", "line 2: palette entry 40 is over 3F"},
        {"name N\npalette 0F 3G\n", "line 2: palette entry '3G' is not a hex byte"},
        {"name N\npalette 0F 30 10\n", "line 2: the palette needs 32 entries, not 3"},
        {head + PALETTE_LINE, "line 3: a second palette; the first is on line 2"},
        {head + "text 30 0 0 ABC\n", "line 3: the text runs past column 31"},
        {head + "text 0 30 0 A\n", "line 3: the row '30' is not a number from 0 to 29"},
        {head + "text 0 x 0 A\n", "line 3: the row 'x' is not a number from 0 to 29"},
        {head + "text 0 0 4 A\n", "line 3: the sub-palette '4' is not a number from 0 to 3"},
        {head + "text 0 0\n", "line 3: the sub-palette '' is not a number from 0 to 3"},
        {head + "text 0 0 0\n", "line 3: the text has no words"},
        {head + "text 0 0 0 A\xC2\x80\n", "line 3: the font has no glyph for U+0080"},
        {manyCharacters, "line 10: more than 255 distinct characters"},
        {head + "text 0 0 0 AB\ntext 1 1 1 C\n",
            "line 4: sub-palette 1 at column 1 shares a 16x16 area with line 3's sub-palette 0"},
        {head + "text 0 5 0 ABC\ntext 2 5 0 D\n", "line 4: the text at column 2 overlaps line 3"},
        {PALETTE_LINE + "text 0 0 0 A\n", "line 2: the description has no name"},
        {"name N\n# none\n", "line 2: the description has no palette"},
        {"", "line 1: the description has no name"},
        {head + "name M\n", "line 3: a second name; the first is on line 1"},
        {"name Hi!\n", "line 1: the name cannot hold U+0021 '!'"},
        {"name \n", "line 1: the name is empty"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message cannot carry over from the one before.
        std::string error;
        EXPECT_FALSE(tutorialproject::MakeProject(c.description, FixedFace(), error)) << c.error;
        EXPECT_EQ(error, c.error);
    }
}

std::string ShippedDescription()
{
    // A file that does not open gives an empty string, which Made then reports as a description
    // without a name.
    std::ifstream in(TUTORIAL_DESCRIPTION, std::ios::binary);
    EXPECT_TRUE(in) << TUTORIAL_DESCRIPTION;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TutorialProject, ShippedDescriptionShowsItsWordsThroughTheTblMap)
{
    const std::vector<uint8_t> file = Made(ShippedDescription());
    const ProjectRead read = qor::document::ReadProjectFormat3(file);
    ASSERT_FALSE(read.damaged);
    EXPECT_EQ(BlockOf(read, ProjectBlockKind::Name).text, "Vornalt Tutorial");
    // Decoded to code points so that the index is the tile number even where a character takes
    // several bytes.
    const std::vector<uint32_t> map = qor::document::CodePoints(BlockOf(read, ProjectBlockKind::Map).text);
    const std::span<const uint8_t> nametables = BlockOf(read, ProjectBlockKind::Nametables).bytes;
    ASSERT_EQ(nametables.size(), static_cast<size_t>(NAMETABLES_BYTES));

    // Each row as the map names its tiles, each line centred.
    const std::map<int, std::string> lines{{4, "WELCOME TO VORNALT"}, {8, "THIS SCREEN IS A NAMETABLE"},
        {10, "EACH LETTER IS A CHR TILE"}, {14, "PICK A TOOL AND DRAW"}, {18, "HELP MENU: RELOAD TUTORIAL"}};
    for (int row = 0; row < NAMETABLE_ROWS; ++row) {
        std::string shown;
        for (int column = 0; column < NAMETABLE_COLUMNS; ++column) {
            const uint8_t tile = nametables[static_cast<size_t>(NametableCell(column, row))];
            // Stops the test before a tile beyond the map is looked up.
            ASSERT_LT(tile, map.size()) << "row " << row << " column " << column;
            shown += static_cast<char>(map[tile]);
        }
        const std::string words = lines.contains(row) ? lines.at(row) : "";
        // An odd remainder puts the extra space on the right: 25 letters leave 7, so 3 before and
        // 4 after. Rows without words must read as 32 spaces.
        const std::string margin(static_cast<size_t>(NAMETABLE_COLUMNS - words.size()) / 2, ' ');
        EXPECT_EQ(shown, (margin + words + std::string(NAMETABLE_COLUMNS, ' ')).substr(0, NAMETABLE_COLUMNS))
            << "row " << row;
    }
}

}  // namespace
