// The item operations wired to the libraries: adding new and prepared assets, deleting, moving,
// resizing and duplicating, with the slots following their assets, and the panel's commands doing
// nothing outside the CHR and palette modules.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/Commands.h"
#include "libraries/LibraryHarness_test.h"

namespace {

using namespace library_test;
using Items = AppHarness;

TEST_F(Items, AddNewMakesAZeroFilledAssetOfTheModulesKind)
{
    // Every argument is left out, so LibraryAdd reads each as -1: the module's kind, a new buffer,
    // the kind's default name and size, and no slot.
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        struct Case {
            int module, kind;
            int bytes;
            const char* name;
        };
        // Both default sizes are 4 chunks after the 34 header bytes: 34 + 4 * 1024 = 4130 for CHR
        // and 34 + 4 * 4 = 50 for the palette.
        for (const Case& c : {Case{3, CHR, 4130, "empty chr"}, Case{4, PALETTE, 50, "empty pal"}}) {
            g.set_currentmodule(c.module);
            // A selection other than 0, so that the 0 expected below can only come from the add
            // selecting its new asset.
            g.set_assetlistselected(7);
            EXPECT_EQ(krl::CallScript(LibraryAdd).Int(), 0);
            const Bytes asset = BufferBytes(Asset(c.kind, 0));
            ASSERT_EQ(asset.size(), static_cast<size_t>(c.bytes)) << c.name;
            Bytes expected(asset.size(), 0);
            std::copy_n(c.name, 9, expected.begin());
            // The last header byte holds the size in chunks; the bytes between the nine name
            // characters and it stay zero, as does all the data.
            expected[33] = 4;
            EXPECT_EQ(asset, expected) << c.name;
            EXPECT_EQ(g.assetlistselected(), 0);
            EXPECT_EQ(g.assetlistsize(), 1);
            EXPECT_EQ(krl::CallScript(AssetGetSlot, c.kind, 0).Int(), -1);
        }
    }));
}

TEST_F(Items, SizesAreClampedAndNamesCut)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        struct Case {
            int size, clamped;
        };
        // Size 0 is raised to one chunk and 2000 cut to 1024. A size of -1 would not be clamped
        // but replaced by the kind's default.
        for (const Case& c : {Case{0, 1}, Case{2000, 1024}}) {
            const int index = krl::CallScript(LibraryAdd, CHR, -1, -1, c.size, -1).Int();
            EXPECT_EQ(krl::CallScript(AssetGetSize, CHR, index).Int(), c.clamped);
            EXPECT_EQ(krl::buffer_get_size(Asset(CHR, index)).Int(), 34 + 1024 * c.clamped);
        }
        // The header has room for 32 name characters, so the last 8 of these 40 are dropped. Size
        // 3 lies within the palette's limits and is kept.
        const std::string name(40, 'n');
        const int index = krl::CallScript(LibraryAdd, PALETTE, -1, name, 3, -1).Int();
        EXPECT_EQ(krl::CallScript(LibraryGetName, PALETTE, index).Text(), std::string(32, 'n'));
        EXPECT_EQ(krl::CallScript(AssetGetSize, PALETTE, index).Int(), 3);
    }));
}

TEST_F(Items, APreparedAssetWithASlotIsWrittenIntoTheDocument)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        const Bytes data = Pattern(4096, 4);
        // Taken before the add, which overwrites this page: slot 4 starts at 4 * 1024 = 4096, and
        // the asset's four chunks fill the 4096 bytes from there.
        const Bytes page1 = Slice(g.buffer_chr_nes(), 4096, 4096);
        krl::CallScript(LibraryAdd, CHR, PreparedAsset(1024, 4, data), "prepared", 4, 4);
        EXPECT_EQ(Slice(g.buffer_chr_nes(), 4096, 4096), data);
        EXPECT_EQ(Slots(CHR), Bound(12, {{4, 0}}));

        // A new asset given the same slot reads the document there.
        krl::CallScript(LibraryAdd, CHR, -1, "new", 4, 4);
        // The second asset has no buffer of its own to bring, so the copy runs from document to
        // asset and picks up what the first one wrote.
        EXPECT_EQ(Data(CHR, 1), data);
        // Guards the checks above: had the page held the pattern from the start, they would pass
        // without any copying.
        EXPECT_NE(data, page1);
        // A slot holds one asset, so binding asset 1 to slot 4 leaves asset 0 without a slot.
        EXPECT_EQ(Slots(CHR), Bound(12, {{4, 1}}));
    }));
}

