// The toolbar read back from the interface's surface: the active tool's lit frame with the marker
// round it, a plain icon, and an icon faint where its module does not offer it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "base/Controller.h"

namespace {

constexpr int WIDTH = 640;
constexpr int PAN = 4, ZOOM = 12;

struct Rgb {
    int r, g, b;
};

using ToolbarGl = OffscreenGlHarness;

// The pixel at (dx, dy) of tool `tool`'s icon.
Rgb IconPixel(const std::vector<uint8_t>& rgba, int tool, int dx, int dy)
{
    const int x = static_cast<int>(g.margin()) + 16 * (tool % 2) + dx;
    const int y = static_cast<int>(g.workspace_y() + g.margin()) - 1 + 16 * (tool / 2) + dy;
    const size_t at = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2]};
}

void ExpectNear(Rgb actual, Rgb expected, const char* what)
{
    EXPECT_LE(std::abs(actual.r - expected.r), 1) << what << " red " << actual.r;
    EXPECT_LE(std::abs(actual.g - expected.g), 1) << what << " green " << actual.g;
    EXPECT_LE(std::abs(actual.b - expected.b), 1) << what << " blue " << actual.b;
}

// The icons' and the strip's colours: the glyph, the lit square of the active frame, the strip
// of the first theme and the marker.
constexpr Rgb GLYPH{0xd8, 0xd8, 0xd8}, LIT{0xf0, 0xc0, 0x30}, STRIP{0x2c, 0x2c, 0x3c}, MARKER{0xf0, 0xf0, 0xf0};
// Zoom's glyph, a Z, starts with a full row at (5, 4).
constexpr int GLYPH_X = 5, GLYPH_Y = 4;

TEST_F(ToolbarGl, TheActiveToolIsLitAndMarkedAndAPlainIconIsDrawnWhole)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            g.set_activetool(PAN);
        if (frame == 3) {
            const std::vector<uint8_t> rgba = AppHarness::ScreenBytes();
            ExpectNear(IconPixel(rgba, PAN, 2, 2), LIT, "active frame");
            ExpectNear(IconPixel(rgba, ZOOM, GLYPH_X, GLYPH_Y), GLYPH, "plain glyph");
            ExpectNear(IconPixel(rgba, ZOOM, 2, 2), STRIP, "plain background");
            int marked = 0;
            for (int d = 0; d < 16; ++d) {
                const Rgb top = IconPixel(rgba, PAN, d, 0);
                marked += top.r == MARKER.r && top.g == MARKER.g && top.b == MARKER.b ? 1 : 0;
            }
            EXPECT_GT(marked, 0) << "the marker's dashes on the cell's edge";
        }
        return frame < 3;
    }));
}

TEST_F(ToolbarGl, AnIconNotOfferedInTheModuleIsFaint)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame == 1)
            krl::CallScript(BtScrModulePal);
        if (frame == 3) {
            const std::vector<uint8_t> rgba = AppHarness::ScreenBytes();
            const auto faint = [](int icon, int strip) { return static_cast<int>(0.2 * icon + 0.8 * strip + 0.5); };
            ExpectNear(IconPixel(rgba, ZOOM, GLYPH_X, GLYPH_Y),
                {faint(GLYPH.r, STRIP.r), faint(GLYPH.g, STRIP.g), faint(GLYPH.b, STRIP.b)}, "faint glyph");
            // The surface stays opaque under a faint icon.
            const int x = static_cast<int>(g.margin()) + GLYPH_X;
            const int y = static_cast<int>(g.workspace_y() + g.margin()) - 1 + 16 * (ZOOM / 2) + GLYPH_Y;
            EXPECT_EQ(rgba[(static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4 + 3], 255);
        }
        return frame < 3;
    }));
}

}  // namespace
