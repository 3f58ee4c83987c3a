// The nametable module in the running editor: its widget column at start-up and after a second
// set-up, the nametable switch and its PPUCTRL bits, the empty-tile button, the animation's clock,
// and the view's colours read back against the test tree's NES background render.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/AppHarness.h"
#include "harness/PictureDifference_test.h"
#include "modules/ModuleScene_test.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using NametableModule = AppHarness;
using modules_test::Bytes;

// The tops of the module widgets running `command`, in creation order.
std::vector<double> TopsOf(const char* command)
{
    // The tops are taken relative to the workspace, so they are row offsets that hold wherever the
    // workspace begins. A widget made twice gives two entries.
    std::vector<double> tops;
    const krl::Value script = krl::asset_get_index(command);
    for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
        const krl::Value button = krl::instance_find(qor::object::obj_button, n);
        // The widgets share one object type, so the script they run is what tells them apart.
        if (krl::variable_instance_get(button, "myscript") == script)
            tops.push_back(button.Member("y").Real() - g.workspace_y());
    }
    return tops;
}

TEST_F(NametableModule, TheColumnStandsOnceInItsRowsWithAndWithoutTheAnimationSwitch)
{
    // Without the public setting the animation switch takes the row at 76 and pushes the two
    // widgets below it down by 14: 76 becomes 90 and 124 becomes 138.
    const struct {
        bool isPublic;
        double bank, emptyTile;
        std::vector<double> animation;
    } cases[] = {{true, 76, 124, {}}, {false, 90, 138, {76}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isPublic);
        SetPublic(c.isPublic);
        ExpectCleanRun(Run([&c](int frame) {
            // The start-up's set-up, made before the move to the editor's room, is still there.
            if (frame == 1) {
                EXPECT_EQ(TopsOf("BtScrNamSwitch"), std::vector<double>{62});
                EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
            }
            // The second set-up runs in frame 2 and is looked at in frame 3. If it added to the
            // old column instead of replacing it, TopsOf would give two tops, such as {62, 62},
            // and the comparison with one would fail.
            if (frame == 2)
                krl::CallScript(CurrModuleInit);
            if (frame == 3) {
                EXPECT_EQ(TopsOf("BtDrawSprSwitch"), std::vector<double>{0});
                EXPECT_EQ(TopsOf("BtScrNamSwitch"), std::vector<double>{62});
                EXPECT_EQ(TopsOf("BtScrToggleNamAnims"), c.animation);
                EXPECT_EQ(TopsOf("BtScrBgbankSwitch"), std::vector<double>{c.bank});
                EXPECT_EQ(TopsOf("BtScrEmptyTile"), std::vector<double>{c.emptyTile});
                EXPECT_EQ(krl::instance_number(qor::object::obj_chr).Int(), 1);
                // The two areas take their size from the canvas width, so these hold for whatever
                // canvas the window gives.
                EXPECT_EQ(g.chr_area_h(), g.canvaswid());
                EXPECT_EQ(g.nam_area_r(), g.nam_area_x() + g.canvaswid());
            }
            return frame < 3;
        }));
    }
    // The public setting outlives the run, so it is put back for the tests that follow.
    SetPublic(true);
}

TEST_F(NametableModule, TheSwitchStepsTheNametableAndOnlyTheBaseBits)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_active_nam(0);
        // Bits 7 and 4 are set beforehand to show that the switch writes only the two low bits,
        // which select the base nametable.
        g.set_reg_ppuctrl(0b10010000);
        std::vector<double> seen;
        for (int click = 0; click < 4; ++click) {
            krl::CallScript(BtScrNamSwitch);
            seen.push_back(g.active_nam());
            // After the second click nametable 2 is active, so the low bits read 10 and the upper
            // ones are as before.
            if (click == 1) {
                EXPECT_EQ(g.reg_ppuctrl(), 0b10010010);
            }
        }
        EXPECT_EQ(seen, (std::vector<double>{1, 2, 3, 0}));
        EXPECT_EQ(g.reg_ppuctrl(), 0b10010000);
        g.set_active_nam(2);
        // With the argument true the switch goes from 2 to 0, where a plain click would go on to
        // 3.
        krl::CallScript(BtScrNamSwitch, true);
        EXPECT_EQ(g.active_nam(), 0);
    }));
}