TEST_F(Items, AnImportBufferShorterThanItsSizeIsCopiedAsFarAsItReaches)
{
    ExpectCleanRun(RunInFrame([] {
        // The CHR import hands over a growable buffer holding what the file held.
        const int buffer = krl::CallScript(BufferCreate, 34 + 1500, buffer_grow, 1).Int();
        // Only the data from byte 34 on is filled; LibraryAdd writes the name and size into the
        // header itself.
        krl::BufferBytes bytes = krl::bytes(buffer);
        for (int at = 34; at < bytes.Size(); ++at)
            bytes[at] = 0x77;
        const Bytes before = BufferBytes(g.buffer_chr_nes());
        // Size 2 claims 2048 bytes while the buffer has 1500 after its header. The target is slot
        // 8, which starts at 8 * 1024 = 8192.
        krl::CallScript(LibraryAdd, CHR, buffer, "short.chr", 2, 8);
        const Bytes after = BufferBytes(g.buffer_chr_nes());
        EXPECT_EQ(Bytes(after.begin() + 8192, after.begin() + 8192 + 1500), Bytes(1500, 0x77));
        // The 548 bytes of the claimed range that the buffer cannot supply keep the document's old
        // content, like everything behind them.
        EXPECT_EQ(Bytes(after.begin() + 8192 + 1500, after.end()), Bytes(before.begin() + 8192 + 1500, before.end()));
        EXPECT_EQ(krl::buffer_get_size(buffer).Int(), 34 + 1500);

        // Read back the other way, it takes no more than it holds.
        krl::CallScript(LibrarySetSlot, CHR, 0, 2, false);
        // The libraries were not emptied here, so the two default assets come first and the import
        // is asset 2. It is bound to slot 0 with the direction reversed, from document to asset.
        EXPECT_EQ(BytesFrom(buffer, 34), Slice(g.buffer_chr_nes(), 0, 1500));
        EXPECT_EQ(krl::buffer_get_size(buffer).Int(), 34 + 1500);
    }));
}

TEST_F(Items, DeletingRenumbersTheSlotsBehind)
{
    ExpectCleanRun(RunInFrame([] {
        EmptyLibraries();
        for (const char* name : {"A", "B", "C"})
            AddAsset(CHR, name, 1, Pattern(1024, 1));
        // Sets the entries alone; no asset data is copied into the document by this.
        SetSlots(CHR, Bound(12, {{0, 0}, {4, 1}, {5, 2}}));
        // The buffer id has to be read before the delete, because afterwards index 1 names C.
        const int deleted = Asset(CHR, 1);
        const Bytes chr = BufferBytes(g.buffer_chr_nes());
        g.set_currentmodule(3);
        g.set_assetlistselected(1);
        krl::CallScript(LibraryDel);
        EXPECT_EQ(Names(CHR), (std::vector<std::string>{"A", "C"}));
        // Slot 4 held the deleted asset 1 and is freed; slot 5 held asset 2, which is now asset 1.
        EXPECT_EQ(Slots(CHR), Bound(12, {{0, 0}, {5, 1}}));
        EXPECT_FALSE(krl::buffer_exists(deleted).Truthy());
        EXPECT_EQ(std::ranges::count(Ints(ListEntries(g.buffers())), deleted), 0);
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);

        // By kind and index from anywhere; nothing for an empty library or no kind.
        krl::CallScript(LibraryDel, CHR, 0);
        EXPECT_EQ(Names(CHR), (std::vector<std::string>{"C"}));
        // Module 2 has no data kind, so -1 finds no library there, while the palette library is
        // named outright but is empty.
        g.set_currentmodule(2);
        krl::CallScript(LibraryDel, -1, 0);
        krl::CallScript(LibraryDel, PALETTE, 0);
        EXPECT_EQ(Names(CHR), (std::vector<std::string>{"C"}));
    }));
}

