// The CHR drag's picture read back from the interface's surface: over the view it shows the picked
// tile where it would land, pixel for pixel; off the view only its outline follows the
// mouse, and a release there leaves the page as it was.

#include <gtest/gtest.h>

#include <vector>

#include "GameNames.h"
#include "chr/Chr.h"
#include "commands/Commands.h"
#include "commands/Selections.h"
#include "harness/OffscreenGlHarness.h"
#include "shell/Controller.h"
#include "shell/Shell.h"
#include "tools/Tools.h"

namespace {

constexpr int WIDTH = 640;
constexpr int READY = 3;
constexpr int PAGE_BYTES = 128 * 128 * 4;

using TileSwappersGl = OffscreenGlHarness;

// Tile 0 in stripes of all four values, every other tile in value 0.
void SeedPage()
{
    std::span<uint8_t> page = krl::bytes(g.buffer_chr0_rgba()).Span(0, PAGE_BYTES);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const int grey = g.rawattrcolors(x < 8 && y < 8 ? x % 4 : 0).Int();
            for (int c = 0; c < 3; ++c)
                page[static_cast<size_t>((y * 128 + x) * 4 + c)] = static_cast<uint8_t>(grey);
            page[static_cast<size_t>((y * 128 + x) * 4 + 3)] = 255;
        }
    krl::CallScript(SurfUpdateAll);
}

// One above the controller, as the Tile tool makes the drag.
double ControllerDepth() { return krl::variable_instance_get(qor::object::g, "depth").Real(); }

struct Point {
    int x, y;
};

// The screen place of page pixel (x, y)'s centre.
Point OnScreen(int x, int y)
{
    const double z = g.viewchrz();
    return {krl::Value(g.middle_area_x() + x * z + z / 2).Int(), krl::Value(g.workspace_y() + y * z + z / 2).Int()};
}

std::vector<uint8_t> TileOnScreen(const std::vector<uint8_t>& rgba, int column)
{
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const Point p = OnScreen(column * 8 + x, y);
            const size_t at = (static_cast<size_t>(p.y) * WIDTH + static_cast<size_t>(p.x)) * 4;
            pixels.insert(pixels.end(), rgba.begin() + static_cast<long>(at), rgba.begin() + static_cast<long>(at + 3));
        }
    return pixels;
}

TEST_F(TileSwappersGl, ThePictureShowsWhereTheTileLandsAndOnlyItsOutlineOffTheView)
{
    static std::vector<uint8_t> before, page;
    ExpectCleanRun(Run([](int frame) {
        switch (frame - READY) {
        case 0: {
            krl::CallScript(BtScrModuleChr);
            g.set_activetool(-1);
            g.set_active_chr(0);
            g.set_activecolindex(1);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            SeedPage();
            const Point p = OnScreen(1, 1);
            MoveMouse(p.x, p.y);
            break;
        }
        case 2:
            before = AppHarness::ScreenBytes();
            page = AppHarness::BufferBytes(g.buffer_chr0_rgba());
            PressMouse();
            krl::instance_create_depth(0, 0, ControllerDepth() - 1, qor::object::obj_tileswapper);
            krl::CallScript(DestroySelections, false, false, true);
            break;
        case 3: {
            const Point p = OnScreen(2 * 8 + 1, 1);
            MoveMouse(p.x, p.y);
            break;
        }
        case 6: {
            const std::vector<uint8_t> dragged = AppHarness::ScreenBytes();
            // The tile's one-pixel stripes land pixel for pixel: four colours, repeating every four columns.
            const std::vector<uint8_t> landed = TileOnScreen(dragged, 2);
            EXPECT_NE(landed, TileOnScreen(before, 2)) << "the picture at the landing place";
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const auto colour = [&](int column) {
                        const size_t at = static_cast<size_t>((y * 8 + column) * 3);
                        return std::vector<uint8_t>(
                            landed.begin() + static_cast<long>(at), landed.begin() + static_cast<long>(at + 3));
                    };
                    EXPECT_EQ(colour(x), colour(x % 4)) << x << "," << y;
                    if (x > 0 && x < 4)
                        EXPECT_NE(colour(x), colour(x - 1)) << x << "," << y;
                }
            MoveMouse(2, 2);
            break;
        }
        case 9:
            EXPECT_EQ(TileOnScreen(AppHarness::ScreenBytes(), 2), TileOnScreen(before, 2))
                << "off the view only the outline";
            ReleaseMouse();
            break;
        case 12:
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 0);
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr0_rgba()), page) << "a release off the view cancels";
            return false;
        default:
            break;
        }
        return frame < 60;
    }));
}

}  // namespace
