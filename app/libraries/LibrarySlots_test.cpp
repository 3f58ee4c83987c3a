// Slots wired to the document: "Assign slot" writing CHR quarters through the working copies and
// sub-palettes with the background colour, bindings taken and given up, "Detach slot", and Undo,
// which brings the document back but not the libraries.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "libraries/LibraryHarness_test.h"

namespace {

using namespace library_test;
using SlotBindings = AppHarness;

// The value of page pixel (x, y) read from the 2-bitplane bytes by the tile layout.
int ReferenceValue(const Bytes& planes, int x, int y)
{
    // Tiles run 16 to a row and take 16 bytes each, so pixel (9, 0) falls in tile 1, at bytes 16
    // to 31.
    const int tile = (y / 8) * 16 + x / 8;
    // Bit 7 is the leftmost pixel of a tile row; x = 9 gives bit 6.
    const int bit = 7 - x % 8;
    // The low plane fills a tile's first eight bytes and the high plane the next eight, one byte
    // per row. The shift binds tighter than the mask, so the wanted bit is brought down before it
    // is isolated.
    const int low = planes[static_cast<size_t>(tile * 16 + y % 8)] >> bit & 1;
    const int high = planes[static_cast<size_t>(tile * 16 + 8 + y % 8)] >> bit & 1;
    return low | high << 1;
}

// The low byte of the raw colour for a pixel value. The tests use it both to check working copies
// and to paint edits into them, so both sides agree on the shade.
uint8_t GreyOf(int value) { return static_cast<uint8_t>(g.rawattrcolors(value).Int() & 0xFF); }

// Every pixel of the working copy shows the value its page's raw bytes give.
void ExpectWorkingCopyShows(int copy, const Bytes& planes)
{
    const Bytes pixels = AppHarness::BufferBytes(copy);
    int wrong = 0;
    for (int y = 0; y < 128; ++y) {
        // A pixel takes four bytes, and just the first of them is compared.
        for (int x = 0; x < 128; ++x)
            wrong += pixels[static_cast<size_t>((y * 128 + x) * 4)] != GreyOf(ReferenceValue(planes, x, y));
    }
    // Counting first turns up to 16384 wrong pixels into a single failure that still tells how
    // many there were.
    EXPECT_EQ(wrong, 0);
}

TEST_F(SlotBindings, AssignSlotWritesTheSelectedAssetIntoTheCHRPageOnView)
{
    ExpectCleanRun(RunInFrame([] {
        const Bytes data = Pattern(4096, 5);
        const int index = AddAsset(CHR, "page", 4, data);
        // The asset starts out bound at slot 0, so the command has to move a binding and not
        // merely add one.
        SetSlots(CHR, Bound(12, {{0, index}, {4, 1}}));
        g.set_currentmodule(3);
        g.set_active_chr(2);
        g.set_assetlistselected(index);
        // Both marks are lowered first, so that finding them raised afterwards shows the command
        // did it.
        g.set_save(false);
        g.set_qorunsaved(false);
        krl::CallScript(BtScrLibrarySlot);

        // Page 2 begins at slot 8, since a page has four slots: 8 x 1024 = 8192. Four chunks fill
        // the whole page.
        EXPECT_EQ(Slice(g.buffer_chr_nes(), 8192, 4096), data);
        // Slot 0 is free again, because an asset keeps one binding at a time; asset 1 at slot 4 is
        // not disturbed.
        EXPECT_EQ(Slots(CHR), Bound(12, {{4, 1}, {8, index}}));
        ExpectWorkingCopyShows(g.buffer_chr2_rgba(), data);
        // The document changed: an undo level and the unsaved mark follow.
        EXPECT_TRUE(g.save());
        EXPECT_TRUE(g.qorunsaved());
    }));
}

TEST_F(SlotBindings, ACHRWriteKeepsEditsElsewhereOnThePage)
{
    ExpectCleanRun(RunInFrame([] {
        // Pixel (0, 70) of page 2, in its third quarter, edited in the working copy to value 3.
        krl::BufferBytes copy = krl::bytes(g.buffer_chr2_rgba());
        // The fourth byte of the pixel is left as it was.
        for (int channel = 0; channel < 3; ++channel)
            copy[(70 * 128) * 4 + channel] = GreyOf(3);
        // One chunk is 64 tiles, or pixel rows 0 to 31 of the page, well clear of the edit in row
        // 70.
        const Bytes data = Pattern(1024, 6);
        g.set_currentmodule(3);
        g.set_active_chr(2);
        g.set_assetlistselected(AddAsset(CHR, "quarter", 1, data));
        krl::CallScript(BtScrLibrarySlot);

        const Bytes page = Slice(g.buffer_chr_nes(), 8192, 4096);
        EXPECT_EQ(Bytes(page.begin(), page.begin() + 1024), data);
        // The edit existed in the working copy alone, so it reaches the raw bytes only if the
        // command converts the page before laying the asset over it. Writing the asset first and
        // redrawing from the raw bytes would lose it.
        EXPECT_EQ(ReferenceValue(page, 0, 70), 3);
        ExpectWorkingCopyShows(g.buffer_chr2_rgba(), page);
    }));
}

TEST_F(SlotBindings, CHRWritesStopAtTheDocumentsEnd)
{
    ExpectCleanRun(RunInFrame([] {
        // Taken once before both cases: neither may alter anything below slot 11.
        const Bytes before = BufferBytes(g.buffer_chr_nes());
        struct Case {
            int size;
        };
        // Slot 11 is the last one, at byte 11264, with 1024 bytes left. Size 1 fits exactly; size
        // 2 asks for 2048 and must be cut to its first chunk.
        for (const Case c : {Case{1}, Case{2}}) {
            const Bytes data = Pattern(1024 * c.size, c.size);
            const int index = AddAsset(CHR, "end", c.size, data);
            krl::CallScript(LibrarySetSlot, CHR, 11, index);
            EXPECT_EQ(Slice(g.buffer_chr_nes(), 11264, 1024), Bytes(data.begin(), data.begin() + 1024)) << c.size;
            EXPECT_EQ(Slice(g.buffer_chr_nes(), 0, 11264), Bytes(before.begin(), before.begin() + 11264)) << c.size;
            EXPECT_EQ(krl::buffer_get_size(g.buffer_chr_nes()).Int(), 12288);
            // A clipped copy still leaves the asset bound.
            EXPECT_EQ(Slots(CHR)[11], index);
        }
    }));
}

// The palette after `data` was written at sub-palette `slot`, with entry 0 of every sub-palette set
// to `background`.
Bytes PaletteAfter(Bytes palette, int slot, const Bytes& data, uint8_t background)
{
    // The loop stops at whichever ends first, the data or the palette: at slot 4, 32 bytes of data
    // would supply just entries 16 to 31.
    for (size_t at = 0; at < data.size() && 4 * slot + at < palette.size(); ++at)
        palette[4 * static_cast<size_t>(slot) + at] = data[at];
    // This comes after the copy, because the copy has just put the asset's own colours into some
    // of these entries.
    for (size_t entry = 0; entry < palette.size(); entry += 4)
        palette[entry] = background;
    return palette;
}

TEST_F(SlotBindings, AssignSlotWritesTheSubPaletteOfTheActiveColour)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(4);
        const Bytes data = {0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C};
        g.set_assetlistselected(AddAsset(PALETTE, "three", 3, data));
        // A sub-palette has four colours, so active colour 6 means slot 6 / 4 = 1 and colour 21
        // means slot 5. At slot 5 the three sub-palettes end exactly at byte 32.
        struct Case {
            int activeColour;
            int slot;
            uint8_t background;  // from 0x0F before
        };
        // A background sub-palette takes the background colour from the asset; a sprite one keeps it.
        for (const Case& c : {Case{6, 1, 0x21}, Case{21, 5, 0x0F}}) {
            // The first case changes the background to 0x21, so each case sets its starting colour
            // again.
            g.set_bgcolor(0x0F);
            g.set_activecolindex(c.activeColour);
            // Read anew in each round, as the second case starts from the palette the first one
            // wrote.
            const Bytes before = BufferBytes(g.buffer_dat_nes());
            krl::CallScript(BtScrLibrarySlot);
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), PaletteAfter(before, c.slot, data, c.background)) << c.slot;
            EXPECT_EQ(g.bgcolor(), c.background);
            // In the second round the same asset must have left slot 1 for slot 5.
            EXPECT_EQ(Slots(PALETTE), Bound(8, {{c.slot, 0}}));
        }
    }));
}

