// The link's state queries over the wire: instances, containers, buffers, watches, the game
// description, and what the link does with requests it cannot take.

#include <cstring>
#include <map>

#include "Files/Base/MemoryManager.h"
#include "Files/Buffer/Buffer_Table.h"
#include "Files/Buffer/IBuffer.h"
#include "Files/DS/DS_List.h"
#include "Files/DS/DS_Map.h"
#include "Files/Value/String.h"
#include "Files/DS/DS_Tables.h"
#include "Files/Debug/ConsoleRecorder_test.h"
#include "Files/Debugger/DebuggerFixture_test.h"
#include "Files/Debugger/Debugger_Encode.h"
#include "Files/Networking/Network_Packet.h"
#include "Files/BuiltInVariable/BuiltIn_Init.h"
#include "Files/VariableNames/VariableBuiltIn.h"

namespace {

using namespace debugger_test;

// Commands these tests name for themselves; the remaining ones come from the fixture or stand as
// plain numbers where they are sent.
constexpr uint32_t INSTANCES = 7, CONTAINERS = 13, BUFFERS = 16, BATCH = 19;

// A substring is enough, so a recorded line may carry more text before or after the part looked
// for.
bool Logged(const std::vector<std::string>& lines, const char* text)
{
    for (const std::string& line : lines) {
        if (line.find(text) != std::string::npos)
            return true;
    }
    return false;
}

// Adds the built-in variable table to the link fixture, and a round trip that turns a missing
// answer into a test failure.
class DebuggerQueries : public DebuggerLinkTest {
protected:
    // The instance block reads the built-in variables as scripts do.
    void SetUp() override
    {
        // The base fixture is set up before the table is filled, and TearDown undoes the two in
        // reverse.
        DebuggerLinkTest::SetUp();
        Variable_BuiltIn_Init();
    }

    void TearDown() override
    {
        Variable_BuiltIn_ClearTable();
        DebuggerLinkTest::TearDown();
    }

