// Every preview the canvas cursor draws shows the active entry's sub-palette, for an entry of each
// value in each of the eight sub-palettes: a shape while its button is held, the pencil's resting
// brush and the select tool's paste, read back from the screen against the palette memory's colours.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "base/Controller.h"
#include "harness/OffscreenGlHarness.h"
#include "palette/PaletteColours_test.h"
#include "tools/NametablePointer_test.h"
#include "tools/kernels/ToolTable.h"

namespace {

using namespace harness;
using PreviewSubpalettesGl = OffscreenGlHarness;

constexpr int WIDTH = 640;
constexpr int ZOOM = 3;
constexpr int ENTRIES = 32;
constexpr uint8_t GREYS[4] = {0, 50, 100, 180};
// A nametable pixel that every preview covers: the pointer of the brush and the paste, the middle
// of the shapes dragged from FROM to TO.
constexpr int PROBE_X = 20, PROBE_Y = 12;
constexpr int FROM_X = 10, FROM_Y = 8, TO_X = 30, TO_Y = 16;
// The paste's stamp: one 8 x 8 block of each value, left to right.
constexpr int BLOCK = 8;

// The nametable view at zoom 3, unscrolled, with the pointer on `x`, `y`.
void OnTheNametable(int x, int y)
{
    krl::CallScript(BtScrModuleNam);
    g.set_viewz(ZOOM);
    g.set_viewx(0);
    g.set_viewy(0);
    tools_test::PointAtNametablePixel(x, y);
}

void MakePasteStamp()
{
    const krl::Value surface = krl::surface_create(4 * BLOCK, BLOCK);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(0, 1);
    for (int value = 0; value < 4; ++value) {
        const double grey = krl::make_color_rgb(GREYS[value], GREYS[value], GREYS[value]).Real();
        krl::draw_rectangle_color(
            value * BLOCK, 0, value * BLOCK + BLOCK - 1, BLOCK - 1, grey, grey, grey, grey, false);
    }
    krl::surface_reset_target();
    g.set_stampBitmapSurf(surface.Int());
    g.set_stampCopyW(4 * BLOCK);
    g.set_stampCopyH(BLOCK);
    g.set_drawstamppreview(true);
}

// A room place on the screen and the palette entry whose colour it must show.
struct Probe {
    int x, y, entry;
};

// The middle of the nametable pixel (x, y) on the screen.
Probe NametablePixel(double x, double y, int entry)
{
    return {krl::Value(g.nam_area_x() + x * ZOOM + ZOOM / 2.0).Int(),
        krl::Value(g.nam_area_y() + y * ZOOM + ZOOM / 2.0).Int(), entry};
}

// The brush and the shapes are drawn in the active entry's own value.
std::vector<Probe> DrawnInTheEntry(int entry) { return {NametablePixel(PROBE_X, PROBE_Y, entry)}; }

// The paste shows each block's value in the active entry's sub-palette.
std::vector<Probe> PastedBlocks(int entry)
{
    std::vector<Probe> probes;
    for (int value = 0; value < 4; ++value)
        probes.push_back(
            NametablePixel(PROBE_X + value * BLOCK + BLOCK / 2, PROBE_Y + BLOCK / 2, entry / 4 * 4 + value));
    return probes;
}

// The button pressed where the pointer is, then the pointer moved to TO and the button held.
Steps HeldOnTo()
{
    return {Press(), Wait(2), Do([] { tools_test::PointAtNametablePixel(TO_X, TO_Y); }), Wait(2)};
}

void ExpectProbes(const std::string& preview, const std::vector<Probe>& probes)
{
    const std::vector<uint8_t> screen = AppHarness::ScreenBytes();
    const reference::ColourTable colours = PaletteMemoryColours();
    for (const Probe& probe : probes) {
        const size_t at = (static_cast<size_t>(probe.y) * WIDTH + static_cast<size_t>(probe.x)) * 4;
        const reference::Rgb expected = colours[static_cast<size_t>(probe.entry)];
        EXPECT_EQ(screen[at], expected.red) << preview << ", entry " << g.activecolindex() << ": " << probe.entry;
        EXPECT_EQ(screen[at + 1], expected.green) << preview << ", entry " << g.activecolindex() << ": " << probe.entry;
        EXPECT_EQ(screen[at + 2], expected.blue) << preview << ", entry " << g.activecolindex() << ": " << probe.entry;
    }
}

TEST_F(PreviewSubpalettesGl, EveryPreviewShowsTheActiveEntrysSubpalette)
{
    const struct {
        const char* name;
        int tool;
        bool held;  // a shape dragged from FROM to TO and held
        std::function<std::vector<Probe>(int entry)> probes;
    } previews[] = {
        {"the held line", qor::tool::LINE, true, DrawnInTheEntry},
        {"the held rectangle", qor::tool::RECTANGLE, true, DrawnInTheEntry},
        {"the held ellipse", qor::tool::ELLIPSE, true, DrawnInTheEntry},
        {"the pencil's brush", qor::tool::PENCIL, false, DrawnInTheEntry},
        {"the select tool's paste", qor::tool::SELECT, false, PastedBlocks},
    };
    for (const auto& preview : previews) {
        const auto setUp = [&] {
            DistinctPalette();
            g.set_pensize(3);
            g.set_activetool(preview.tool);
            if (preview.tool == qor::tool::SELECT)
                MakePasteStamp();
            OnTheNametable(preview.held ? FROM_X : PROBE_X, preview.held ? FROM_Y : PROBE_Y);
        };
        Steps steps{Do(setUp), Wait(2)};
        if (preview.held)
            steps = Then({steps, HeldOnTo()});
        for (int entry = 0; entry < ENTRIES; ++entry) {
            const auto check = [&preview, entry] { ExpectProbes(preview.name, preview.probes(entry)); };
            steps = Then({steps, {Do([entry] { g.set_activecolindex(entry); }), Wait(2), Check(check)}});
        }
        if (preview.held)
            steps = Then({steps, {Release(), Wait(2)}});
        ExpectCleanRun(RunSteps(steps));
    }
}

}  // namespace
