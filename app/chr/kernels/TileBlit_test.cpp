// The part draws of tiles and pairs: source cells, flips, the y offset and bad pages or codes.

#include "chr/kernels/TileBlit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace qor::chr;

// A failed ASSERT returns from this helper only, so the caller's loop goes on to its next case.
// The doubles are compared exactly, which holds because the expected values are small whole
// numbers.
void ExpectPart(const std::optional<PartDraw>& part, const PartDraw& expected)
{
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->arranged, expected.arranged);
    EXPECT_EQ(part->page, expected.page);
    EXPECT_EQ(part->left, expected.left);
    EXPECT_EQ(part->top, expected.top);
    EXPECT_EQ(part->width, expected.width);
    EXPECT_EQ(part->height, expected.height);
    EXPECT_EQ(part->x, expected.x);
    EXPECT_EQ(part->y, expected.y);
    EXPECT_EQ(part->xscale, expected.xscale);
    EXPECT_EQ(part->yscale, expected.yscale);
}

TEST(TileBlit, SourceCellAndFlips)
{
    const struct {
        const char* name;
        double page, tile, x, y, attributes, yOffset;
        // Rows fill this in declaration order: arranged, page, left, top, width, height, x, y,
        // xscale, yscale. Tile 17 is column 1 of row 1, hence left 8 and top 8, and a left-right
        // flip moves x from 10 to 18.
        PartDraw part;
    } cases[] = {
        {"plain", 0, 0, 10, 20, 0, 0, {false, 0, 0, 0, 8, 8, 10, 20, 1, 1}},
        {"the last tile of page 1", 1, 255, 0, 0, 0, 0, {false, 1, 120, 120, 8, 8, 0, 0, 1, 1}},
        {"left-right", 2, 17, 10, 20, 0x40, 0, {false, 2, 8, 8, 8, 8, 18, 20, -1, 1}},
        {"upside down", 0, 17, 10, 20, 0x80, 0, {false, 0, 8, 8, 8, 8, 10, 28, 1, -1}},
        {"both", 0, 17, 10, 20, 0xC0, 0, {false, 0, 8, 8, 8, 8, 18, 28, -1, -1}},
        {"palette and priority bits do nothing", 0, 17, 10, 20, 0x23, 0, {false, 0, 8, 8, 8, 8, 10, 20, 1, 1}},
        {"the y offset", 0, 17, 10, 20, 0x80, 3, {false, 0, 8, 8, 8, 8, 10, 31, 1, -1}},
        // The language's remainder keeps a fraction, its quotient truncates.
        {"a fractional tile", 0, 17.5, 0, 0, 0, 0, {false, 0, 12, 8, 8, 8, 0, 0, 1, 1}},
        {"a fractional page", 1.9, 0, 0, 0, 0.9, 0, {false, 1, 0, 0, 8, 8, 0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        // Failures are reported at lines inside ExpectPart, so the trace is what tells which case
        // failed.
        SCOPED_TRACE(c.name);
        ExpectPart(TileBlit(c.page, c.tile, c.x, c.y, c.attributes, c.yOffset), c.part);
    }
}

// A pair is 16 high, so turning it over moves y from 6 to 22, where a single tile would move by 8.
// The sideways move stays 8.
TEST(PairBlit, SourcePairAndFlips)
{
    const struct {
        const char* name;
        double code, x, y, attributes, yOffset;
        PartDraw part;
    } cases[] = {
        {"code 0", 0, 5, 6, 0, 0, {true, 0, 0, 0, 8, 16, 5, 6, 1, 1}},
        {"code 32", 32, 5, 6, 0, 0, {true, 0, 0, 16, 8, 16, 5, 6, 1, 1}},
        {"code 107 is on page 1", 107, 5, 6, 0, 0, {true, 1, 40, 48, 8, 16, 5, 6, 1, 1}},
        {"code 255", 255, 0, 0, 0, 0, {true, 1, 120, 112, 8, 16, 0, 0, 1, 1}},
        {"left-right", 2, 5, 6, 0x40, 0, {true, 0, 8, 0, 8, 16, 13, 6, -1, 1}},
        {"the pair turns over", 2, 5, 6, 0x80, 0, {true, 0, 8, 0, 8, 16, 5, 22, 1, -1}},
        {"both with an offset", 2, 5, 6, 0xC0, 1, {true, 0, 8, 0, 8, 16, 13, 23, -1, -1}},
        {"palette bits do nothing", 2, 5, 6, 0x23, 0, {true, 0, 8, 0, 8, 16, 5, 6, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPart(PairBlit(c.code, c.x, c.y, c.attributes, c.yOffset), c.part);
    }
    // Left runs 0, 0, 8, 8, ... over every 32 codes; top is 16 per 32 codes.
    for (int code = 0; code < 256; ++code) {
        const std::optional<PartDraw> part = PairBlit(code, 0, 0, 0, 0);
        ASSERT_TRUE(part.has_value());
        // The integer division has to come before the multiplication: code 107 gives 11 / 2 = 5,
        // then 40, whereas 11 x 8 / 2 would give 44.
        EXPECT_EQ(part->left, (code % 32) / 2 * 8) << code;
        EXPECT_EQ(part->top, code / 32 * 16) << code;
        EXPECT_EQ(part->page, code % 2) << code;
    }
}

TEST(TileBlit, PagesAndCodesOffTheirRangeDrawNothing)
{
    // 3 and -1 sit just past the ends of the range, 1e300 fits no integer and NaN compares false
    // with everything; each must be refused before the page is cast to int.
    for (const double page : {3.0, -1.0, 1e300, std::nan("")})
        EXPECT_FALSE(TileBlit(page, 0, 0, 0, 0, 0).has_value()) << page;
    // The same four kinds of value for the codes, whose first refused number is 256.
    for (const double code : {256.0, -1.0, 1e300, std::nan("")})
        EXPECT_FALSE(PairBlit(code, 0, 0, 0, 0).has_value()) << code;
    // An attribute byte no integer holds flips nothing.
    const std::optional<PartDraw> part = TileBlit(0, 0, 0, 0, std::nan(""), 0);
    // The draw itself still happens: a bad attribute byte reads as 0, unlike a bad page, which
    // yields no part.
    ASSERT_TRUE(part.has_value());
    EXPECT_EQ(part->xscale, 1);
    EXPECT_EQ(part->yscale, 1);
}

}  // namespace
