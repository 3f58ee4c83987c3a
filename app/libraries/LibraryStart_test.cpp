// The libraries from start-up on: their lists and slots, clearing, the default CHR assets of new and
// loaded projects in all three formats, and the access scripts' answers.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chr/Chr.h"
#include "document/Document.h"
#include "document/ProjectFixtures.h"
#include "libraries/LibraryHarness_test.h"
#include "libraries/kernels/LibraryModel.h"

namespace {

using namespace library_test;
using Libraries = AppHarness;

constexpr int LISTED_KINDS[] = {7, 8, 12, 9, 10, 11, 13, 14, 15};

// The list ids in the order of the kinds, so two results can be compared to see whether any list
// was replaced.
std::vector<int> ListIds()
{
    std::vector<int> ids;
    for (const int kind : LISTED_KINDS)
        ids.push_back(qor::LibraryList(kind));
    return ids;
}

TEST_F(Libraries, StartUpMakesNineEmptyListsAndFreeSlots)
{
    ExpectCleanRun(RunInFrame([] {
        // Start-up ends with a project, which brings the two default CHR assets.
        EXPECT_EQ(Slots(CHR), Bound(12, {{0, 0}, {4, 1}}));
        // The OAM and cut libraries hold -1 in place of a list id, both here and after the init
        // below.
        EXPECT_EQ(g.library_oams(), -1);
        EXPECT_EQ(g.library_cuts(), -1);

        // Run on top of a loaded project, so the slots have bindings that it must clear.
        krl::CallScript(LibraryInit);
        EXPECT_EQ(Slots(CHR), std::vector<int>(12, -1));
        EXPECT_EQ(Slots(PALETTE), std::vector<int>(8, -1));
        EXPECT_EQ(Slots(12), std::vector<int>(1, -1));
        std::vector<int> ids = ListIds();
        for (const int id : ids) {
            EXPECT_TRUE(qor::IsList(id)) << id;
            EXPECT_EQ(krl::ds_list_size(id).Int(), 0) << id;
        }
        // Sorting puts equal ids side by side, so finding no equal neighbours means the nine lists
        // are all distinct.
        std::ranges::sort(ids);
        EXPECT_EQ(std::ranges::adjacent_find(ids), ids.end());
        EXPECT_EQ(g.library_oams(), -1);
        EXPECT_EQ(g.library_cuts(), -1);

        EXPECT_EQ(g.slots_chrs_size(), 12);
        EXPECT_EQ(g.slots_dats_size(), 8);
        EXPECT_EQ(g.slots_mtts_size(), 1);
        EXPECT_EQ(g.slots_chrs_names(0).Text(), "chr0-1");
        // Slot 8 is page 8 / 4 = 2, quarter 8 % 4 + 1 = 1: pages count from 0 and quarters from 1.
        EXPECT_EQ(g.slots_chrs_names(8).Text(), "chr2-1");
        EXPECT_EQ(g.slots_dats_names(7).Text(), "sp4");
        // The single starting metatile set is an array of a name, two numbers and an empty array.
        const krl::Value set = g.assets_mtts(0);
        EXPECT_EQ(g.assets_mtts().ArrayLength(), 1);
        EXPECT_EQ(set[0].Text(), "Default");
        EXPECT_EQ(set[1].Real(), 2);
        EXPECT_EQ(set[2].Real(), 2);
        EXPECT_EQ(set[3].ArrayLength(), 0);
    }));
}

// The kernels' limits are the ones the controller's defaults name.
TEST_F(Libraries, TheControllersAssetSettingsAreTheModels)
{
    // The controller and the model each hold these limits, so a change to one alone fails here.
    ExpectCleanRun(RunInFrame([] {
        namespace lib = qor::libraries;
        EXPECT_EQ(g.assetnamesize(), lib::NAME_BYTES);
        EXPECT_EQ(g.assetchrchunksize(), lib::CHR_DATA.chunk);
        EXPECT_EQ(g.assetdatchunksize(), lib::PALETTE_DATA.chunk);
        EXPECT_EQ(g.assetchrsizemax(), lib::CHR_DATA.largest);
        EXPECT_EQ(g.assetdatsizemax(), lib::PALETTE_DATA.largest);
        EXPECT_EQ(g.defaultchrsize(), lib::CHR_DATA.defaultSize);
        EXPECT_EQ(g.defaultdatsize(), lib::PALETTE_DATA.defaultSize);
        // 12 slots of 1024 bytes make the 12288 bytes of three pages.
        EXPECT_EQ(krl::buffer_get_size(g.buffer_chr_nes()).Int(), lib::CHR_SLOTS * lib::CHR_CHUNK);
        // Eight sub-palettes of four colours make 32 bytes.
        EXPECT_EQ(krl::buffer_get_size(g.buffer_dat_nes()).Int(), lib::PALETTE_SLOTS * lib::PALETTE_DATA.chunk);
    }));
}

TEST_F(Libraries, ClearingKeepsTheListsAndDeletesEveryAsset)
{
    ExpectCleanRun(RunInFrame([] {
        AddAsset(PALETTE, "pal", 4, Pattern(16, 1));
        // The buffer ids are collected now, because the emptied lists can no longer give them.
        std::vector<int> assets = Assets(CHR);
        assets.push_back(Asset(PALETTE, 0));
        // Two default CHR assets and the palette asset just added. Stopping here keeps the checks
        // below from passing on an empty set.
        ASSERT_EQ(assets.size(), 3u);
        const std::vector<int> ids = ListIds();
        const Bytes chr = BufferBytes(g.buffer_chr_nes());

        krl::CallScript(ClearLibraries);
        // The lists are emptied in place: code that holds a list id can go on using it.
        EXPECT_EQ(ListIds(), ids);
        EXPECT_TRUE(Assets(CHR).empty());
        EXPECT_TRUE(Assets(PALETTE).empty());
        // Deleted buffers must also leave the controller's record of buffers, or it would still
        // name ids that no longer exist.
        const std::vector<int> recorded = Ints(ListEntries(g.buffers()));
        for (const int asset : assets) {
            EXPECT_FALSE(krl::buffer_exists(asset).Truthy()) << asset;
            EXPECT_EQ(std::ranges::count(recorded, asset), 0) << asset;
        }
        // Slot 0 was bound: the document keeps its bytes.
        EXPECT_EQ(Slots(CHR), std::vector<int>(12, -1));
        EXPECT_EQ(BufferBytes(g.buffer_chr_nes()), chr);
    }));
}

TEST_F(Libraries, ALibraryWhoseListIsGoneGetsANewOne)
{
    ExpectCleanRun(RunInFrame([] {
        // The controller keeps the id, which now refers to no list. Clearing has to notice this
        // and store a new list.
        krl::ds_list_destroy(g.library_dats());
        krl::CallScript(ClearLibraries);
        EXPECT_TRUE(qor::IsList(g.library_dats()));
        EXPECT_EQ(krl::CallScript(LibraryGetSize, PALETTE).Int(), 0);
    }));
}

// The defaults of a project: pages 0 and 1 as the document holds them, at slots 0 and 4.
void ExpectDefaults(const Bytes& chr)
{
    // The names are stored with a closing "!", which ends the text when it is read and is not part
    // of it.
    EXPECT_EQ(Names(CHR), (std::vector<std::string>{"Default CHR 0", "Default CHR 1"}));
    for (int index = 0; index < 2; ++index) {
        // Four chunks of 1024 bytes make one page, so asset 1 starts at byte 4096.
        EXPECT_EQ(krl::CallScript(AssetGetSize, CHR, index).Int(), 4) << index;
        EXPECT_EQ(Data(CHR, index), Bytes(chr.begin() + 4096 * index, chr.begin() + 4096 * (index + 1))) << index;
    }
    EXPECT_EQ(Slots(CHR), Bound(12, {{0, 0}, {4, 1}}));
    EXPECT_TRUE(Assets(PALETTE).empty());
}

TEST_F(Libraries, ANewProjectHasTheTwoDefaultAssets)
{
    ExpectCleanRun(RunInFrame([] {
        // An asset of the old project, which must be gone from the new one.
        AddAsset(PALETTE, "pal", 4, Pattern(16, 1));
        krl::CallScript(NewQOR, false);
        // The buffer is read after the call, so the assets are compared with the new project's
        // pages.
        ExpectDefaults(BufferBytes(g.buffer_chr_nes()));
        // The nametable module's library is empty: nothing there to select.
        EXPECT_EQ(g.assetlistselected(), -1);
        EXPECT_EQ(g.assetlistsize(), 0);
    }));
}

class LoadedProjects : public AppHarness {
protected:
    // A previous project whose raw pages and working copies differ from everything loaded below.
    static void PreviousProject()
    {
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        for (int at = 0; at < chr.Size(); ++at)
            chr[at] = 0xA5;
        // The working copies are redrawn as well, so that they show the filled bytes and not the
        // pages of the project before.
        for (int page = 0; page < 3; ++page)
            krl::CallScript(PrerenderChr, page);
    }