    // Sends one command and pumps until its reply is in. GoogleTest's ASSERT macros need a void
    // function, so a missing reply is recorded with EXPECT and an empty Reply is returned; the
    // caller then goes on and its own checks run against no data.
    Reply Ask(uint32_t command, const DebugReply& payload = DebugReply())
    {
        std::optional<Reply> reply = client.Exchange(command, payload, pump);
        EXPECT_TRUE(reply.has_value()) << command;
        EXPECT_EQ(reply ? reply->command : 0, command);
        return reply.value_or(Reply{});
    }
};

TEST_F(DebuggerQueries, AnInstanceCarriesItsFieldsAndItsVariablesByIdOrName)
{
    CInstance* instance = WithHp(variable_test::OBJ_CHILD, 7.0);
    instance->x = 12.0f;
    // The slot is added after hp has its number, so hp lies below the bound set further down and
    // late_variable lies exactly on it. The bound is exclusive: its own id already counts as
    // unknown to the IDE.
    const int late = Variable_FindOrAddSlot(nullptr, "late_variable");
    const RValue lateValue(3.0);
    Variable_SetOnObject(Instance_AsObject(instance), late, ARRAY_INDEX_NONE, &lateValue);
    // The description names the variables there are then: one made afterwards goes by its name.
    g_DebugKnownIdBound = late;
    DebugReply ask;
    ask.U32(2);
    ask.U32(static_cast<uint32_t>(instance->id));
    // The negative id travels as its 32-bit pattern and has to come back as the same pattern.
    ask.U32(static_cast<uint32_t>(-5));
    const Reply reply = Ask(INSTANCES, ask);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(instance->id));
    // The word after the id tells whether a block follows: 1 for the live instance, 0 for -5,
    // which then has nothing more.
    ASSERT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(instance->id));
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(variable_test::OBJ_CHILD));
    float x = 0;
    // The field arrives as four raw bytes; copying them gives the float without relying on how the
    // payload is aligned. The skip after it is 80 - 4 + 1 = 77 words.
    std::memcpy(&x, in.Bytes(4), 4);
    EXPECT_EQ(x, 12.0f);
    // Fields 4 to 80 (77 four-byte words), then sequence_instance's value block.
    in.Skip(77 * 4);
    // The kind is masked because the word may hold other bits as well. An undefined value has no
    // data behind it, so the next word is already the variable count.
    EXPECT_EQ(in.U32() & KIND_MASK, static_cast<uint32_t>(VALUE_UNDEFINED));
    const uint32_t variables = in.U32();
    bool sawHp = false;
    bool sawLate = false;
    for (uint32_t i = 0; i < variables; ++i) {
        const int32_t id = in.S32();
        // A name is on the wire only when the id is -1; reading it for a known id would swallow
        // the value that follows.
        const std::string name = id == -1 ? ReadText(in) : "";
        // This has to be an ASSERT: a value of another kind has another length, and the rest of
        // the loop would read from the wrong place.
        ASSERT_EQ(in.U32(), static_cast<uint32_t>(VALUE_REAL));
        const double value = in.F64();
        // The flags gather over the whole loop, so the test doesn't depend on the order in which
        // the variables are sent.
        sawHp = sawHp || (id == hp && value == 7.0);
        sawLate = sawLate || (name == "late_variable" && value == 3.0);
    }
    EXPECT_TRUE(sawHp);
    EXPECT_TRUE(sawLate);
    // Id -5 is answered as missing without a look-up.
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(-5));
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_FALSE(in.Failed());
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(DebuggerQueries, ContainerPagesAreBoundedAndAMapSendsKeysWithValues)
{
    auto* list = new CDS_List();
    // Element i holds the number i, so the first value of a page shows where the page began.
    for (int i = 0; i < 60; ++i) {
        const RValue value(static_cast<double>(i));
        list->Add(&value);
    }
    const int listId = g_DsLists.Add(list);
    auto* map = new CDS_Map();
    map->AddKeyValue("name", 0, "vornalt");
    const int mapId = g_DsMaps.Add(map);
    // With 60 elements, start -1 yields the length and no elements, start 40 yields 60 - 40 = 20
    // elements beginning with 40, and start 70 lies past the end and yields none. The full length
    // is reported in all three cases.
    const struct {
        uint32_t kind;
        int32_t id;
        int32_t start;
        uint32_t length;
        uint32_t count;
        double first;
    } cases[] = {{0, listId, -1, 60, 0, 0}, {0, listId, 40, 60, 20, 40}, {0, listId, 70, 60, 0, 0}};
    for (const auto& c : cases) {
        DebugReply ask;
        ask.U32(1);
        ask.U32(c.kind);
        ask.U32(static_cast<uint32_t>(c.id));
        ask.S32(c.start);
        const Reply reply = Ask(CONTAINERS, ask);
        DebugRequest in = reply.Reader();
        // Four words stand ahead of the length: the container count and three words belonging to
        // this container.
        in.Skip(16);
        EXPECT_EQ(in.U32(), c.length) << c.start;
        ASSERT_EQ(in.U32(), c.count) << c.start;
        if (c.count > 0) {
            EXPECT_EQ(in.U32(), static_cast<uint32_t>(VALUE_REAL));
            EXPECT_EQ(in.F64(), c.first);
        }
    }
    // Two maps are asked for: the live one, and id 999, which stands for a map that does not
    // exist.
    DebugReply maps;
    maps.U32(2);
    maps.U32(1);
    maps.U32(static_cast<uint32_t>(mapId));
    maps.S32(-1);
    maps.U32(1);
    maps.U32(999);
    maps.S32(-1);
    const Reply reply = Ask(CONTAINERS, maps);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 2u);
    in.Skip(12);
    // Start -1 gives a list no elements, but here the map sends its single entry: length 1, count
    // 1, then the key and the value, each with its kind in front.
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(VALUE_STRING));
    EXPECT_EQ(ReadText(in), "name");
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(VALUE_STRING));
    EXPECT_EQ(ReadText(in), "vornalt");
    in.Skip(12);
    // A missing container has all bits set in place of its length, which keeps it apart from an
    // empty one. No count follows, so the payload ends here.
    EXPECT_EQ(in.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(in.Remaining(), 0u);
    // The tables were given raw pointers, so the containers are released through their ids and not
    // with delete.
    g_DsLists.Destroy(listId);
    g_DsMaps.Destroy(mapId);
}