// A, B and C in the palette library, slot 3 holding C and slot 7 holding B, B selected.
void ThreeAssets()
{
    EmptyLibraries();
    g.set_currentmodule(4);
    for (const char* name : {"A", "B", "C"})
        AddAsset(PALETTE, name, 1, Pattern(4, 1));
    SetSlots(PALETTE, Bound(8, {{3, 2}, {7, 1}}));
    // Set after the adds, since each add moves the selection to the last asset.
    g.set_assetlistselected(1);
}

TEST_F(Items, MovingKeepsSlotsAndSelectionOnTheirAssets)
{
    ExpectCleanRun(RunInFrame([] {
        struct Case {
            ScriptFunction command;
            // An undefined value stands for the selected asset, which ThreeAssets makes B at index
            // 1.
            krl::Value index;
            std::vector<std::string> order;
            int selected;
            std::vector<int> slots;
        };
        // In the first case B goes from 1 to 0, so slot 7 follows it to 0 while slot 3 keeps C at
        // 2. In the second B and C trade places, so slot 7 turns from 1 to 2 and slot 3 from 2 to
        // 1.
        const Case cases[] = {
            {LibraryMoveUp, krl::Value(), {"B", "A", "C"}, 0, Bound(8, {{3, 2}, {7, 0}})},
            {LibraryMoveDown, krl::Value(), {"A", "C", "B"}, 2, Bound(8, {{3, 1}, {7, 2}})},
            // Asset 2 moved up: slot 3 holding 2 and slot 7 holding 1 change places.
            {LibraryMoveUp, 2, {"A", "C", "B"}, 1, Bound(8, {{3, 1}, {7, 2}})},
            // The first up and the last down change nothing.
            {LibraryMoveUp, 0, {"A", "B", "C"}, 1, Bound(8, {{3, 2}, {7, 1}})},
            {LibraryMoveDown, 2, {"A", "B", "C"}, 1, Bound(8, {{3, 2}, {7, 1}})},
        };
        for (const Case& c : cases) {
            // Rebuilt for each case, so that no move starts from the order another one left.
            ThreeAssets();
            krl::CallScript(c.command, c.index);
            EXPECT_EQ(Names(PALETTE), c.order) << c.index.Text();
            EXPECT_EQ(g.assetlistselected(), c.selected) << c.index.Text();
            EXPECT_EQ(Slots(PALETTE), c.slots) << c.index.Text();
        }
    }));
}

TEST_F(Items, ResizingStopsAtTheKindsLimits)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(4);
        const Bytes data = Pattern(32, 3);
        // No palette asset exists at a project's start, so this one gets index 0.
        g.set_assetlistselected(AddAsset(PALETTE, "eight", 8, data));
        krl::CallScript(LibrarySizeUp);
        // Eight chunks is the palette's limit: the step is refused and the buffer stays at 34 + 8
        // * 4 = 66 bytes.
        EXPECT_EQ(krl::CallScript(AssetGetSize, PALETTE, 0).Int(), 8);
        EXPECT_EQ(krl::buffer_get_size(Asset(PALETTE, 0)).Int(), 66);
        krl::CallScript(LibrarySizeDown);
        EXPECT_EQ(krl::CallScript(AssetGetSize, PALETTE, 0).Int(), 7);
        // Shrinking cuts the last chunk of 4 bytes and leaves the first 28 as they were.
        EXPECT_EQ(Data(PALETTE, 0), Bytes(data.begin(), data.begin() + 28));

        // Growing appends a zero-filled chunk.
        g.set_currentmodule(3);
        // Index 1 is the second default CHR asset, of size 4 and bound to slot 4; giving the index
        // makes the command ignore the selection.
        krl::CallScript(LibrarySizeUp, 1);
        EXPECT_EQ(krl::CallScript(AssetGetSize, CHR, 1).Int(), 5);
        const Bytes grown = Data(CHR, 1);
        ASSERT_EQ(grown.size(), 5u * 1024);
        EXPECT_EQ(Bytes(grown.begin() + 4096, grown.end()), Bytes(1024, 0));
        EXPECT_EQ(krl::CallScript(AssetGetSlot, CHR, 1).Int(), 4);
    }));
}