    void Load(const std::string& file) const
    {
        WriteFile(root + "/save/loaded.qor", file);
        // A failed assertion here leaves only this function; the calling test goes on to its next
        // step.
        ASSERT_TRUE(krl::CallScript(LoadQorFile, "loaded.qor").Truthy());
    }
};

TEST_F(LoadedProjects, EachFormatGivesTheDefaultsOfItsOwnPages)
{
    using namespace qor::fixtures;
    ExpectCleanRun(RunInFrame([this] {
        // Format 3: a project saved with its own pages.
        krl::BufferBytes chr = krl::bytes(g.buffer_chr_nes());
        // Three pages of 4096 bytes, the whole CHR buffer.
        const Bytes saved = Pattern(12288, 3);
        for (int at = 0; at < chr.Size(); ++at)
            chr[at] = saved[static_cast<size_t>(at)];
        for (int page = 0; page < 3; ++page)
            krl::CallScript(PrerenderChr, page);
        krl::CallScript(SaveQor, "three.qor", false);
        // The saved file is read back as a string, so that all three formats go through the same
        // load below.
        const std::string three = SaveFile("three.qor");

        // Formats 1 and 2 hold the pages in their PPU images, at bytes 64 and 124.
        const std::string raw = RawFile("Raw!", 1);
        const std::string chunks = ChunkFile(FullChunks("Chunks", 2));
        // Cuts out 8192 bytes, which is two pages: the defaults cover pages 0 and 1 only.
        const auto pagesAt = [](const std::string& file, size_t at) {
            return Bytes(
                file.begin() + static_cast<std::ptrdiff_t>(at), file.begin() + static_cast<std::ptrdiff_t>(at + 8192));
        };
        const std::pair<std::string, Bytes> cases[] = {{raw, pagesAt(raw, 64)}, {chunks, pagesAt(chunks, 124)},
            {three, Bytes(saved.begin(), saved.begin() + 8192)}};
        for (const auto& [file, pages] : cases) {
            SCOPED_TRACE(file[31]);
            // Repeated before every load, so pages left by the previous case cannot satisfy the
            // check.
            PreviousProject();
            Load(file);
            ExpectDefaults(pages);
        }
    }));
}

TEST_F(Libraries, TheKindOfEachModule)
{
    ExpectCleanRun(RunInFrame([] {
        // Module numbers start at 1: module 2 is the table's second entry, 17, and module 11 its
        // last, 10. Module 14 lies past the end and has no kind.
        for (const auto& [module, kind] : std::vector<std::pair<int, int>>{{2, 17}, {11, 10}, {14, -1}, {3, 7}}) {
            g.set_currentmodule(module);
            EXPECT_EQ(krl::CallScript(LibraryGetTypeByModule).Int(), kind) << module;
        }
    }));
}

TEST_F(Libraries, CountingALibrary)
{
    ExpectCleanRun(RunInFrame([] {
        // A count that none of the libraries here has, so any write to the cached value shows.
        g.set_assetlistsize(5);
        g.set_currentmodule(2);
        // Module 2 has a kind but no list, which counts as 0; a module without a kind gives
        // undefined instead. Neither touches the cached 5.
        EXPECT_EQ(krl::CallScript(LibraryGetSize).Real(), 0);
        g.set_currentmodule(14);
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(LibraryGetSize)).Truthy());
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(LibraryGetSize, -1)).Truthy());
        EXPECT_EQ(g.assetlistsize(), 5);

