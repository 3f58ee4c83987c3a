// The OAM module's markers and status line as the GPU draws them, read back from SDL's offscreen
// OpenGL device: the yellow boxes of the selected sprites in both views, clipped to the screen
// view's area, the corners of the hovered cell, and the hovered sprite's nine fields.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "GameNames.h"
#include "base/Commands.h"
#include "harness/OffscreenGlHarness.h"
#include "harness/PictureDifference_test.h"
#include "oam/Oam.h"
#include "oam/OamViewPicture_test.h"
#include "base/Controller.h"
#include "base/Shell.h"
#include "base/Table.h"

namespace {

using oam_test::Bytes;
using oam_test::TARGET_H;
using oam_test::TARGET_W;
using OamMarkersGl = OffscreenGlHarness;

// The ring of pixels a marker lights. The outline is drawn one pixel inside the box, and the runtime
// lights the pixels around the corners it is given: the ring is the box's own edge.
struct Ring {
    int x1, y1, x2, y2;  // inclusive corners
};

void Draw(Bytes& picture, const Ring& o, int left, int top)
{
    for (int y = o.y1; y <= o.y2; ++y)
        for (int x = o.x1; x <= o.x2; ++x) {
            if (x != o.x1 && x != o.x2 && y != o.y1 && y != o.y2)
                continue;
            uint8_t* pixel = &picture[static_cast<size_t>(((top + y) * TARGET_W + left + x) * 4)];
            pixel[0] = pixel[1] = pixel[3] = 255;  // yellow
            pixel[2] = 0;
        }
}

// Every sprite parked below the screen but those placed: entry, X, Y.
void PlaceSprites(const std::vector<std::array<int, 3>>& sprites)
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int entry = 0; entry < 64; ++entry)
        oam[entry * 4] = 0xF0;
    for (const auto& [entry, x, y] : sprites) {
        oam[entry * 4] = static_cast<uint8_t>(y);
        oam[entry * 4 + 3] = static_cast<uint8_t>(x);
    }
}

bool Clear(const Bytes& picture)
{
    for (size_t at = 3; at < picture.size(); at += 4)
        if (picture[at] != 0)
            return false;
    return true;
}

TEST_F(OamMarkersGl, SelectedSpritesAreBoxedInBothViewsAndCutAtTheScreenViewsEdges)
{
    // Sprite 2 at X 4, 3 at X 20, 40 by the bottom-right corner, 41 in the middle, 63 parked at Y 245.
    const std::vector<std::array<int, 3>> sprites
        = {{2, 4, 50}, {3, 20, 30}, {40, 250, 235}, {41, 120, 110}, {63, 100, 245}};
    const struct {
        const char* name;
        bool tall;
        int zoom, viewx, viewy;
        std::vector<Ring> memory, screen;  // inside the memory view and the screen view's area
    } cases[] = {
        {"markers-8x8", false, 1, 0, 0,
            {{16, 0, 23, 7}, {24, 0, 31, 7}, {64, 8, 71, 15}, {72, 8, 79, 15}, {248, 8, 255, 15}},
            {{4, 51, 11, 58}, {20, 31, 27, 38}, {250, 236, 255, 239}, {120, 111, 127, 118}}},
        {"markers-8x16-zoom-2-scrolled", true, 2, 16, 8,
            {{16, 0, 23, 15}, {24, 0, 31, 15}, {64, 16, 71, 31}, {72, 16, 79, 31}, {248, 16, 255, 31}},
            {{0, 94, 7, 125}, {24, 54, 39, 85}, {224, 214, 239, 239}}},
    };
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        ASSERT_EQ(g.nam_area_w(), 256);
        ASSERT_EQ(g.nam_area_h(), 240);
        PlaceSprites(sprites);
        const int areaX = static_cast<int>(g.nam_area_x()), areaY = static_cast<int>(g.nam_area_y());
        const int memoryX = static_cast<int>(g.oamp_x()), memoryY = static_cast<int>(g.palette_y());

        // Nothing selected: nothing drawn, the draw colour kept.
        g.set_selectedsprites(krl::Value::Array());
        krl::draw_set_colour(0x123456);
        EXPECT_TRUE(Clear(oam_test::DrawnBy(DrawOampSelectedTile)));
        EXPECT_EQ(krl::draw_get_colour().Real(), 0x123456);

        g.set_selectedsprites(qor::TableOf(std::vector<int>{3, 40, 2, 63, 41}));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            g.set_spr8x16mode(c.tall);
            g.set_viewz(c.zoom);
            g.set_viewx(c.viewx);
            g.set_viewy(c.viewy);
            Bytes expected(static_cast<size_t>(TARGET_W * TARGET_H * 4));
            for (const Ring& o : c.memory)
                Draw(expected, o, memoryX, memoryY);
            for (const Ring& o : c.screen)
                Draw(expected, o, areaX, areaY);
            EXPECT_EQ(
                reference::PictureDifference(c.name, oam_test::DrawnBy(DrawOampSelectedTile), expected, TARGET_W), "");
        }
    }));
}