TEST_F(Items, DuplicatingCopiesTheSelectedAssetWithoutItsSlot)
{
    ExpectCleanRun(RunInFrame([] {
        g.set_currentmodule(3);
        g.set_assetlistselected(0);
        // LibraryDupli returns at once while `assetlistsize` is 0, so the count is refreshed for
        // the module just set.
        krl::CallScript(LibraryGetSize);
        krl::CallScript(LibraryDupli);
        EXPECT_EQ(krl::CallScript(LibraryGetName, CHR, 2).Text(), "Default CHR 0 copy");
        EXPECT_EQ(krl::CallScript(AssetGetSize, CHR, 2).Int(), 4);
        EXPECT_EQ(Data(CHR, 2), Data(CHR, 0));
        // The copy's buffer is made from the size in the source's header: 34 + 4 * 1024 bytes.
        EXPECT_EQ(krl::buffer_get_size(Asset(CHR, 2)).Int(), 4130);
        EXPECT_EQ(krl::CallScript(AssetGetSlot, CHR, 2).Int(), -1);
        EXPECT_EQ(g.assetlistselected(), 2);

        g.set_currentmodule(4);
        // Size 8 rather than the default 4 shows that the copy takes its source's size: 66 bytes,
        // not 50.
        g.set_assetlistselected(AddAsset(PALETTE, "full", 8, Pattern(32, 1)));
        krl::CallScript(LibraryDupli);
        EXPECT_EQ(krl::buffer_get_size(Asset(PALETTE, 1)).Int(), 66);
        EXPECT_EQ(Data(PALETTE, 1), Data(PALETTE, 0));
    }));
}

// Every command of the panel leaves the libraries, the slots and the document alone outside the
// CHR and palette modules, and in a module whose library is empty.
TEST_F(Items, ThePanelsCommandsDoNothingWithoutALibraryToWorkOn)
{
    ExpectCleanRun(RunInFrame([] {
        // The asset lists hold buffer ids, so an asset replaced by an equal one in a new buffer
        // would show up as a change too.
        const auto state = [] {
            return std::vector<std::vector<int>>{Assets(CHR), Assets(PALETTE), Slots(CHR), Slots(PALETTE),
                Ints(std::vector<krl::Value>{krl::Value(g.assetlistselected())})};
        };
        const Bytes chr = BufferBytes(g.buffer_chr_nes());
        const Bytes palette = BufferBytes(g.buffer_dat_nes());
        const std::vector<std::vector<int>> before = state();
        // In the palette module, whose library is empty, every command but "Add New" leaves it so.
        const auto runAll = [](bool withAdd) {
// Turns each entry of the command list into a call without arguments, so that a command added to
// the list is covered here as well. The other macro parameters are not used.
#define QOR_RUN_COMMAND(Script, hotkey, menu, tooltip)                                                                 \
    if (withAdd || Script != LibraryAdd)                                                                               \
        krl::CallScript(Script);
            QOR_LIBRARY_COMMANDS(QOR_RUN_COMMAND)
#undef QOR_RUN_COMMAND
        };
        // LibraryAdd can run here too: with no data kind for the module it returns before it makes
        // a buffer.
        for (const int module : {1, 2, 5, 14}) {
            g.set_currentmodule(module);
            runAll(true);
        }
        g.set_currentmodule(4);
        // LibraryAdd is left out because it would succeed in module 4, where an empty library is
        // enough for it.
        runAll(false);
        EXPECT_EQ(state(), before);
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
        EXPECT_EQ(BufferBytes(g.buffer_dat_nes()), palette);
    }));
}

}  // namespace
