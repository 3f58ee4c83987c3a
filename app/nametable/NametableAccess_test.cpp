// The tile, attribute and pointer scripts read their arguments and g, reach the nametable buffer and
// write the pointer variables back.

#include <gtest/gtest.h>

#include "harness/AppHarness.h"
#include "nametable/Nametable.h"
#include "base/Controller.h"

namespace {

using NametableAccess = AppHarness;

// Offsets count from the start of the whole buffer: nametable * 1024 + the byte within the
// nametable.
uint8_t NametableByte(int offset) { return krl::bytes(g.buffer_nam_nes())[offset]; }

TEST_F(NametableAccess, TilesAndAttributesGoToTheirBytes)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_active_nam(2);
        // Without a fourth argument the tile goes to active nametable 2, which starts at 2048.
        // Column 3 of row 1 is cell 35, and 300 is cut to one byte, 300 - 256 = 44.
        krl::CallScript(NamSetTile, 3, 1, 300);
        EXPECT_EQ(NametableByte(2048 + 35), 44);
        // An undefined nametable passed outright acts like a missing one.
        krl::CallScript(NamSetTile, 4, 1, 9, krl::Value());
        EXPECT_EQ(NametableByte(2048 + 36), 9);
        krl::CallScript(NamSetTile, 31, 29, 7, 1);
        EXPECT_EQ(NametableByte(1024 + 959), 7);

        // Cell 1023 is row 31, column 31. It falls in the last attribute byte, in the lower right
        // quadrant, so palette 2 lands in the top two bits as 0x80.
        krl::CallScript(NamSetAttr, 1, 1023, 2);
        EXPECT_EQ(NametableByte(1024 + 1023) & 0xC0, 0x80);
        // Cell 959 holds pixel (255, 239) and shares that attribute byte, but sits in its upper
        // right quadrant, bits 2 and 3.
        krl::CallScript(NamSetAttr, 1, 959, 3);
        EXPECT_EQ(krl::CallScript(NamGetAttr, 1, 255, 239).Real(), 3);
        // Row 240 is below the last tile row and nametable 9 does not exist; both read as palette
        // 0.
        EXPECT_EQ(krl::CallScript(NamGetAttr, 1, 0, 240).Real(), 0);
        EXPECT_EQ(krl::CallScript(NamGetAttr, 9, 255, 239).Real(), 0);
        // Cell 2 is in quadrant 1, so bits 2 and 3 are cleared: 0xFF becomes 0xF3. Cell 66 is row
        // 2, column 2, hence quadrant 3.
        EXPECT_EQ(krl::CallScript(ChangeAttrByte, 0xFF, 2, 0).Real(), 0xF3);
        EXPECT_EQ(krl::CallScript(GetTileQuadrant, 66).Real(), 3);

        // Nothing lands outside the nametables' tiles.
        const std::vector<uint8_t> before = BufferBytes(g.buffer_nam_nes());
        // In turn: a column before the first, a row after the last, a fifth nametable, and cells
        // on both sides of 0-1023. Comparing the whole buffer also catches a write that lands in a
        // neighbouring nametable.
        krl::CallScript(NamSetTile, -1, 1, 5);
        krl::CallScript(NamSetTile, 0, 30, 5);
        krl::CallScript(NamSetTile, 0, 0, 5, 4);
        krl::CallScript(NamSetAttr, 0, 1024, 2);
        krl::CallScript(NamSetAttr, 0, -1, 2);
        EXPECT_EQ(BufferBytes(g.buffer_nam_nes()), before);
    }));
}

TEST_F(NametableAccess, WriteNamAttrFillsThePictureMap)
{
    ExpectCleanRun(RunInFrame([] {
        // The map is indexed by column, then row, with the nametables laid out two by two.
        // Nametable 3 starts at column 32, row 30, and nametable 2 at column 0, row 30.
        krl::CallScript(WriteNamAttr, 3, 0, 0, 2);
        EXPECT_EQ(g.attr_4nams(32)[30].Real(), 2);
        krl::CallScript(WriteNamAttr, 1, 31, 29, 1);
        EXPECT_EQ(g.attr_4nams(63)[29].Real(), 1);
        krl::CallScript(WriteNamAttr, 2, 0, 0, 3);
        EXPECT_EQ(g.attr_4nams(0)[30].Real(), 3);
        // Off the four nametables nothing is stored.
        krl::CallScript(WriteNamAttr, 4, 0, 0, 3);
        // Column 32 of nametable 0 would be column 0 of nametable 1 in the map; it is dropped and
        // does not spill over.
        krl::CallScript(WriteNamAttr, 0, 32, 0, 3);
        EXPECT_EQ(g.attr_4nams().ArrayLength(), 64);
        EXPECT_EQ(g.attr_4nams(63).ArrayLength(), 61);
    }));
}

