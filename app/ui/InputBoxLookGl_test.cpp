// An input box as GL draws it: no caret without the focus, the caret of a focused box in its visible
// phase only, the selection's highlight as wide as the shown text (the formatted list for extension
// boxes), and invalid text in red with the focus and in the highlight colour without.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/InputBoxes.h"

namespace {

class InputBoxLook : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        // The tests here all judge pixels, so they need drawing turned on.
        SetDrawn(true);
    }
};

// The 2 in TEXT_X matches the text inset that a box gets in its Create event, so the text starts
// at x = 12.
constexpr int WIDTH = 160, HEIGHT = 40, LEFT = 10, TOP = 10, TEXT_X = LEFT + 2;
using Rgb = std::array<int, 3>;
using qor::ui::InputBox;

// A colour number keeps red in its lowest byte: 255 becomes {255, 0, 0}.
Rgb OfColour(double colour)
{
    const int bgr = static_cast<int>(colour);
    return {bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255};
}

struct Picture {
    std::vector<uint8_t> bytes;
    // Pixels lie row by row, four bytes each, and the fourth is left out. Pixel (10, 10) starts at
    // (10 * 160 + 10) * 4 = 6440. The point must lie inside the picture.
    Rgb At(int x, int y) const
    {
        const size_t at = (size_t(y) * WIDTH + size_t(x)) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
    // Counts exact matches only, so a blended edge pixel does not count.
    int Count(const Rgb& colour) const
    {
        int count = 0;
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                count += At(x, y) == colour ? 1 : 0;
        return count;
    }
    bool operator==(const Picture&) const = default;
};

// Performs just the box's draw event. No step runs in between, so the caret, focus and validity
// stay as the test set them.
Picture Drawn(const krl::Value& box)
{
    return {AppHarness::DrawnBytes(WIDTH, HEIGHT, [&box] { krl::With(box, [] { krl::event_perform(8, 0); }); })};
}

// With no parent given the box falls back to g, whose origin is 0, 0, so LEFT and TOP are picture
// coordinates.
krl::Value MakeBox(int type, const char* text)
{
    return krl::CallScript(CreateInputBox, LEFT, TOP, 100, 12, type, text);
}

TEST_F(InputBoxLook, TheCaretShowsOnlyWithTheFocusInItsVisiblePhase)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value box = MakeBox(1, "name");
        InputBox editable(box);
        // A new box already holds a caret without having the focus, so the equal pictures below
        // show that drawing leaves it out.
        ASSERT_EQ(editable.vBar(), "|");
        const Picture unfocused = Drawn(box);
        editable.set_vBar("");
        EXPECT_EQ(Drawn(box), unfocused);

        // With both texts empty, the caret alone can put the text colour into the picture.
        editable.set_ibtext("");
        editable.set_displayText("");
        editable.set_boxfocus(true);
        const Rgb text = OfColour(g.c_darkesttext());
        EXPECT_EQ(Drawn(box).Count(text), 0);
        editable.set_vBar("|");
        EXPECT_GT(Drawn(box).Count(text), 0);
    }));
}

TEST_F(InputBoxLook, TheHighlightIsAsWideAsTheShownText)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value box = MakeBox(2, "datpal");
        InputBox editable(box);
        ASSERT_EQ(editable.displayText(), krl::Value("dat, pal"));
        editable.set_boxfocus(true);
        editable.set_selectAll(true);
        editable.set_vBar("");
        const Picture picture = Drawn(box);
        krl::draw_set_font(editable.font());
        const int width = krl::string_width("dat, pal").Int();
        const Rgb highlight = {37, 168, 250}, text = OfColour(g.c_darkesttext());
        // Starting values are the wrong way round on purpose: if no pixel matches, left stays 160
        // and right -1, and the checks fail.
        int left = WIDTH, right = -1;
        // Letters cover parts of the highlight, so their colour counts too, but only between the
        // box's side borders.
        for (int y = 0; y < HEIGHT; ++y)
            for (int x = 0; x < WIDTH; ++x)
                if (picture.At(x, y) == highlight || (picture.At(x, y) == text && x > LEFT && x < LEFT + 100)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        EXPECT_EQ(left, TEXT_X);
        // The fill may or may not include its last column: a width of 40 allows 51 or 52.
        EXPECT_GE(right, TEXT_X + width - 1);
        EXPECT_LE(right, TEXT_X + width);
    }));
}

TEST_F(InputBoxLook, InvalidTextIsRedWithTheFocusAndHighlightedWithout)
{
    ExpectCleanRun(RunInFrame([] {
        const krl::Value box = MakeBox(2, "dat");
        InputBox editable(box);
        // Set by hand, because the step script that would judge the text does not run here.
        editable.set_validtext(false);
        editable.set_vBar("");
        EXPECT_GT(Drawn(box).Count(OfColour(g.c_highlight())), 0);
        editable.set_boxfocus(true);
        const Picture focused = Drawn(box);
        EXPECT_GT(focused.Count({255, 0, 0}), 0);
        EXPECT_EQ(focused.Count(OfColour(g.c_highlight())), 0);
    }));
}

}  // namespace