TEST_F(DebuggerQueries, TheIdeSetsAnElementThatExistsAndNoOther)
{
    auto* list = new CDS_List();
    const RValue zero(0.0);
    list->Add(&zero);
    const int listId = g_DsLists.Add(list);
    auto* map = new CDS_Map();
    map->AddKeyValue("name", 1.0, nullptr);
    const int mapId = g_DsMaps.Add(map);
    // Sends a new text for one element and returns the first word of the reply: 1 when the element
    // was set, 0 when it was refused.
    const auto set = [&](uint32_t kind, int id, uint32_t element, const char* text) {
        DebugReply ask;
        ask.U32(kind);
        ask.U32(static_cast<uint32_t>(id));
        ask.U32(element);
        ask.U32(0);
        ask.U32(VALUE_STRING);
        // The length includes the terminating zero, so "first" is sent as 6 bytes.
        ask.U32(static_cast<uint32_t>(std::strlen(text) + 1));
        ask.Bytes(text, std::strlen(text) + 1);
        const Reply reply = Ask(17, ask);
        DebugRequest in = reply.Reader();
        return in.U32();
    };
    EXPECT_EQ(set(0, listId, 0, "first"), 1u);
    EXPECT_EQ(std::string(String_StoredText(list->GetItem(0))), "first");
    // Index 1 is the first one past a list of one element. It is refused and the list does not
    // grow to make room.
    EXPECT_EQ(set(0, listId, 1, "past the end"), 0u);
    EXPECT_EQ(list->Size(), 1);
    // For a map the element is a position, not a key. The entry is found under "name" afterwards,
    // so the value was replaced and the key kept.
    EXPECT_EQ(set(1, mapId, 0, "value"), 1u);
    const RValue key = [] {
        RValue text;
        RValue::SetString(&text, "name");
        return text;
    }();
    EXPECT_EQ(std::string(String_StoredText(&map->Find(&key)->value)), "value");
    // The id belongs to a live list, so it is the unknown kind alone that makes this request fail.
    EXPECT_EQ(set(9, listId, 0, "no such kind"), 0u);
    g_DsLists.Destroy(listId);
    g_DsMaps.Destroy(mapId);
}

TEST_F(DebuggerQueries, ABufferPageBeyondTheEndIsItsLastPage)
{
    const int id = Buffer_Create(3000, buffer_fixed, 1);
    // Pages are 1024 bytes, so the 3000 bytes end in page 2, which starts at 2048 and holds 3000 -
    // 2048 = 952. The marked byte is the first of that page and shows that the data really starts
    // there, although page 5 was asked for.
    Buffer_Get(id)->data[2048] = 0xAB;
    DebugReply ask;
    ask.S32(2);
    ask.S32(id);
    ask.U32(5);
    ask.S32(id + 50);
    ask.U32(0);
    const Reply reply = Ask(BUFFERS, ask);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 2u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(id));
    EXPECT_EQ(in.U32(), 3000u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(buffer_fixed));
    EXPECT_EQ(in.U32(), 1u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U32(), 2048u);
    ASSERT_EQ(in.U32(), 952u);
    const uint8_t* bytes = in.Bytes(952);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[0], 0xAB);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(id + 50));
    // A buffer that does not exist has all bits set where its size would be, and nothing after it.
    EXPECT_EQ(in.U32(), 0xFFFFFFFFu);
    EXPECT_EQ(in.Remaining(), 0u);
    Buffer_Free(id);
}

