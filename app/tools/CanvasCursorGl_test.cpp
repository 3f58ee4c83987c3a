// The canvas cursor read back from the interface's surface: a frame with the cursor against the
// same frame without it. The tile tool's stamp snaps to the cell under the pointer; a popup layer
// and Ctrl with the select tool on the CHR view draw nothing. The snapping rule is the kernel's test.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "base/Commands.h"
#include "base/Controller.h"
#include "document/Tools.h"
#include "harness/OffscreenGlHarness.h"
#include "palette/Palette.h"
#include "shell/kernels/KeyCodes.h"
#include "tools/kernels/ToolTable.h"

namespace {

constexpr int WIDTH = 640, HEIGHT = 360;
constexpr int PAN = 4, SELECT = 5, TILE = 7;
using namespace harness;
constexpr int STAMP = 8;
// The corner marks are centred on the stamp's corners and reach this far beyond them.
constexpr int CORNER_REACH = 2;

using CanvasCursorGl = OffscreenGlHarness;

struct Box {
    int left = WIDTH, top = HEIGHT, right = -1, bottom = -1;
};

// The pixels inside `within` that differ between two read-backs, as the smallest box round them;
// none when equal. The toolbar and the option bar change with the tool, so only a canvas is compared.
std::optional<Box> Differences(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, Box within)
{
    Box box;
    for (int y = within.top; y < within.bottom; ++y)
        for (int x = within.left; x < within.right; ++x) {
            const size_t at = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
            if (std::equal(a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at) + 3,
                    b.begin() + static_cast<long>(at)))
                continue;
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
        }
    if (box.right < 0)
        return std::nullopt;
    return box;
}

Box Canvas(double x, double y, double w, double h)
{
    return {krl::Value(x).Int(), krl::Value(y).Int(), krl::Value(x + w).Int(), krl::Value(y + h).Int()};
}

Box NamCanvas() { return Canvas(g.workspace_x(), g.workspace_y(), g.nam_area_w(), g.nam_area_h()); }
Box ChrCanvas() { return Canvas(g.middle_area_x(), g.workspace_y(), g.chr_area_w(), g.chr_area_h()); }

// A copied stamp of `side` x `side` pixels in the brightest grey, shown as a preview.
void MakeStamp(int side = STAMP)
{
    const krl::Value surface = krl::surface_create(side, side);
    krl::surface_set_target(surface);
    krl::draw_clear_alpha(16777215, 1);
    krl::surface_reset_target();
    g.set_stampBitmapSurf(surface.Int());
    g.set_stampCopyW(side);
    g.set_stampCopyH(side);
    g.set_drawstamppreview(true);
}

// The nametable module at zoom 3, unscrolled, the pointer on nametable pixel (20, 9).
void AimAtNamPixel()
{
    krl::CallScript(BtScrModuleNam);
    g.set_viewz(3);
    g.set_viewx(0);
    g.set_viewy(0);
    AppHarness::MoveMouse(krl::Value(g.nam_area_x() + 20 * 3 + 1).Int(), krl::Value(g.nam_area_y() + 9 * 3 + 1).Int());
}

TEST_F(CanvasCursorGl, TheTileToolsStampSnapsToTheCellUnderThePointer)
{
    std::vector<uint8_t> without;
    ExpectCleanRun(RunSteps({
        Do([] {
            AimAtNamPixel();
            MakeStamp();
            g.set_activetool(PAN);
        }),
        Wait(2),
        Do([&] {
            EXPECT_EQ(g.nampixelx(), 20);
            EXPECT_EQ(g.nampixely(), 9);
            without = AppHarness::ScreenBytes();
            g.set_activetool(TILE);
        }),
        Wait(2),
        Do([&] {
            const std::optional<Box> box = Differences(without, AppHarness::ScreenBytes(), NamCanvas());
            if (!box) {
                ADD_FAILURE() << "no cursor drawn";
                return;
            }
            const int x = krl::Value(g.workspace_x() + 48 - g.viewx()).Int();
            const int y = krl::Value(g.workspace_y() + 24 - g.viewy()).Int();
            EXPECT_EQ(box->left, x - CORNER_REACH);
            EXPECT_EQ(box->top, y - CORNER_REACH);
            EXPECT_EQ(box->right, x + STAMP * 3 + CORNER_REACH - 1);
            EXPECT_EQ(box->bottom, y + STAMP * 3 + CORNER_REACH - 1);
        }),
    }));
}

// A stamp as large as the nametable at zoom 3 reaches far past the canvas: nothing of it shows
// beside the canvas (its far corner marks fall off the screen).
TEST_F(CanvasCursorGl, AStampIsCutAtItsCanvasEdges)
{
    std::vector<uint8_t> without;
    ExpectCleanRun(RunSteps({
        Do([] {
            AimAtNamPixel();
            MakeStamp(256);
            g.set_activetool(PAN);
        }),
        Wait(2),
        Do([&] {
            without = AppHarness::ScreenBytes();
            g.set_activetool(TILE);
        }),
        Wait(2),
        Do([&] {
            const Box canvas = NamCanvas();
            EXPECT_TRUE(Differences(without, AppHarness::ScreenBytes(), canvas).has_value());
            const Box beside{canvas.right, canvas.top, WIDTH, canvas.bottom};
            EXPECT_FALSE(Differences(without, AppHarness::ScreenBytes(), beside).has_value());
            const Box below{canvas.left, canvas.bottom, canvas.right, HEIGHT};
            EXPECT_FALSE(Differences(without, AppHarness::ScreenBytes(), below).has_value());
        }),
    }));
}

bool SamePixel(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int x, int y)
{
    const size_t at = (static_cast<size_t>(y) * WIDTH + static_cast<size_t>(x)) * 4;
    return std::equal(
        a.begin() + static_cast<long>(at), a.begin() + static_cast<long>(at) + 3, b.begin() + static_cast<long>(at));
}

