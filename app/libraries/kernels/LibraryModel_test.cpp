// The asset libraries' rules on hand-built asset buffers and slot lists: the name and size fields,
// the kinds, the slot renumbering, the ranges a binding copies and the background colour.

#include "libraries/kernels/LibraryModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace qor::libraries;
using Bytes = std::vector<uint8_t>;
using Slots = std::vector<int>;

// An asset buffer of `data` bytes whose name field holds `field` and zeros after it.
Bytes Asset(const std::string& field, int data = 0)
{
    // The 34 bytes ahead of the data are 32 of name field and 2 of size, so `data` counts only
    // what follows them. The copy below checks no length: `field` must fit into 34 + `data` bytes.
    Bytes asset(static_cast<size_t>(34 + data), 0);
    std::copy(field.begin(), field.end(), asset.begin());
    return asset;
}

TEST(AssetName, ReadStopsAtTheMarkSkipsZerosAndTakesAtMost32)
{
    struct Case {
        std::string field;
        std::string name;
    };
    // The explicit length 6 keeps the zeros inside the string; built from the plain literal it
    // would end after the "A". The last case holds raw single bytes: 0xE9 is read as the character
    // with that code and comes back as two bytes of UTF-8.
    const Case cases[] = {
        {std::string(32, 'L'), std::string(32, 'L')},
        {"!ABC", ""},
        {"ABC", "ABC"},
        {std::string("A\0B\0\0C", 6), "ABC"},
        {"Default CHR 0!", "Default CHR 0"},
        {"\xE9t\xE9", "\u00e9t\u00e9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadName(Asset(c.field)), c.name) << c.field;
    // The size field after a full name field is not part of the name.
    Bytes full = Asset(std::string(32, 'N'));
    // Byte 32 is the first byte past the name. A read going one byte too far would return 33
    // characters here, as no mark or zero stands in between.
    full[32] = 'X';
    EXPECT_EQ(ReadName(full), std::string(32, 'N'));
    // With only two bytes the buffer ends inside the name field, and the read stops at the
    // buffer's end.
    EXPECT_EQ(ReadName(Bytes{'a', 'b'}), "ab");
}

TEST(AssetName, WriteTakesAtMost32BytesAndKeepsTheRest)
{
    Bytes asset = Asset("Default CHR 0!", 4);
    // The size bytes hold 4 before the first write, so the size check after the 40-character name
    // shows that nothing ran on into bytes 32 and 33.
    asset[32] = 0;
    asset[33] = 4;
    // Only five bytes are replaced and no mark is written after them. The old "lt CHR 0!" stays in
    // place and its mark still ends the name, hence the mixed result.
    WriteName(asset, "Tiles");
    EXPECT_EQ(std::string(asset.begin(), asset.begin() + 14), "Tileslt CHR 0!");
    EXPECT_EQ(ReadName(asset), "Tileslt CHR 0");

    WriteName(asset, std::string(40, 'w'));
    EXPECT_EQ(std::string(asset.begin(), asset.begin() + 32), std::string(32, 'w'));
    EXPECT_EQ(ReadSize(asset), 4);

    // One byte a character, the low 8 bits of its code.
    WriteName(asset, "\u00e9\u0142");
    // U+00E9 fits into one byte, but U+0142 loses its high part and is stored as 0x42, the code of
    // "B". A name with such characters does not read back as it was written.
    EXPECT_EQ(asset[0], 0xE9);
    EXPECT_EQ(asset[1], 0x42);

    // The buffer's own length is a second limit beside the 32 bytes: three characters fit, and the
    // buffer does not grow.
    Bytes tiny(3, 0);
    WriteName(tiny, "long name");
    EXPECT_EQ(tiny, (Bytes{'l', 'o', 'n'}));
}

TEST(AssetSize, HighByteFirst)
{
    Bytes asset = Asset("");
    asset[32] = 0x01;
    asset[33] = 0x02;
    // 1 x 256 + 2 = 258; with the bytes taken the other way round it would be 513.
    EXPECT_EQ(ReadSize(asset), 258);
    struct Case {
        int size;
        uint8_t high, low;
    };
    // 300 is 1 x 256 + 44 and 1024 is 4 x 256 + 0, so the cases cover a carry into the high byte,
    // a high byte of 0 and a low byte of 0.
    for (const Case& c : {Case{300, 1, 44}, Case{4, 0, 4}, Case{1024, 4, 0}}) {
        WriteSize(asset, c.size);
        EXPECT_EQ(asset[32], c.high) << c.size;
        EXPECT_EQ(asset[33], c.low) << c.size;
        EXPECT_EQ(ReadSize(asset), c.size);
    }
    // 33 bytes have room for the high size byte but not for the low one. The write then leaves
    // both alone instead of storing half a size, and the read gives 0.
    Bytes shortAsset(33, 0);
    WriteSize(shortAsset, 4);
    EXPECT_EQ(shortAsset, Bytes(33, 0));
    EXPECT_EQ(ReadSize(shortAsset), 0);
}

TEST(AssetSize, ClampedToTheKindsRange)
{
    struct Case {
        const DataKind& kind;
        int size, clamped;
    };
    // The CHR kind takes sizes 1 to 1024 and the palette kind 1 to 8; a size of 0 or below becomes
    // 1, not an empty asset.
    const Case cases[]
        = {{CHR_DATA, 0, 1}, {CHR_DATA, 2000, 1024}, {CHR_DATA, 4, 4}, {PALETTE_DATA, 9, 8}, {PALETTE_DATA, -3, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ClampSize(c.kind, c.size), c.clamped) << c.kind.kind << " " << c.size;
    // A CHR size unit is 1024 bytes and a palette unit 4, after the 34 bytes in front: 34 + 4 x
    // 1024 = 4130, 34 + 4 x 4 = 50 and 34 + 8 x 4 = 66.
    EXPECT_EQ(AssetBytes(CHR_DATA, 4), 4130);
    EXPECT_EQ(AssetBytes(PALETTE_DATA, 4), 50);
    EXPECT_EQ(AssetBytes(PALETTE_DATA, 8), 66);
}

TEST(AssetSize, OneChunkUpOrDownStopsAtTheEnds)
{
    struct Case {
        const DataKind& kind;
        int size, step;
        std::optional<int> stepped;
    };
    // A step past either end gives nullopt and not the clamped size, so a caller can tell "no step
    // possible" from a size that changed.
    const Case cases[]
        = {{PALETTE_DATA, 8, 1, std::nullopt}, {PALETTE_DATA, 8, -1, 7}, {PALETTE_DATA, 1, -1, std::nullopt},
            {CHR_DATA, 4, 1, 5}, {CHR_DATA, 1024, 1, std::nullopt}, {CHR_DATA, 2, -1, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(StepSize(c.kind, c.size, c.step), c.stepped) << c.kind.kind << " " << c.size << " " << c.step;
}

TEST(AssetName, ACopyIsNamedWithCopyCutTo32)
{
    EXPECT_EQ(DupliName("Default CHR 0"), "Default CHR 0 copy");
    // 28 characters leave room for 4 of the 5 in " copy". A name of 32 leaves none, so the copy
    // then bears the same name as its original.
    EXPECT_EQ(DupliName(std::string(28, 'n')), std::string(28, 'n') + " cop");
    EXPECT_EQ(DupliName(std::string(32, 'n')), std::string(32, 'n'));
    // Characters, not bytes: 30 two-byte characters keep 2 of " copy".
    std::string accents;
    // The string is 60 bytes long, so a limit counted in bytes would already cut the name itself.
    for (int i = 0; i < 30; ++i)
        accents += "\u00e9";
    EXPECT_EQ(DupliName(accents), accents + " c");
}

TEST(LibraryKinds, ModuleTable)
{
    struct Case {
        int module, kind;
    };
    // The kinds follow no formula from the module number, so the cases pin the pairs one by one;
    // modules without a kind and numbers outside the table give -1.
    const Case cases[] = {{1, 9}, {2, 17}, {3, 7}, {4, 8}, {5, 12}, {6, 11}, {7, 13}, {8, 14}, {9, 15}, {10, 16},
        {11, 10}, {12, -1}, {13, -1}, {14, -1}, {0, -1}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(KindOfModule(c.module), c.kind) << c.module;
    // Addresses are compared: the look-up must hand out the shared kind objects themselves, not
    // equal copies. Module 2 has a kind, 17, but no data kind, hence the null pointer.
    EXPECT_EQ(DataKindOfModule(3), &CHR_DATA);
    EXPECT_EQ(DataKindOfModule(4), &PALETTE_DATA);
    EXPECT_EQ(DataKindOfModule(2), nullptr);
    EXPECT_EQ(DataKindOf(8), &PALETTE_DATA);
    EXPECT_EQ(DataKindOf(12), nullptr);
    // The argument is a kind, not a module: 7 is the CHR kind with its 12 slots. Kind 12 has a
    // slot although it is no data kind, so the two look-ups do not cover the same kinds.
    EXPECT_EQ(SlotCount(7), 12);
    EXPECT_EQ(SlotCount(8), 8);
    EXPECT_EQ(SlotCount(12), 1);
    EXPECT_EQ(SlotCount(9), -1);
}

TEST(SlotLabels, PagesAndQuartersAndSubPalettes)
{
    EXPECT_EQ(ChrSlotLabel(0), "chr0-1");
    EXPECT_EQ(ChrSlotLabel(4), "chr1-1");
    EXPECT_EQ(ChrSlotLabel(8), "chr2-1");
    // Four slots make a page, pages counted from 0 and quarters from 1: slot 11 is page 11 / 4 = 2
    // and quarter 11 % 4 + 1 = 4.
    EXPECT_EQ(ChrSlotLabel(11), "chr2-4");
    EXPECT_EQ(ChrSlotLabel(5), "chr1-2");
    EXPECT_STREQ(PALETTE_SLOT_LABELS[1], "bg2");
    EXPECT_STREQ(PALETTE_SLOT_LABELS[5], "sp2");
}

TEST(Slots, TheLowestSlotHoldingTheIndex)
{
    Slots slots(8, -1);
    EXPECT_EQ(SlotOf(slots, 3), -1);
    slots[5] = 3;
    slots[2] = 3;
    EXPECT_EQ(SlotOf(slots, 3), 2);
    // The search compares plain values, so looking for -1 finds the first empty slot, here slot 0.
    // A caller asking for an asset must not pass -1 and expect "not found".
    EXPECT_EQ(SlotOf(slots, -1), 0);
}

TEST(Slots, DeletingRenumbersTheBindingsBehind)
{
    // Asset 1 of three deleted, slots 0, 4 and 5 holding 0, 1 and 2.
    Slots slots(12, -1);
    slots[0] = 0;
    slots[4] = 1;
    slots[5] = 2;
    // The entry holding 1 is emptied, the entry holding 2 drops to 1 and the entry holding 0
    // stays, since only indexes above the deleted one move.
    RenumberAfterDelete(slots, 1);
    Slots expected(12, -1);
    expected[0] = 0;
    expected[5] = 1;
    EXPECT_EQ(slots, expected);

    // The last asset with no slot: nothing changes.
    RenumberAfterDelete(slots, 2);
    EXPECT_EQ(slots, expected);
}

TEST(Slots, SwappingNeighboursKeepsEachSlotOnItsAsset)
{
    struct Case {
        int a, b;  // positions exchanged
    };
    // Asset 2 moved up (2 with 1) and asset 1 moved down (1 with 2), slot 3 holding 2 and slot 7 holding 1.
    for (const Case& c : {Case{2, 1}, Case{1, 2}}) {
        Slots slots(8, -1);
        slots[3] = 2;
        slots[7] = 1;
        // Both slots are looked up before the call changes the list, and the flag is true when the
        // asset moves down. For 2 with 1 the call gets slots 3 and 7 and false; both directions
        // must end the same.
        SwapSlots(slots, SlotOf(slots, c.a), SlotOf(slots, c.b), c.a < c.b);
        EXPECT_EQ(slots[3], 1) << c.a;
        EXPECT_EQ(slots[7], 2) << c.a;
    }
    // Only one of the two bound.
    Slots slots(8, -1);
    slots[0] = 0;
    // Asset 1 has no slot, so the second look-up gives -1. The one binding still follows its asset
    // from position 0 to 1.
    SwapSlots(slots, SlotOf(slots, 0), SlotOf(slots, 1), true);
    EXPECT_EQ(slots[0], 1);
    EXPECT_EQ(SlotOf(slots, 0), -1);
}

TEST(Binding, TheRegionIsClippedToTheDocumentAndTheAsset)
{
    struct Case {
        const DataKind& kind;
        int slot, size, assetBytes;
        int document, length;
    };
    // The document sizes match the slot counts: 12 slots of 1024 bytes and 8 slots of 4.
    const int chr = 12288;
    const int palette = 32;
    const Case cases[] = {
        {CHR_DATA, 8, 4, 34 + 4096, 8192, 4096},    // a page at page 2
        {CHR_DATA, 11, 1, 34 + 1024, 11264, 1024},  // the last quarter
        {CHR_DATA, 11, 2, 34 + 2048, 11264, 1024},  // cut at the document's end
        {CHR_DATA, 0, 4, 34 + 1500, 0, 1500},       // an import buffer shorter than its size
        {CHR_DATA, 0, 4, 20, 0, 0},                 // no data at all
        {CHR_DATA, -1, 4, 34 + 4096, 0, 0},
        {PALETTE_DATA, 1, 3, 34 + 12, 4, 12},
        {PALETTE_DATA, 4, 8, 34 + 32, 16, 16},  // only sub-palettes 4 to 7 exist
        {PALETTE_DATA, 8, 1, 34 + 4, 32, 0},
    };
    for (const Case& c : cases) {
        // The shortest of three lengths wins: the asset's size, the room left in the document and
        // the bytes present after the first 34. CHR slot 11 with size 2 wants 2048 bytes, but
        // 12288 - 11264 leaves 1024.
        const Range range = Region(c.kind, c.slot, c.size, c.kind.kind == CHR_KIND ? chr : palette, c.assetBytes);
        EXPECT_EQ(range.length, c.length) << c.kind.kind << " slot " << c.slot;
        // Nothing is copied from an empty range, so its start positions are left open.
        if (c.length > 0) {
            EXPECT_EQ(range.document, c.document) << c.slot;
            EXPECT_EQ(range.asset, 34);
        }
    }
}

TEST(Binding, ThePagesARangeTouches)
{
    struct Case {
        Range range;
        int first, last;
    };
    // A page is 4096 bytes. The range from 3072 with 2048 bytes ends at byte 5119 and so touches
    // pages 0 and 1. An empty range gives 0 and -1, so a loop from first to last does not run.
    const Case cases[] = {{{8192, 34, 4096}, 2, 2}, {{3072, 34, 2048}, 0, 1}, {{11264, 34, 1024}, 2, 2},
        {{0, 34, 12288}, 0, 2}, {{4096, 34, 0}, 0, -1}};
    for (const Case& c : cases) {
        const Pages pages = PagesOf(c.range);
        EXPECT_EQ(pages.first, c.first) << c.range.document;
        EXPECT_EQ(pages.last, c.last) << c.range.document;
    }
}

TEST(Binding, APaletteWriteSpreadsTheBackgroundColour)
{
    // A background slot (1, "bg2") takes the asset's first colour; a sprite slot (5) keeps the
    // colour and overwrites the asset's first colour in the document.
    struct Case {
        int slot;
        int background;
    };
    for (const Case& c : {Case{1, 0x21}, Case{5, 0x0F}}) {
        Bytes palette(32, 0x30);
        const Bytes written = {0x21, 0x22, 0x23, 0x24};
        // The asset's bytes are put into the palette before the call, because the function only
        // spreads the colour: slot 1 fills bytes 4 to 7, slot 5 bytes 20 to 23.
        std::copy(written.begin(), written.end(), palette.begin() + 4 * c.slot);
        EXPECT_EQ(SpreadBackgroundColour(palette, c.slot, written, 0x0F), c.background) << c.slot;
        for (int entry = 0; entry < 32; ++entry) {
            // Entries 0, 4, 8 up to 28 all carry the background colour. The slot's other three
            // entries hold the written colours, and 0x30 elsewhere shows that no further byte was
            // touched.
            const int expected = entry % 4 == 0                 ? c.background
                : entry >= 4 * c.slot && entry < 4 * c.slot + 4 ? written[static_cast<size_t>(entry % 4)]
                                                                : 0x30;
            EXPECT_EQ(palette[static_cast<size_t>(entry)], expected) << c.slot << " " << entry;
        }
    }
    Bytes palette(32, 1);
    // With nothing written there is no first colour to take, so even a background slot gives back
    // the old background.
    EXPECT_EQ(SpreadBackgroundColour(palette, 0, {}, 0x0F), 0x0F);
}

}  // namespace
