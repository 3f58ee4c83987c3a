// The handle bar and the status bar with the handle bar's texts, read back from GL: the bars' rows
// and colours outside the texts, the title from x 16 and the saved state after it in its colour.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "GameNames.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

class Background : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int WIDTH = 640, HEIGHT = 360;
using Rgba = std::array<uint8_t, 4>;

struct Picture {
    std::vector<uint8_t> bytes;
    Rgba At(int x, int y) const
    {
        const size_t at = (static_cast<size_t>(y) * WIDTH + x) * 4;
        return {bytes[at], bytes[at + 1], bytes[at + 2], bytes[at + 3]};
    }
};

// The frame's bars with the texts, drawn as the controller's Draw event starts, on a clear surface of
// the interface's size.
Picture Frame(const char* title, const char* state, const char* time)
{
    return {AppHarness::DrawnBytes(WIDTH, HEIGHT, [&] {
        krl::CallScript(UIBgDraw);
        krl::CallScript(DrawHandleBarTexts, title, state, time);
    })};
}

TEST_F(Background, TheBarsAndTheHandleBarsTexts)
{
    ExpectCleanRun(RunInFrame([] {
        // The layout's metrics, which the styles copy when they are made.
        const krl::Value controller = krl::instance_find(qor::object::g, 0);
        krl::variable_instance_set(controller, "handle_height", 13);
        krl::variable_instance_set(controller, "generic_btn_h", 13);
        krl::variable_instance_set(controller, "idewidth", WIDTH);
        krl::variable_instance_set(controller, "ideheight", HEIGHT);
        krl::CallScript(UIButtons);
        const std::string title = "Vornaltskeppingrove v 0.206 Untitled Project";
        const Picture frame = Frame(title.c_str(), " (SAVED!)", " last save: 00:12");
        krl::draw_set_font(g.btn_handle()[9]);
        const int stateX = 16 + krl::string_width(title).Int();
        const int end = stateX + krl::string_width(" (SAVED!)").Int() + krl::string_width(" last save: 00:12").Int();
        const int textBottom = 2 + krl::string_height("a").Int();
        ASSERT_LT(end, WIDTH);

        const Rgba grey = {180, 180, 180, 255}, darkest = {10, 10, 10, 255}, clear = {0, 0, 0, 0};
        const Rgba titleColour = {5, 5, 5, 255}, stateColour = {192, 6, 92, 255};
        int titlePixels = 0, statePixels = 0, firstState = WIDTH;
        for (int y = 0; y < HEIGHT; ++y) {
            for (int x = 0; x < WIDTH; ++x) {
                const Rgba pixel = frame.At(x, y);
                const bool inText = x >= 16 && x < end && y >= 2 && y < textBottom;
                if (inText) {
                    titlePixels += pixel == titleColour && x < stateX;
                    if (pixel == stateColour) {
                        ++statePixels;
                        firstState = std::min(firstState, x);
                    }
                    continue;
                }
                const Rgba expected = y <= 12 ? grey : y >= 346 ? darkest : clear;
                ASSERT_EQ(pixel, expected) << x << "," << y;
            }
        }
        EXPECT_GT(titlePixels, 0);
        EXPECT_GT(statePixels, 0);
        EXPECT_GE(firstState, stateX);
        EXPECT_LT(firstState, stateX + 8);
    }));
}

}  // namespace