TEST_F(DebuggerQueries, WatchesEvaluateAndOneThatRaisesOrNeverEndsIsUnableToEvaluate)
{
    // One watch that yields a number, one that raises an error and one that never returns. The
    // order matters: 13 is still answered after 12 has failed.
    const std::vector<std::pair<uint32_t, Assembler>> watches = {
        {11, Constant(4.5)}, {12, Failing()}, {13, Endless()}};
    DebugReply ask;
    ask.U32(static_cast<uint32_t>(watches.size()));
    for (const auto& [id, code] : watches) {
        ask.U32(id);
        const DebugReply package = Package(code);
        ask.Bytes(package.Data().data(), package.Size());
    }
    // Kept so that the check at the end can tell whether running the watches changed the stepping
    // state.
    const int32_t stepBefore = g_VMDebug.stepMode;
    const Reply reply = Ask(10, ask);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 3u);
    EXPECT_EQ(in.U32(), 11u);
    EXPECT_EQ(in.U32(), static_cast<uint32_t>(VALUE_REAL));
    EXPECT_EQ(in.F64(), 4.5);
    for (const uint32_t id : {12u, 13u}) {
        EXPECT_EQ(in.U32(), id);
        // A failed watch is answered with an ordinary string value, so the reply keeps the same
        // layout whether or not the code could run.
        EXPECT_EQ(in.U32(), static_cast<uint32_t>(VALUE_STRING));
        EXPECT_EQ(ReadText(in), "Unable to evaluate");
    }
    EXPECT_EQ(in.Remaining(), 0u);
    // No error is left behind, the step state is as it was and the budget is off again.
    EXPECT_FALSE(g_ErrorHappened);
    EXPECT_EQ(g_VMDebug.stepMode, stepBefore);
    EXPECT_EQ(g_VMDebug.instructionBudget, VM_NO_BUDGET);
    // The error raised by watch 12 must not surface as an error report of the game.
    EXPECT_TRUE(Reports().empty());
}

TEST_F(DebuggerQueries, TheGameDescriptionListsTheObjectsAndTheScripts)
{
    const Reply reply = Ask(DESCRIPTION);
    DebugRequest in = reply.Reader();
    EXPECT_EQ(in.U32(), 0x5645525Fu);
    EXPECT_EQ(in.U32(), 17u);
    EXPECT_EQ(in.U32(), 0u);
    EXPECT_EQ(in.U32(), 0x434F4445u);
    std::map<std::string, uint32_t> units;
    // The loop also ends when the reader fails, so a wrong count cannot keep it turning over data
    // that isn't there.
    for (uint32_t count = in.U32(); count > 0 && !in.Failed(); --count) {
        const uint32_t index = in.U32();
        units[ReadText(in)] = index;
    }
    // The scripts' own units are code units of the game too.
    for (int script = 0; script < 3; ++script) {
        const std::string name = "script" + std::to_string(script);
        ASSERT_TRUE(units.contains(name)) << name;
        EXPECT_EQ(units[name], static_cast<uint32_t>(vm_test::FIRST_SCRIPT_CODE + script));
    }
    // The fixed word ahead of a table shows that the table before it was read to its exact end;
    // past a mismatch, nothing could be read sensibly.
    ASSERT_EQ(in.U32(), 0x4F424A5Fu);
    std::vector<std::string> objects;
    for (uint32_t count = in.U32(); count > 0 && !in.Failed(); --count) {
        in.Skip(24);
        objects.push_back(ReadText(in));
        // Fifteen event groups, each with its count.
        for (int type = 0; type < 15; ++type) {
            for (uint32_t events = in.U32(); events > 0 && !in.Failed(); --events) {
                in.Skip(16);
                ReadText(in);
            }
        }
    }
    // Objects after the first four are not compared. Had fewer arrived, resize would pad with
    // empty names and the comparison would fail.
    objects.resize(4);
    EXPECT_EQ(objects, (std::vector<std::string>{"obj_base", "obj_child", "obj_empty", "obj_other"}));
    ASSERT_EQ(in.U32(), 0x53435254u);
    ASSERT_EQ(in.U32(), 3u);
    for (int script = 0; script < 3; ++script) {
        EXPECT_EQ(in.U32(), static_cast<uint32_t>(vm_test::FIRST_SCRIPT_CODE + script));
        EXPECT_EQ(in.U64(), Address(script));
        // Read only to step over the eight bytes between the address and the name.
        in.U64();
        EXPECT_EQ(ReadText(in), "script" + std::to_string(script));
    }
    EXPECT_EQ(in.U32(), 0x46554E43u);
    EXPECT_FALSE(in.Failed());
}