TEST_F(NametableModule, TheEmptyTileComesFromTheLastSelectionAndRefreshesTheTooltip)
{
    ExpectCleanRun(Run([](int frame) {
        if (frame != 2)
            return true;
        // The selections are script arrays, so the plain numbers of a case are copied over one by
        // one; no numbers give an empty array.
        const auto list = [](std::vector<double> tiles) {
            krl::Value array = krl::Value::Array();
            for (size_t k = 0; k < tiles.size(); ++k)
                array.SetAt(static_cast<int>(k), tiles[k]);
            return array;
        };
        // Context 2 prefers the first selected pattern tile and context 0 the first nametable
        // tile. With context 2 but no pattern tile the nametable selection is used, and with
        // nothing selected the old tile stays, here 0x33.
        const struct {
            int lastContext;
            std::vector<double> nam, chr;
            int before, after;
        } cases[] = {
            {0, {0x12, 0x13}, {0x40}, 255, 0x12},
            {2, {0x12}, {0x40, 0x41}, 255, 0x40},
            {2, {0x12}, {}, 255, 0x12},
            {0, {}, {}, 0x33, 0x33},
        };
        for (const auto& c : cases) {
            g.set_lastcontextselection(c.lastContext);
            g.set_allselectednamtiles(list(c.nam));
            g.set_allselectedchrtiles(list(c.chr));
            // 255 is none of the selected tiles, so a result equal to the wanted tile shows that
            // the button wrote it.
            g.set_emptytilenam(c.before);
            krl::CallScript(BtScrEmptyTile);
            EXPECT_EQ(g.emptytilenam(), c.after);
            const std::string hex = g.dectohexstr(c.after).Text();
            EXPECT_EQ(g.TT_EMPTYTILEVAR(), g.TT_EMPTYTILEBASE() + hex);
            // The button holds its tooltip as a text of its own, so the instance is checked as
            // well as the controller's variable.
            for (int n = 0; n < krl::instance_number(qor::object::obj_button).Int(); ++n) {
                const krl::Value b = krl::instance_find(qor::object::obj_button, n);
                if (krl::variable_instance_get(b, "myscript") == krl::asset_get_index("BtScrEmptyTile")) {
                    EXPECT_EQ(krl::variable_instance_get(b, "tooltip").Text(), g.TT_EMPTYTILEVAR());
                }
            }
        }
        return false;
    }));
}

TEST_F(NametableModule, TheAnimationRunsOnlyWhileOnAndKeepsItsCountAway)
{
    // The animation switch is part of the column only without the public setting.
    SetPublic(false);
    ExpectCleanRun(RunInFrame([] {
        g.set_active_nam(2);
        g.set_namanimtimer(0);
        krl::CallScript(BtScrToggleNamAnims);
        std::vector<double> seen;
        // A step of the nametable takes ten calls: from 2 it is 3 after call 10, wraps to 0 after
        // call 20 and is 1 after call 30.
        for (int step = 1; step <= 30; ++step) {
            krl::CallScript(NamAnim);
            if (step % 10 == 0)
                seen.push_back(g.active_nam());
        }
        EXPECT_EQ(seen, (std::vector<double>{3, 0, 1}));
        // One more call leaves the count above zero, so that the zero below shows that turning the
        // animation off resets it.
        krl::CallScript(NamAnim);
        krl::CallScript(BtScrToggleNamAnims);
        EXPECT_EQ(g.namanimtimer(), 0);
        // Off, the clock must not move the nametable, which stays at the 1 reached above.
        krl::CallScript(NamAnim);
        EXPECT_EQ(g.active_nam(), 1);
        g.set_mirroring(0);
        // Four calls go once through the mirroring values and wrap from 3 to 0. The flags are
        // cleared before each call, so every single change must raise both again.
        for (const double expected : {1, 2, 3, 0}) {
            g.set_save(false);
            g.set_surfneedsupdate(2, false);
            krl::CallScript(BtScrNamMirror);
            EXPECT_EQ(g.mirroring(), expected);
            EXPECT_TRUE(g.save());
            EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        }
    }));
    SetPublic(true);
}

