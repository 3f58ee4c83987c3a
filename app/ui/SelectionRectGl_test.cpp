// The selection frame as GL draws it, against a picture made here of the two frames and the four
// mirrored corner markers.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

using Rgba = std::array<int, 4>;
constexpr int SIZE = 32;
constexpr Rgba CLEAR{0, 0, 0, 0}, YELLOW{255, 255, 0, 255}, DARK_RED{128, 0, 0, 255}, MARKER{255, 255, 255, 255};
// The marker's drawn pixels as in its picture: an L whose corner lies two pixels in from the origin.
constexpr std::array<std::array<int, 2>, 5> MARKER_PIXELS{{{2, 2}, {3, 2}, {4, 2}, {2, 3}, {2, 4}}};

struct Selection {
    int x1, x2, y1, y2;
};

using Picture = std::vector<Rgba>;

void Outline(Picture& picture, int left, int top, int right, int bottom, Rgba colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (x == left || x == right || y == top || y == bottom)
                picture[static_cast<size_t>(y * SIZE + x)] = colour;
}

Picture Expected(const Selection& s)
{
    Picture picture(SIZE * SIZE, CLEAR);
    Outline(picture, s.x1, s.y1, s.x2 - 1, s.y2 - 1, YELLOW);
    Outline(picture, s.x1 - 1, s.y1 - 1, s.x2, s.y2, DARK_RED);
    // A mirrored sprite's column i lands on x - 1 - i.
    const std::array<std::array<int, 4>, 4> corners{
        {{s.x1, s.y1, 1, 1}, {s.x2, s.y1, -1, 1}, {s.x1, s.y2, 1, -1}, {s.x2, s.y2, -1, -1}}};
    for (const auto& [cx, cy, sx, sy] : corners)
        for (const auto& [i, j] : MARKER_PIXELS) {
            const int x = sx > 0 ? cx + i : cx - 1 - i, y = sy > 0 ? cy + j : cy - 1 - j;
            picture[static_cast<size_t>(y * SIZE + x)] = MARKER;
        }
    return picture;
}

class SelectionRect : public AppHarness, public testing::WithParamInterface<Selection> {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

TEST_P(SelectionRect, DrawsBothFramesAndTheFourMirroredMarkers)
{
    const Selection s = GetParam();
    ExpectCleanRun(RunInFrame([s] {
        const std::vector<uint8_t> bytes
            = AppHarness::DrawnBytes(SIZE, SIZE, [&s] { krl::CallScript(DrawSelRect, s.x1, s.x2, s.y1, s.y2); });
        EXPECT_EQ(krl::draw_get_colour().Real(), 128);
        const Picture expected = Expected(s);
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const size_t i = static_cast<size_t>(y * SIZE + x);
                const Rgba drawn{bytes[i * 4], bytes[i * 4 + 1], bytes[i * 4 + 2], bytes[i * 4 + 3]};
                EXPECT_EQ(drawn, expected[i]) << "at " << x << ", " << y;
            }
    }));
}

// One pixel (the markers fall outside the ring), and a wide selection whose markers sit inside it.
INSTANTIATE_TEST_SUITE_P(
    Selections, SelectionRect, testing::Values(Selection{12, 13, 12, 13}, Selection{6, 26, 8, 20}));

}  // namespace
