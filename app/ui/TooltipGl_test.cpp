// The tooltip box as GL draws it in window pixels: a highlight frame two pixels wide times the zoom
// around the button-coloured body, nothing at all without a text, and a huge text drawn unharmed.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/TooltipBox.h"
#include "ui/Ui.h"
#include "ui/kernels/Tooltip.h"

namespace {

using Rgb = std::array<int, 3>;

// The runtime's colours hold red in the lowest byte and blue in the highest of the three: 65535
// gives 255, 255, 0, which is yellow.
Rgb OfColour(double colour)
{
    const int bgr = static_cast<int>(colour);
    return {bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255};
}

class TooltipLook : public AppHarness {
protected:
    void SetUp() override
    {
        // The harness is set up first, and drawing is switched on in it afterwards.
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

// The window-sized picture DrawTooltip leaves on a clear surface.
struct Drawn {
    int width = 0, height = 0;
    std::vector<uint8_t> bytes;
    Rgb At(int x, int y) const
    {
        // Rows follow one another with four bytes a pixel: at width 10, pixel (2, 1) starts at
        // byte (10 + 2) * 4 = 48. The fourth byte, alpha, is left out here.
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {bytes[i], bytes[i + 1], bytes[i + 2]};
    }
    int Alpha(int x, int y) const
    {
        // An alpha of 0 means that nothing was drawn on the pixel, as the surface starts out
        // clear.
        return bytes[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3];
    }
};

// The box alone (the window of a test never has the input focus) or the whole script.
Drawn DrawIntoWindowSizedSurface(bool boxAlone = true)
{
    // The size follows the zoom at the time of the call, so a test sets the zoom first: a height
    // of 360 at zoom 3 makes 1080 rows.
    Drawn drawn{static_cast<int>(g.idewidth() * g.zoom()), static_cast<int>(g.ideheight() * g.zoom()), {}};
    drawn.bytes = AppHarness::DrawnBytes(drawn.width, drawn.height, [boxAlone] {
        if (boxAlone)
            qor::ui::DrawTooltipBox();
        else
            krl::CallScript(DrawTooltip);
    });
    return drawn;
}

// Asks the same placement code as the drawing does, so the expected box follows the pointer
// wherever it is during the test.
qor::ui::TooltipPoint WhereItGoes(double width, double height)
{
    return qor::ui::PlaceTooltip(qor::ui::ControllerTooltipScene(), width, height);
}

TEST_F(TooltipLook, AtZoomThreeTheFrameIsSixWindowPixelsWide)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_zoom(3);
        g.set_showtooltips(true);
        g.set_mouseidle(true);
        const std::string text = "TITLE#\nfirst line of the body\nsecond";
        g.set_tooltiptext(text);
        // DrawTooltipBox measures the text in this font too; another one would give a box of a
        // different size.
        krl::draw_set_font(krl::Global<"retrofont">());
        const double width = krl::string_width(text).Real(), height = krl::string_height(text).Real();
        // The last argument is the inset: 0 gives the outer edge of the frame.
        const qor::ui::TooltipRect box = qor::ui::TooltipBox(WhereItGoes(width, height), width, height, 3, 0);
        const Drawn drawn = DrawIntoWindowSizedSurface();
        const Rgb frame = OfColour(g.c_highlight()), body = OfColour(g.c_buttonbg());
        const int left = static_cast<int>(box.left), top = static_cast<int>(box.top);
        const int right = static_cast<int>(box.right), bottom = static_cast<int>(box.bottom);
        const int middle = (top + bottom) / 2;
        // Two pixels times zoom 3 make six, so d runs from 0 to 5 inwards from each edge, and the
        // pixel at 6 must already be body.
        for (int d = 0; d < 6; ++d) {
            EXPECT_EQ(drawn.At(left + d, middle), frame) << d;
            EXPECT_EQ(drawn.At(right - d, middle), frame) << d;
            // Column left + 20 is clear of the left bar, so only the top and bottom bars are
            // tested here.
            EXPECT_EQ(drawn.At(left + 20, top + d), frame) << d;
            EXPECT_EQ(drawn.At(left + 20, bottom - d), frame) << d;
        }
        EXPECT_EQ(drawn.At(left + 6, middle), body);
        EXPECT_EQ(drawn.At(right - 6, middle), body);
        EXPECT_EQ(drawn.Alpha(left - 1, middle), 0);
        EXPECT_EQ(drawn.Alpha(right + 1, middle), 0);
        // The body's text in the brightest text colour somewhere inside.
        const Rgb bright = OfColour(g.c_brightesttext());
        int brightPixels = 0;
        // The scan starts inside the six-pixel frame. The title does not count, as it is drawn in
        // the highlight colour.
        for (int y = top + 6; y < bottom - 6; ++y)
            for (int x = left + 6; x < right - 6; ++x)
                brightPixels += drawn.At(x, y) == bright ? 1 : 0;
        EXPECT_GT(brightPixels, 0);
    }));
}

TEST_F(TooltipLook, NothingWithoutATextOrWithTheSettingOff)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_zoom(1);
        g.set_mouseidle(true);
        for (const bool setting : {true, false}) {
            g.set_showtooltips(setting);
            // Each pass takes away one condition: first the text is missing with the setting on,
            // then the setting is off with a text present.
            g.set_tooltiptext(setting ? krl::Value(-1) : krl::Value("T#\nbody"));
            const Drawn drawn = DrawIntoWindowSizedSurface(false);
            size_t opaque = 0;
            // Starts at the first alpha byte and goes on by four, so it visits the alpha of each
            // pixel and nothing else.
            for (size_t i = 3; i < drawn.bytes.size(); i += 4)
                opaque += drawn.bytes[i] != 0 ? 1 : 0;
            EXPECT_EQ(opaque, 0u) << setting;
        }
    }));
}

TEST_F(TooltipLook, AFiveThousandLineTextDraws)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_zoom(1);
        g.set_showtooltips(true);
        g.set_mouseidle(true);
        std::string text = "HUGE#";
        for (int line = 0; line < 5000; ++line)
            text += "\nline " + std::to_string(line);
        g.set_tooltiptext(text);
        // The picture is not looked at; the test asks only that the drawing ends in a clean run.
        DrawIntoWindowSizedSurface();
    }));
}

}  // namespace
