/*
 * Tests time lines from the single moment up to the global table. Edits and searches run on lines
 * built in memory, loading runs on small byte images written by hand, and the chunk reader gets
 * the output of the game-data writer. The last tests run a recording script through
 * TimeLine_PerformMoment. The table, the event context, the room-change code and the registered
 * loaders are global, so tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "Files/GameData/GameDataChunks.h"
#include "Files/GameData/GameData_TestBytes.h"
#include "Files/Object/Event.h"
#include "Files/Room/Room_Current.h"
#include "Files/TimeLine/TimeLine_Main.h"
#include "Files/TimeLine/TimeLine_Script_test.h"
#include "TimeLineChunk.h"

namespace {

// Reads through the public queries, so the index checks in GetMomentTime are exercised along with
// the stored steps.
std::vector<int32_t> Steps(const CTimeLine& line)
{
    std::vector<int32_t> steps;
    for (int moment = 0; moment < line.Count(); ++moment)
        steps.push_back(line.GetMomentTime(moment));
    return steps;
}

std::vector<TimeLineEntry> Entries(const CTimeLine& line)
{
    std::vector<TimeLineEntry> entries;
    for (int moment = 0; moment < line.Count(); ++moment)
        entries.push_back(line.GetMomentEvent(moment));
    return entries;
}

// Script moments at the steps, script k + 1 at the k-th step.
void Fill(CTimeLine& line, const std::vector<int32_t>& steps)
{
    // The numbering holds for distinct steps in ascending order; a repeated step would be dropped
    // by InsertScriptMoment and leave a gap in the script numbers.
    for (size_t k = 0; k < steps.size(); ++k)
        line.InsertScriptMoment(steps[k], static_cast<int32_t>(k + 1));
}

// The stored form of a script, twice its index plus one: S(1) is 3 and S(9) is 19. A plain 0 in
// the expected entries therefore stands for a cleared moment.
TimeLineEntry S(int32_t script) { return TimeLine_ScriptEntry(script); }

TEST(TimeLineTest, MomentEditsAndQueries)
{
    // The edit is a plain function pointer, so the lambdas in the table cannot capture; they check
    // the returned index themselves.
    struct Case {
        const char* name;
        std::vector<int32_t> steps;
        void (*edit)(CTimeLine&);
        std::vector<int32_t> wantSteps;
        std::vector<TimeLineEntry> wantEntries;
    };
    // In the first case the last moment up to step 5 is index 0, so the script goes in at index 1.
    // In the clearing cases the steps and entries both shift down, then the old last step is
    // repeated with an entry of 0. Clearing the last moment therefore leaves the steps looking
    // unchanged, and only the entries show it.
    const Case cases[] = {
        {"a script moment goes in step order", {0, 10}, [](CTimeLine& l) { EXPECT_EQ(l.InsertScriptMoment(5, 9), 1); },
            {0, 5, 10}, {S(1), S(9), S(2)}},
        {"an existing step changes nothing", {0, 10}, [](CTimeLine& l) { EXPECT_EQ(l.InsertScriptMoment(10, 9), 1); },
            {0, 10}, {S(1), S(2)}},
        {"before every moment", {4}, [](CTimeLine& l) { EXPECT_EQ(l.InsertScriptMoment(-3, 9), 0); }, {-3, 4},
            {S(9), S(1)}},
        {"clearing step 0 keeps the count", {0, 10, 20}, [](CTimeLine& l) { l.ClearMoment(0); }, {10, 20, 20},
            {S(2), S(3), 0}},
        {"clearing the last moment", {0, 10, 20}, [](CTimeLine& l) { l.ClearMoment(20); }, {0, 10, 20},
            {S(1), S(2), 0}},
        {"clearing a step without a moment", {0, 10, 20}, [](CTimeLine& l) { l.ClearMoment(15); }, {0, 10, 20},
            {S(1), S(2), S(3)}},
        {"clearing an empty time line", {}, [](CTimeLine& l) { l.ClearMoment(0); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTimeLine line;
        Fill(line, c.steps);
        c.edit(line);
        EXPECT_EQ(Steps(line), c.wantSteps);
        EXPECT_EQ(Entries(line), c.wantEntries);
    }

    CTimeLine line;
    Fill(line, {0, 10, 20});
    // Position 25 lies past step 20, so the answer is the count, 3. Fractions fall between
    // moments: from 0.5 the next one is index 1, and up to 19.5 the last one is also index 1.
    EXPECT_EQ(line.FirstMomentFrom(25.0), 3);
    EXPECT_EQ(line.FirstMomentFrom(10.0), 1);
    EXPECT_EQ(line.FirstMomentFrom(0.5), 1);
    EXPECT_EQ(line.LastMomentUpTo(-1.0), -1);
    EXPECT_EQ(line.LastMomentUpTo(19.5), 1);
    EXPECT_EQ(line.FindMoment(20), 2);
    EXPECT_EQ(line.FindMoment(21), -1);
    // Index 3 is one past the end and -1 is before the start; both give 0.
    EXPECT_EQ(line.GetMomentEvent(3), TimeLineEntry{0});
    EXPECT_EQ(line.GetMomentTime(-1), 0);
    EXPECT_EQ(CTimeLine().FirstMomentFrom(3.0), 0);
    EXPECT_EQ(CTimeLine().LastMomentUpTo(3.0), -1);
}

// A little game-data file: a time-line record with its moments and their action lists.
class TimeLineRecordTest : public ::testing::Test {
public:
    // Grows the buffer with zeros when the word lies past its end, so fields that are not written
    // read as 0. The copy is bytewise because the offset need not be aligned.
    void Put(size_t at, uint32_t value)
    {
        if (bytes.size() < at + 4)
            bytes.resize(at + 4);
        std::memcpy(&bytes[at], &value, 4);
    }
    // Record at 16: no name, count, then the moments; each action list {1, action}, the action's code
    // index at +32.
    void Build(const std::vector<int32_t>& steps)
    {
        bytes.assign(16, 0);
        Put(16, 0);
        Put(20, static_cast<uint32_t>(steps.size()));
        // The action lists follow the moment array. With three moments that array runs from 24 to
        // 48, so the lists start at 48, 96 and 144.
        const size_t lists = 24 + 8 * steps.size();
        for (size_t k = 0; k < steps.size(); ++k) {
            // Each list gets 48 bytes: its count, the offset of its one action, then 40 bytes for
            // that action, whose last word is the code index.
            const size_t list = lists + 48 * k;
            Put(24 + 8 * k, static_cast<uint32_t>(steps[k]));
            Put(28 + 8 * k, static_cast<uint32_t>(list));
            Put(list, 1);
            Put(list + 4, static_cast<uint32_t>(list + 8));
            Put(list + 8 + 32, static_cast<uint32_t>(k));
        }
    }
    // The view points into bytes, so it has to be taken after the last change that can resize the
    // buffer.
    GameDataView View() { return GameDataView(bytes.data(), bytes.size()); }

    std::vector<uint8_t> bytes;
};

TEST_F(TimeLineRecordTest, AReadRecordHoldsItsStepsWithTheirEvents)
{
    Build({0, 7, 30});
    CTimeLine line;
    ASSERT_TRUE(line.Load(View(), 16));
    EXPECT_EQ(Steps(line), (std::vector<int32_t>{0, 7, 30}));
    for (int moment = 0; moment < 3; ++moment) {
        // The low bit is clear because the entry is a CEvent pointer, which is how an event moment
        // differs from a script one.
        const TimeLineEntry entry = line.GetMomentEvent(moment);
        ASSERT_NE(entry, TimeLineEntry{0});
        EXPECT_FALSE(TimeLine_IsScriptEntry(entry));
    }
    // Clearing an event moment deletes the event (the sanitizers see a leak or a double free).
    line.ClearMoment(7);
    EXPECT_EQ(Steps(line), (std::vector<int32_t>{0, 30, 30}));
}

TEST_F(TimeLineRecordTest, ADamagedRecordIsRefusedAndLeavesTheTimeLineEmpty)
{
    struct Case {
        const char* name;
        void (*damage)(TimeLineRecordTest&);
    };
    // The offsets fit the two-moment record. The count is at 20 and the second moment's list
    // offset at 36. The lists start at 40 and 88, so 24 + 16 + 48 + 4 = 92 is the second list's
    // action offset. The moments end at 40, so a cut at 30 goes through them. The two bad offsets
    // belong to the second moment, so Load fails with one event already read and has to release
    // it.
    const Case cases[] = {
        {"a count beyond the file", [](TimeLineRecordTest& t) { t.Put(20, 0x10000000); }},
        {"a negative count", [](TimeLineRecordTest& t) { t.Put(20, 0xFFFFFFFF); }},
        {"an action list outside the file", [](TimeLineRecordTest& t) { t.Put(36, 0xFFFFFFF0); }},
        {"an action outside the file", [](TimeLineRecordTest& t) { t.Put(24 + 16 + 48 + 4, 0x7FFFFFF0); }},
        {"a record cut short", [](TimeLineRecordTest& t) { t.bytes.resize(30); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build({0, 7});
        c.damage(*this);
        CTimeLine line;
        // A moment that was there before the load: a count of 0 afterwards shows that a refused
        // load also drops the old contents.
        line.InsertScriptMoment(3, 1);
        EXPECT_FALSE(line.Load(View(), 16));
        EXPECT_EQ(line.Count(), 0);
    }
}

TEST(TimeLineChunkTest, ThePackersTimeLinesReadIntoTheTable)
{
    gamedata::GameDataWriter writer;
    // The missing definition in the middle becomes a record offset of 0. It has to leave slot 1
    // empty and keep "tl_empty" at index 2.
    const std::optional<gamedata::TimeLineDefinition> timeLines[]
        = {gamedata::TimeLineDefinition{"tl_walk", {{0, 5}, {10, 6}, {20, 7}}}, std::nullopt,
            gamedata::TimeLineDefinition{"tl_empty", {}}};
    gamedata::AddTimeLineChunk(writer, timeLines);
    auto image = writer.Write();
    ASSERT_TRUE(image);
    std::vector<uint8_t> bytes = image->bytes;
    const size_t body = gamedata_test::ChunkBody(bytes, "TMLN");
    ASSERT_NE(body, 0u);
    uint32_t length = 0;
    std::memcpy(&length, &bytes[body - 4], 4);

    TimeLine_Init();
    ASSERT_TRUE(TimeLine_RegisterChunkLoader());
    const GameDataChunkLoader load = GameData_RegisteredLoader(GameData_ChunkId("TMLN"));
    ASSERT_NE(load, nullptr);
    const GameDataView view(bytes.data(), bytes.size());
    ASSERT_TRUE(load(view, GameDataChunk{GameData_ChunkId("TMLN"), uint32_t(body - 8), uint32_t(body), length}));
    ASSERT_EQ(TimeLine_Count(), 3);
    EXPECT_STREQ(TimeLine_GetName(0), "tl_walk");
    EXPECT_FALSE(TimeLine_Exists(1));
    EXPECT_EQ(TimeLine_FindByName("tl_empty"), 2);
    const CTimeLine& walk = *TimeLine_Get(0);
    EXPECT_EQ(Steps(walk), (std::vector<int32_t>{0, 10, 20}));
    for (int moment = 0; moment < 3; ++moment) {
        const TimeLineEntry entry = walk.GetMomentEvent(moment);
        ASSERT_NE(entry, TimeLineEntry{0});
        ASSERT_FALSE(TimeLine_IsScriptEntry(entry));
    }
    EXPECT_EQ(TimeLine_Get(2)->Count(), 0);
    EXPECT_TRUE(TimeLine_PrepareAll());
    EXPECT_EQ(g_EventContext.type, EVENT_TYPE_TIME_LINE);
    // "tl_walk" leaves its last step, 20, as the event number. "tl_empty" has no moments, so
    // preparing it sets the type and leaves the number alone.
    EXPECT_EQ(g_EventContext.number, 20);
    g_EventContext = EventContext{};

    // A record offset past the file refuses the chunk.
    std::memcpy(&bytes[body + 4], &length, 4);
    // The first record offset follows the count, at body + 4. A top byte of 0x7F makes it at least
    // 0x7F000000, far past the image. The view still points at the same bytes, as the vector was
    // not resized.
    bytes[body + 7] = 0x7F;
    EXPECT_FALSE(load(view, GameDataChunk{GameData_ChunkId("TMLN"), uint32_t(body - 8), uint32_t(body), length}));
    TimeLine_Init();
    GameData_ClearChunkLoaders();
}

using timeline_test::SeenMoments;

// One time line with a single script moment at step 40, so moment index 0 is the only valid one.
class TimeLineRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program.Link());
        TimeLine_Init();
        index = TimeLine_Add();
        TimeLine_Get(index)->InsertScriptMoment(40, timeline_test::MOMENT_SCRIPT);
        // Type 3, number 1 and object 7 all differ, so a field that is not restored, or is
        // restored from the wrong one, fails the checks.
        g_EventContext = EventContext{3, 1, 7, 0};
        g_RoomChangeCode = ROOM_CHANGE_NONE;
    }
    void TearDown() override
    {
        // The table is emptied while the script program is still linked, the reverse of the order
        // in SetUp.
        TimeLine_Init();
        program.Unlink();
        g_EventContext = EventContext{};
        g_RoomChangeCode = ROOM_CHANGE_NONE;
    }
    timeline_test::MomentScriptLink program;
    int index = -1;
};

TEST_F(TimeLineRunTest, AMomentRunsAsATimeLineEventAndRestoresTheCallersEvent)
{
    // Made-up addresses rather than instances: the recording script stores them without reading
    // through them, and they serve only to be compared.
    auto* self = reinterpret_cast<CInstance*>(0x100);
    auto* other = reinterpret_cast<CInstance*>(0x200);
    TimeLine_PerformMoment(self, other, index, 0);
    ASSERT_EQ(SeenMoments().size(), 1u);
    EXPECT_EQ(SeenMoments()[0].context.type, EVENT_TYPE_TIME_LINE);
    EXPECT_EQ(SeenMoments()[0].context.number, 40);
    EXPECT_EQ(SeenMoments()[0].context.object, index);
    EXPECT_EQ(SeenMoments()[0].self, self);
    EXPECT_EQ(SeenMoments()[0].other, other);
    EXPECT_EQ(g_EventContext.type, 3);
    EXPECT_EQ(g_EventContext.number, 1);
    EXPECT_EQ(g_EventContext.object, 7);
}

TEST_F(TimeLineRunTest, NothingRunsForAClearedMomentAMissingOneOrDuringARoomChange)
{
    // The time line has one moment, so index 1 is outside it; the next call names a time line that
    // is not in the table.
    TimeLine_PerformMoment(nullptr, nullptr, index, 1);
    TimeLine_PerformMoment(nullptr, nullptr, index + 1, 0);
    g_RoomChangeCode = 2;
    TimeLine_PerformMoment(nullptr, nullptr, index, 0);
    g_RoomChangeCode = ROOM_CHANGE_NONE;
    // Clearing the only moment keeps a count of 1 and the step 40, so the next call reaches a
    // valid index whose entry is 0.
    TimeLine_Get(index)->ClearMoment(40);
    TimeLine_PerformMoment(nullptr, nullptr, index, 0);
    // One check serves all four calls, since the list has not been emptied since Link.
    EXPECT_TRUE(SeenMoments().empty());
}

}  // namespace
