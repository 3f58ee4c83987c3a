// The drags' pictures read back from the interface's surface: over the view the CHR drag shows the
// picked tile where it would land, pixel for pixel; off the view only its outline follows the
// mouse, and a release there leaves the page as it was. A block hanging over the view's edges is cut
// off there, on the CHR view and on the nametable, and shows in the sub-palette's colours.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "base/Controller.h"
#include "base/Selections.h"
#include "base/Shell.h"
#include "chr/Chr.h"
#include "document/Tools.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/ReferencePicture_test.h"
#include "nametable/Nametable.h"
#include "palette/PaletteColours_test.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/ChrViewPointer_test.h"
#include "tools/NametablePointer_test.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 360;
constexpr int TILE_SIDE = 8, CURSOR_FRAME = 2;
constexpr int TILE_TOOL = 7;
using namespace harness;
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
    std::vector<uint8_t> before, page;
    ExpectCleanRun(RunSteps({
        Do([] {
            krl::CallScript(BtScrModuleChr);
            g.set_activetool(-1);
            g.set_active_chr(0);
            g.set_activecolindex(1);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            SeedPage();
            const Point p = OnScreen(1, 1);
            MoveMouse(p.x, p.y);
        }),
        Wait(2),
        Do([&] {
            before = AppHarness::ScreenBytes();
            page = AppHarness::BufferBytes(g.buffer_chr0_rgba());
        }),
        Press(),
        Do([] {
            krl::instance_create_depth(0, 0, ControllerDepth() - 1, qor::object::obj_tileswapper);
            krl::CallScript(DestroySelections, false, false, true);
        }),
        Wait(1),
        Do([] {
            const Point p = OnScreen(2 * 8 + 1, 1);
            MoveMouse(p.x, p.y);
        }),
        Wait(3),
        Do([&] {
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
                    if (x > 0 && x < 4) {
                        EXPECT_NE(colour(x), colour(x - 1)) << x << "," << y;
                    }
                }
            MoveMouse(2, 2);
        }),
        Wait(3),
        Check([&] {
            EXPECT_EQ(TileOnScreen(AppHarness::ScreenBytes(), 2), TileOnScreen(before, 2))
                << "off the view only the outline";
        }),
        Release(),
        Wait(3),
        Check([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 0);
            EXPECT_EQ(AppHarness::BufferBytes(g.buffer_chr0_rgba()), page) << "a release off the view cancels";
        }),
    }));
}

