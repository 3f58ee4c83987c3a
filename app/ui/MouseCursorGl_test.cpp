// The software cursor in window pixels, only in playback mode.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "ui/Ui.h"

namespace {

class MouseCursor : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

constexpr int SIZE = 64;

// The alpha of every pixel the cursor leaves on a clear surface, with the pointer's window position.
std::vector<uint8_t> DrawCursor()
{
    const std::vector<uint8_t> bytes = AppHarness::DrawnBytes(SIZE, SIZE, [] { krl::CallScript(DrawMouseCursor); });
    std::vector<uint8_t> alpha;
    for (size_t i = 3; i < bytes.size(); i += 4)
        alpha.push_back(bytes[i]);
    return alpha;
}

TEST_F(MouseCursor, DrawnAtThePointerOnlyInPlaybackMode)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_zoom(2);
        const int x = static_cast<int>(krl::device_mouse_x(0).Real() * 2);
        const int y = static_cast<int>(krl::device_mouse_y(0).Real() * 2);
        ASSERT_TRUE(x >= 0 && x < SIZE && y >= 0 && y < SIZE) << x << ", " << y;
        g.set_playbackmode(false);
        for (const uint8_t alpha : DrawCursor())
            ASSERT_EQ(alpha, 0);
        g.set_playbackmode(true);
        g.set_popup(true);
        const std::vector<uint8_t> drawn = DrawCursor();
        // The arrow's tip is its top-left pixel.
        EXPECT_EQ(drawn[static_cast<size_t>(y * SIZE + x)], 255);
    }));
}

}  // namespace