TEST_F(DebuggerQueries, RequestsItCannotTakeGetNoAnswerAndTheLinkStaysUp)
{
    ConsoleRecorder consoles;
    // Unknown commands, a header cut short, and counts that promise more than arrived.
    client.Send(5);
    client.Send(22);
    // Fourteen bytes: three whole four-byte words and half of a fourth, so the header never
    // becomes complete.
    client.SendRaw({0xDE, 0xC0, 0x11, 0xBE, 44, 0, 0, 0, 14, 0, 0, 0, 9, 0});
    EXPECT_TRUE(client.Silent(pump));
    EXPECT_TRUE(Logged(consoles.Debug(), "ProcessDebugPacket called with unknown command 5"));
    EXPECT_TRUE(Logged(consoles.Debug(), "ProcessDebugPacket called with unknown command 22"));
    // The count promises 0x7FFFFFFF ids but one follows, and the reply counts the one that
    // arrived.
    DebugReply lying;
    lying.U32(0x7FFFFFFF);
    lying.U32(1);
    const Reply instances = Ask(INSTANCES, lying);
    DebugRequest in = instances.Reader();
    EXPECT_EQ(in.U32(), 1u);
    // The batch claims three commands and contains an unknown one and a batch within the batch. It
    // is still answered, and the unknown command is logged.
    DebugReply batch;
    batch.S32(3);
    batch.U32(77);
    batch.U32(BATCH);
    batch.S32(1);
    batch.U32(BUFFERS);
    batch.S32(0);
    const Reply answered = Ask(BATCH, batch);
    EXPECT_FALSE(answered.payload.empty());
    EXPECT_TRUE(Logged(consoles.Debug(), "Debug_ReadCommand: unknown command 77"));
    // Still connected: an ordinary query is answered.
    DebugReply none;
    none.U32(0);
    // With no ids asked for, the reply is the four-byte count alone.
    EXPECT_EQ(Ask(INSTANCES, none).payload.size(), 4u);
    EXPECT_TRUE(Debug_IsConnected());
}

TEST_F(DebuggerQueries, BreakpointsOutsideTheCodeAreIgnoredAndTwiceKeepTheFirstCondition)
{
    // An entry is an address, a word, and the size of a condition followed by its bytes; size 0
    // means that no condition follows.
    DebugReply list;
    list.U32(3);
    // An address that is no code, one inside script1, and the same once more with a condition.
    list.U64(0x1000);
    list.U32(1);
    list.U32(0);
    list.U64(Address(1));
    list.U32(1);
    list.U32(0);
    const DebugReply condition = Package(Constant(1.0));
    list.U64(Address(1));
    list.U32(1);
    list.U32(static_cast<uint32_t>(condition.Size()));
    list.Bytes(condition.Data().data(), condition.Size());
    client.Send(9, list);
    // This command has no reply. Waiting in silence also lets the link handle it before the
    // breakpoint table is looked at.
    ASSERT_TRUE(client.Silent(pump));
    int set = 0;
    for (int i = 0; i < VM_BREAKPOINT_COUNT; ++i)
        set += VM_BreakpointEntry(i).address != VM_BreakpointFree() ? 1 : 0;
    // Of the three entries one is set: the foreign address takes no place, and the repeated one
    // neither takes a second place nor brings in its condition.
    EXPECT_EQ(set, 1);
    EXPECT_EQ(VM_BreakpointEntry(0).condition, nullptr);
    EXPECT_EQ(g_VMDebug.stepMode, VM_STEP_NONE);
}