TEST_F(SlotBindings, APaletteWriteStopsAtThePalettesEnd)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_bgcolor(0x0F);
        const Bytes data = Pattern(32, 8);
        const int index = AddAsset(PALETTE, "all", 8, data);
        const Bytes before = BufferBytes(g.buffer_dat_nes());
        // Slot 4 is the first sprite sub-palette, so the background stays 0x0F. It starts at byte
        // 16, which leaves room for 16 of the asset's 32 bytes.
        krl::CallScript(LibrarySetSlot, PALETTE, 4, index);
        EXPECT_EQ(
            BufferBytes(g.buffer_dat_nes()), PaletteAfter(before, 4, Bytes(data.begin(), data.begin() + 16), 0x0F));
    }));
}

TEST_F(SlotBindings, BindingsTakenAndGivenUp)
{
    ExpectCleanRun(RunInFrame([] {
        // The project already has assets 0 and 1, so these two become 2 and 3.
        AddAsset(CHR, "two", 4, Pattern(4096, 2));
        AddAsset(CHR, "three", 4, Pattern(4096, 3));
        const Bytes chr = BufferBytes(g.buffer_chr_nes());
        const Bytes asset3 = Data(CHR, 3);
        // Asset 3 takes slot 4 from asset 1, reading the document.
        krl::CallScript(LibrarySetSlot, CHR, 4, 3, false);
        EXPECT_EQ(Slots(CHR), Bound(12, {{0, 0}, {4, 3}}));
        // Slot 4 was asset 1's only binding, so that asset is now unbound.
        EXPECT_EQ(krl::CallScript(AssetGetSlot, CHR, 1).Int(), -1);
        EXPECT_EQ(Data(CHR, 3), Slice(g.buffer_chr_nes(), 4096, 4096));
        // Shows that the copy really changed the asset, and that the check above did not pass on
        // data that matched from the start.
        EXPECT_NE(Data(CHR, 3), asset3);
        // No slot: the asset leaves its slot and nothing is copied.
        krl::CallScript(LibrarySetSlot, CHR, -1, 0);
        EXPECT_EQ(Slots(CHR), Bound(12, {{4, 3}}));
        // Neither call wrote to the document: the first copied out of it and the second copied
        // nothing.
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
    }));
}

