// The OAM table's scripts in the editor: they read and write the document's OAM and `g`, and mark
// the edit; the rules themselves are the kernels'.

#include <gtest/gtest.h>

#include <vector>

#include "harness/AppHarness.h"
#include "oam/Oam.h"
#include "oam/kernels/OamFixtures.h"
#include "base/Controller.h"

namespace {

using OamTable = AppHarness;
using qor::oam::test::Table;

// Overwrites the document's OAM in place, all 256 bytes, so nothing from an earlier load survives.
// It raises no change mark and calls no script, so any flag a test sees afterwards comes from the
// script it ran.
void Load(const Table& table)
{
    krl::BufferBytes oam = krl::bytes(g.buffer_oam_nes());
    for (int i = 0; i < 256; ++i)
        oam[i] = table.bytes[static_cast<size_t>(i)];
}

// An entry is four bytes with Y first, so entry 10 is read from byte 40.
int Y(int entry) { return krl::bytes(g.buffer_oam_nes())[entry * 4]; }

Table Spread()
{
    Table table;
    // Y runs from 0 to 189 in steps of 3, so each entry has its own Y and none already holds the
    // parking value 240.
    for (int entry = 0; entry < 64; ++entry)
        table.Put(entry, entry * 3, 255 - entry, entry, entry & 3);
    return table;
}

void LowerSurfaceFlags()
{
    for (int flag = 0; flag < 11; ++flag)
        g.set_surfneedsupdate(flag, false);
}

// Pairs with LowerSurfaceFlags: unless the flags are lowered first, a true result proves nothing
// about the script under test.
bool AllSurfaceFlags()
{
    for (int flag = 0; flag < 11; ++flag)
        if (!g.surfneedsupdate(flag).Truthy())
            return false;
    return true;
}

TEST_F(OamTable, FieldReadersNameTheFourBytes)
{
    ExpectCleanRun(RunInFrame([] {
        // Put takes Y, X, tile, attributes, while the bytes lie as Y, tile, attributes, X. Entry 5
        // is therefore stored as 1, 2, 3, 4.
        Load(Table().Put(0, 11, 44, 22, 33).Put(5, 1, 4, 2, 3));
        EXPECT_EQ(krl::CallScript(SpriteGetY, 5).Real(), 1);
        EXPECT_EQ(krl::CallScript(SpriteGetID, 5).Real(), 2);
        EXPECT_EQ(krl::CallScript(SpriteGetAttr, 5).Real(), 3);
        EXPECT_EQ(krl::CallScript(SpriteGetX, 5).Real(), 4);
        // With no argument the reader falls back to entry 0, whose X is 44.
        EXPECT_EQ(krl::CallScript(SpriteGetX).Real(), 44);
    }));
}

TEST_F(OamTable, ClearOamParksTheSelectionThenDropsIt)
{
    ExpectCleanRun(RunInFrame([] {
        Load(Spread());
        // With nothing selected and `all` false, no sprite moves: entry 10 keeps 10 * 3 = 30.
        krl::CallScript(ClearOAM, false);
        EXPECT_EQ(Y(10), 30);

        g.set_selectedsprites(krl::Value::Array({4, 9, 63}));
        // Lowered here so that the later check can only pass if the command itself raises it.
        g.set_selectionchanged(false);
        LowerSurfaceFlags();
        krl::CallScript(BtScrClearOam);
        // Also guards the order inside the command. Were the selection dropped before parking,
        // `all` would hold with nothing selected and all 64 entries would read 240.
        for (int entry = 0; entry < 64; ++entry)
            EXPECT_EQ(Y(entry), entry == 4 || entry == 9 || entry == 63 ? 240 : entry * 3) << entry;
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 0);
        EXPECT_TRUE(g.oamchanged());
        EXPECT_TRUE(g.selectionchanged());
        EXPECT_TRUE(AllSurfaceFlags());

        // The sprite tool's call, `all` left out: the selection alone.
        g.set_selectedsprites(krl::Value::Array({10}));
        krl::CallScript(ClearOAM);
        EXPECT_EQ(Y(10), 240);
        EXPECT_EQ(Y(11), 33);
        g.set_selectedsprites(krl::Value::Array());

        // Now nothing is selected: all 64.
        krl::CallScript(BtScrClearOam);
        for (int entry = 0; entry < 64; ++entry)
            EXPECT_EQ(Y(entry), 240) << entry;
    }));
}

TEST_F(OamTable, RandomFillTakesTheGeneratorsSequenceAndLeavesThePositionAtTheEnd)
{
    ExpectCleanRun(RunInFrame([] {
        krl::random_set_seed(1234);
        krl::CallScript(RandomOAM);
        const std::vector<uint8_t> filled = BufferBytes(g.buffer_oam_nes());
        // Seeding again replays the same sequence, so the fill must draw exactly one value per
        // byte, in byte order, to match.
        krl::random_set_seed(1234);
        std::vector<uint8_t> expected;
        for (int i = 0; i < 256; ++i)
            expected.push_back(static_cast<uint8_t>(krl::irandom(255).Int()));
        EXPECT_EQ(filled, expected);
        // The fill writes through the raw bytes, so the position is at 256 only because the script
        // seeks there.
        EXPECT_EQ(krl::buffer_tell(g.buffer_oam_nes()).Real(), 256);
        // No flag of its own: the command around it marks the edit.
        EXPECT_FALSE(g.oamchanged());
        EXPECT_FALSE(g.save());
    }));
}