TEST_F(NametableModule, LostSurfacesAreAskedForAndTheStatusLineNeedsATile)
{
    SetDrawn(true);
    ExpectCleanRun(RunInFrame([] {
        modules_test::Seed(4);
        // A surface may not exist at this point, so it is looked up before it is freed.
        const auto lose = [](int surface) {
            if (krl::surface_exists(surface).Truthy())
                krl::surface_free(surface);
        };
        lose(g.backsurf());
        lose(g.frontsurf());
        lose(g.fournamssurf());
        g.set_surfneedsupdate(2, false);
        // First pass: no sprites and no tile under the pointer. The lost nametable image is asked
        // for, but the sprite layers are not made, and the status item keeps the marker value 5.
        g.set_drawsprites(false);
        g.set_namtile(-1);
        g.set_statitem(5);
        modules_test::DrawnBy(ModuleNamDraw);
        EXPECT_TRUE(g.surfneedsupdate(2).Truthy());
        EXPECT_FALSE(krl::surface_exists(g.backsurf()).Truthy());
        EXPECT_FALSE(krl::surface_exists(g.frontsurf()).Truthy());
        EXPECT_EQ(g.statitem(), 5);

        // Second pass: with sprites on, the draw itself makes the two lost layers again, and with
        // a tile under the pointer it sets the status item.
        g.set_drawsprites(true);
        g.set_namtile(0x2A);
        g.set_nampixelx(100);
        g.set_nampixely(37);
        modules_test::DrawnBy(ModuleNamDraw);
        EXPECT_TRUE(krl::surface_exists(g.backsurf()).Truthy());
        EXPECT_TRUE(krl::surface_exists(g.frontsurf()).Truthy());
        EXPECT_EQ(g.statitem(), 13);
    }));
}

// The active nametable's 256 x 240 part of the reference plane at zoom `zoom`, scrolled by (scrollX,
// scrollY) screen pixels, value 0 showing the backdrop; the behind layer, when given, under it.
Bytes ExpectedView(const modules_test::Scene& scene, int nametable, int zoom = 1, int scrollX = 0, int scrollY = 0,
    const Bytes* behind = nullptr)
{
    // Four bytes per pixel in rows from the top, the same layout that DrawnBy returns, so the two
    // can be compared byte by byte.
    Bytes view(static_cast<size_t>(modules_test::WIDTH * modules_test::HEIGHT * 4));
    // For nametable 3 at zoom 2, scrolled by (256, 240), left is 256 + 128 = 384 and top is 240 +
    // 120 = 360. The last pixel then reads column 384 + 127 = 511 and row 360 + 119 = 479, the
    // very corner of the plane.
    const int left = 256 * (nametable % 2) + scrollX / zoom, top = 240 * (nametable / 2) + scrollY / zoom;
    for (int y = 0; y < modules_test::HEIGHT; ++y) {
        for (int x = 0; x < modules_test::WIDTH; ++x) {
            uint8_t* out = &view[static_cast<size_t>(y * modules_test::WIDTH + x) * 4];
            // The order of the layers matters: the backdrop fills the pixel, a behind sprite may
            // replace it, and the plane comes last and covers both wherever its value is not 0.
            modules_test::Backdrop(out, scene.backdrop);
            // The sprite layer is one screen in size and not tied to a nametable, so its position
            // leaves out the nametable's offset. Over ignores positions outside the layer.
            if (behind != nullptr)
                modules_test::Over(out, *behind, modules_test::WIDTH, modules_test::HEIGHT, scrollX / zoom + x / zoom,
                    scrollY / zoom + y / zoom);
            modules_test::Over(out, scene.plane, 512, 480, left + x / zoom, top + y / zoom);
        }
    }
    return view;
}

TEST_F(NametableModule, TheViewShowsTheActiveNametableInItsNesColours)
{
    SetDrawn(true);
    ExpectCleanRun(RunInFrame([] {
        const modules_test::Scene scene = modules_test::Seed(3);
        // Sprites are off, so the expected picture needs only the plane and the backdrop.
        modules_test::FillTheSurface(false);
        for (int nametable = 0; nametable < 4; ++nametable) {
            const std::string name = "nametable-view-" + std::to_string(nametable);
            SCOPED_TRACE(name);
            g.set_active_nam(nametable);
            const Bytes shown = modules_test::DrawnBy(ModuleNamDraw);
            // The difference comes back as text, and an empty one means that the pictures agree;
            // otherwise the failure shows what differs.
            EXPECT_EQ(reference::PictureDifference(name, shown, ExpectedView(scene, nametable), 256), "");
        }
    }));
}

