// One history level: the records as written, and what the restore makes of them.

#include <gtest/gtest.h>

#include <vector>

#include "document/Document.h"
#include "harness/AppHarness.h"
#include "base/Controller.h"
#include "base/Shell.h"

namespace {

using Snapshot = AppHarness;

// The newest level's entry of the list.
krl::Value Newest(double list) { return krl::ds_list_find_value(list, krl::ds_list_size(list).Real() - 1); }

// Works for an entry that is a buffer. An entry of -1 has no bytes to read, so the tests compare
// those through Newest instead.
std::vector<uint8_t> NewestRecord(double list) { return AppHarness::BufferBytes(Newest(list)); }

// Numbers from 0 that start again at 200, so element 299 is 99. Each value fits one byte and stays
// below 255, the byte that -1 is stored as.
krl::Value Count(int count)
{
    krl::Value values = krl::Value::Array();
    for (int i = 0; i < count; ++i)
        values.SetAt(i, i % 200);
    return values;
}

// Saves with no selection made but 300 attributes, then checks the raw bytes, so the offsets here
// are literal numbers rather than the layout's constants.
TEST_F(Snapshot, TheMiscellaneousRecordOfNoSelection)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_namattrselection(Count(300));
        g.set_lastcontextselection(-1);
        krl::CallScript(SaveState);
        const std::vector<uint8_t> record = NewestRecord(g.history_misc());
        // An ASSERT here leaves the lambda, so the indexing below never runs past a record that is
        // too short.
        ASSERT_EQ(record.size(), 1126u);
        EXPECT_EQ(record[0], 0);
        // With no sprite selected, all 64 slots hold the filler.
        for (int i = 1; i <= 64; ++i)
            ASSERT_EQ(record[i], 66) << i;
        // The CHR tile selection has the flag 0, and its two elements of -1 are still written as
        // 255.
        EXPECT_EQ(record[73], 0);
        EXPECT_EQ(record[74], 255);
        EXPECT_EQ(record[75], 255);
        // 300 attributes need both count bytes: 1 * 256 + 44.
        EXPECT_EQ(record[91], 1);
        EXPECT_EQ(record[92], 44);
        for (int i = 0; i < 300; ++i)
            ASSERT_EQ(record[93 + i], i % 200) << i;
        // The attributes end at 93 + 300 = 393, and the filler runs to the last of the 1,024
        // slots, 93 + 1,024 - 1 = 1116.
        for (int i = 393; i <= 1116; ++i)
            ASSERT_EQ(record[i], 77) << i;
        // The context of -1, cut to its low byte.
        EXPECT_EQ(record[1117], 255);
        // Empty tile lists and missing stamp surfaces hold no buffer.
        EXPECT_EQ(Newest(g.history_stamptiles()).Real(), -1);
        EXPECT_EQ(Newest(g.history_proceduralstamps()).Real(), -1);
        EXPECT_EQ(Newest(g.history_bitmapstamps()).Real(), -1);
        const std::vector<uint8_t> dimensions = NewestRecord(g.history_stampsdimensions());
        // Four 16-bit numbers, the width and height of both stamp surfaces. A missing surface
        // stores -1, which is FF FF.
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(dimensions[i], 0xFF) << i;
        // The palette record: red, green, blue of each colour.
        const std::vector<uint8_t> palette = NewestRecord(g.history_syspal());
        ASSERT_EQ(palette.size(), 192u);
        // Three bytes a colour puts colour 0x11, the 17th from 0, at bytes 51 to 53.
        EXPECT_EQ(std::vector<uint8_t>(palette.begin() + 3 * 0x11, palette.begin() + 3 * 0x12),
            (std::vector<uint8_t>{0x00, 0x58, 0xDE}));
    }));
}

// Saves one set of values, overwrites them, restores, and expects the first set again.
TEST_F(Snapshot, SelectionsAndTileListsComeBack)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_selectedsprites(krl::Value::Array({5, 63}));
        g.set_chrtileselection(krl::Value::Array({17, 18}));
        g.set_namtileselection(krl::Value::Array({1, 2, 3, 4}));
        g.set_allselectednamtiles(krl::Value::Array({7, 8, 9}));
        g.set_namattrselection(Count(3));
        g.set_lastcontextselection(2);
        g.set_drawwhere(3);
        g.set_namselw(12);
        g.set_chrselh(5);
        krl::CallScript(SaveState);
        const std::vector<uint8_t> tiles = NewestRecord(g.history_allnamtiles());
        // The count 3 as high and low byte, then the tiles. Just these five bytes are compared, so
        // the buffer's length is not checked here.
        EXPECT_EQ(std::vector<uint8_t>(tiles.begin(), tiles.begin() + 5), (std::vector<uint8_t>{0, 3, 7, 8, 9}));

        // Each value set here differs from the saved one, so a field that the restore leaves alone
        // fails below.
        g.set_selectedsprites(krl::Value::Array({1}));
        g.set_chrtileselection(krl::Value::Array({-1, -1}));
        g.set_namtileselection(krl::Value::Array({-1, -1, -1, -1}));
        g.set_allselectednamtiles(krl::Value::Array());
        g.set_namattrselection(krl::Value::Array());
        g.set_lastcontextselection(-1);
        g.set_drawwhere(1);
        g.set_namselw(0);
        g.set_chrselh(0);
        krl::CallScript(LoadState);
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 2);
        EXPECT_EQ(g.selectedsprites(1).Real(), 63);
        EXPECT_EQ(g.chrtileselection(0).Real(), 17);
        EXPECT_EQ(g.chrtileselection(1).Real(), 18);
        EXPECT_EQ(g.namtileselection(3).Real(), 4);
        // No pixel selection was stored: every element -1.
        EXPECT_EQ(g.chrpixelselection(0).Real(), -1);
        EXPECT_EQ(g.allselectednamtiles().ArrayLength(), 3);
        EXPECT_EQ(g.allselectednamtiles(2).Real(), 9);
        // The list was empty at the save, so its level holds no buffer, and that must come back as
        // an empty array.
        EXPECT_EQ(g.stamptiles().ArrayLength(), 0);
        EXPECT_EQ(g.namattrselection().ArrayLength(), 3);
        EXPECT_EQ(g.lastcontextselection(), 2);
        EXPECT_EQ(g.drawwhere(), 3);
        EXPECT_EQ(g.namselw(), 12);
        EXPECT_EQ(g.chrselh(), 5);
    }));
}