TEST_F(DebuggerQueries, PauseResumePickAndQuit)
{
    client.Send(PAUSE);
    ASSERT_TRUE(client.Silent(pump));
    EXPECT_TRUE(g_DebugLink.paused);
    const Reply picked = Ask(PICKED);
    DebugRequest in = picked.Reader();
    // Nothing has been picked in this test, which is answered with all bits set.
    EXPECT_EQ(in.U32(), 0xFFFFFFFFu);
    client.Send(RESUME);
    ASSERT_TRUE(client.Silent(pump));
    EXPECT_FALSE(g_DebugLink.paused);
    client.Send(20);
    ASSERT_TRUE(client.Silent(pump));
    EXPECT_TRUE(g_DebugLink.quitRequested);
    // Quitting is left as a request in the link's state; the server is still there after the
    // command was handled.
    EXPECT_TRUE(Debug_HasServer());
}

TEST_F(DebuggerQueries, TheFrameStatusMemoryFollowsTheHeap)
{
    // Asks for a frame status and returns two of its figures, the memory in use and the pools'
    // free bytes. The number of samples ahead of them varies, so they are read one by one to reach
    // the figures.
    const auto memoryInUse = [&] {
        DebugReply ask;
        ask.U32(0);
        ask.S32(0);
        const Reply reply = Ask(1, ask);
        DebugRequest in = reply.Reader();
        in.Skip(8);
        for (uint32_t samples = in.U32(); samples > 0 && !in.Failed(); --samples)
            in.U32();
        in.S32();
        const uint32_t used = in.U32();
        const uint64_t pooled = in.U64();
        EXPECT_FALSE(in.Failed());
        return std::pair{used, pooled};
    };
    constexpr uint32_t BLOCK = 16u << 20;
    const auto [before, pooled] = memoryInUse();
    // A test process holds some hundred kilobytes or megabytes, not gigabytes; the pools' free bytes
    // lie inside the heap.
    EXPECT_GT(before, 64u << 10);
    EXPECT_LT(before, 1u << 31);
    EXPECT_LT(pooled, uint64_t{1} << 31);
    // Through the memory manager: an allocation the compiler cannot leave out.
    void* block = MemoryManager_Alloc(BLOCK, __FILE__, __LINE__, true);
    ASSERT_NE(block, nullptr);
    const uint32_t holding = memoryInUse().first;
    // The block is 16 MiB, and 1 MiB of slack allows for other memory being released between the
    // two readings; a rise of 15 MiB is enough.
    EXPECT_GE(holding, before + BLOCK - (1u << 20));
    MemoryManager_Free(block);
    // After the free the figure must fall by more than 8 MiB, half the block, which leaves room
    // for what the heap keeps or takes meanwhile.
    EXPECT_LT(memoryInUse().first, holding - BLOCK / 2);
}

TEST_F(DebuggerQueries, AnArrayAddressIsFollowedOnlyToALiveArray)
{
    DebugReply ask;
    ask.U32(2);
    ask.U64(0x1234);
    ask.S32(0);
    // The instance is a live object, so this address tests the kind of object, while 0x1234 tests
    // an address where there is none.
    ask.U64(reinterpret_cast<uintptr_t>(self));
    ask.S32(0);
    const Reply reply = Ask(12, ask);
    DebugRequest in = reply.Reader();
    ASSERT_EQ(in.U32(), 2u);
    // Neither an address of nothing nor an instance is read as an array.
    for (const uint64_t address : {uint64_t{0x1234}, static_cast<uint64_t>(reinterpret_cast<uintptr_t>(self))}) {
        // The address comes back as it was sent, followed by three zero words and no elements, so
        // the next answer starts right behind them.
        EXPECT_EQ(in.U64(), address);
        EXPECT_EQ(in.U32(), 0u);
        EXPECT_EQ(in.U32(), 0u);
        EXPECT_EQ(in.U32(), 0u);
    }
    EXPECT_EQ(in.Remaining(), 0u);
}

}  // namespace