        // A count of any kind is cached, even of a library not on view.
        g.set_currentmodule(3);
        // Plain numbers are enough, since counting looks at the list's length and not at its
        // entries.
        krl::ds_list_add(g.library_mtts(), 1);
        krl::ds_list_add(g.library_mtts(), 2);
        krl::ds_list_add(g.library_mtts(), 3);
        EXPECT_EQ(krl::CallScript(LibraryGetSize, 12).Int(), 3);
        EXPECT_EQ(g.assetlistsize(), 3);
        // The list has an entry at 0, but kind 12 does not hold asset buffers, so the answer is
        // -1.
        EXPECT_EQ(krl::CallScript(LibraryGetAsset, 12, 0).Int(), -1);
        // Without an argument the kind comes from module 3, and its two default assets replace the
        // cached 3.
        EXPECT_EQ(krl::CallScript(LibraryGetSize).Int(), 2);
        // The cut kind and an unknown kind both count 0 and leave the cached 2 alone.
        EXPECT_EQ(krl::CallScript(LibraryGetSize, 16).Int(), 0);
        EXPECT_EQ(krl::CallScript(LibraryGetSize, 40).Int(), 0);
        EXPECT_EQ(g.assetlistsize(), 2);
        EXPECT_EQ(krl::CallScript(LibraryGetAsset, CHR, 1).Int(), Asset(CHR, 1));
        // The valid indices are 0 and 1; one past the end gives undefined, not -1.
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(LibraryGetAsset, CHR, 2)).Truthy());
    }));
}

