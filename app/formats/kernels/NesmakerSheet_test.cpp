// NESmaker tile sheets: whole 16-row bands read into a CHR page's working copy, and the page or a
// band of it written as a 24-bit sheet that reads back the same.

#include "formats/kernels/NesmakerSheet.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>

#include "chr/kernels/WorkingPageFixtures.h"
#include "formats/FormatFixtures.h"

namespace {

using namespace qor::formats;
using namespace qor::formats::fixtures;

constexpr SheetGreys GREYS{0, 50, 100, 180};
// Neither one of GREYS nor the alpha 255, so a byte that still holds it was not written.
constexpr uint8_t KEPT = 77;

// The colours a sheet gives values 0-3, blue, green, red.
const Bytes SHEET_COLOURS[4] = {{0, 0, 0}, {0, 0, 255}, {0, 255, 0}, {255, 255, 255}};

// 5 leaves 1 when divided by 4, so the value goes up by one from row to row and a picture upside
// down or one row off shows. Example: x 10, row 3 gives (30 + 15 + 1) % 4 = 2.
int ValueAt(int x, int row) { return (x * 3 + row * 5 + x / 7) % 4; }

void PutLe(Bytes& bytes, size_t at, uint32_t value, int count)
{
    // Lowest byte first, as BMP fields are stored: 256 in 4 bytes becomes 0, 1, 0, 0. `count` is
    // at most 4, since a shift by 32 bits is undefined.
    for (int i = 0; i < count; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
}

// The 54-byte header of a picture of 128 x `height` pixels, `bits` a pixel, with `tableEntries`
// colour-table entries after it (the pixels start behind them).
Bytes Header(int32_t height, int bits, uint32_t tableEntries = 0, uint32_t compression = 0)
{
    // Fields not set below stay 0, the file length at offset 2 among them.
    Bytes header(54, 0);
    header[0] = 'B';
    header[1] = 'M';
    // Where the pixels start: 54 without a table, 54 + 4 * 4 = 70 with four entries.
    PutLe(header, 10, 54 + 4 * tableEntries, 4);
    PutLe(header, 14, 40, 4);
    PutLe(header, 18, 128, 4);
    // A negative height goes in as two's complement, -16 as F0 FF FF FF, which in a BMP means top
    // row first.
    PutLe(header, 22, static_cast<uint32_t>(height), 4);
    PutLe(header, 26, 1, 2);
    PutLe(header, 28, static_cast<uint32_t>(bits), 2);
    PutLe(header, 30, compression, 4);
    PutLe(header, 46, tableEntries, 4);
    return header;
}

// A sheet file of `rows` rows whose picture row p (from the top) has pixel x of ValueAt(x, p),
// written bottom row first, with two trailing bytes.
Bytes SheetFile(int rows)
{
    Bytes file = Header(rows, 24);
    for (int p = rows - 1; p >= 0; --p) {
        for (int x = 0; x < 128; ++x) {
            const Bytes& colour = SHEET_COLOURS[ValueAt(x, p)];
            file.insert(file.end(), colour.begin(), colour.end());
        }
    }
    // With these two bytes a sheet of 128 rows has 54 + 128 * 384 + 2 = 49208 bytes, the length
    // WriteSheet gives too.
    file.insert(file.end(), {0, 0});
    return file;
}

// The same picture as an 8-bit indexed file whose table holds the four colours at `order`.
Bytes IndexedSheetFile(int rows, const std::array<uint8_t, 4>& order)
{
    // At 8 bits a row is 128 bytes, already a multiple of four, so the rows need no padding.
    Bytes file = Header(rows, 8, 4);
    for (uint8_t value = 0; value < 4; ++value) {
        const Bytes& colour = SHEET_COLOURS[order[value]];
        file.insert(file.end(), {colour[0], colour[1], colour[2], 0});
    }
    // The inverse of `order`, which must hold each of 0-3 once: {3, 1, 0, 2} gives {2, 1, 3, 0},
    // so value 0 is stored as index 2, where the table has black.
    std::array<uint8_t, 4> indexOf{};
    for (uint8_t index = 0; index < 4; ++index)
        indexOf[order[index]] = index;
    for (int p = rows - 1; p >= 0; --p) {
        for (int x = 0; x < 128; ++x)
            file.push_back(indexOf[static_cast<size_t>(ValueAt(x, p))]);
    }
    return file;
}

Bytes KeptPage()
{
    // 128 x 128 pixels of 4 bytes, alpha included.
    Bytes page(65536, KEPT);
    return page;
}

uint8_t Grey(const Bytes& page, int x, int row) { return page[static_cast<size_t>(row * 512 + x * 4)]; }

// The page is an out parameter because ASSERT_TRUE needs a void function. A failure returns from
// this helper only: the caller goes on with an unchanged page.
void Read(const Bytes& file, Bytes& page)
{
    const std::optional<Bytes> rows = SheetPixelRows(file);
    ASSERT_TRUE(rows.has_value());
    ReadSheet(*rows, GREYS, page);
}

TEST(SheetPixelRows, WholeBandsOfWhatTheHeaderAndTheDataHold)
{
    const auto rowsOf = [](const Bytes& file) {
        const std::optional<Bytes> rows = SheetPixelRows(file);
        // -1 marks a refused file, apart from 0 for a sheet that is accepted but holds no whole
        // band.
        return rows ? static_cast<int>(rows->size() / 384) : -1;
    };
    Bytes cut = SheetFile(64);
    // The header says 64 rows but the data holds 40, of which two bands, 32 rows, are whole.
    cut.resize(54 + 40 * 384);
    Bytes tall = Header(64, 24);
    tall.resize(54 + 128 * 384);
    EXPECT_EQ(rowsOf(SheetFile(128)), 128);
    EXPECT_EQ(rowsOf(SheetFile(100)), 96);
    EXPECT_EQ(rowsOf(SheetFile(8)), 0);
    EXPECT_EQ(rowsOf(cut), 32) << "the data ends before the header's height";
    EXPECT_EQ(rowsOf(tall), 64) << "more data than the header's height";
    EXPECT_EQ(rowsOf(IndexedSheetFile(100, {0, 1, 2, 3})), 96);
}

// The import takes a 24-bit sheet and an indexed one whose table holds the four colours, and no
// other picture.
TEST(SheetPixelRows, OnlySheetsTheImportTakes)
{
    Bytes wide = SheetFile(16);
    PutLe(wide, 18, 256, 4);
    Bytes noSignature = SheetFile(16);
    noSignature[0] = 'X';
    Bytes packed = SheetFile(16);
    PutLe(packed, 30, 1, 4);
    Bytes threeColours = IndexedSheetFile(16, {0, 1, 2, 3});
    // The table starts at 54 and its fourth entry 12 bytes on; overwriting that entry's three
    // colour bytes leaves no white.
    std::fill(threeColours.begin() + 54 + 12, threeColours.begin() + 54 + 15, uint8_t{9});
    Bytes headerOnly = Header(16, 24);
    // Cut after the bits field, so the compression field at offset 30 is gone.
    headerOnly.resize(30);
    const struct {
        const char* name;
        Bytes file;
    } refused[] = {
        {"128 pixels wide only", wide},
        {"a BMP only", noSignature},
        {"uncompressed only", packed},
        {"32 bits", Header(16, 32)},
        {"an indexed table without white", threeColours},
        {"a header only", headerOnly},
    };
    for (const auto& c : refused)
        EXPECT_FALSE(SheetPixelRows(c.file).has_value()) << c.name;
}

TEST(SheetPixelRows, AnIndexedSheetReadsAsTheTwentyFourBitOne)
{
    // The second order puts white at index 0, so a reader that took the index for the value would
    // fail.
    for (const std::array<uint8_t, 4>& order : {std::array<uint8_t, 4>{0, 1, 2, 3}, {3, 1, 0, 2}}) {
        Bytes fromIndexed = KeptPage(), fromRgb = KeptPage();
        Read(IndexedSheetFile(128, order), fromIndexed);
        Read(SheetFile(128), fromRgb);
        EXPECT_EQ(fromIndexed, fromRgb);
    }
    // Top row first (a negative height) lands the same way up.
    Bytes topDown = Header(-16, 24);
    for (int p = 0; p < 16; ++p) {
        for (int x = 0; x < 128; ++x) {
            const Bytes& colour = SHEET_COLOURS[ValueAt(x, p)];
            topDown.insert(topDown.end(), colour.begin(), colour.end());
        }
    }
    Bytes fromTopDown = KeptPage(), fromBottomUp = KeptPage();
    Read(topDown, fromTopDown);
    Read(SheetFile(16), fromBottomUp);
    // Page rows 16 to 127 are still KEPT in both pages, so the comparison also covers the rows a
    // short sheet must leave alone.
    EXPECT_EQ(fromTopDown, fromBottomUp);
}

TEST(ReadSheet, RowsLandUprightAtThePageTop)
{
    // With 100 rows the reader takes the first 96 in the file, picture rows 99 down to 4, so
    // picture row 4 lands on page row 0. With 256 rows the first 128 in the file fall outside the
    // page and picture rows 127 to 0 fill it.
    const struct {
        int pictureRows;
        int firstPictureRow;  // the picture row on page row 0
        int pageRows;         // page rows replaced
    } cases[] = {
        {128, 0, 128},
        {64, 0, 64},
        {100, 4, 96},
        {256, 0, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pictureRows);
        Bytes page = KeptPage();
        Read(SheetFile(c.pictureRows), page);
        for (int row = 0; row < 128; ++row) {
            for (int x = 0; x < 128; ++x) {
                if (row < c.pageRows) {
                    ASSERT_EQ(Grey(page, x, row), GREYS[static_cast<size_t>(ValueAt(x, row + c.firstPictureRow))])
                        << x << ", " << row;
                    // The alpha was KEPT before, so 255 shows that the import sets it.
                    ASSERT_EQ(page[static_cast<size_t>(row * 512 + x * 4 + 3)], 255);
                } else {
                    ASSERT_EQ(Grey(page, x, row), KEPT);
                }
            }
        }
    }
}

TEST(ReadSheet, OnlyExactColoursCount)
{
    Bytes file = SheetFile(16);
    // The last file row is page row 0: pixels 0-2 near-red, near-black, blue.
    const size_t row0 = 54 + 15 * 384;
    // In the order blue, green, red: 254 of red, 1 of each, full blue.
    const Bytes odd{0, 0, 254, 1, 1, 1, 255, 0, 0};
    std::copy(odd.begin(), odd.end(), file.begin() + static_cast<std::ptrdiff_t>(row0));
    Bytes page = KeptPage();
    const std::optional<Bytes> rows = SheetPixelRows(file);
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(ReadSheet(*rows, GREYS, page), 3) << "the three odd pixels, not the sheet's own black ones";
    EXPECT_EQ(Grey(page, 0, 0), 0);
    EXPECT_EQ(Grey(page, 1, 0), 0);
    EXPECT_EQ(Grey(page, 2, 0), 0);
    // The next pixel is the sheet's own, value 9 % 4 = 1, so the odd ones did not shift what
    // follows.
    EXPECT_EQ(Grey(page, 3, 0), GREYS[static_cast<size_t>(ValueAt(3, 0))]);

    // Too short for a page: the count is 0 and no byte changes.
    Bytes shortPage(100, KEPT);
    EXPECT_EQ(ReadSheet(*rows, GREYS, shortPage), 0);
    EXPECT_EQ(shortPage, Bytes(100, KEPT));
}

// A sheet drawn in other colours (greys here) reads as a blank page: every pixel written is counted,
// and only those that reach the page.
TEST(ReadSheet, CountsThePixelsOfNoneOfTheFourColours)
{
    const auto greySheet = [](int rows) {
        Bytes file = Header(rows, 24);
        // The fill byte 90 makes each pixel (90, 90, 90), none of the four colours.
        file.resize(54 + static_cast<size_t>(rows) * 384, 90);
        return file;
    };
    const struct {
        const char* name;
        Bytes file;
        int foreign;
    } cases[] = {
        {"a sheet in the four colours", SheetFile(128), 0},
        {"16 rows of grey", greySheet(16), 16 * 128},
        {"256 rows of grey, of which 128 reach the page", greySheet(256), 128 * 128},
    };
    for (const auto& c : cases) {
        Bytes page = KeptPage();
        const std::optional<Bytes> rows = SheetPixelRows(c.file);
        ASSERT_TRUE(rows.has_value()) << c.name;
        EXPECT_EQ(ReadSheet(*rows, GREYS, page), c.foreign) << c.name;
    }
}

TEST(ForeignColoursWarning, SaysHowManyPixelsAndThatUndoBringsThePageBack)
{
    EXPECT_EQ(ForeignColoursWarning(2048),
        "Warning: 2048 pixels of the sheet had none of its four colours (black, red, green, white) and came in "
        "as colour 0.\r\nUndo (Ctrl+Z) brings the page back.");
    // One pixel takes the singular.
    EXPECT_NE(ForeignColoursWarning(1).find("1 pixel of"), std::string::npos);
}

TEST(SheetBand, SelectionsThatSpanWholeStrips)
{
    constexpr TileSelection NO_TILES{-1, -1};
    constexpr PixelSelection NO_PIXELS{-1, -1, -1, -1};
    // Tiles are 8 pixels square, 16 to a row. Tiles 16-47 run from column 0 of tile row 1 to
    // column 15 of tile row 2, pixel rows 8 to 23: first 8, height 16. Pixel corners may come in
    // either order, tile corners not: 47 to 16 starts at column 15 and does not span the width.
    // Tiles 0-511 would be 256 rows, more than the page has.
    const struct {
        const char* name;
        TileSelection tiles;
        PixelSelection pixels;
        int first;
        int height;
    } cases[] = {
        {"no selection", NO_TILES, NO_PIXELS, 0, 128},
        {"tiles 0-31", {0, 31}, NO_PIXELS, 0, 16},
        {"tiles 16-47", {16, 47}, NO_PIXELS, 8, 16},
        {"tiles 47-16: the edges come from each tile as given", {47, 16}, NO_PIXELS, 0, 128},
        {"tiles before pixels", {16, 47}, {0, 0, 127, 31}, 8, 16},
        {"pixels 0, 0, 127, 31", NO_TILES, {0, 0, 127, 31}, 0, 32},
        {"pixels 127, 47, 0, 16", NO_TILES, {127, 47, 0, 16}, 16, 32},
        {"pixels of height 31", NO_TILES, {0, 0, 127, 30}, 0, 128},
        {"one tile", {5, 5}, NO_PIXELS, 0, 128},
        {"columns 15 to 0", {15, 16}, NO_PIXELS, 0, 128},
        {"one tile entry missing", {0, -1}, {0, 0, 127, 15}, 0, 16},
        {"pixels within the epsilon", NO_TILES, {0, 0, 127, 15.000001}, 0, 16},
        {"tiles past the page", {0, 511}, NO_PIXELS, 0, 128},
        {"pixels above the page", NO_TILES, {0, -17, 127, -2}, 0, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SheetBandRows band = SheetBand(c.tiles, c.pixels);
        EXPECT_EQ(band.first, c.first);
        EXPECT_EQ(band.height, c.height);
    }
}

TEST(WriteSheet, HeaderRowsAndColours)
{
    Bytes page = qor::fixtures::BlankWorkingPage();
    // Row r, pixel x: grey of value (x + r) % 4; pixel (5, 127) holds no grey level.
    for (int row = 0; row < 128; ++row) {
        for (int x = 0; x < 128; ++x)
            page[static_cast<size_t>(row * 512 + x * 4)]
                = static_cast<uint8_t>(GREYS[static_cast<size_t>((x + row) % 4)]);
    }
    // 51 lies one above a grey level, so it must come out magenta and not as the nearest colour.
    page[127 * 512 + 5 * 4] = 51;

    const Bytes whole = WriteSheet(page, GREYS, {0, 128});
    ASSERT_EQ(whole.size(), 49208u);
    // The length field 56, 192, 0, 0 is 56 + 192 * 256 = 49208, the size checked above.
    const Bytes header{
        66, 77, 56, 192, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 128, 0, 0, 0, 128, 0, 0, 0, 1, 0, 24, 0};
    EXPECT_EQ(Bytes(whole.begin(), whole.begin() + 30), header);
    EXPECT_EQ(Bytes(whole.begin() + 30, whole.begin() + 54), Bytes(24, 0));
    // The first row written is page row 127.
    for (int x = 0; x < 128; ++x) {
        const Bytes expected = x == 5 ? Bytes{255, 0, 255} : SHEET_COLOURS[(x + 127) % 4];
        ASSERT_EQ(Bytes(whole.begin() + 54 + x * 3, whole.begin() + 57 + x * 3), expected) << x;
    }
    EXPECT_EQ(Bytes(whole.end() - 2, whole.end()), (Bytes{0, 0}));

    const Bytes band = WriteSheet(page, GREYS, {8, 16});
    // 54 + 16 * 384 + 2 = 6200, which the length field holds as 56 + 24 * 256.
    ASSERT_EQ(band.size(), 6200u);
    EXPECT_EQ(Bytes(band.begin() + 2, band.begin() + 6), (Bytes{56, 24, 0, 0}));
    EXPECT_EQ(band[22], 16);
    // The band's last row, 8 + 16 - 1 = 23, is written first; its first row, 8, comes last, just
    // before the two trailing bytes.
    EXPECT_EQ(Bytes(band.begin() + 54, band.begin() + 57), SHEET_COLOURS[(0 + 23) % 4]);
    EXPECT_EQ(Bytes(band.end() - 2 - 384, band.end() - 2 - 381), SHEET_COLOURS[(0 + 8) % 4]);

    // Rows 120 to 135 run past the page's last row, 127.
    EXPECT_TRUE(WriteSheet(page, GREYS, {120, 16}).empty());
    EXPECT_TRUE(WriteSheet(Bytes(100), GREYS, {0, 128}).empty());
}

TEST(WriteSheet, ReadsBackToTheSameValues)
{
    std::mt19937 random(77);
    std::uniform_int_distribution<int> value(0, 3);
    // The generator lives outside the loop, so each round draws a new picture; `seed` only counts
    // the rounds.
    for (int seed = 0; seed < 3; ++seed) {
        Bytes page = qor::fixtures::BlankWorkingPage();
        for (size_t pixel = 0; pixel < page.size(); pixel += 4)
            page[pixel] = page[pixel + 1] = page[pixel + 2]
                = static_cast<uint8_t>(GREYS[static_cast<size_t>(value(random))]);
        Bytes back = KeptPage();
        Read(WriteSheet(page, GREYS, {0, 128}), back);
        // Whole pages are compared, alpha included, and a pixel the import missed would still hold
        // KEPT.
        EXPECT_EQ(back, page);
    }
}

}  // namespace