// Two special cases of the restore: a stored 255 that means -1, and a stored drawing surface of 0,
// which does not replace the current one.
TEST_F(Snapshot, StoredMinusOnesAndAStoredZeroDrawingSurface)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_lastcontextselection(-1);
        g.set_drawwhere(0);
        krl::CallScript(SaveState);
        g.set_lastcontextselection(1);
        g.set_drawwhere(2);
        g.set_chrtileselection(krl::Value::Array({4, 5}));
        krl::CallScript(LoadState);
        // UnpackMiscRecord gives 255 for this field, so the restore has to turn it back into -1.
        EXPECT_EQ(g.lastcontextselection(), -1);
        // The level holds 0, so the 2 set after the save stays.
        EXPECT_EQ(g.drawwhere(), 2);
        EXPECT_EQ(g.chrtileselection(0).Real(), -1);
        EXPECT_EQ(g.chrtileselection(1).Real(), -1);
        EXPECT_EQ(g.selectedsprites().ArrayLength(), 0);
        // A level is only read: the same restore again gives the same state.
        krl::CallScript(LoadState);
        EXPECT_EQ(g.drawwhere(), 2);
        EXPECT_EQ(g.lastcontextselection(), -1);
    }));
}

// Saves with a procedural stamp and no bitmap stamp, then changes both, so the restore has to
// resize one surface and free the other.
TEST_F(Snapshot, StampSurfacesAreSizedFreedAndForgotten)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_stampProceduralSurf(krl::CallScript(SurfaceCreate, 24, 16).Int());
        const krl::Value pixels = krl::CallScript(BufferCreate, 24 * 16 * 4, buffer_fast, 1);
        // 251 shares no factor with the 96 bytes of a row, so neighbouring rows differ and a
        // shifted or cropped copy does not match.
        for (int at = 0; at < 24 * 16 * 4; ++at)
            krl::bytes(pixels)[at] = static_cast<uint8_t>(at % 251);
        krl::buffer_set_surface(pixels, g.stampProceduralSurf(), 0);
        krl::CallScript(SaveState);
        const std::vector<uint8_t> dimensions = NewestRecord(g.history_stampsdimensions());
        // The low bytes of the procedural stamp's width and height. Byte 4 begins the bitmap
        // stamp's width, which is -1 because that surface is missing.
        EXPECT_EQ(dimensions[0], 24);
        EXPECT_EQ(dimensions[2], 16);
        EXPECT_EQ(dimensions[4], 0xFF);
        // Four bytes a pixel: 24 * 16 * 4 = 1,536.
        EXPECT_EQ(krl::buffer_get_size(Newest(g.history_proceduralstamps())).Int(), 24 * 16 * 4);

        // The stamp shrank to 8 x 8 and a bitmap stamp appeared since.
        krl::surface_resize(g.stampProceduralSurf(), 8, 8);
        g.set_stampBitmapSurf(krl::CallScript(SurfaceCreate, 4, 4).Int());
        g.set_stampCopyW(4);
        g.set_stampCopyH(4);
        // The id is kept here because the restore resets the global, and the check below still
        // needs to ask about the old surface.
        const double bitmap = g.stampBitmapSurf();
        krl::CallScript(LoadState);
        // The surface must be back at its recorded size before its pixels can match the 1,536
        // saved bytes.
        EXPECT_EQ(krl::surface_get_width(g.stampProceduralSurf()).Real(), 24);
        EXPECT_EQ(krl::surface_get_height(g.stampProceduralSurf()).Real(), 16);
        const krl::Value back = krl::CallScript(BufferCreate, 24 * 16 * 4, buffer_fast, 1);
        krl::buffer_get_surface(back, g.stampProceduralSurf(), 0);
        EXPECT_EQ(BufferBytes(back), BufferBytes(pixels));
        // The level holds no bitmap stamp, so the copy size of 4 x 4 set after the save goes back
        // to 0.
        EXPECT_EQ(g.stampCopyW(), 0);
        EXPECT_EQ(g.stampCopyH(), 0);
        EXPECT_FALSE(krl::surface_exists(bitmap).Truthy());
        // The freed id is not kept: a new surface may take it.
        EXPECT_EQ(g.stampBitmapSurf(), -1);
    }));
}

}  // namespace