// The other pattern table, and a doubled view scrolled to the middle of the plane, whose source
// rectangle reaches the far edges of the right and bottom nametables.
TEST_F(NametableModule, TheViewFollowsTheBackgroundTableAndTheZoomedScroll)
{
    SetDrawn(true);
    // The first two cases change only the pattern table, the last two only zoom and scroll, so a
    // failure points to one of them.
    const struct {
        const char* name;
        int nametable, bank, zoom, scrollX, scrollY;
    } cases[] = {
        {"bank-1-nametable-0", 0, 1, 1, 0, 0},
        {"bank-1-nametable-3", 3, 1, 1, 0, 0},
        {"zoom-2-nametable-0", 0, 0, 2, 256, 240},
        {"zoom-2-nametable-3", 3, 0, 2, 256, 240},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCleanRun(RunInFrame([&c] {
            modules_test::Scene scene = modules_test::Seed(5);
            // Seed starts with background table 0, so one switch leads to table 1.
            if (c.bank == 1) {
                krl::CallScript(BtScrBgbankSwitch);
                // The switch alone does not redraw the nametable image; the updater has to run
                // before the view is drawn from it.
                krl::CallScript(SurfacesUpdater);
                // Seed made the reference plane from table 0, so it is computed again from table
                // 1. The colours do not depend on the table and are kept.
                scene.plane = reference::ColouredNametables(
                    BufferBytes(g.buffer_chr_nes()), 1, BufferBytes(g.buffer_nam_nes()), scene.colours);
            }
            modules_test::FillTheSurface(false);
            // Zoom and scroll are set after FillTheSurface, which would put them back to 1 and 0.
            g.set_viewz(c.zoom);
            g.set_viewx(c.scrollX);
            g.set_viewy(c.scrollY);
            g.set_active_nam(c.nametable);
            const Bytes shown = modules_test::DrawnBy(ModuleNamDraw);
            EXPECT_EQ(reference::PictureDifference(
                          c.name, shown, ExpectedView(scene, c.nametable, c.zoom, c.scrollX, c.scrollY), 256),
                "");
        }));
    }
}

// One sprite behind the background, every other one parked below the screen: it shows through the
// value-0 pixels of its tiles and nowhere else.
TEST_F(NametableModule, ABehindSpriteShowsOnlyThroughValueZeroPixels)
{
    SetDrawn(true);
    ExpectCleanRun(RunInFrame([] {
        modules_test::Scene scene = modules_test::Seed(7);
        {
            krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
            // 0xF0 is 240, the first row below the 240 visible ones. This runs before sprite 0 is
            // written, because it moves that one out of sight too.
            for (int sprite = 0; sprite < 64; ++sprite)
                oam[sprite * 4] = 0xF0;
            // In the attribute byte 0x20 puts the sprite behind the background and the low two
            // bits choose its palette, so the byte written is 0x22.
            constexpr int Y = 100, TILE = 0x31, BEHIND = 0x20, X = 100;
            oam[0] = Y;
            oam[1] = TILE;
            oam[2] = BEHIND | 2;
            oam[3] = X;
        }
        // Seed rendered the random sprites, so the editor's pictures are made again from the
        // changed buffer: first the picker, then the two layers that are built from it. The
        // reference below follows the same order.
        krl::CallScript(PrerenderOAMPicker);
        krl::CallScript(PrerenderOAM, 0);
        krl::CallScript(PrerenderOAM, 1);
        const Bytes oam = BufferBytes(g.buffer_oam_nes());
        const Bytes picker = reference::Picker(oam, BufferBytes(g.buffer_chr_nes()), 1, false, scene.colours, {1, 1});
        // The last argument picks the layer: 0 is the one behind the background, as for the
        // scene's back layer in Seed.
        const Bytes behind = reference::SpriteLayer(oam, picker, false, 0, 0);
        modules_test::FillTheSurface(false);
        // Set after FillTheSurface, which has just turned sprites off.
        g.set_drawsprites(true);
        g.set_active_nam(1);
        const Bytes expected = ExpectedView(scene, 1, 1, 0, 0, &behind);
        // The same view without the sprite, so that comparing the two tells where the sprite
        // changes the picture.
        const Bytes bare = ExpectedView(scene, 1);
        // The seed must show the sprite somewhere and hide it somewhere, or the check proves nothing.
        bool shows = false, hidden = false;
        // Only pixels where the sprite itself is opaque are counted. One that differs from the
        // bare view shows through a value-0 pixel; one that is equal is counted as covered by the
        // background.
        for (size_t pixel = 0; pixel < behind.size() / 4; ++pixel) {
            if (behind[pixel * 4 + 3] == 0)
                continue;
            const bool differs = !std::equal(&expected[pixel * 4], &expected[pixel * 4 + 4], &bare[pixel * 4]);
            (differs ? shows : hidden) = true;
        }
        EXPECT_TRUE(shows && hidden);
        EXPECT_EQ(
            reference::PictureDifference("behind-sprite", modules_test::DrawnBy(ModuleNamDraw), expected, 256), "");
    }));
}