TEST_F(OamTable, BlankSpritesLeaveWithNumbersInTheUsedTable)
{
    ExpectCleanRun(RunInFrame([] {
        // Tile 1 of page 0 has one pixel of colour 2; every other tile is blank.
        krl::BufferBytes page = krl::bytes(g.buffer_chr0_rgba());
        // Four bytes a pixel: blank pixels are black but opaque, so blankness cannot be judged by
        // alpha.
        for (int i = 0; i < 65536; i += 4) {
            page[i] = page[i + 1] = page[i + 2] = 0;
            page[i + 3] = 255;
        }
        // Byte 32 is pixel 8 of the top row, the first pixel to the right of tile 0.
        page[32] = page[33] = page[34] = 100;
        g.set_spr8x16mode(false);
        g.set_sprbank(0);
        // Entry 0 is visible with a drawn tile, entry 1 is visible but blank, and entry 2 has a
        // drawn tile but is already off screen at Y 250.
        Load(Table().Put(0, 50, 0, 1).Put(1, 60, 0, 0).Put(2, 250, 0, 1));
        g.set_selectedsprites(krl::Value::Array({2, 1, 0}));
        krl::CallScript(BtScrClearBlankSprites);
        EXPECT_EQ(Y(0), 50);
        EXPECT_EQ(Y(1), 240);
        // Only blank sprites are parked, so 250 is not normalised to 240.
        EXPECT_EQ(Y(2), 250);
        const krl::Value used = g.usedsprites();
        ASSERT_EQ(used.ArrayLength(), 64);
        EXPECT_EQ(used[0].Raw().Kind(), VALUE_REAL);
        EXPECT_EQ(used[0].Real(), 1);
        EXPECT_EQ(used[1].Real(), 0);
        // Off screen counts as unused even though the tile has a pixel.
        EXPECT_EQ(used[2].Real(), 0);
        const krl::Value selection = g.selectedsprites();
        ASSERT_EQ(selection.ArrayLength(), 2);
        // Only the blank entry 1 leaves the selection; the others keep their order, 2 before 0.
        EXPECT_EQ(selection[0].Real(), 2);
        EXPECT_EQ(selection[1].Real(), 0);
        EXPECT_TRUE(g.oamchanged());
    }));
}

// The update runs every frame: it writes over the table there is, and makes no new one.
TEST_F(OamTable, UsedSpritesAreTruthValuesOfTheYBytesWrittenOverTheTableThereIs)
{
    ExpectCleanRun(RunInFrame([] {
        // 239 is the last Y that counts as used and 240 the first that does not.
        Load(Table().Put(3, 239, 0).Put(4, 240, 0));
        krl::CallScript(UpdateUsedSprites);
        const krl::Value used = g.usedsprites();
        ASSERT_EQ(used.ArrayLength(), 64);
        EXPECT_EQ(used[3].Raw().Kind(), VALUE_BOOL);
        EXPECT_TRUE(used[3].Truthy());
        EXPECT_FALSE(used[4].Truthy());
        EXPECT_FALSE(used[0].Truthy());

        Load(Table().Put(3, 240, 0).Put(4, 239, 0));
        krl::CallScript(UpdateUsedSprites);
        const krl::Value updated = g.usedsprites();
        // Compares the array's address, not its contents, to show that the same table was
        // refilled.
        EXPECT_EQ(updated.Raw().pRefArray, used.Raw().pRefArray);
        EXPECT_FALSE(updated[3].Truthy());
        EXPECT_TRUE(updated[4].Truthy());
    }));
}

TEST_F(OamTable, TheSpriteGridResetsTheCellsItWroteBefore)
{
    ExpectCleanRun(RunInFrame([] {
        // Sub-palette 1 of the sprites, palette-memory sub-palette 5.
        Load(Table().Put(3, 8, 16, 0x21, 1));
        EXPECT_FALSE(krl::CallScript(UpdateSpritesGrid, 5, 8).Truthy());
        // The grid is indexed by column, then row, in cells of 8 pixels: X 16 gives 2 and Y 8
        // gives 1.
        const krl::Value cell = g.spritesgrid(2)[1];
        ASSERT_EQ(cell.ArrayLength(), 3);
        EXPECT_EQ(cell[0].Real(), 3);
        EXPECT_EQ(cell[1].Real(), 0x21);
        // The cell holds 1, not the 5 passed to the script.
        EXPECT_EQ(cell[2].Real(), 1);

        // Entry 3 moves to column 3, row 2. Entry 4 has X 12, which is no multiple of 8, and gets
        // no cell.
        Load(Table().Put(3, 16, 24, 0x21, 1).Put(4, 16, 12, 0, 1));
        EXPECT_TRUE(krl::CallScript(UpdateSpritesGrid, 5, 8).Truthy());
        // An empty cell is the number -1 rather than an array, which is why the count below tests
        // the array length.
        EXPECT_EQ(g.spritesgrid(2)[1].Real(), -1);
        EXPECT_EQ(g.spritesgrid(3)[2][0].Real(), 3);
        // A full rebuild agrees: the new project's grid holds only that cell.
        int filled = 0;
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 240; ++y)
                filled += g.spritesgrid(x)[y].ArrayLength() > 0;
        EXPECT_EQ(filled, 1);
    }));
}

}  // namespace