TEST_F(SlotBindings, EveryBoundAssetCanTakeTheDocumentsData)
{
    ExpectCleanRun(RunInFrame([] {
        // An edit in page 1's working copy not yet in the raw bytes: pixel (9, 0) to value 2.
        krl::BufferBytes copy = krl::bytes(g.buffer_chr1_rgba());
        for (int channel = 0; channel < 3; ++channel)
            copy[9 * 4 + channel] = GreyOf(2);
        const int palette = AddAsset(PALETTE, "pal", 2, Bytes(8, 0));
        // The last argument makes binding read the document, so the palette itself is not written.
        // Slot 6 covers entries 24 to 31.
        krl::CallScript(LibrarySetSlot, PALETTE, 6, palette, false);
        krl::BufferBytes dat = krl::bytes(g.buffer_dat_nes());
        // Changed after the binding was made, so the asset is out of date until the script below
        // runs.
        for (int entry = 24; entry < 32; ++entry)
            dat[entry] = static_cast<uint8_t>(entry);
        const Bytes unbound = Data(CHR, AddAsset(CHR, "unbound", 1, Pattern(1024, 1)));

        krl::CallScript(NesToLibraries);
        EXPECT_EQ(Data(CHR, 0), Slice(g.buffer_chr_nes(), 0, 4096));
        const Bytes page1 = Data(CHR, 1);
        EXPECT_EQ(page1, Slice(g.buffer_chr_nes(), 4096, 4096));
        // Value 2 has the high bit set and the low bit clear. It can come only from the working
        // copy, so the script must convert pages before it copies them out.
        EXPECT_EQ(ReferenceValue(page1, 9, 0), 2);
        EXPECT_EQ(Data(PALETTE, palette), Slice(g.buffer_dat_nes(), 24, 8));
        // Asset 2 has no slot and keeps its own data.
        EXPECT_EQ(Data(CHR, 2), unbound);
    }));
}

