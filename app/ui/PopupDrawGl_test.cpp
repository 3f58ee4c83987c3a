// A popup window as GL draws it: the dimmed screen, the body, the header bar with the title's shadow,
// a text-only box's two-line caption without background, and the comment above the buttons.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/PopupVariables.h"
#include "ui/Ui.h"

namespace {

class PopupLook : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int WIDTH = 640, HEIGHT = 360;
using Rgb = std::array<int, 3>;

Rgb OfColour(double colour)
{
    const int bgr = static_cast<int>(colour);
    return {bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255};
}

struct Picture {
    std::vector<uint8_t> bytes;
    Rgb At(int x, int y) const
    {
        const size_t at = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
    // The rows between x0 and x1 that hold a pixel of the colour.
    std::vector<int> RowsWith(const Rgb& colour, int x0, int x1, int y0, int y1) const
    {
        std::vector<int> rows;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (At(x, y) == colour) {
                    rows.push_back(y);
                    break;
                }
        return rows;
    }
};

// The pixels of the header bar's inside (x 156..484, y 130..145) that pass the test.
struct Extent {
    int left = WIDTH, right = -1, top = HEIGHT, bottom = -1;
};
template <typename Test>
Extent ExtentOf(const Picture& picture, Test test)
{
    Extent extent;
    for (int y = 130; y < 146; ++y)
        for (int x = 156; x < 485; ++x)
            if (test(picture.At(x, y))) {
                extent = {std::min(extent.left, x), std::max(extent.right, x), std::min(extent.top, y),
                    std::max(extent.bottom, y)};
            }
    return extent;
}

// The rows of the window below the header that hold a pixel other than the body's.
std::vector<int> RowsWithText(const Picture& picture)
{
    std::vector<int> rows;
    for (int y = 147; y < 229; ++y)
        for (int x = 156; x < 485; ++x)
            if (picture.At(x, y) != OfColour(g.c_qorclosebg())) {
                rows.push_back(y);
                break;
            }
    return rows;
}

const Rgb BENEATH = {200, 100, 40};

// The confirmation question's window drawn over a surface of one colour.
Picture Drawn(const krl::Value& comment)
{
    krl::CallScript(CreatePopup, qor::object::obj_popup_confirm);
    const krl::Value window = krl::instance_find(qor::object::obj_popup_confirm, 0);
    qor::ui::PopupWindow(window).set_comment(comment);
    return {AppHarness::DrawnBytes(WIDTH, HEIGHT, [&window] {
        krl::draw_clear(krl::make_colour_rgb(BENEATH[0], BENEATH[1], BENEATH[2]));
        krl::With(window, [] { krl::CallScript(PopupDraw); });
    })};
}

TEST_F(PopupLook, TheDimmerTheBodyTheHeaderAndTheShadowedTitle)
{
    ExpectCleanRun(RunInFrame([] {
        const Picture picture = Drawn(-1);
        const Rgb dark = OfColour(g.c_darkestbg()), dimmed = picture.At(5, 5);
        for (size_t i = 0; i < 3; ++i)
            EXPECT_LE(std::abs(dimmed[i] - (0.25 * BENEATH[i] + 0.75 * dark[i])), 1.0) << i;
        EXPECT_EQ(picture.At(WIDTH - 1, HEIGHT - 1), dimmed);
        // The window spans 155..485 x 130..230, its header bar down to 146.
        EXPECT_EQ(picture.At(157, 228), OfColour(g.c_qorclosebg()));
        EXPECT_EQ(picture.At(157, 131), OfColour(g.c_highlight()));
        EXPECT_EQ(picture.At(157, 146), dark);
        // The outlined title covers the body of its shadow; the shadow's outline shows one pixel below
        // and one to the left of the title's own outline.
        const Extent title = ExtentOf(picture, [&](const Rgb& c) { return c == OfColour(g.c_brightesttext()); });
        const Extent drawn = ExtentOf(picture, [&](const Rgb& c) { return c != OfColour(g.c_highlight()); });
        EXPECT_EQ(drawn.left, title.left - 2);
        EXPECT_EQ(drawn.right, title.right + 1);
        EXPECT_EQ(drawn.top, title.top - 1);
        EXPECT_EQ(drawn.bottom, title.bottom + 2);
    }));
}

TEST_F(PopupLook, ATextOnlyBoxShowsItsCaptionOnTwoLinesWithoutBackground)
{
    ExpectCleanRun(RunInFrame([] {
        const Picture picture = Drawn(-1);
        // The box spans 175..465 from 160 down to 199; no box body, no caption strip.
        EXPECT_EQ(picture.At(176, 198), OfColour(g.c_qorclosebg()));
        EXPECT_EQ(picture.At(176, 159), OfColour(g.c_qorclosebg()));
        const std::vector<int> caption = picture.RowsWith(OfColour(g.c_highlight()), 175, 465, 150, 205);
        ASSERT_FALSE(caption.empty());
        EXPECT_GE(caption.front(), 160);
        int gaps = 0;
        for (size_t i = 1; i < caption.size(); ++i)
            gaps += caption[i] > caption[i - 1] + 1 ? 1 : 0;
        EXPECT_EQ(gaps, 1);
        // Nothing but the caption: no comment.
        const std::vector<int> text = RowsWithText(picture);
        ASSERT_FALSE(text.empty());
        EXPECT_LT(text.back(), 189);
    }));
}

TEST_F(PopupLook, AStringCommentIsDrawnOnceAboveTheButtons)
{
    ExpectCleanRun(RunInFrame([] {
        const Picture picture = Drawn("MMMM");
        // The caption ends above 189; below it the comment, from the row 190.
        const std::vector<int> rows = RowsWithText(picture);
        ASSERT_FALSE(rows.empty());
        EXPECT_GE(rows.back(), 190);
        EXPECT_LT(rows.back(), 206);
        int gaps = 0;
        for (size_t i = 1; i < rows.size(); ++i)
            gaps += rows[i] > rows[i - 1] + 1 ? 1 : 0;
        EXPECT_EQ(gaps, 2);  // two caption lines, one comment line
    }));
}

}  // namespace
