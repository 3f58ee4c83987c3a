// A button's look as GL draws it: the body, the dimmed caption of a button without a command, and
// the mouse-over bar along the left edge of a regular button.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "harness/AppHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"
#include "ui/ButtonVariables.h"
#include "ui/Ui.h"

namespace {

class ButtonLook : public AppHarness {
protected:
    void SetUp() override
    {
        AppHarness::SetUp();
        SetDrawn(true);
    }
};

using Rgb = std::array<int, 3>;

Rgb OfColour(double colour)
{
    const int bgr = static_cast<int>(colour);
    return {bgr & 255, (bgr >> 8) & 255, (bgr >> 16) & 255};
}

TEST_F(ButtonLook, ABodyADimmedCaptionAndTheMouseOverBar)
{
    ExpectCleanRun(RunInFrame([] {
        constexpr int REGULAR = 8, WIDTH = 40;
        const krl::Value made
            = krl::CallScript(CreateButton, 0, 0, WIDTH, "MMMM", krl::asset_get_index("BtScrDefault"), REGULAR);
        const qor::ui::Button button(made[1]);
        const int height = krl::Value(button.sprite_height()).Int();
        // Frames 0 and 1 side by side.
        const krl::Value surface = krl::surface_create(2 * WIDTH, height);
        krl::surface_set_target(surface);
        krl::draw_clear_alpha(0, 0);
        krl::draw_sprite(button.sprite_index(), 0, 0, 0);
        krl::draw_sprite(button.sprite_index(), 1, WIDTH, 0);
        krl::surface_reset_target();
        const krl::Value pixels = krl::CallScript(BufferCreate, 2 * WIDTH * height * 4, buffer_fast, 1);
        krl::buffer_get_surface(pixels, surface, 0);
        krl::surface_free(surface);
        const std::vector<uint8_t> bytes = AppHarness::BufferBytes(pixels);
        const auto at = [&](int x, int y) {
            const size_t i = (static_cast<size_t>(y) * 2 * WIDTH + static_cast<size_t>(x)) * 4;
            return Rgb{bytes[i], bytes[i + 1], bytes[i + 2]};
        };
        const Rgb body = OfColour(g.c_buttonbg()), highlight = OfColour(g.c_highlight());
        const Rgb dimmed = OfColour(krl::merge_color(g.c_buttonbg(), g.c_button_text(), 0.35).Real());
        EXPECT_EQ(at(WIDTH - 1, height - 1), body);
        int dimmedPixels = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < WIDTH; ++x)
                dimmedPixels += at(x, y) == dimmed ? 1 : 0;
        EXPECT_GT(dimmedPixels, 0);
        for (int y = 0; y < height; ++y) {
            EXPECT_EQ(at(WIDTH, y), highlight) << y;
            EXPECT_EQ(at(WIDTH + 1, y), highlight) << y;
            EXPECT_EQ(at(0, y), body) << y;
        }
        EXPECT_EQ(at(2 * WIDTH - 1, 0), body);
    }));
}

}  // namespace