TEST_F(NametableAccess, ThePointerMapsOntoTheActiveNametable)
{
    ExpectCleanRun(RunInFrame([] {
        // The area is placed around wherever the pointer happens to be, so the expected numbers do
        // not depend on its real position.
        const double mouseX = krl::device_mouse_x(0).Real();
        const double mouseY = krl::device_mouse_y(0).Real();
        // The pointer 51 screen pixels right of the area's edge and 18 below, zoom 2, scrolled by 40.
        g.set_nam_area_x(mouseX - 51);
        g.set_nam_area_y(mouseY - 18);
        g.set_nam_area_w(300);
        g.set_nam_area_h(300);
        g.set_viewx(40);
        g.set_viewy(0);
        g.set_viewz(2);
        g.set_active_nam(1);
        // Last mapped at pixel (7, 8); a frame before, the pointer was 14 right of the area's edge and
        // 4 below, over pixel (27, 2).
        g.set_nampixelx(7);
        g.set_nampixely(8);
        g.set_lastmouse_x(mouseX - 51 + 14);
        g.set_lastmouse_y(mouseY - 18 + 4);
        g.set_lastmousepressedx(-5);
        // (51 + 40) / 2 rounds down to pixel 45 and 18 / 2 gives 9. That is column 5 of row 1,
        // cell 37.
        krl::bytes(g.buffer_nam_nes())[1024 + 37] = 123;
        krl::SetGlobal<"MouseCheckPressL">(false);

        EXPECT_EQ(krl::CallScript(GetNamTile, mouseX, mouseY, true).Real(), 123);
        EXPECT_EQ(g.nampixelx(), 45);
        EXPECT_EQ(g.nampixely(), 9);
        // (14 + 40) / 2 = 27 and 4 / 2 = 2. The old pixel is worked out from lastmouse_x and
        // lastmouse_y, not copied from the stored (7, 8).
        EXPECT_EQ(g.nampixelyoldx(), 27) << "the pixel under the pointer's place a frame before";
        EXPECT_EQ(g.nampixelyoldy(), 2);
        EXPECT_EQ(g.namtileaddr(), 37);
        // Pixel 45 starts 45 * 2 - 40 = 50 screen pixels into the area and the pointer is at 51,
        // so the pixel's corner is one to the left. Vertically the pointer is exactly on the
        // corner.
        EXPECT_EQ(g.viewpixelx(), mouseX - 1);
        EXPECT_EQ(g.viewpixely(), mouseY);
        // Without a press the marker value -5 stays; the press below replaces it with the current
        // pixel.
        EXPECT_EQ(g.lastmousepressedx(), -5);

        krl::SetGlobal<"MouseCheckPressL">(true);
        krl::CallScript(GetNamTile, mouseX, mouseY, true);
        EXPECT_EQ(g.nampixelyoldx(), 27);
        EXPECT_EQ(g.lastmousepressedx(), 45);
        EXPECT_EQ(g.lastmousepressedy(), 9);

        // Off the area: -1 and nothing moves.
        g.set_nampixelx(1);
        // One pixel left of the area, then the first one past its width of 300: the left edge
        // belongs to the area, the right edge does not.
        EXPECT_EQ(krl::CallScript(GetNamTile, mouseX - 52, mouseY, true).Real(), -1);
        EXPECT_EQ(krl::CallScript(GetNamTile, mouseX - 51 + 300, mouseY, true).Real(), -1);
        EXPECT_EQ(g.nampixelx(), 1);
        EXPECT_EQ(g.nampixelyoldx(), 27);

        // A nametable pixel: cell 66 of the active nametable, no variable changed.
        krl::bytes(g.buffer_nam_nes())[1024 + 66] = 77;
        // With false as the third argument the coordinates are nametable pixels, free of scroll
        // and zoom: column 2 of row 2 is cell 66.
        EXPECT_EQ(krl::CallScript(GetNamTile, 20, 17, false).Real(), 77);
        EXPECT_EQ(g.nampixelx(), 1);
        // Nametable 6 would start at 6144, past the four nametables' 4096 bytes, and the read
        // gives 0.
        g.set_active_nam(6);
        EXPECT_EQ(krl::CallScript(GetNamTile, 20, 17, false).Real(), 0);
    }));
}

TEST_F(NametableAccess, ThePixelColourReadsTheBackgroundPage)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_active_nam(0);
        // The lowest two bits of the first attribute byte cover cells 0, 1, 32 and 33; pixel (13,
        // 10) is in cell 33.
        krl::bytes(g.buffer_nam_nes())[960] = 0x03;    // cell 33's quadrant takes palette 3
        // The tiles lie in a picture 128 pixels wide with 4 bytes per pixel: tile 33 starts at (8,
        // 16), so its pixel (5, 2) is at (13, 18), and (18 * 128 + 13) * 4 = 9268.
        krl::bytes(g.buffer_chr1_rgba())[9268] = 100;  // tile 33, pixel (5, 2)
        krl::bytes(g.buffer_chr0_rgba())[9268] = 75;
        g.set_value(QorController::Var::bgbank, true);
        // 14 is 3 * 4 + 2, colour 2 of palette 3. The two pages hold different values at the same
        // offset, so the result shows which one was read.
        EXPECT_EQ(krl::CallScript(GetNamTilePixelColor, 0, 13, 10, 33).Real(), 14);
        g.set_bgbank(0);
        // With bank 0 the script reads the 75 of the other page, and the result is undefined.
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(GetNamTilePixelColor, 0, 13, 10, 33)).Truthy());
    }));
}

}  // namespace