// The pointer through the window: the view's right and bottom edges are outside it, so the tile is
// none and the view does not claim the pointer.
TEST_F(NametableModule, ThePointerOnTheViewsRightOrBottomEdgeIsOutside)
{
    // The right and bottom of the area are the first column and row past the view, so an offset of
    // -1 is still inside and 0 is outside. The other offset, -100, keeps the pointer well within
    // the view on that axis.
    const struct {
        const char* name;
        int dx, dy;  // from the view's bottom-right corner
        bool inside;
    } cases[] = {
        {"last column", -1, -100, true},
        {"right edge", 0, -100, false},
        {"last row", -100, -1, true},
        {"bottom edge", -100, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectCleanRun(Run([&c](int frame) {
            if (frame == 1) {
                // A leftover tile, so that the -1 expected outside the view has to be written by
                // the editor.
                g.set_namtile(0x55);
                // The pointer moves in frame 1 and its effect is read in frame 2, after the editor
                // has handled the move.
                MoveMouse(krl::ToInt(g.nam_area_r()) + c.dx, krl::ToInt(g.nam_area_d()) + c.dy);
                return true;
            }
            if (c.inside) {
                EXPECT_GE(g.namtile(), 0);
            } else {
                EXPECT_EQ(g.namtile(), -1);
            }
            // Context 0 belongs to the nametable view, so it must be set exactly when the pointer
            // is inside.
            EXPECT_EQ(g.mousecontext() == 0, c.inside);
            return false;
        }));
    }
}

// The right button through the window: on the nametable switch one back, 0 wrapping to 3, with the
// base bits alone changed; held while the animation steps on, the nametable moves back.
TEST_F(NametableModule, TheRightButtonStepsTheNametableBack)
{
    // Input given in one frame is checked in the next, hence one case per frame.
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            g.set_active_nam(0);
            g.set_reg_ppuctrl(0b10010000);
            // 62 is the row of the nametable switch in the column, as the first test finds it; 5
            // pixels further in both directions is inside the button.
            MoveMouse(krl::ToInt(g.right_area_x()) + 5, krl::ToInt(g.workspace_y()) + 62 + 5);
            PressMouse(platform::MouseButton::Right);
            return true;
        case 2:
            // Going back from 0 wraps to 3, which sets both low bits and leaves bits 7 and 4
            // alone.
            EXPECT_EQ(g.active_nam(), 3);
            EXPECT_EQ(g.reg_ppuctrl(), 0b10010011);
            ReleaseMouse(platform::MouseButton::Right);
            return true;
        case 3:
            PressMouse();
            return true;
        case 4:
            // The left button on the same spot goes forward, from 3 round to 0, and clears the two
            // bits again.
            EXPECT_EQ(g.active_nam(), 0);
            EXPECT_EQ(g.reg_ppuctrl(), 0b10010000);
            ReleaseMouse();
            return true;
        default:
            return false;
        }
    }));
    SetPublic(false);
    ExpectCleanRun(Run([](int frame) {
        switch (frame) {
        case 1:
            g.set_active_nam(0);
            g.set_namanim(true);
            // Two short of the delay, the clock has not yet run out when frame 2 looks, which
            // leaves time to press the button before the nametable steps.
            g.set_namanimtimer(g.namanimdelay() - 2);
            // Near the bottom of the column, away from the switch's row at 62, so the step comes
            // from the animation and not from a click on the switch.
            MoveMouse(krl::ToInt(g.right_area_x()) + 5, krl::ToInt(g.workspace_d()) - 5);
            return true;
        case 2:
            EXPECT_EQ(g.active_nam(), 0);
            PressMouse(platform::MouseButton::Right);
            return true;
        case 3:
            // The animation alone would have gone from 0 to 1; with the right button held it goes
            // back to 3.
            EXPECT_EQ(g.active_nam(), 3);
            ReleaseMouse(platform::MouseButton::Right);
            return true;
        default:
            return false;
        }
    }));
    SetPublic(true);
}

}  // namespace