// With the preview setting off only the corner marks show; Alt shows the stamp all the same.
TEST_F(CanvasCursorGl, AltShowsTheStampWithThePreviewSettingOff)
{
    // Whether the middle of a 32-pixel stamp at zoom 3 from the cell at (16, 8) is as it was.
    const auto sameMiddle = [](const std::vector<uint8_t>& without) {
        return SamePixel(without, AppHarness::ScreenBytes(), krl::Value(g.workspace_x() + 16 * 3 + 48).Int(),
            krl::Value(g.workspace_y() + 8 * 3 + 48).Int());
    };
    std::vector<uint8_t> without;
    ExpectCleanRun(RunSteps({
        Do([] {
            AimAtNamPixel();
            MakeStamp(32);
            g.set_drawstamppreview(false);
            g.set_activetool(PAN);
        }),
        Wait(2),
        Do([&] {
            without = AppHarness::ScreenBytes();
            g.set_activetool(TILE);
        }),
        Wait(2),
        Check([&] { EXPECT_TRUE(sameMiddle(without)) << "the setting hides the stamp"; }),
        KeyDown(qor::key::ALT),
        Wait(2),
        Check([&] { EXPECT_FALSE(sameMiddle(without)) << "Alt shows it"; }),
        KeyUp(qor::key::ALT),
    }));
}

// A popup's layer keeps the preview surface from being made at all.
TEST_F(CanvasCursorGl, APopupLayerDrawsNoCursor)
{
    ExpectCleanRun(RunInFrame([] {
        MakeStamp();
        g.set_activetool(TILE);
        g.set_mousecontext(0);
        g.set_stampVirtSurf(-1);
        for (const int layer : {1, 0}) {
            g.set_contextlayer(layer);
            krl::CallScript(DrawMouseCursorLowRes);
            EXPECT_EQ(krl::surface_exists(g.stampVirtSurf()).Truthy(), layer == 0) << layer;
        }
    }));
}

// A pan frame runs no module step, yet sets the context: the first frame with the pointer on a
// canvas may draw the cursor before any step has placed the pointer on a view.
TEST_F(CanvasCursorGl, ACursorDrawnBeforeThePointerReachedACanvasRaisesNoError)
{
    ExpectCleanRun(RunInFrame([] {
        MakeStamp();
        g.set_activetool(TILE);
        for (const int context : {0, 2}) {
            g.set_mousecontext(context);
            krl::CallScript(DrawMouseCursorLowRes);
        }
    }));
}

// The resting brush is drawn into the cursor's surface once and shown from it while nothing it
// shows changes: after each edit of what it shows, the screen is the one a surface drawn afresh gives.
TEST_F(CanvasCursorGl, TheRestingBrushShowsEveryChangeOfWhatItShows)
{
    const struct {
        const char* edit;
        void (*apply)();
    } edits[] = {
        {"a colour of the palettes", [] {
             const int entry = g.activecolindex();
             const int colour = krl::CallScript(GetIndexedColor, entry).Int();
             krl::CallScript(SetIndexedColor, entry, colour == 0x16 ? 0x2A : 0x16);
             g.set_bothpalsrgba(krl::CallScript(GetSubpalColors));
         }},
        {"the sub-palette", [] { g.set_activecolindex(g.activecolindex() + 4); }},
        {"the pen size", [] { g.set_pensize(4); }},
        {"the pointer moved", [] {
             AppHarness::MoveMouse(
                 krl::Value(g.nam_area_x() + 23 * 3 + 1).Int(), krl::Value(g.nam_area_y() + 9 * 3 + 1).Int());
         }},
    };
    for (const auto& edit : edits) {
        std::vector<uint8_t> before, edited;
        ExpectCleanRun(RunSteps({
            Do([] {
                AimAtNamPixel();
                g.set_activetool(qor::tool::PENCIL);
                g.set_pensize(2);
                g.set_activecolindex(1);
            }),
            Wait(3),
            Do([&] {
                before = AppHarness::ScreenBytes();
                edit.apply();
            }),
            Wait(2),
            Do([&] {
                edited = AppHarness::ScreenBytes();
                krl::surface_free(g.stampVirtSurf());
                g.set_stampVirtSurf(-1);
            }),
            Wait(2),
            Check([&] {
                EXPECT_TRUE(Differences(before, edited, NamCanvas()).has_value()) << edit.edit << " shows";
                EXPECT_FALSE(Differences(edited, AppHarness::ScreenBytes(), NamCanvas()).has_value()) << edit.edit;
            }),
        }));
    }
}

TEST_F(CanvasCursorGl, CtrlOnTheChrViewHidesTheSelectToolsStamp)
{
    std::vector<uint8_t> without;
    ExpectCleanRun(RunSteps({
        Do([] {
            krl::CallScript(BtScrModuleChr);
            MakeStamp();
            g.set_activetool(PAN);
            AppHarness::MoveMouse(krl::Value(g.middle_area_x() + 20).Int(), krl::Value(g.workspace_y() + 20).Int());
        }),
        Wait(2),
        Do([&] {
            without = AppHarness::ScreenBytes();
            g.set_activetool(SELECT);
        }),
        Wait(2),
        Check([&] {
            EXPECT_TRUE(Differences(without, AppHarness::ScreenBytes(), ChrCanvas()).has_value())
                << "the stamp shows without Ctrl";
        }),
        KeyDown(qor::key::CTRL),
        Wait(2),
        Check([&] { EXPECT_FALSE(Differences(without, AppHarness::ScreenBytes(), ChrCanvas()).has_value()); }),
        KeyUp(qor::key::CTRL),
    }));
}

}  // namespace