TEST_F(Libraries, NamesSizesAndSlotsOfAnAsset)
{
    ExpectCleanRun(RunInFrame([] {
        const int asset = Asset(CHR, 0);
        krl::BufferBytes bytes = krl::bytes(asset);
        const std::string field = "ABC";
        // The rest of the field is zeroed, which removes the old name and its "!". Reading skips
        // the zero bytes, so the text is just "ABC".
        for (int at = 0; at < 32; ++at)
            bytes[at] = at < 3 ? static_cast<uint8_t>(field[static_cast<size_t>(at)]) : 0;
        EXPECT_EQ(krl::CallScript(LibraryGetName, CHR, 0).Text(), "ABC");
        // The field now reads "A!C", and the text ends before the mark.
        bytes[1] = '!';
        EXPECT_EQ(krl::CallScript(LibraryGetName, CHR, 0).Text(), "A");

        // High byte first: 1 x 256 + 2 = 258.
        bytes[32] = 0x01;
        bytes[33] = 0x02;
        EXPECT_EQ(krl::CallScript(AssetGetSize, CHR, 0).Int(), 258);
        krl::CallScript(AssetSetSize, CHR, 0, 300);
        // 300 = 1 x 256 + 44.
        EXPECT_EQ(Slice(asset, 32, 2), (Bytes{1, 44}));
        krl::CallScript(AssetSetSize, CHR, 0, 4);
        EXPECT_EQ(Slice(asset, 32, 2), (Bytes{0, 4}));
        // 34 bytes of name and size plus 4 x 1024 bytes of data.
        EXPECT_EQ(krl::buffer_get_size(asset).Int(), 4130);
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(AssetGetSize, 12, 0)).Truthy());

        // The answer comes from the slot list, so an index that no asset has simply finds no slot.
        EXPECT_EQ(krl::CallScript(AssetGetSlot, PALETTE, 3).Int(), -1);
        // The same index stands in two slots to show that the lowest one is reported.
        SetSlots(PALETTE, Bound(8, {{2, 3}, {5, 3}}));
        EXPECT_EQ(krl::CallScript(AssetGetSlot, PALETTE, 3).Int(), 2);
        EXPECT_EQ(krl::CallScript(AssetGetSlot, CHR, 1).Int(), 4);
        // Kind 12 has a slot, and it is free, hence -1. Kind 9 has no slots at all and gives
        // undefined.
        EXPECT_EQ(krl::CallScript(AssetGetSlot, 12, 0).Int(), -1);
        EXPECT_TRUE(krl::is_undefined(krl::CallScript(AssetGetSlot, 9, 0)).Truthy());
    }));
}

}  // namespace
