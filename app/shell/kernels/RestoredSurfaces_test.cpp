#include "shell/kernels/RestoredSurfaces.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace qor::shell {
namespace {

using Flags = std::array<bool, surface::COUNT>;

Flags Raised(std::initializer_list<int> flags)
{
    Flags raised{};
    for (const int flag : flags)
        raised[static_cast<size_t>(flag)] = true;
    return raised;
}

TEST(SurfacesToRebuild, EachChangeRaisesTheSurfacesDrawnFromIt)
{
    struct Case {
        const char* change;
        DocumentChanges changes;
        Flags expected;
    };
    const Case cases[] = {
        {"nothing", {}, Raised({})},
        {"the nametables", {.nametables = true}, Raised({2})},
        {"OAM", {.sprites = true}, Raised({7, 3, 4})},
        {"page 0", {.pages = {true, false, false}}, Raised({0, 8, 2, 7, 3, 4})},
        {"page 2", {.pages = {false, false, true}}, Raised({6, 10, 2, 7, 3, 4})},
        {"page 1 and OAM", {.pages = {false, true, false}, .sprites = true}, Raised({1, 9, 2, 7, 3, 4})},
        {"the palettes", {.palettes = true}, Raised({5})},
        {"the sprites' colours", {.palettes = true, .spriteColours = true}, Raised({5, 7, 3, 4})},
        {"the registers", {.registers = true}, Raised({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})},
        // With the background on page 0 and 8x8 sprites on page 1.
        {"page 0 under the background", {.pages = {true, false, false}, .spritePages = {false, true, false}},
            Raised({0, 8, 2})},
        {"page 1 under the sprites", {.pages = {false, true, false}, .backgroundPages = {true, false, false}},
            Raised({1, 9, 7, 3, 4})},
        {"page 2 under neither",
            {.pages = {false, false, true}, .backgroundPages = {true, false, false},
                .spritePages = {false, true, false}},
            Raised({6, 10})},
    };
    for (const Case& each : cases)
        EXPECT_EQ(SurfacesToRebuild(each.changes), each.expected) << each.change;
}

// Four rows of three bytes, with the bytes listed changed.
std::vector<uint8_t> ImageWith(std::initializer_list<size_t> changed)
{
    std::vector<uint8_t> image(12, 7);
    for (const size_t at : changed)
        image[at] = 9;
    return image;
}

TEST(DifferingRows, ReachFromTheFirstChangedRowToTheLast)
{
    struct Case {
        const char* change;
        std::vector<uint8_t> after;
        RowRange expected;
    };
    const Case cases[] = {
        {"nothing", ImageWith({}), {0, 0}},
        {"the first byte", ImageWith({0}), {0, 1}},
        {"the last byte", ImageWith({11}), {3, 4}},
        {"rows 1 and 2 at their edges", ImageWith({5, 6}), {1, 3}},
        {"rows 0 and 3, not those between", ImageWith({2, 9}), {0, 4}},
        {"a shorter image", std::vector<uint8_t>(7, 7), {0, 3}},
    };
    const std::vector<uint8_t> before = ImageWith({});
    for (const Case& each : cases) {
        const RowRange rows = DifferingRows(before, each.after, 3);
        EXPECT_EQ(rows.first, each.expected.first) << each.change;
        EXPECT_EQ(rows.end, each.expected.end) << each.change;
    }
}

// Pixels of two bytes, four a row: the box reaches from the leftmost changed pixel to the rightmost
// and from the first changed row to the last.
TEST(DifferingBox, HoldsEveryChangedPixelAndNoMore)
{
    struct Case {
        const char* change;
        std::vector<uint8_t> after;
        PixelBox expected;
    };
    std::vector<uint8_t> lastByteOfARow(24, 7);
    lastByteOfARow[15] = 9;  // pixel 3 of row 1, its second byte
    const Case cases[] = {
        {"nothing", std::vector<uint8_t>(24, 7), {}},
        {"one pixel's second byte", lastByteOfARow, {3, 1, 4, 2}},
        {"pixels apart in rows apart", [] {
             std::vector<uint8_t> image(24, 7);
             image[2] = 9;   // pixel 1 of row 0
             image[20] = 9;  // pixel 2 of row 2
             return image;
         }(), {1, 0, 3, 3}},
        {"a shorter image", std::vector<uint8_t>(16, 7), {0, 0, 4, 2}},
    };
    const std::vector<uint8_t> before(24, 7);
    for (const Case& each : cases)
        EXPECT_EQ(DifferingBox(before, each.after, 4, 2), each.expected) << each.change;
}

// Rows long enough to be compared in blocks: a change far into a block on either side of the row.
TEST(DifferingBox, FindsChangesInsideLongRows)
{
    constexpr int WIDTH = 100;
    const std::vector<uint8_t> before(static_cast<size_t>(WIDTH * 4 * 3), 7);
    std::vector<uint8_t> after = before;
    after[static_cast<size_t>((WIDTH + 70) * 4 + 1)] = 9;       // pixel 70 of row 1
    after[static_cast<size_t>((2 * WIDTH + 17) * 4 + 3)] = 9;  // pixel 17 of row 2
    EXPECT_EQ(DifferingBox(before, after, WIDTH, 4), (PixelBox{17, 1, 71, 3}));
}

}  // namespace
}  // namespace qor::shell