struct Area {
    double x, y, w, h;
    bool Holds(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// The picture's values at screen (left, top), `zoom` screen pixels a pixel: inside `area` each
// pixel in the colour of its value in `subpalette`, outside it the screen as `before` showed it, but
// for the tool cursor's frame around the pointed tile (the picture's first, within two pixels of
// it). The first pixel that differs, as text; empty when all match.
std::string FirstWrongPixel(const std::vector<uint8_t>& shown, const std::vector<uint8_t>& before, const Area& area,
    int left, int top, int zoom, const reference::Values& picture, const reference::ColourTable& colours,
    int subpalette)
{
    for (int sy = top; sy < top + picture.height * zoom && sy < HEIGHT; ++sy) {
        for (int sx = left; sx < left + picture.width * zoom && sx < WIDTH; ++sx) {
            const size_t at = (static_cast<size_t>(sy) * WIDTH + static_cast<size_t>(sx)) * 4;
            std::vector<uint8_t> expected(
                before.begin() + static_cast<long>(at), before.begin() + static_cast<long>(at + 3));
            const bool nearThePointedTile
                = sx < left + TILE_SIDE * zoom + CURSOR_FRAME && sy < top + TILE_SIDE * zoom + CURSOR_FRAME;
            if (!area.Holds(sx, sy) && nearThePointedTile)
                continue;
            if (area.Holds(sx, sy)) {
                const reference::Rgb c
                    = colours[static_cast<size_t>(4 * subpalette + picture.At((sx - left) / zoom, (sy - top) / zoom))];
                expected = {c.red, c.green, c.blue};
            }
            if (!std::equal(expected.begin(), expected.end(), shown.begin() + static_cast<long>(at))) {
                std::ostringstream text;
                text << "screen (" << sx << ", " << sy << ") shows " << int(shown[at]) << "," << int(shown[at + 1])
                     << "," << int(shown[at + 2]) << " for " << int(expected[0]) << "," << int(expected[1]) << ","
                     << int(expected[2]) << (area.Holds(sx, sy) ? " inside" : " outside") << " the view";
                return text.str();
            }
        }
    }
    return "";
}

// Random CHR pages and nametables, page 0 the one edited and shown; the palette memory's colours.
reference::ColourTable SeedDocument()
{
    std::mt19937 random(11);
    AppHarness::Randomise(random, {g.buffer_chr_nes(), g.buffer_nam_nes()});
    g.set_active_chr(0);
    g.set_bgbank(0);
    g.set_active_nam(0);
    g.set_spr8x16mode(false);
    krl::CallScript(PrerenderChr, 0);
    krl::CallScript(SurfUpdateAll);
    krl::CallScript(SurfacesUpdater);
    return PaletteMemoryColours();
}

// The w x h pixels from (x, y) of nametable 0 as page 0 shows them.
reference::Values NametableBlock(int x, int y, int w, int h)
{
    const std::vector<uint8_t> chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const std::span<uint8_t> cells = qor::NametableBytes();
    reference::Values block{w, h, std::vector<int>(static_cast<size_t>(w * h))};
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u) {
            const int px = x + u, py = y + v;
            block.pixels[static_cast<size_t>(v * w + u)]
                = reference::TilePixel(chr, cells[static_cast<size_t>(py / 8 * 32 + px / 8)], px % 8, py % 8);
        }
    return block;
}

// The w x h pixels from the top-left of page 0.
reference::Values PageBlock(int w, int h)
{
    const std::vector<uint8_t> chr = AppHarness::BufferBytes(g.buffer_chr_nes());
    const reference::Values page = reference::Page(std::span(chr).subspan(0, 4096));
    reference::Values block{w, h, std::vector<int>(static_cast<size_t>(w * h))};
    for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
            block.pixels[static_cast<size_t>(v * w + u)] = page.At(u, v);
    return block;
}

// A 3 x 2 block grabbed at its top-left tile and held with that tile on the view's last visible
// column and row (the CHR view at zoom 4, the nametable at zoom 2): only that tile shows, in the
// active sub-palette on the CHR view and in sub-palette 0 on the nametable; a release off the view
// ends each drag.
TEST_F(TileSwappersGl, ABlockHangingOverTheViewsEdgesIsCutOffThere)
{
    reference::ColourTable colours;
    std::vector<uint8_t> before;
    constexpr int CHR_ZOOM = 4, NAMETABLE_ZOOM = 2;
    ExpectCleanRun(RunSteps({
        Do([&] {
            krl::CallScript(BtScrModuleChr);
            colours = SeedDocument();
            g.set_activetool(TILE_TOOL);
            g.set_activecolindex(6);
            g.set_viewchrz(CHR_ZOOM);
            g.set_viewchrx(0);
            g.set_viewchry(0);
            g.set_chrtileselection(krl::Value::Array({0, 18}));
            krl::CallScript(GetAllSelectedChrTiles);
            tools_test::PointAtChrPixel(1, 1);
        }),
        Wait(2),
        Do([&] { before = AppHarness::ScreenBytes(); }),
        KeyDown(qor::key::CTRL),
        Press(),
        Wait(2),
        Do([] { tools_test::PointAtChrPixel(7 * 8 + 1, 7 * 8 + 1); }),
        Wait(3),
        Do([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 1);
            const Area view{g.chr_area_x(), g.chr_area_y(), g.chr_area_w(), g.chr_area_h()};
            EXPECT_LT(view.w, 128 * CHR_ZOOM) << "the page reaches past the view";
            EXPECT_EQ(FirstWrongPixel(AppHarness::ScreenBytes(), before, view,
                          krl::Value(g.chr_area_x() + 7 * 8 * CHR_ZOOM).Int(),
                          krl::Value(g.chr_area_y() + 7 * 8 * CHR_ZOOM).Int(), CHR_ZOOM, PageBlock(24, 16), colours, 1),
                "");
            MoveMouse(2, 2);
        }),
        Wait(2),
        Release(),
        Wait(2),
        KeyUp(qor::key::CTRL),
        Do([] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswapper).Int(), 0);
            krl::CallScript(BtScrModuleNam);
            g.set_activetool(TILE_TOOL);
            g.set_viewz(NAMETABLE_ZOOM);
            g.set_viewx(0);
            g.set_viewy(0);
            g.set_namtileselection(krl::Value::Array({4, 4, 6, 5}));
            krl::CallScript(GetAllSelectedNamTiles);
        }),
        Wait(2),
        Do([] { tools_test::PointAtNametablePixel(4 * 8 + 1, 4 * 8 + 1); }),
        Wait(2),
        Do([&] { before = AppHarness::ScreenBytes(); }),
        KeyDown(qor::key::CTRL),
        Press(),
        Wait(2),
        Do([] { tools_test::PointAtNametablePixel(15 * 8 + 1, 14 * 8 + 1); }),
        Wait(3),
        Do([&] {
            EXPECT_EQ(krl::instance_number(qor::object::obj_tileswappernam).Int(), 1);
            const Area view{g.nam_area_x(), g.nam_area_y(), g.nam_area_w(), g.nam_area_h()};
            EXPECT_LT(view.w, 256 * NAMETABLE_ZOOM) << "the nametable reaches past the view";
            EXPECT_EQ(FirstWrongPixel(AppHarness::ScreenBytes(), before, view,
                          krl::Value(g.nam_area_x() + 15 * 8 * NAMETABLE_ZOOM).Int(),
                          krl::Value(g.nam_area_y() + 14 * 8 * NAMETABLE_ZOOM).Int(), NAMETABLE_ZOOM,
                          NametableBlock(4 * 8, 4 * 8, 24, 16), colours, 0),
                "");
            MoveMouse(2, 2);
        }),
        Wait(2),
        Release(),
        Wait(2),
        KeyUp(qor::key::CTRL),
        Check([] { EXPECT_EQ(krl::instance_number(qor::object::obj_tileswappernam).Int(), 0); }),
    }));
}

}  // namespace