// The hovered cell of sprite 37 (second line, sixth cell), with the pointer two pixels into it.
void HoverSprite37(bool tall)
{
    const int h = tall ? 16 : 8;
    g.set_spr8x16mode(tall);
    g.set_mousecontext(8);
    g.set_sprtile(37);
    g.set_sprpixelx(5 * 8 + 2);
    g.set_sprpixely(h + 2);
    g.set_sprtiley(240);
    g.set_sprtileid(0x1A);
    g.set_sprtileattr(0x43);
    g.set_sprtilex(100);
}

TEST_F(OamMarkersGl, TheHoveredCellGetsItsCornersAndTheTallCellsBottomOnesSitEightLower)
{
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        g.set_contextlayer(0);
        const int x = static_cast<int>(g.oamp_x()), y = static_cast<int>(g.palette_y());
        const auto view = [&](bool tall) {
            HoverSprite37(tall);
            return oam_test::Crop(oam_test::DrawnBy(DrawOampStats), TARGET_W, x, y, 256, 32);
        };
        const Bytes flat = view(false), tall = view(true);
        const auto inked = [](const Bytes& picture, int px, int py) {
            return picture[static_cast<size_t>((py * 256 + px) * 4 + 3)] != 0;
        };
        // 8x8: ink only on the cell at (40, 8), at each of its four corners.
        for (int py = 0; py < 32; ++py) {
            for (int px = 0; px < 256; ++px) {
                if (inked(flat, px, py)) {
                    EXPECT_TRUE(px >= 40 && px < 48 && py >= 8 && py < 16) << px << ", " << py;
                }
            }
        }
        for (const auto& [px, py] : std::vector<std::array<int, 2>>{{40, 8}, {47, 8}, {40, 15}, {47, 15}})
            EXPECT_TRUE(inked(flat, px, py)) << px << ", " << py;
        // 8x16: the cell at (40, 16); its top half as the flat cell's, its bottom corners 8 lower.
        Bytes expected(tall.size());
        for (int row = 0; row < 8; ++row) {
            const int to = 16 + (row < 4 ? row : row + 8);
            std::copy_n(&flat[static_cast<size_t>(((8 + row) * 256 + 40) * 4)], 32,
                &expected[static_cast<size_t>((to * 256 + 40) * 4)]);
        }
        EXPECT_EQ(reference::PictureDifference("hover-8x16", tall, expected, 256), "");
    }));
}

TEST_F(OamMarkersGl, TheStatusLineShowsNineFieldsInTheirColoursOnlyOverTheMemoryViewWithoutAPopup)
{
    ExpectCleanRun(RunInFrame([&] {
        krl::CallScript(BtScrModuleOam);
        const std::array<int, 2> colours = {
            krl::ds_list_find_value(g.status_colors(), 0).Int(), krl::ds_list_find_value(g.status_colors(), 1).Int()};
        ASSERT_NE(colours[0], colours[1]);
        const int top = static_cast<int>(g.status_text_y());

        HoverSprite37(false);
        g.set_contextlayer(0);
        const Bytes shown = oam_test::DrawnBy(DrawOampStats);
        EXPECT_EQ(g.statitem(), 9);
        for (int field = 0; field < 9; ++field) {
            // The first glyph of the field, in the field's colour: the sprite's number and the hex
            // values highlighted.
            const int colour = colours[field % 2 == 0 ? 1 : 0];
            const int left = krl::Value(g.nam_stats_x()[field]).Int();
            bool found = false;
            for (int y = top; y < top + 8 && !found; ++y)
                for (int x = left; x < left + 6 && !found; ++x) {
                    const uint8_t* pixel = &shown[static_cast<size_t>((y * TARGET_W + x) * 4)];
                    found = pixel[3] == 255 && pixel[0] == (colour & 0xFF) && pixel[1] == ((colour >> 8) & 0xFF)
                        && pixel[2] == ((colour >> 16) & 0xFF);
                }
            EXPECT_TRUE(found) << "field " << field;
        }

        const struct {
            const char* name;
            int layer, context;
        } silent[] = {{"a popup open", 1, 8}, {"the mouse elsewhere", 0, 6}};
        for (const auto& c : silent) {
            SCOPED_TRACE(c.name);
            g.set_contextlayer(c.layer);
            g.set_mousecontext(c.context);
            g.set_statitem(4);
            EXPECT_TRUE(Clear(oam_test::DrawnBy(DrawOampStats)));
            EXPECT_EQ(g.statitem(), 4);
        }
        g.set_contextlayer(0);
    }));
}

}  // namespace