TEST_F(SlotBindings, DetachSlotFreesTheSlotAndTouchesNothingElse)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(3);
        g.set_assetlistselected(1);
        const Bytes chr = BufferBytes(g.buffer_chr_nes());
        // Every flag is lowered first, so one found raised at the end was raised by a detach.
        const int flags = g.surfneedsupdate().ArrayLength();
        for (int flag = 0; flag < flags; ++flag)
            g.set_surfneedsupdate(flag, false);
        // Without an argument the command takes the selected asset, here asset 1 at slot 4.
        krl::CallScript(BtScrLibraryDeSlot);
        EXPECT_EQ(Slots(CHR), Bound(12, {{0, 0}}));
        krl::CallScript(BtScrLibraryDeSlot, 0);
        // A repeat on an asset that no longer has a slot must change nothing.
        krl::CallScript(BtScrLibraryDeSlot, 0);
        EXPECT_EQ(Slots(CHR), std::vector<int>(12, -1));
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
        for (int flag = 0; flag < flags; ++flag)
            EXPECT_FALSE(g.surfneedsupdate(flag).Truthy()) << flag;
    }));
}

TEST_F(SlotBindings, TheSlotCommandsWorkOnlyOnTheShownLibraryWithAssets)
{
    ExpectCleanRun(RunInFrame([] {
        // Runs a command and compares both document buffers and the CHR bindings with copies taken
        // just before it.
        const auto unchanged = [](const std::function<void()>& command) {
            const Bytes chr = BufferBytes(g.buffer_chr_nes());
            const Bytes palette = BufferBytes(g.buffer_dat_nes());
            const std::vector<int> chrSlots = Slots(CHR);
            command();
            EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), palette);
            EXPECT_EQ(Slots(CHR), chrSlots);
        };
        g.set_assetlistselected(0);
        // By the module table these show kinds 9, 17 and 12, and module 14 has none: no CHR or
        // palette library among them, although an asset is selected.
        for (const int module : {1, 2, 5, 14}) {
            g.set_currentmodule(module);
            unchanged([] { krl::CallScript(BtScrLibrarySlot); });
            unchanged([] { krl::CallScript(BtScrLibraryDeSlot); });
        }
        // The palette library is empty.
        g.set_currentmodule(4);
        unchanged([] { krl::CallScript(BtScrLibrarySlot); });
        EXPECT_FALSE(g.qorunsaved());
    }));
}

TEST_F(SlotBindings, UndoBringsTheDocumentBackAndKeepsTheBindings)
{
    // Kept outside the lambda, which is called once per frame and must compare frame 3 with what
    // frame 1 saw.
    Bytes palette;
    Bytes page0;
    ExpectCleanRun(Run([&](int frame) {
        if (frame == 1) {
            palette = BufferBytes(g.buffer_dat_nes());
            page0 = BufferBytes(g.buffer_chr0_rgba());
            g.set_currentmodule(4);
            g.set_activecolindex(0);
            g.set_assetlistselected(AddAsset(PALETTE, "pal", 4, Pattern(16, 9)));
            krl::CallScript(BtScrLibrarySlot);
            g.set_currentmodule(3);
            g.set_active_chr(0);
            g.set_assetlistselected(AddAsset(CHR, "chr", 4, Pattern(4096, 9)));
            krl::CallScript(BtScrLibrarySlot);
            // Both commands must have changed something, or the comparison after Undo would prove
            // nothing.
            EXPECT_NE(BufferBytes(g.buffer_dat_nes()), palette);
            EXPECT_NE(BufferBytes(g.buffer_chr0_rgba()), page0);
        } else if (frame == 2) {
            // One call has to take back both commands, which ran together in frame 1.
            krl::CallScript(Undo);
        } else {
            EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), palette);
            EXPECT_EQ(BufferBytes(g.buffer_chr0_rgba()), page0);
            EXPECT_EQ(Slots(PALETTE), Bound(8, {{0, 0}}));
            // Asset 2 still holds slot 0, which it took from default asset 0, though the page
            // shows its earlier pixels again.
            EXPECT_EQ(Slots(CHR), Bound(12, {{0, 2}, {4, 1}}));
            EXPECT_EQ(Assets(CHR).size(), 3u);
        }
        return frame < 3;
    }));
}

}  // namespace
