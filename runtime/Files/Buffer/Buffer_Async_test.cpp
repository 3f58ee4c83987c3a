/*
 * Calls the asynchronous buffer built-ins as a script would, then runs the asynchronous pass by
 * hand to finish the queued requests. RecordEvent copies each event map's numbers into g_Events,
 * and the tests compare these with the files, buffer use counts, raised errors and log lines. Work
 * happens in two stages, so a test can look at the state between the call and the pass.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "Files/Buffer/Buffer_Async.h"
#include "Files/Buffer/Buffer_BuiltinCalls_test.h"
#include "Files/DS/DS_Map.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Function/Function_DS.h"

namespace {

struct AsyncEvent {
    int subtype;
    double id, status, error;
};

// Holds plain copies of the numbers, since the maps themselves are gone once the pass has ended.
std::vector<AsyncEvent> g_Events;

double MapNumber(const CDS_Map* map, const char* key)
{
    RValue keyValue;
    RValue::SetString(&keyValue, key);
    const DsMapNode* node = map->Find(&keyValue);
    // No request reports -999, so a missing key cannot pass for a status of 0 or an id of -1.
    return node ? node->value.val : -999.0;
}

// Stands in for the frame's event: reads async_load as a script would; the pass destroys it after.
void RecordEvent(int subtype)
{
    const CDS_Map* map = DsMap_Get(Async_CurrentMapIds.asyncLoad);
    ASSERT_NE(map, nullptr);
    g_Events.push_back({subtype, MapNumber(map, "id"), MapNumber(map, "status"), MapNumber(map, "error")});
}

class BufferAsync : public BufferBuiltinCalls {
protected:
    void SetUp() override
    {
        BufferBuiltinCalls::SetUp();
        DS_InitLock();
        g_Events.clear();
    }

    void TearDown() override
    {
        // Nothing a test leaves pending reaches the next test.
        Call(F_BUFFER_Async_Group_End);
        // The call above turns a group left open into a request, or just raises an error if there
        // is none. The pass then finishes that request before the base fixture is torn down.
        RunPass();
        BufferBuiltinCalls::TearDown();
    }

    static void RunPass() { Async_ProcessRequests(RecordEvent); }
};

}  // namespace

TEST_F(BufferAsync, SaveOutsideAGroupIsWrittenIntoDefaultAtTheNextPass)
{
    const int id = BufferOf("first");
    const double request = Call(F_BUFFER_Save_Async, {id, Text("slot.sav"), 0, -1}).val;
    EXPECT_GE(request, 0.0);
    // The bytes were taken at the call: later writes do not reach the file.
    Buffer_Get(id)->Poke(0, buffer_u8, RValue('F'));
    // The call only queues the request; the file is written by the pass.
    EXPECT_FALSE(std::filesystem::exists(root + "/save/default/slot.sav"));

    RunPass();
    EXPECT_EQ(ReadFile(root + "/save/default/slot.sav"), "first");
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].subtype, BUFFER_ASYNC_EVENT_SUBTYPE);
    EXPECT_EQ(g_Events[0].id, request);
    EXPECT_EQ(g_Events[0].status, 1.0);
    EXPECT_EQ(g_Events[0].error, 0.0);
    // The event's map was destroyed after the event, so its place in the table is empty again.
    EXPECT_EQ(DsMap_Get(0), nullptr);

    // The saved region lies within the used part.
    Buffer_Get(id)->usedSize = 3;
    // Only 3 - 1 = 2 bytes lie between the offset and the end of the used part, so the count of 10
    // is cut to 2. The buffer now starts with "Fir", which leaves "ir".
    Call(F_BUFFER_Save_Async, {id, Text("part.sav"), 1, 10});
    RunPass();
    EXPECT_EQ(ReadFile(root + "/save/default/part.sav"), "ir");
}

TEST_F(BufferAsync, GroupSavesLandInTheGroupsFolderUnderOneRequest)
{
    const int id = BufferOf("0123456789");
    Call(F_BUFFER_Async_Group_Begin, {Text("slot1")});
    // Inside a group a call returns -1 because its entry only waits; the request id comes from the
    // group's end.
    EXPECT_EQ(Call(F_BUFFER_Save_Async, {id, Text("a.bin"), 0, 4}).val, -1.0);
    // A negative count means everything up to the used end: 10 - 6 = 4 bytes, "6789".
    EXPECT_EQ(Call(F_BUFFER_Save_Async, {id, Text("b.bin"), 6, -1}).val, -1.0);
    const double request = Call(F_BUFFER_Async_Group_End).val;
    EXPECT_GE(request, 0.0);

    RunPass();
    EXPECT_EQ(ReadFile(root + "/save/slot1/a.bin"), "0123");
    EXPECT_EQ(ReadFile(root + "/save/slot1/b.bin"), "6789");
    // Two files, but one request and so one event.
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].id, request);
    EXPECT_EQ(g_Events[0].status, 1.0);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(BufferAsync, LoadPinsTheBufferUntilCompletion)
{
    WriteFile(root + "/save/slot1/nes.chr", "SAVED");
    WriteFile(root + "/save/pal.bin", "PAL");
    const int id = BufferOf("..........", buffer_grow);

    Call(F_BUFFER_Async_Group_Begin, {Text("slot1")});
    Call(F_BUFFER_Load_Async, {id, Text("nes.chr"), 2, -1});
    // Not in the group's folder: found under the plain name.
    Call(F_BUFFER_Load_Async, {id, Text("pal.bin"), 12, 2});
    Call(F_BUFFER_Async_Group_End);
    // Each load entry holds its own use count, even when both name the same buffer.
    EXPECT_EQ(Buffer_Get(id)->useCount, 2);
    Call(F_BUFFER_Delete, {id});
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot delete buffer, it's in use by 2 others"});

    RunPass();
    // The grow buffer grew to exactly the end of the second file's bytes.
    EXPECT_EQ(BytesOf(id), std::string("..SAVED...\0\0PA", 14));
    EXPECT_EQ(Buffer_Get(id)->useCount, 0);
    ASSERT_EQ(g_Events.size(), 1u);
    EXPECT_EQ(g_Events[0].status, 1.0);
    EXPECT_EQ(LogLines(),
        (std::vector<std::string>{
            "LOAD: checking file nes.chr\n", "LOAD: checking file pal.bin\n", "LOAD: numFiles 2, numBundleFiles 0\n"}));
}

TEST_F(BufferAsync, SingleLoadsReadTheBundleAndMissingFilesGiveStatusZero)
{
    WriteFile(root + "/program/tiles.chr", "TILE");
    const int id = BufferOf("keep");
    // Found in no area, so its request ends with status 0, yet its use count is still given back.
    Call(F_BUFFER_Load_Async, {id, Text("missing.bin"), 0, -1});
    // A single file may come from the bundle, as the mixing check needs more than one entry. One
    // byte is taken, so "T" replaces the second "e" of "keep".
    Call(F_BUFFER_Load_Async, {id, Text("tiles.chr"), 2, 1});
    EXPECT_EQ(Buffer_Get(id)->useCount, 2);
    RunPass();
    EXPECT_EQ(BytesOf(id), "keTp");
    EXPECT_EQ(Buffer_Get(id)->useCount, 0);
    ASSERT_EQ(g_Events.size(), 2u);
    EXPECT_EQ(g_Events[0].status, 0.0);
    EXPECT_EQ(g_Events[1].status, 1.0);
    // Requests complete in the order they were made, so the failed load reports first.
    EXPECT_EQ(g_Events[1].id, g_Events[0].id + 1);
}

// A refused group used to keep its entries and its buffers pinned for good.
TEST_F(BufferAsync, LoadGroupMixingTheBundleIsRefusedAndReleased)
{
    WriteFile(root + "/program/one.bin", "1");
    WriteFile(root + "/program/two.bin", "2");
    const int id = BufferOf("..");
    Call(F_BUFFER_Async_Group_Begin, {Text("bundle")});
    Call(F_BUFFER_Load_Async, {id, Text("one.bin"), 0, -1});
    Call(F_BUFFER_Load_Async, {id, Text("two.bin"), 1, -1});
    LogLines().clear();

    EXPECT_EQ(Call(F_BUFFER_Async_Group_End).val, -1.0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Do not mix buffer loads from bundle and savedata in one group."});
    // The check stops at the first bundle file, so two.bin is never looked up and the bundle count
    // stays at 1.
    EXPECT_EQ(LogLines(),
        (std::vector<std::string>{"LOAD: checking file one.bin\n", "LOAD: numFiles 2, numBundleFiles 1\n"}));
    // Both use counts were given back by the refusal itself, without a pass, so the delete below
    // succeeds.
    EXPECT_EQ(Buffer_Get(id)->useCount, 0);
    Call(F_BUFFER_Delete, {id});
    EXPECT_EQ(Buffer_Get(id), nullptr);

    // No request was made, and the group is closed.
    RunPass();
    EXPECT_TRUE(g_Events.empty());
    Errors().clear();
    Call(F_BUFFER_Async_Group_End);
    EXPECT_EQ(Errors(), std::vector<std::string>{"no matching buffer_group_begin"});
}

TEST_F(BufferAsync, GroupMisuseIsReportedAndLeavesTheGroupAsItWas)
{
    const int id = BufferOf("abc");
    // No group is open yet, which gives the first of the expected errors.
    Call(F_BUFFER_Async_Group_End);
    // Each of the five names holds one forbidden character. A refused name opens no group, so
    // every attempt fails for its name and not because a group is already open.
    for (const char* name : {"two words", "tab\there", "a/b", "a\\b", "line\n"})
        Call(F_BUFFER_Async_Group_Begin, {Text(name)});
    Call(F_BUFFER_Async_Group_Begin, {Text("slot")});
    // Ending an empty group is refused but does not close it, which is why the next begin fails as
    // well.
    Call(F_BUFFER_Async_Group_End);
    Call(F_BUFFER_Async_Group_Begin, {Text("other")});
    Call(F_BUFFER_Save_Async, {id, Text("a.bin"), 0, -1});
    // The group already holds a save, so the load is refused before it raises the buffer's use
    // count.
    EXPECT_EQ(Call(F_BUFFER_Load_Async, {id, Text("a.bin"), 0, -1}).val, -1.0);
    EXPECT_EQ(Buffer_Get(id)->useCount, 0);

    const std::string whitespace = "Group name should not contain whitespace or slash characters.";
    EXPECT_EQ(Errors(),
        (std::vector<std::string>{"no matching buffer_group_begin", whitespace, whitespace, whitespace, whitespace,
            whitespace, "no content in group to save", "only one buffer group at a time",
            "mixing async save and loads in the same group"}));

    // The group "slot" is still open with its one save.
    EXPECT_GE(Call(F_BUFFER_Async_Group_End).val, 0.0);
    RunPass();
    // The file lies under "slot", which shows that the refused begin did not rename the group.
    EXPECT_EQ(ReadFile(root + "/save/slot/a.bin"), "abc");
}

TEST_F(BufferAsync, BadIdsAreReportedWithoutPinning)
{
    // No buffer was made, so id 3 is illegal; both calls stop there, before an entry is queued.
    Call(F_BUFFER_Save_Async, {3, Text("a.bin"), 0, -1});
    Call(F_BUFFER_Load_Async, {3, Text("a.bin"), 0, -1});
    EXPECT_EQ(Errors(), std::vector<std::string>(2, "Illegal Buffer Index 3"));
    RunPass();
    EXPECT_TRUE(g_Events.empty());
}

TEST_F(BufferAsync, GroupOptions)
{
    EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("subtitle"), Text("Slot 1")}).val, 1.0);
    EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("showdialog"), true}).val, 1.0);
    EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("saveslotsize"), 4096}).val, 0.0);
    // An unknown option answers 0 just as some known ones do; only the log line tells them apart.
    EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("bogus"), 1}).val, 0.0);
    EXPECT_EQ(LogLines(), std::vector<std::string>{"unknown option bogus passed to F_BUFFER_Async_Group_Option\n"});

    const std::string folder = root + "/save/exports";
    // "temprloc" answers 0 whether the folder is granted or refused, so the write list has to be
    // checked.
    EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("temprloc"), Text(folder.c_str())}).val, 0.0);
    EXPECT_TRUE(AllowedPaths_HasFolderFor(Sandbox_State().writeList, (folder + "/x.bin").c_str()));
}

// A folder outside the save area would lift the sandbox for every later save and load.
TEST_F(BufferAsync, TemporaryLocationOnlyInsideTheSaveArea)
{
    // Besides plain outside folders, the list has a path that climbs out through "..", one that
    // merely shares its leading characters with the save folder, and a relative name.
    for (const std::string& folder :
        {std::string("/"), root + "/outside", root + "/save/../outside", root + "/saves", std::string("exports")}) {
        SCOPED_TRACE(folder);
        LogLines().clear();
        EXPECT_EQ(Call(F_BUFFER_Async_Group_Option, {Text("temprloc"), Text(folder.c_str())}).val, 0.0);
        EXPECT_EQ(LogLines(),
            std::vector<std::string>{
                "temprloc \"" + folder + "\" refused: only a folder inside the save area may be named\n"});
    }
    // None of the refused folders was added, so the write below still fails.
    EXPECT_EQ(Sandbox_State().writeList, nullptr);
    EXPECT_FALSE(LoadSave_WriteSaveFile((root + "/outside/x.bin").c_str(), "x", 1));
    EXPECT_FALSE(std::filesystem::exists(root + "/outside/x.bin"));
}
